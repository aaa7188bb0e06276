// KVTML documents read as units: small documents written here the way
// Parley and KWordQuiz write them (version 2.0 and the older lessons).

#include <gtest/gtest.h>

#include "core/import_kvtml.h"

namespace kicklex::core {
namespace {

using Pairs = std::vector<VocablePair>;

// Wraps three fragments in a complete KVTML 2 document. The fragments go in as they are, with
// nothing escaped, so a caller writes markup characters as entities, as the "&lt;puer&gt;" case
// does. The title is fixed as Animals, which is why words that stand in no lesson are expected in
// a unit called "Animals".
std::string document(const std::string& identifiers, const std::string& entries, const std::string& lessons) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
         "<kvtml version=\"2.0\">\n"
         " <information><generator>here</generator><title>Animals</title></information>\n"
         " <identifiers>" +
         identifiers + "</identifiers>\n <entries>" + entries + "</entries>\n <lessons>" + lessons +
         "</lessons>\n</kvtml>\n";
}

// The order matters as well as the ids: the tests pick a language by its position in the document,
// so 0 means English and 1 German here. A third identifier appended to this text becomes position
// 2.
const std::string two_languages =
    "<identifier id=\"0\"><name>English</name><locale>en</locale></identifier>"
    "<identifier id=\"1\"><name>German</name><locale>de</locale></identifier>";

// The id is what a lesson's <entry id="..."/> or <entryid> refers to, so a case must use the same
// text in both places.
std::string entry(const std::string& id, const std::string& inside) {
  return "<entry id=\"" + id + "\">" + inside + "</entry>";
}

// An empty comment leaves the whole element out. In the one-language case "hostis" therefore has
// no second side at all and is counted as one-sided.
std::string translation(const std::string& id, const std::string& text, const std::string& comment = "") {
  return "<translation id=\"" + id + "\"><text>" + text + "</text>" +
         (comment.empty() ? "" : "<comment>" + comment + "</comment>") + "</translation>";
}

// In the first case entry 0 gives German before English, yet the pair must come out as dog and
// Hund, because the id of a translation and not its place tells the language. The nested container
// is named by its path, "Pets / Dogs", and the cow, listed in no lesson, falls to the title's unit
// after the lessons.
TEST(ImportKvtml, LessonsBecomeUnitsAndTranslationsGoByTheirIds) {
  const struct Case {
    const char* what;
    std::string text;
    // Positions in the document's list of languages. When both are the same, the second side of a
    // pair is the word's comment instead of another translation.
    std::size_t vocable, translation;
    std::vector<std::string> unit_order;
    std::vector<Pairs> units;
    // What the import should report besides the pairs. In the deactivated case the dog gives
    // switched_off 1 and the lesson's reference to entry 9, which does not exist, gives missing 1.
    // The comma in "cow, female", turned into " / ", gives replaced 1.
    std::size_t one_sided, missing, switched_off, replaced;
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
       0,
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
       0,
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
       0,
       0,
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
       0,
       1,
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
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KvtmlRead read = read_kvtml(c.text);
    // A failed read ends the test here, since the checks below would say nothing useful about a
    // document that was not read.
    ASSERT_EQ(read.error, KvtmlRead::Error::none);
    // Recognising a file and reading it are separate calls, so each text that reads well must be
    // recognised too.
    EXPECT_TRUE(looks_like_kvtml(c.text));
    const Imported imported = import_kvtml(read.document, c.vocable, c.translation, "untitled");
    EXPECT_EQ(imported.content.unit_order, c.unit_order);
    // Bounded by both lists, so a result with too few units is reported by the comparison above
    // and not by an index past the end.
    for (std::size_t i = 0; i < c.units.size() && i < imported.content.unit_order.size(); ++i)
      EXPECT_EQ(imported.content.units.at(imported.content.unit_order[i]), c.units[i]) << i;
    EXPECT_EQ(imported.one_sided, c.one_sided);
    EXPECT_EQ(imported.missing, c.missing);
    EXPECT_EQ(imported.switched_off, c.switched_off);
    EXPECT_EQ(imported.replaced, c.replaced);
  }
}

// KVTML 1 as kvoctrain wrote it: the title an attribute, lessons described
// by number, each entry's lesson by "m", an entry switched off by "i", the
// languages named by the first entry's "l"; the verb forms and articles
// that use "e" and "t" too are no entries.
const std::string kvtml1 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
    "<kvtml encoding=\"UTF-8\" generator=\"kvoctrain v0.8.4\" cols=\"3\" lines=\"5\" title=\"Verbs, week 2\">\n"
    " <lesson width=\"138\">\n"
    "  <desc no=\"1\">Moving</desc>\n"
    "  <desc no=\"2\" query=\"1\" current=\"1\">Eating</desc>\n"
    " </lesson>\n"
    " <article><e l=\"de\"><fd>die</fd><md>der</md><nd>das</nd></e></article>\n"
    " <e m=\"1\"><o width=\"200\" l=\"en\" r=\"irregular\">go</o><t width=\"200\" l=\"de\">gehen</t>"
    "<t l=\"fr\">aller</t>"
    "<conjugation><t n=\"sipa\"><s1>went</s1></t></conjugation></e>\n"
    " <e m=\"2\" i=\"1\"><o>eat</o><t>essen</t><t>manger</t></e>\n"
    " <e m=\"1\" s=\"1\"><o>run</o><t>laufen</t></e>\n"
    " <e><o>sleep</o><t>schlafen</t><t>dormir</t></e>\n"
    " <e m=\"2\" i=\"0\"><o>drink</o><t>trinken</t><t>boire</t></e>\n"
    " <e m=\"5\"><o>sit</o><t>sitzen</t><t>s'asseoir</t></e>\n"
    "</kvtml>\n";

// Of the six entries one is switched off (eat), one has no lesson (sleep) and one names lesson 5,
// which has no description (sit). The last two show the fallbacks: the title becomes the unit for
// sleep, after the lessons, and the bare number "5" the unit for sit.
TEST(ImportKvtml, AKvtml1DocumentIsReadAsKvtml2Is) {
  const KvtmlRead read = read_kvtml(kvtml1);
  ASSERT_EQ(read.error, KvtmlRead::Error::none);
  // The title keeps its comma in the document as read. It becomes "Verbs / week 2" in the import,
  // where it serves as a unit's name.
  EXPECT_EQ(read.document.title, "Verbs, week 2");
  ASSERT_EQ(read.document.languages.size(), 3u);
  EXPECT_EQ(read.document.languages[0].name, "en");
  EXPECT_EQ(read.document.languages[2].name, "fr");
  ASSERT_EQ(read.document.entries.size(), 6u);
  const struct Case {
    const char* what;
    std::size_t vocable, translation;
    // Here an input, passed on to the import, and not a count as in the test above.
    bool switched_off;
    std::vector<std::string> unit_order;
    // May name fewer units than unit_order: the loop below compares the pairs of those listed, and
    // the later units are checked by name alone.
    std::vector<Pairs> units;
    // "run" has no French translation, so choosing French and German leaves it with one side and
    // gives 1, while English and German give 0.
    std::size_t one_sided;
  } cases[] = {
      {"the original and the first translation",
       0,
       1,
       false,
       {"Moving", "Eating", "5", "Verbs / week 2"},
       {{{"go", "gehen"}, {"run", "laufen"}}, {{"drink", "trinken"}}, {{"sit", "sitzen"}}, {{"sleep", "schlafen"}}},
       0},
      {"the switched-off entry taken in",
       0,
       1,
       true,
       {"Moving", "Eating", "5", "Verbs / week 2"},
       {{{"go", "gehen"}, {"run", "laufen"}}, {{"eat", "essen"}, {"drink", "trinken"}}},
       0},
      {"the second translation against the first",
       2,
       1,
       false,
       {"Moving", "Eating", "5", "Verbs / week 2"},
       {{{"aller", "gehen"}}, {{"boire", "trinken"}}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last argument decides whether switched-off entries are taken in; the test above omits it
    // and expects its entry left out. The name "verbs" is not used, because the document has a
    // title.
    const Imported imported = import_kvtml(read.document, c.vocable, c.translation, "verbs", c.switched_off);
    EXPECT_EQ(imported.content.unit_order, c.unit_order);
    for (std::size_t i = 0; i < c.units.size() && i < imported.content.unit_order.size(); ++i)
      EXPECT_EQ(imported.content.units.at(imported.content.unit_order[i]), c.units[i]) << i;
    // Holds for the case that takes the entry in as well: the count says how many entries are
    // switched off, not how many were left out.
    EXPECT_EQ(imported.switched_off, 1u);
    EXPECT_EQ(imported.one_sided, c.one_sided);
    EXPECT_EQ(imported.replaced, 1u) << "the title's comma";
  }
}

// KWordQuiz's files: the locale is the language's name, the only lesson has
// the default name, blank rows are empty entries.
TEST(ImportKvtml, KWordQuizNamesBecomeTheTeachersOwn) {
  // A language is id, name, locale. The locale follows in brackets unless it equals the name with
  // case ignored: "German" with "de" gives "German (de)", but "english" with "English" stays
  // "english". A missing name leaves the locale, and two missing ones an empty label.
  const struct {
    KvtmlLanguage language;
    std::string label;
  } labels[] = {
      {{"0", "French", "French"}, "French"},
      {{"0", "German", "de"}, "German (de)"},
      {{"0", "english", "English"}, "english"},
      {{"0", "", "fr"}, "fr"},
      {{"0", "", ""}, ""},
  };
  for (const auto& l : labels) EXPECT_EQ(language_label(l.language), l.label) << l.language.locale;

  const std::string languages =
      "<identifier id=\"0\"><name>French</name><locale>French</locale></identifier>"
      "<identifier id=\"1\"><name>German</name><locale>German</locale></identifier>";
  // One full pair, two blank rows and one word without a translation. Entry 1 has two empty
  // translations and entry 2 none at all, and both must count as empty.
  const std::string entries = entry("0", translation("0", "chat") + translation("1", "Katze")) +
                              entry("1", translation("0", "") + translation("1", "")) + entry("2", "") +
                              entry("3", translation("0", "chien"));
  const std::string all = "<entry id=\"0\"/><entry id=\"1\"/><entry id=\"2\"/><entry id=\"3\"/>";
  const struct Case {
    const char* what;
    // Both are finished XML. An empty title leaves the element out, which is how the fallback to
    // the file's name is reached.
    std::string title, lessons;
    std::vector<std::string> unit_order;
  } cases[] = {
      {"the default lesson, no title: the file's name",
       "",
       "<container><name>Default Lesson</name>" + all + "</container>",
       {"animaux"}},
      {"the default lesson and a title",
       "<title>Les animaux</title>",
       "<container><name>Default Lesson</name>" + all + "</container>",
       {"Les animaux"}},
      {"a lesson of the teacher's", "", "<container><name>Pets</name>" + all + "</container>", {"Pets"}},
      {"the default name beside another lesson",
       "",
       "<container><name>Default Lesson</name><entry id=\"0\"/></container><container><name>Farm</name>"
       "<entry id=\"3\"/></container>",
       {"Default Lesson"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put together by hand because document() writes a title into each text it makes.
    const KvtmlRead read =
        read_kvtml("<kvtml version=\"2.0\"><information>" + c.title + "</information><identifiers>" + languages +
                   "</identifiers><entries>" + entries + "</entries><lessons>" + c.lessons + "</lessons></kvtml>");
    ASSERT_EQ(read.error, KvtmlRead::Error::none);
    const Imported imported = import_kvtml(read.document, 0, 1, "animaux");
    // In the last case "Farm" is absent: its one entry is the one-sided "chien", and a lesson that
    // gives no pair makes no unit.
    EXPECT_EQ(imported.content.unit_order, c.unit_order);
    EXPECT_EQ(imported.content.units.at(c.unit_order.front()), (Pairs{{"chat", "Katze"}}));
    // The counts hold in the last case too, where entries 1 and 2 are in no lesson, so entries
    // outside the lessons are counted as well.
    EXPECT_EQ(imported.empty, 2u) << "two blank rows";
    EXPECT_EQ(imported.one_sided, 1u);
    EXPECT_EQ(imported.missing, 0u);
  }
}

// A document nested thousands deep: its lessons' names stop growing at a
// length no real one reaches, and its words are still read.
TEST(ImportKvtml, AnAbsurdlyDeepNestingKeepsItsNamesShort) {
  // Joined in full, the innermost name alone would run to about 64,000 characters, and the names
  // of all 5000 levels together to far more.
  constexpr int depth = 5000;
  std::string lessons;
  for (int i = 0; i < depth; ++i) lessons += "<container><name>level " + std::to_string(i) + "</name>";
  // The one entry sits in the innermost container, so reading it means getting through every
  // level.
  lessons += "<entry id=\"0\"/>";
  for (int i = 0; i < depth; ++i) lessons += "</container>";
  const KvtmlRead read =
      read_kvtml(document(two_languages, entry("0", translation("0", "cat") + translation("1", "Katze")), lessons));
  ASSERT_EQ(read.error, KvtmlRead::Error::none);
  ASSERT_EQ(read.document.lessons.size(), static_cast<std::size_t>(depth));
  // An assertion that stops at the first name too long, instead of reporting thousands of them.
  for (const KvtmlDocument::Lesson& lesson : read.document.lessons) ASSERT_LE(lesson.name.size(), 600u);
  // Lessons stand in document order, outermost first, and the limit leaves ordinary paths whole.
  EXPECT_EQ(read.document.lessons[2].name, "level 0 / level 1 / level 2");
  const Imported imported = import_kvtml(read.document, 0, 1, "untitled");
  // The levels above hold no entry of their own, so 5000 lessons give a single unit. Its name is
  // taken from unit_order below, since the test does not fix where a long name is cut.
  ASSERT_EQ(imported.content.unit_order.size(), 1u);
  EXPECT_EQ(imported.content.units.at(imported.content.unit_order[0]), (Pairs{{"cat", "Katze"}}));
}

TEST(ImportKvtml, TheLanguagesAreOfferedByNameAndLocale) {
  // No entries and no lessons: the languages come from the identifiers alone, so a choice can be
  // offered even when there is nothing to import.
  const KvtmlRead read = read_kvtml(document(two_languages, "", ""));
  ASSERT_EQ(read.document.languages.size(), 2u);
  EXPECT_EQ(read.document.languages[1].id, "1");
  EXPECT_EQ(read.document.languages[1].name, "German");
  EXPECT_EQ(read.document.languages[1].locale, "de");
  EXPECT_EQ(read.document.title, "Animals");
}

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
    // The first case has already opened an entry when it breaks, so this shows that no half-read
    // words are handed back.
    EXPECT_TRUE(read.document.entries.empty());
  }
}

}  // namespace
}  // namespace kicklex::core
