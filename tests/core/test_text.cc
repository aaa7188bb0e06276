// Text helpers: placeholders, the stylesheet's scaling and CSS strings.

#include <gtest/gtest.h>

#include "core/stylesheet.h"
#include "core/text.h"

namespace kicklex::core {
namespace {

TEST(Fill, PutsValuesIntoPlaceholdersInOrder) {
  EXPECT_EQ(fill("Vocabulary list '{}' could not be loaded!", {"latin.csv"}),
            "Vocabulary list 'latin.csv' could not be loaded!");
  EXPECT_EQ(fill("{} and {}", {"a", "b"}), "a and b");
  EXPECT_EQ(fill("{} and {}", {"a"}), "a and {}");
  EXPECT_EQ(fill("no placeholder", {"a"}), "no placeholder");
  EXPECT_EQ(fill("{}", {"{}"}), "{}") << "a value is never filled again";
}

// What `locale -a` prints on various systems, and whether the C locale in
// UTF-8 is among it.
TEST(LocaleListing, NamesTheCLocaleInUtf8UnderAnySpelling) {
  const struct {
    const char* listing;
    bool c_utf8;
  } cases[] = {
      {"C\nC.UTF-8\nPOSIX\n", true},             // musl, Debian before 12
      {"C\nC.utf8\nPOSIX\n", true},              // GNU libc since 2.35, so Debian 12
      {"C.UTF8", true},                          // the last line without its line end
      {"C\r\nC.Utf-8\r\nPOSIX\r\n", true},       // CR LF line ends
      {"C\nPOSIX\nen_US.utf8\n", false},         // none
      {"C\nC.utf8@euro\nPOSIX.UTF-8\n", false},  // look-alikes with more or another name
      {"xC.utf8\n C.utf8\nC.utf8x\nC.utf16\n", false},
      {"C.\nC\nutf8\n", false},
      {"sh: 1: locale: not found\n", false},  // an error message instead of a listing
      {"locale: Cannot set LC_CTYPE to default locale C.UTF-8?\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(lists_c_utf8(c.listing), c.c_utf8) << c.listing;
}

struct Rescale {
  double factor;
  const char* before;
  const char* after;
};

class RescaleStylesheet : public testing::TestWithParam<Rescale> {};

TEST_P(RescaleStylesheet, DividesTheThreeSizesByTheFactor) {
  EXPECT_EQ(rescale_stylesheet(GetParam().before, GetParam().factor), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Factors, RescaleStylesheet,
                         testing::Values(Rescale{1.0, "200% 150% 125% 1250", "200% 150% 125% 1250"},
                                         Rescale{0.85, "200% 150% 125%", "235% 176% 147%"},
                                         Rescale{1.25, "200% 150% 125%", "160% 120% 100%"},
                                         Rescale{1.5, "200% 150% 125%", "133% 100% 100%"},
                                         Rescale{1.7, "200% 150% 125%", "118% 100% 100%"},
                                         Rescale{2.0, "200% 150% 125%", "100% 100% 100%"},
                                         // 200 becomes 150, and then every 150 becomes 112 (112.5 to the even side).
                                         Rescale{4.0 / 3.0, "200% 150% 125%", "112% 112% 100%"},
                                         // Digits inside longer numbers are replaced as well.
                                         Rescale{2.0, "1250 3200", "1000 3100"}));

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(round_half_even(62.5), 62);
  EXPECT_EQ(round_half_even(112.5), 112);
  EXPECT_EQ(round_half_even(127.5), 128);
  EXPECT_EQ(round_half_even(437.5), 438);
  EXPECT_EQ(round_half_even(93.75), 94);
}

TEST(CssString, EscapesWhatWouldEndOrBreakTheString) {
  EXPECT_EQ(css_string_escape("/home/pupil/data"), "/home/pupil/data");
  EXPECT_EQ(css_string_escape("/home/O'Neil/a\\b\"c"), "/home/O\\'Neil/a\\\\b\\\"c");
  EXPECT_EQ(css_string_escape("line\nbreak"), "line\\a break");
}

TEST(ReplaceAll, ReplacesEveryOccurrenceOnce) {
  EXPECT_EQ(replace_all("aXbXc", "X", "XX"), "aXXbXXc");
  EXPECT_EQ(replace_all("abc", "", "X"), "abc");
}

}  // namespace
}  // namespace kicklex::core
