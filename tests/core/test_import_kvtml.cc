// KVTML documents read as units: small documents written here the way
// Parley and KWordQuiz write them (version 2.0 and the older lessons).

#include <gtest/gtest.h>

#include "core/import_kvtml.h"

namespace kicklex::core {
namespace {

using Pairs = std::vector<VocablePair>;

// The three fragments go in as they are, so a caller writes any markup or escapes itself. The
// title is fixed as "Animals", and the cases rely on it: entries that no lesson holds are expected
// in a unit of that name.
std::string document(const std::string& identifiers, const std::string& entries, const std::string& lessons) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
         "<kvtml version=\"2.0\">\n"
         " <information><generator>here</generator><title>Animals</title></information>\n"
         " <identifiers>" +
         identifiers + "</identifiers>\n <entries>" + entries + "</entries>\n <lessons>" + lessons +
         "</lessons>\n</kvtml>\n";
}

// The ids 0 and 1 match the order of the identifiers, so the 0 and 1 given to import_kvtml mean
// English and German in these cases. The three-language case appends French as id 2 to the same
// string.
const std::string two_languages =
    "<identifier id=\"0\"><name>English</name><locale>en</locale></identifier>"
    "<identifier id=\"1\"><name>German</name><locale>de</locale></identifier>";

std::string entry(const std::string& id, const std::string& inside) {
  return "<entry id=\"" + id + "\">" + inside + "</entry>";
}

// The comment element is written only for a comment that isn't empty, so a word without a comment
// has no such element at all. The one-language case needs that difference for "hostis".
std::string translation(const std::string& id, const std::string& text, const std::string& comment = "") {
  return "<translation id=\"" + id + "\"><text>" + text + "</text>" +
         (comment.empty() ? "" : "<comment>" + comment + "</comment>") + "</translation>";
}

// Each case goes the whole way: read_kvtml parses the text, then import_kvtml picks two languages
// and builds the units. Nested containers give joined names such as "Pets / Dogs", and pairs
// follow the order in the lesson, so the older lesson with ids 1, 0 gives moon before sun.
TEST(ImportKvtml, LessonsBecomeUnitsAndTranslationsGoByTheirIds) {
  const struct Case {
    const char* what;
    std::string text;
    // The languages chosen for the two sides of a pair. When both are the same, as in the Latin
    // case, the word's comment takes the place of the translation.
    std::size_t vocable, translation;
    std::vector<std::string> unit_order;
    std::vector<Pairs> units;
    // An entry that gives no pair counts as unreadable: "cat" has no French word, "hostis" has no
    // comment. The deactivated entry and the lesson's reference to the unknown id 9 come to 1
    // together, not 2. A text whose separator had to be changed counts as replaced: "cow, female"
    // becomes "cow / female", which gives 1.
    std::size_t unreadable, replaced;
  } cases[] = {
      {"nested containers, ids out of order, an entry in no lesson",
       document(two_languages,
                entry("0", translation("1", "Hund") + translation("0", "dog")) +
                    entry("1", translation("0", "cat") + translation("1", "Katze")) +
                    entry("2", translation("0", "cow, female") + translation("1", "Kuh")),
                "<container><name>Pets</name><entry id=\"1\"/>"
                "<container><name>Dogs</name><inpractice>true</inpractice><entry id=\"0\"/></container>"
                "</container>"),
       0,
       1,
       {"Pets", "Pets / Dogs", "Animals"},
       {{{"cat", "Katze"}}, {{"dog", "Hund"}}, {{"cow / female", "Kuh"}}},
       0,
       1},
      {"the older lessons with entry ids",
       document(two_languages,
                entry("0", translation("0", "sun") + translation("1", "Sonne")) +
                    entry("1", translation("0", "moon") + translation("1", "Mond")),
                "<lesson><name>Sky</name><entryid>1</entryid><entryid>0</entryid></lesson>"),
       0,
       1,
       {"Sky"},
       {{{"moon", "Mond"}, {"sun", "Sonne"}}},
       0,
       0},
      {"three languages, the second and third chosen",
       document(two_languages + "<identifier id=\"2\"><name>French</name><locale>fr</locale></identifier>",
                entry("0", translation("0", "dog") + translation("1", "Hund") + translation("2", "chien")) +
                    entry("1", translation("0", "cat") + translation("1", "Katze")),
                ""),
       1,
       2,
       {"Animals"},
       {{{"Hund", "chien"}}},
       1,
       0},
      {"deactivated entries are left out",
       document(
           two_languages,
           entry("0", "<deactivated>true</deactivated>" + translation("0", "dog") + translation("1", "Hund")) +
               entry("1", "<deactivated>false</deactivated>" + translation("0", "cat") + translation("1", "Katze")),
           "<container><name>Pets</name><entry id=\"0\"/><entry id=\"1\"/><entry id=\"9\"/></container>"),
       0,
       1,
       {"Pets"},
       {{{"cat", "Katze"}}},
       1,
       0},
      {"one language: each word with its comment",
       document("<identifier id=\"0\"><name>Latin</name><locale>la</locale></identifier>",
                entry("0", translation("0", "amicus", "a friend")) + entry("1", translation("0", "hostis")) +
                    entry("2", translation("0", "&lt;puer&gt;", "a boy &amp; a child")),
                ""),
       0,
       0,
       {"Animals"},
       {{{"amicus", "a friend"}, {"<puer>", "a boy & a child"}}},
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KvtmlRead read = read_kvtml(c.text);
    // A fatal check, because the import below works on the document that a successful read fills.
    ASSERT_EQ(read.error, KvtmlRead::Error::none);
    EXPECT_TRUE(looks_like_kvtml(c.text));
    const Imported imported = import_kvtml(read.document, c.vocable, c.translation, "untitled");
    EXPECT_EQ(imported.content.unit_order, c.unit_order);
    // The loop is bounded by the expected units and by the names really found. With too few units,
    // the order check above reports the difference and nothing is indexed past the end.
    for (std::size_t i = 0; i < c.units.size() && i < imported.content.unit_order.size(); ++i)
      EXPECT_EQ(imported.content.units.at(imported.content.unit_order[i]), c.units[i]) << i;
    EXPECT_EQ(imported.unreadable, c.unreadable);
    EXPECT_EQ(imported.replaced, c.replaced);
  }
}

// A document nested thousands deep: its lessons' names stop growing at a
// length no real one reaches, and its words are still read.
TEST(ImportKvtml, AnAbsurdlyDeepNestingKeepsItsNamesShort) {
  // Without a limit the deepest name would join 5000 parts of about 13 characters each, some
  // 65,000 in all, and the names of all levels together would pass 100 million characters.
  constexpr int depth = 5000;
  std::string lessons;
  // Each container is opened inside the one before and none is closed yet, so the single entry
  // added after the loop sits at the innermost level. The second loop then closes them all.
  for (int i = 0; i < depth; ++i) lessons += "<container><name>level " + std::to_string(i) + "</name>";
  lessons += "<entry id=\"0\"/>";
  for (int i = 0; i < depth; ++i) lessons += "</container>";
  const KvtmlRead read =
      read_kvtml(document(two_languages, entry("0", translation("0", "cat") + translation("1", "Katze")), lessons));
  ASSERT_EQ(read.error, KvtmlRead::Error::none);
  // Every container is listed as a lesson of the document, even the 4999 that hold no entry
  // themselves.
  ASSERT_EQ(read.document.lessons.size(), static_cast<std::size_t>(depth));
  // The fatal check ends the test at the first name that is too long, instead of printing
  // thousands of failures.
  for (const KvtmlDocument::Lesson& lesson : read.document.lessons) ASSERT_LE(lesson.name.size(), 600u);
  EXPECT_EQ(read.document.lessons[2].name, "level 0 / level 1 / level 2");
  const Imported imported = import_kvtml(read.document, 0, 1, "untitled");
  // Lessons without entries don't become units: of the 5000 lessons only the innermost one, which
  // holds "cat", is left.
  ASSERT_EQ(imported.content.unit_order.size(), 1u);
  EXPECT_EQ(imported.content.units.at(imported.content.unit_order[0]), (Pairs{{"cat", "Katze"}}));
}

// The languages and the title are read even when a document has no entries and no lessons. The
// size is checked fatally first because the lines after it index the second language.
TEST(ImportKvtml, TheLanguagesAreOfferedByNameAndLocale) {
  const KvtmlRead read = read_kvtml(document(two_languages, "", ""));
  ASSERT_EQ(read.document.languages.size(), 2u);
  EXPECT_EQ(read.document.languages[1].id, "1");
  EXPECT_EQ(read.document.languages[1].name, "German");
  EXPECT_EQ(read.document.languages[1].locale, "de");
  EXPECT_EQ(read.document.title, "Animals");
}

// The four ways to fail: a closing tag that doesn't match, an entity that XML doesn't define, a
// document that ends too early, and well-formed XML whose root is not kvtml.
TEST(ImportKvtml, ABrokenDocumentSaysWhereItBreaks) {
  const struct {
    std::string text;
    KvtmlRead::Error error;
    int line;
  } cases[] = {
      {"<kvtml version=\"2.0\">\n<entries>\n<entry id=\"0\">\n</entries>\n</kvtml>\n",
       KvtmlRead::Error::not_well_formed, 4},
      {"<kvtml>\n<title>Caf&eacute;</title>\n</kvtml>", KvtmlRead::Error::not_well_formed, 2},
      {"<kvtml>\n", KvtmlRead::Error::not_well_formed, 2},
      {"<?xml version=\"1.0\"?>\n<html><body/></html>", KvtmlRead::Error::not_kvtml, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const KvtmlRead read = read_kvtml(c.text);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.line, c.line);
    // A failed read hands out no entries, even in the first case, where an entry had already begun
    // before the error.
    EXPECT_TRUE(read.document.entries.empty());
  }
}

}  // namespace
}  // namespace kicklex::core
