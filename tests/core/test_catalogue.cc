// Reading a compiled catalogue directly.

#include <gtest/gtest.h>

#include "../files.h"
#include "core/catalogue.h"

namespace kicklex::core {
namespace {

TEST(Catalogue, ReadsTheLatinCatalogueOfTheBuild) {
  const std::string bytes = test::read_file(KICKLEX_BUILD_LOCALE_DIR "/va/LC_MESSAGES/kicklex.mo");
  ASSERT_FALSE(bytes.empty());
  const auto catalogue = parse_mo(bytes);
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->at("Quit"), "Exire");
  EXPECT_EQ(catalogue->at("New Game"), "Novus ludus");
  EXPECT_EQ(catalogue->count(""), 0u) << "the header is no translation";

  // Whatever is cut off or damaged is refused, never read past its end.
  for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{27}, bytes.size() / 2})
    EXPECT_FALSE(parse_mo(std::string_view(bytes).substr(0, length)).has_value()) << length;
  EXPECT_FALSE(parse_mo("this is no catalogue at all").has_value());
  std::string huge_count = bytes;
  huge_count[8] = huge_count[9] = huge_count[10] = huge_count[11] = '\xff';
  EXPECT_FALSE(parse_mo(huge_count).has_value());
}

// msgfmt writes either byte order, with or without a hash table; plural
// entries give their first form.
TEST(Catalogue, ReadsBothByteOrders) {
  const std::string corpus = KICKLEX_SOURCE_FUZZ_DIR "/corpus/catalogue_reader/";
  const auto little = parse_mo(test::read_file(corpus + "latin-little.mo"));
  const auto big = parse_mo(test::read_file(corpus + "latin-big.mo"));
  ASSERT_TRUE(little && big);
  // Compares the whole catalogues, so a text misread in one byte order shows up even if it is not
  // looked up below.
  EXPECT_EQ(*little, *big);
  EXPECT_EQ(little->at("Quit"), "Exire");
  const auto hashed = parse_mo(test::read_file(corpus + "small-hashed.mo"));
  const auto small_big = parse_mo(test::read_file(corpus + "small-big.mo"));
  ASSERT_TRUE(hashed && small_big);
  EXPECT_EQ(*hashed, *small_big);
  EXPECT_EQ(hashed->at("Goal!"), "Tor!");
  // A plural entry is found by its singular text and gives the first of its forms.
  EXPECT_EQ(hashed->at("{} pair"), "{} Paar");
  // gettext joins a message's context and its text with the byte 4, and the reader keeps that
  // joined form as the key.
  EXPECT_EQ(hashed->at("menu\x04Quit"), "Beenden");
  EXPECT_EQ(hashed->count(""), 0u);
  EXPECT_FALSE(parse_mo(test::read_file(corpus + "wrong-magic.mo")));
  EXPECT_FALSE(parse_mo(test::read_file(corpus + "cut-short.mo")));
}

}  // namespace
}  // namespace kicklex::core
