// Text files from elsewhere read as pairs: Quizlet's export, Anki's plain
// text notes, spreadsheets saved as CSV or TSV. Each case is a small file as
// those programs write it, made here from their formats' descriptions.

#include <gtest/gtest.h>

#include "core/import_text.h"

namespace kicklex::core {
namespace {

using Pairs = std::vector<VocablePair>;

// The text mixes the line ends \r\n, \n and a lone \r, and each ends a record. The blank line
// gives no record. Inside quotes the separator and the line break belong to the field, and two
// quotes stand for one.
TEST(ImportText, QuotesHoldSeparatorsLineBreaksAndDoubledQuotes) {
  EXPECT_EQ(
      split_records("a;b\r\n\"c;d\";\"say \"\"hi\"\"\"\n\n\"two\nlines\";e\rlast;x", ";"),
      (std::vector<std::vector<std::string>>{{"a", "b"}, {"c;d", "say \"hi\""}, {"two\nlines", "e"}, {"last", "x"}}));
  // A separator may be longer than one character; it is matched as a whole, so "::" leaves no
  // empty fields between the letters.
  EXPECT_EQ(split_records("a::b::c", "::"), (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));
  // An empty text gives no records at all, not one record with an empty field.
  EXPECT_EQ(split_records("", "\t"), (std::vector<std::vector<std::string>>{}));
}

// Inline tags vanish without a trace, while line breaks and block ends become one space, and none
// is left at the end of the text. What isn't really HTML stays as written: an unknown entity, a
// lone "&", and a "<" followed by a space. Anki's sound references are dropped.
TEST(ImportText, HtmlBecomesText) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"the <b>ball</b>", "the ball"},
      {"line<br>break<BR/>twice<br />", "line break twice"},
      {"Stra&szlig;e &amp; Caf&eacute; &#246; &#xE9;&nbsp;x", "Straße & Café ö é x"},
      {"dog [sound:dog.mp3]", "dog"},
      {"<div>a</div><div>b</div>", "a b"},
      {"a &unknown; b & c", "a &unknown; b & c"},
      {"1 < 2", "1 < 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(html_to_text(c.html), c.text) << c.html;
}

// What the layout is taken to be, and what the records then give.
TEST(ImportText, EachKindOfFileIsReadAsItsProgramWritesIt) {
  // Every case is checked twice: first the layout that guess_layout finds, then the pairs that
  // import_text makes with it. When an import check fails, look at the layout checks first, since
  // a wrong separator or header changes everything after it.
  const struct Case {
    const char* what;
    std::string text;
    std::string separator;
    // The flags expected from the guess: whether the first row is a heading to skip, whether
    // fields hold HTML, and whether the first of three columns names the unit. Without such a
    // column, all pairs go to the unit named in the import call, here "Tiere".
    bool header, html, units;
    std::vector<std::string> unit_order;
    Pairs first_unit;
    // A record without two filled sides is unreadable, such as "lonely" or the Anki note with an
    // empty third field. Replacements count by field, not by pair: "cat;dog" with "Katze;Hund"
    // gives 2. A line break that becomes a space isn't counted, so "der Hund" leaves the number at
    // 0.
    std::size_t unreadable, replaced;
  } cases[] = {
      {"Quizlet, tab between term and definition",
       "cat\tKatze\ndog\tHund\n",
       "\t",
       false,
       false,
       false,
       {"Tiere"},
       {{"cat", "Katze"}, {"dog", "Hund"}},
       0,
       0},
      {"a German spreadsheet: ';' and a header row",
       "Englisch;Deutsch\r\nthe cat;die Katze\r\n\"tea, hot\";Tee\r\n",
       ";",
       true,
       false,
       false,
       {"Tiere"},
       {{"the cat", "die Katze"}, {"tea / hot", "Tee"}},
       0,
       1},
      {"commas, a line break inside quotes",
       "\"dog\",\"der\nHund\"\nlonely\ncat,Katze\n",
       ",",
       false,
       false,
       false,
       {"Tiere"},
       {{"dog", "der Hund"}, {"cat", "Katze"}},
       1,
       0},
      {"three columns name the units",
       "Unit 1,cat,Katze\nUnit 2,dog,Hund\nUnit 1,cow,Kuh\n",
       ",",
       false,
       false,
       true,
       {"Unit 1", "Unit 2"},
       {{"cat", "Katze"}, {"cow", "Kuh"}},
       0,
       0},
      {"Anki with guid and deck columns and HTML",
       "#separator:tab\n#html:true\n#guid column:1\n#deck column:4\nab12\tthe <b>dog</b>\tder&nbsp;Hund\tLatein\n"
       "cd34\tcat\t\tLatein\n",
       "\t",
       false,
       true,
       false,
       {"Tiere"},
       {{"the dog", "der Hund"}},
       1,
       0},
      {"Anki with a named separator",
       "#separator:Semicolon\n#html:false\nsol;Sonne <b>\n",
       ";",
       false,
       false,
       false,
       {"Tiere"},
       {{"sol", "Sonne <b>"}},
       0,
       0},
      {"a first line that begins with '#' but is no Anki header",
       "#1: colours,Farben\nred,rot\n",
       ",",
       false,
       false,
       false,
       {"Tiere"},
       {{"#1: colours", "Farben"}, {"red", "rot"}},
       0,
       0},
      {"tabs between the pairs, ';' inside one",
       "cat;dog\tKatze;Hund\nbird\tVogel\ncow\tKuh\n",
       "\t",
       false,
       false,
       false,
       {"Tiere"},
       {{"cat / dog", "Katze / Hund"}, {"bird", "Vogel"}, {"cow", "Kuh"}},
       0,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextLayout layout = guess_layout(c.text);
    EXPECT_EQ(layout.separator, c.separator);
    EXPECT_EQ(layout.header, c.header);
    EXPECT_EQ(layout.html, c.html);
    EXPECT_EQ(layout.units, c.units);
    const Imported imported = import_text(c.text, layout, "Tiere");
    EXPECT_EQ(imported.content.unit_order, c.unit_order);
    // Fatal, so that an import without any unit ends the test here and not in the lookup below,
    // which throws for a missing name.
    ASSERT_FALSE(imported.content.unit_order.empty());
    // Only the first unit's pairs are compared. In the three-column case it gathers rows 1 and 3,
    // because a unit name that returns later adds to the same unit.
    EXPECT_EQ(imported.content.units.at(c.unit_order.front()), c.first_unit);
    EXPECT_EQ(imported.unreadable, c.unreadable);
    EXPECT_EQ(imported.replaced, c.replaced);
  }
}

// The teacher's separator: the header and the units are guessed anew with it.
TEST(ImportText, AChosenSeparatorIsKeptAndTheRestGuessedWithIt) {
  // The bar isn't among the separators found by guessing here, so the first guess sees no header.
  // With "|" given, "word" and "Wort" are recognised as headings, and the import leaves that row
  // out.
  const std::string text = "word|Wort\ncat|Katze\n";
  const TextLayout guessed = guess_layout(text);
  EXPECT_FALSE(guessed.header);
  const TextLayout chosen = guess_layout(text, "|");
  EXPECT_EQ(chosen.separator, "|");
  EXPECT_TRUE(chosen.header);
  EXPECT_EQ(import_text(text, chosen, "Tiere").content.units.at("Tiere"), (Pairs{{"cat", "Katze"}}));
}

// The name given to two columns' unit (the file's name, or typed) is a
// field of the list like any other.
TEST(ImportText, TheNameGivenToTheUnitHoldsNoSeparator) {
  const std::string text = "cat\tKatze\n";
  // The comma, the semicolon and the tab each turn into a slash with spaces around it, and the
  // outer spaces are trimmed. The tab at the end therefore leaves a bare "/" behind.
  const Imported imported = import_text(text, guess_layout(text), " Vocab, week 1;new\t");
  EXPECT_EQ(imported.content.unit_order, (std::vector<std::string>{"Vocab / week 1 / new /"}));
}

// Numbering starts at 2 and goes up until the name is free: "Animals" and "Animals (2)" are taken,
// so (3) is the answer. A name that is free comes back unchanged. The caller decides what is taken
// through the function it passes in.
TEST(ImportText, AUnitNameThatIsTakenIsNumbered) {
  const std::vector<std::string> taken = {"Animals", "Animals (2)", "Food"};
  const auto is_taken = [&](const std::string& name) {
    return std::find(taken.begin(), taken.end(), name) != taken.end();
  };
  EXPECT_EQ(free_unit_name("Animals", is_taken), "Animals (3)");
  EXPECT_EQ(free_unit_name("Food", is_taken), "Food (2)");
  EXPECT_EQ(free_unit_name("Colours", is_taken), "Colours");
}

TEST(ImportText, TheBytesOfEveryCommonEncodingBecomeUtf8) {
  // Starts as true so that the first check for false proves that the function writes the flag.
  bool converted = true;
  // The byte order mark is removed. The literal is split because "c" is a hexadecimal digit and
  // would otherwise be read as part of the escape before it.
  EXPECT_EQ(import_encoding("\xEF\xBB\xBF"
                            "caf\xC3\xA9",
                            &converted),
            "caf\xC3\xA9");
  EXPECT_FALSE(converted);
  // The length is given because the text holds zero bytes, at which a plain C string would end: 2
  // bytes of mark and 3 letters of 2 bytes each make 8.
  EXPECT_EQ(import_encoding(std::string("\xFF\xFE"
                                        "c\0a\0t\0",
                                        8),
                            &converted),
            "cat");
  // A lone E9 at the end isn't valid UTF-8, so the bytes are taken as Windows-1252, where E9 is
  // "é", and the flag reports the conversion.
  EXPECT_EQ(import_encoding("caf\xE9", &converted), "caf\xC3\xA9");
  EXPECT_TRUE(converted) << "Windows-1252";
  // Bytes that fit no text encoding give no value. The flag's pointer may be left out.
  EXPECT_FALSE(import_encoding(std::string("\x00\x01\x02", 3)));
}

}  // namespace
}  // namespace kicklex::core
