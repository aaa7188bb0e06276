// Typing into a field of a list: separators become " / " as an import
// writes them, at once.

#include <gtest/gtest.h>

#include "core/list_field.h"

namespace kicklex::core {

void PrintTo(const FieldTyping& typing, std::ostream* out) {
  *out << "erase " << typing.erased << ", insert \"" << typing.inserted << '"';
}

namespace {

TEST(ListField, SeparatorsTypedBecomeWhatAnImportWrites) {
  struct Case {
    const char* before;
    const char* typed;
    std::optional<FieldTyping> typing;
  } cases[] = {
      {"faire", "a", std::nullopt},
      {"", "faire fait", std::nullopt},
      {"faire", ",", FieldTyping{0, " / "}},
      {"faire", ";", FieldTyping{0, " / "}},
      {"faire", "\t", FieldTyping{0, " / "}},
      {"faire ", ",", FieldTyping{1, " / "}},  // the blank before it is the " / "'s
      {"faire  ", ";", FieldTyping{2, " / "}},
      {"faire / ", " ", FieldTyping{0, ""}},  // and so is the blank after it
      {"faire / ", "fait", std::nullopt},
      {"", "faire, fait", FieldTyping{0, "faire / fait"}},  // pasted at once
      {"", "a ;b,,c", FieldTyping{0, "a / b / / c"}},
      {"", "Zeile\nZeile\r\n", FieldTyping{0, "Zeile Zeile  "}},
      {"", ",", FieldTyping{0, " / "}},
      {"x ", "y,", FieldTyping{0, "y / "}},  // blanks before the cursor stay when text comes first
      {"été ", ",", FieldTyping{1, " / "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.before + "\" + \"" + c.typed + "\"");
    EXPECT_EQ(typed_into_field(c.before, c.typed), c.typing);
  }
}

TEST(ListField, AWholeTextTypedKeepsNoSeparator) {
  EXPECT_EQ(as_typed("to do, to make"), "to do / to make");
  EXPECT_EQ(as_typed("la maison"), "la maison");
  EXPECT_EQ(as_typed(""), "");
}

}  // namespace
}  // namespace kicklex::core
