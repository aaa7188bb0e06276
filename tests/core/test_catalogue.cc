// Reading a compiled catalogue directly.

#include <gtest/gtest.h>

#include "../files.h"
#include "core/catalogue.h"
#include "settings/locations.h"

namespace kicklex::core {
namespace {

TEST(Catalogue, ReadsTheLatinCatalogueOfTheBuild) {
  settings::fix_locations();
  const std::string bytes = test::read_file(settings::LOCALE_DIR + "/va/LC_MESSAGES/kicklex.mo");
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

}  // namespace
}  // namespace kicklex::core
