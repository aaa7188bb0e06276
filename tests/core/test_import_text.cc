// Text files from elsewhere read as pairs: Quizlet's export, Anki's plain
// text notes, spreadsheets saved as CSV or TSV. Each case is a small file as
// those programs write it, made here from their formats' descriptions.

#include <gtest/gtest.h>

#include <optional>

#include "core/import_text.h"

namespace kicklex::core {
namespace {

using Pairs = std::vector<VocablePair>;

// One text holds all three line ends, CR LF, LF and CR alone, and each closes a record. Inside
// quotes a line end or separator is part of the field and two quotes stand for one. The blank line
// gives no record, and the last record needs no line end.
TEST(ImportText, QuotesHoldSeparatorsLineBreaksAndDoubledQuotes) {
  EXPECT_EQ(
      split_records("a;b\r\n\"c;d\";\"say \"\"hi\"\"\"\n\n\"two\nlines\";e\rlast;x", ";"),
      (std::vector<std::vector<std::string>>{{"a", "b"}, {"c;d", "say \"hi\""}, {"two\nlines", "e"}, {"last", "x"}}));
  // The separator is a whole string, not a set of characters: split at single colons, this would
  // give empty fields in between.
  EXPECT_EQ(split_records("a::b::c", "::"), (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));
  // An empty text is no records, not one record with an empty field.
  EXPECT_EQ(split_records("", "\t"), (std::vector<std::vector<std::string>>{}));
}

// Inline tags such as <b> vanish without a trace, while line breaks and the border between two
// blocks leave one space, so words do not run together. Spaces at the ends go, as after the
// removed sound mark. Entities may be named, decimal or hexadecimal; one that is not known, a bare
// "&" and a "<" that opens no tag stay as written.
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
  // The separator and the three flags are what guess_layout should find; the rest is what
  // import_text should make of the text with that layout. In the Anki case with four columns the
  // guid and deck columns drop out, leaving two for the pair, and the repeated deck name does not
  // become a unit.
  const struct Case {
    const char* what;
    std::string text;
    std::string separator;
    bool header, html, units;
    std::vector<std::string> unit_order;
    Pairs first_unit;
    // A side is counted as replaced when it held a character that separates fields in the list.
    // "cat;dog" and "Katze;Hund" give 2, and "tea, hot" gives 1. The Anki note "cat" with an empty
    // back is the one-sided row there.
    std::size_t one_sided, replaced;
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
  // The guessed layout is passed straight on to the import, so a wrong guess also shows up in the
  // pairs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextLayout layout = guess_layout(c.text);
    EXPECT_EQ(layout.separator, c.separator);
    EXPECT_EQ(layout.header, c.header);
    EXPECT_EQ(layout.html, c.html);
    EXPECT_EQ(layout.units, c.units);
    const Imported imported = import_text(c.text, layout, "Tiere");
    // Units stand in the order they first appear: the cow comes after Unit 2 in the text but still
    // joins Unit 1.
    EXPECT_EQ(imported.content.unit_order, c.unit_order);
    ASSERT_FALSE(imported.content.unit_order.empty());
    // Compares the first unit's pairs alone; any later unit is checked by its name above.
    EXPECT_EQ(imported.content.units.at(c.unit_order.front()), c.first_unit);
    EXPECT_EQ(imported.one_sided, c.one_sided);
    EXPECT_EQ(imported.replaced, c.replaced);
  }
}

// The teacher's separator: the header and the units are guessed anew with it.
TEST(ImportText, AChosenSeparatorIsKeptAndTheRestGuessedWithIt) {
  // The first guess, made without being told of "|", finds no header. Given "|", the first line
  // splits into "word" and "Wort" and is recognised as one, so cat and Katze remain as the single
  // pair.
  const std::string text = "word|Wort\ncat|Katze\n";
  const TextLayout guessed = guess_layout(text);
  EXPECT_FALSE(guessed.header);
  const TextLayout chosen = guess_layout(text, "|");
  EXPECT_EQ(chosen.separator, "|");
  EXPECT_TRUE(chosen.header);
  EXPECT_EQ(import_text(text, chosen, "Tiere").content.units.at("Tiere"), (Pairs{{"cat", "Katze"}}));
}

// Quizlet's two layouts: a card a line, or all cards on one line with ";"
// between them; the separators are guessed together, or chosen.
TEST(ImportText, CardsEndAtLineEndsOrAtTheirOwnSeparator) {
  const struct Case {
    const char* what;
    std::string text;
    // No value asks for a guess, which differs from an empty string: for the cards an empty string
    // means that they end at line ends.
    std::optional<std::string> separator, cards;  // chosen, else guessed
    // The same ";" can play either part. In "go,gehen;went,ging" it ends a card, because the comma
    // already parts the sides, while in "cat;Katze" with a card a line it parts the sides itself.
    std::string guessed_separator, guessed_cards;
    Pairs pairs;
  } cases[] = {
      {"one line, comma and semicolon",
       "go,gehen;went,ging;gone,gegangen",
       std::nullopt,
       std::nullopt,
       ",",
       ";",
       {{"go", "gehen"}, {"went", "ging"}, {"gone", "gegangen"}}},
      {"one line, tab and semicolon, a line end after the last card and a ';' after it",
       "go\tgehen;went\tging;\n",
       std::nullopt,
       std::nullopt,
       "\t",
       ";",
       {{"go", "gehen"}, {"went", "ging"}}},
      {"a card a line with ';' between the sides",
       "cat;Katze\ndog;Hund\n",
       std::nullopt,
       std::nullopt,
       ";",
       "",
       {{"cat", "Katze"}, {"dog", "Hund"}}},
      {"a card a line with commas inside a side",
       "tea, hot;Tee\ncup, big;Tasse\nbread;Brot\n",
       std::nullopt,
       std::nullopt,
       ";",
       "",
       {{"tea / hot", "Tee"}, {"cup / big", "Tasse"}, {"bread", "Brot"}}},
      {"cards chosen: a line break is a side's",
       "go,gehen\nlaufen;went,ging",
       ",",
       ";",
       ",",
       ";",
       {{"go", "gehen laufen"}, {"went", "ging"}}},
      {"a typed card separator of two characters",
       "go,gehen||went,ging||",
       ",",
       "||",
       ",",
       "||",
       {{"go", "gehen"}, {"went", "ging"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With ";" chosen for the cards, the line break in "gehen\nlaufen" no longer ends a card and
    // becomes a space within the side.
    const TextLayout layout = guess_layout(c.text, c.separator, c.cards);
    EXPECT_EQ(layout.separator, c.guessed_separator);
    EXPECT_EQ(layout.cards, c.guessed_cards);
    const Imported imported = import_text(c.text, layout, "Verben");
    // Stops the test before the lookup by name below, which would throw if the unit were not
    // there.
    ASSERT_EQ(imported.content.unit_order, std::vector<std::string>{"Verben"});
    EXPECT_EQ(imported.content.units.at("Verben"), c.pairs);
    // Three cases end with a separator or line end after the last card, or both; none of these may
    // be taken for one more, empty card. The counts are unsigned, so a sum of zero means that each
    // is zero.
    EXPECT_EQ(imported.empty + imported.one_sided + imported.without_unit, 0u);
  }
}

// Every row that gives no pair is counted by why; lines of nothing but
// blanks are no rows.
TEST(ImportText, RowsLeftOutAreCountedByReason) {
  const struct Case {
    const char* what;
    std::string text;
    bool units;
    std::size_t pairs, empty, one_sided, without_unit;
  } cases[] = {
      {"two columns", "cat;Katze\n;\n \t \n\nlonely\n;Hund\n ; \n", false, 1, 2, 2, 0},
      {"three columns", "U,cat,Katze\nU,dog,Hund\n,cow,Kuh\n,,\nU,,Maus\nU,bird\n", true, 2, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLayout layout = guess_layout(c.text);
    EXPECT_EQ(layout.units, c.units);
    const Imported imported = import_text(c.text, layout, "Tiere");
    std::size_t pairs = 0;
    // Added up over the units, because the import reports counts for the rows it leaves out and
    // the pairs have to be counted here.
    for (const auto& [unit, unit_pairs] : imported.content.units) pairs += unit_pairs.size();
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(imported.empty, c.empty);
    EXPECT_EQ(imported.one_sided, c.one_sided);
    EXPECT_EQ(imported.without_unit, c.without_unit);
  }
}

// Three or more columns: a list's first column repeats as units do (or the
// header calls it a unit); a spreadsheet of word, translation, example and
// note gives its first two columns as the pair and names the rest left out.
TEST(ImportText, TheFirstColumnNamesUnitsOnlyWhereItLooksLikeAList) {
  const struct Case {
    const char* what;
    std::string text;
    bool units;
    Pairs first_unit;
    // Named by the header where there is one, else by number counted from 1. In the last case
    // column 3 is empty in both rows and goes unmentioned, so "4" stands alone.
    std::vector<std::string> columns_left_out;
  } cases[] = {
      {"a list: the units repeat",
       "Unit 1,cat,Katze\nUnit 1,dog,Hund\nUnit 2,cow,Kuh\n",
       true,
       {{"cat", "Katze"}, {"dog", "Hund"}},
       {}},
      {"a header that names the unit",
       "Lesson;Word;Translation\nA;cat;Katze\nB;dog;Hund\n",
       true,
       {{"cat", "Katze"}},
       {}},
      {"word, translation, example, note",
       "Word\tTranslation\tExample\tNote\ncat\tKatze\tthe cat sleeps\tnoun\ndog\tHund\t\t\n",
       false,
       {{"cat", "Katze"}, {"dog", "Hund"}},
       {"Example", "Note"}},
      {"no header: the columns left out by number, an empty one not at all",
       "cat,Katze,,the cat sleeps\ndog,Hund,,a dog barks\n",
       false,
       {{"cat", "Katze"}, {"dog", "Hund"}},
       {"4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextLayout layout = guess_layout(c.text);
    EXPECT_EQ(layout.units, c.units);
    const Imported imported = import_text(c.text, layout, "Tiere");
    ASSERT_FALSE(imported.content.unit_order.empty());
    EXPECT_EQ(imported.content.units.at(imported.content.unit_order.front()), c.first_unit);
    EXPECT_EQ(imported.columns_left_out, c.columns_left_out);
    // The width of the file, including the columns that were not used.
    EXPECT_GE(imported.columns, 3u);
  }
  // The teacher's choice holds over the guess: the list's first column as
  // a side, its third left out.
  const std::string list = "Unit 1,cat,Katze\nUnit 1,dog,Hund\n";
  TextLayout layout = guess_layout(list);
  // The layout is a plain value that may be changed between guess and import. Without units the
  // sides move one column to the left, so "Unit 1" becomes the first side of both pairs and the
  // words in column 3 are left out.
  layout.units = false;
  const Imported imported = import_text(list, layout, "Tiere");
  EXPECT_EQ(imported.content.units.at("Tiere"), (Pairs{{"Unit 1", "cat"}, {"Unit 1", "dog"}}));
  EXPECT_EQ(imported.columns_left_out, std::vector<std::string>{"3"});
}

// The name given to two columns' unit (the file's name, or typed) is a
// field of the list like any other.
TEST(ImportText, TheNameGivenToTheUnitHoldsNoSeparator) {
  const std::string text = "cat\tKatze\n";
  // Comma, semicolon and tab each become a slash. The blank in front is trimmed, but the tab at
  // the end counts as a separator and not as a blank, hence the closing " /".
  const Imported imported = import_text(text, guess_layout(text), " Vocab, week 1;new\t");
  EXPECT_EQ(imported.content.unit_order, (std::vector<std::string>{"Vocab / week 1 / new /"}));
}

TEST(ImportText, AUnitNameThatIsTakenIsNumbered) {
  const std::vector<std::string> taken = {"Animals", "Animals (2)", "Food"};
  // The names are asked about through a function, so the caller can look them up in whatever way
  // it keeps them.
  const auto is_taken = [&](const std::string& name) {
    return std::find(taken.begin(), taken.end(), name) != taken.end();
  };
  // Numbers start at 2 and go up until one is free: "Animals" and "Animals (2)" are taken, so the
  // answer is 3. A name that is free comes back unchanged, as "Colours" does below.
  EXPECT_EQ(free_unit_name("Animals", is_taken), "Animals (3)");
  EXPECT_EQ(free_unit_name("Food", is_taken), "Food (2)");
  EXPECT_EQ(free_unit_name("Colours", is_taken), "Colours");
}

TEST(ImportText, TheBytesOfEveryCommonEncodingBecomeUtf8) {
  // Starts as true so that the first check proves the function writes false and does not merely
  // leave the flag alone.
  bool converted = true;
  // The byte order mark is dropped from the result. The literal is split because a hexadecimal
  // escape runs on over any hex digits that follow, and "caf" is made of nothing else.
  EXPECT_EQ(import_encoding("\xEF\xBB\xBF"
                            "caf\xC3\xA9",
                            &converted),
            "caf\xC3\xA9");
  EXPECT_FALSE(converted);
  // UTF-16 with its byte order mark. The length 8 is given because the text holds zero bytes, at
  // the first of which a plain C string would end.
  EXPECT_EQ(import_encoding(std::string("\xFF\xFE"
                                        "c\0a\0t\0",
                                        8),
                            &converted),
            "cat");
  // A lone E9 byte at the end is not valid UTF-8, so it is read as the single-byte é and comes
  // back as the two bytes C3 A9.
  EXPECT_EQ(import_encoding("caf\xE9", &converted), "caf\xC3\xA9");
  EXPECT_TRUE(converted) << "Windows-1252";
  // Control bytes like these are no text in any of the encodings, and the result is then empty
  // instead of a guess. The flag may be omitted.
  EXPECT_FALSE(import_encoding(std::string("\x00\x01\x02", 3)));
}

}  // namespace
}  // namespace kicklex::core
