// Importing lists from other programs through the real editor: the file
// dialog, the preview with its choices, and what the list holds after.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/language.h"
#include "app/preferences.h"
#include "core/text.h"
#include "editor/editor.h"
#include "editor/list_document.h"
#include "game/game.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using app::_;
using editor::Editor;
using editor::ImportDialog;
using game::Game;

using Rows = std::vector<std::vector<std::string>>;

// The text columns of a store, from `first` to before `end`.
Rows rows(const Glib::RefPtr<Gtk::ListStore>& store, int end, int first = 0) {
  // The result keeps the store's row order, and an empty store gives an empty Rows. EXPECT_EQ can
  // therefore compare a whole table with a literal, contents and order at once.
  Rows texts;
  for (const auto& row : store->children()) {
    texts.emplace_back();
    // `end` is exclusive: rows(store, 2) reads columns 0 and 1, while rows(store, 3, 2) reads
    // column 2 alone.
    for (int i = first; i < end; ++i) {
      // get_value fills a Glib::ustring, so the columns in the range must hold text. The ustring
      // is converted to std::string when it is pushed.
      Glib::ustring text;
      row.get_value(i, text);
      texts.back().push_back(text);
    }
  }
  return texts;
}

// Column 2 of the unit store holds the name as shown. Because rows() is asked for that column
// only, it stands at index 0 of each row.
std::vector<std::string> units(Editor& e) {
  std::vector<std::string> names;
  for (const auto& row : rows(e.listEditorUnits, 3, 2)) names.push_back(row[0]);
  return names;
}

// The summary label can hold several messages at once, so this looks for a part of its text and
// not for the whole.
bool says(const ImportDialog& d, const std::string& text) {
  return d.lblImportSummary->get_text().find(text) != Glib::ustring::npos;
}

// The text is translated with its {} still in place and filled afterwards; with the number already
// in it, the lookup would not find the catalogue's entry.
std::string count(const char* text, std::size_t n) { return core::fill(_(text), {std::to_string(n)}); }

// Gives each test an empty folder for its files and puts the global preferences back afterwards,
// so that the changed default folder does not reach later tests.
class Import : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences;
    folder = folders().home + "/import-lists";
    // Clears what an earlier test left under the same path. A folder that does not exist yet is no
    // error for remove_all.
    fs::remove_all(folder);
    fs::create_directories(folder);
    app::preferences.default_folder = folder;
  }
  void TearDown() override { app::preferences = saved; }

  static Editor& open(Game& app) {
    kit::widget<Gtk::ModelButton>(app, "menuEditor").clicked();
    Editor* e = app.editor_window();
    // ASSERT_NE needs a function that returns void, so a missing editor is recorded with EXPECT_NE
    // here.
    EXPECT_NE(e, nullptr);
    return *e;
  }

  // Chooses `file` in the import's file dialog; `preview` looks at the
  // preview and makes its choices before the answer (Import or Cancel).
  static void import(Editor& e, const std::string& file, int answer,
                     const std::function<void(ImportDialog&)>& preview) {
    // The handler may also be called for the file dialog, when import_dialog() is still null. The
    // flag lets `preview` run once, and the check after the click proves that it ran at all:
    // without it, expectations inside a skipped callback would pass unnoticed.
    bool previewed = false;
    // The answers are used in order, the first for the file dialog and the second for the preview.
    // Both must be ready before the click, which returns only when the dialogs are done.
    kit::DialogAnswerer answerer({kit::Answer::choose(file), kit::Answer::click(answer)});
    answerer.on_answer([&](const kit::SeenDialog&) {
      if (ImportDialog* d = e.import_dialog(); d != nullptr && !previewed) {
        previewed = true;
        preview(*d);
      }
    });
    e.btnEditorImport->clicked();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(e.import_dialog(), nullptr);
  }

  core::Preferences saved;
  std::string folder;
};

// A German spreadsheet's CSV: ";" and a header row found, the choices
// changed and changed back, the unit named after the file and numbered as
// the list has one of that name; the list then has changes to save.
TEST_F(Import, ATwoColumnFileJoinsTheListAsAUnitAfterItsPreview) {
  const std::string file = folder + "/Tiere.csv";
  // Four lines for four cases: a header, a plain pair, a quoted field with a comma in it, and a
  // line without a separator. That gives 2 pairs, 1 unreadable line and 1 field with a replaced
  // character.
  write_file(file, "Englisch;Deutsch\r\nthe cat;die Katze\r\n\"tea, hot\";Tee\r\nlonely\r\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    // Gives the list a unit named Tiere before the import, so that the file's unit of the same
    // name has to become "Tiere (2)".
    e.entUnitName->set_text("Tiere");
    e.on_entUnitName_icon_press(e.entUnitName, GTK_ENTRY_ICON_SECONDARY, nullptr);
    import(e, file, GTK_RESPONSE_ACCEPT, [&](ImportDialog& d) {
      EXPECT_TRUE(d.dlgImport->get_modal());
    EXPECT_EQ(d.dlgImport->get_transient_for(), e.winEditor);
    EXPECT_TRUE(d.gridImportText->get_visible());
    EXPECT_FALSE(d.gridImportLanguages->get_visible());
    EXPECT_EQ(d.cmbImportSeparator->get_active_id(), "semicolon");
    EXPECT_TRUE(d.chkImportHeader->get_active());
    EXPECT_EQ(d.entImportUnit->get_text(), "Tiere");
    EXPECT_EQ(rows(d.listImportPreview, 3), (Rows{{"Tiere", "the cat", "die Katze"}, {"Tiere", "tea / hot", "Tee"}}));
    EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"2", "1"})));
    EXPECT_TRUE(says(d, count("Lines that cannot be read: {}", 1)));
    EXPECT_TRUE(says(d, count("Fields with a comma, semicolon or tab, each replaced by “ / ”: {}", 1)));

    // A comma splits no line here: nothing to import; nor without a
    // separator.
    d.cmbImportSeparator->set_active_id("comma");
    EXPECT_TRUE(d.imported().content.units.empty());
    // All four lines fail now: three contain no comma, and the one in "tea, hot" stands inside
    // quotes and so does not separate fields.
    EXPECT_TRUE(says(d, count("Lines that cannot be read: {}", 4)));
    EXPECT_FALSE(d.btnImportAccept->get_sensitive());
    d.cmbImportSeparator->set_active_id("other");
    d.entImportSeparator->set_text("");
    EXPECT_FALSE(d.btnImportAccept->get_sensitive());
    EXPECT_TRUE(says(d, _("Type the separator.")));
    d.entImportSeparator->set_text(";");
    // The count is asserted first because at() throws for a missing unit. Two pairs show that a
    // typed ";" reads the file as the semicolon choice did.
    ASSERT_EQ(d.imported().content.units.count("Tiere"), 1u);
    EXPECT_EQ(d.imported().content.units.at("Tiere").size(), 2u);
    // The header row read as a pair, then left out again.
    d.chkImportHeader->set_active(false);
    ASSERT_EQ(d.imported().content.units.count("Tiere"), 1u);
    EXPECT_EQ(d.imported().content.units.at("Tiere").front(), (core::VocablePair{"Englisch", "Deutsch"}));
    d.chkImportHeader->set_active(true);
    d.entImportUnit->set_text("");
    EXPECT_FALSE(d.btnImportAccept->get_sensitive());
    EXPECT_TRUE(says(d, _("The unit needs a name.")));
    d.entImportUnit->set_text("Tiere");
    EXPECT_TRUE(d.btnImportAccept->get_sensitive());
  });
  EXPECT_EQ(units(e), (std::vector<std::string>{"Tiere", "Tiere (2)"}));
  EXPECT_EQ(e.entUnitName->get_text(), "Tiere (2)");
  // The table ends with an empty row after the imported pairs, so two pairs make three rows.
  EXPECT_EQ(rows(e.listEditorVocabulary, 2), (Rows{{"the cat", "die Katze"}, {"tea / hot", "Tee"}, {"", ""}}));
  EXPECT_EQ(e.lblEditorFileName->get_text(), _("Untitled List")) << "nothing was saved";
  EXPECT_TRUE(editor::the_list().check_vocabulary_list_changed());
  e.winEditor->close();
  // The unsaved import makes closing ask first. The question is waited for because it need not be
  // visible as soon as close() returns; Cancel then keeps the window open.
  ASSERT_TRUE(wait_until([&] { return e.dlgEditor->get_visible(); }));
  e.btnDialogEditorCancel->clicked();
  EXPECT_TRUE(e.winEditor->get_visible());
});
}

// A document of three languages: its lessons become the units of a new list
// (whose empty, unnamed unit makes way), German against French as chosen.
// Cancel changes nothing; a broken document says where it breaks.
TEST_F(Import, AKvtmlDocumentsLessonsBecomeUnitsInTheLanguagesChosen) {
  const std::string file = folder + "/animals.kvtml";
  // Entry 0 names its translations in the order French, German, English, so the pairs come out
  // right only if they are matched by id and not by position. Entry 2 is deactivated, which leaves
  // the lesson Farm without words and out of the preview. The nested lesson Dogs becomes "Pets /
  // Dogs".
  write_file(file,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
             "<kvtml version=\"2.0\">\n"
             "<information><title>Animals</title></information>\n"
             "<identifiers>\n"
             "<identifier id=\"0\"><name>English</name><locale>en</locale></identifier>\n"
             "<identifier id=\"1\"><name>German</name><locale>de</locale></identifier>\n"
             "<identifier id=\"2\"><name>French</name><locale>fr</locale></identifier>\n"
             "</identifiers>\n"
             "<entries>\n"
             "<entry id=\"0\"><translation id=\"2\"><text>chien</text></translation>"
             "<translation id=\"1\"><text>Hund</text></translation>"
             "<translation id=\"0\"><text>dog</text></translation></entry>\n"
             "<entry id=\"1\"><translation id=\"0\"><text>cat</text></translation>"
             "<translation id=\"1\"><text>Katze</text></translation>"
             "<translation id=\"2\"><text>chat</text></translation></entry>\n"
             "<entry id=\"2\"><deactivated>true</deactivated><translation id=\"0\"><text>cow</text></translation>"
             "<translation id=\"1\"><text>Kuh</text></translation>"
             "<translation id=\"2\"><text>vache</text></translation></entry>\n"
             "</entries>\n"
             "<lessons><container><name>Pets</name><entry id=\"1\"/>"
             "<container><name>Dogs</name><entry id=\"0\"/></container></container>"
             "<container><name>Farm</name><entry id=\"2\"/></container></lessons>\n"
             "</kvtml>\n");
  write_file(folder + "/broken.kvtml", "<kvtml version=\"2.0\">\n<entries>\n<entry id=\"0\">\n</entries>\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    import(e, file, GTK_RESPONSE_CANCEL, [](ImportDialog& d) {
      EXPECT_FALSE(d.gridImportText->get_visible());
    EXPECT_EQ(rows(d.listImportLanguages, 1), (Rows{{"English (en)"}, {"German (de)"}, {"French (fr)"}}));
    // Before a choice is made, the first two languages of the document are paired, here English
    // and German.
    EXPECT_EQ(rows(d.listImportPreview, 3), (Rows{{"Pets", "cat", "Katze"}, {"Pets / Dogs", "dog", "Hund"}}));
  });
  EXPECT_EQ(units(e), std::vector<std::string>{""}) << "Cancel changes nothing";
  EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());

    import(e, file, GTK_RESPONSE_ACCEPT, [](ImportDialog& d) {
      // The indexes follow the order of listImportLanguages: 1 is German and 2 is French.
      d.cmbImportVocable->set_active(1);
    d.cmbImportTranslation->set_active(2);
    EXPECT_EQ(rows(d.listImportPreview, 3), (Rows{{"Pets", "Katze", "chat"}, {"Pets / Dogs", "Hund", "chien"}}));
    EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"2", "2"})));
});
EXPECT_EQ(units(e), (std::vector<std::string>{"Pets", "Pets / Dogs"}));
EXPECT_EQ(editor::the_list().voc_units.at("Pets / Dogs"), (std::vector<core::VocablePair>{{"Hund", "chien"}}));
EXPECT_EQ(e.entUnitName->get_text(), "Pets");
EXPECT_TRUE(e.btnEditorUnitRemove->get_sensitive());

// Ctrl+I as the shortcuts window lists it.
kit::DialogAnswerer answerer({kit::Answer::choose(folder + "/broken.kvtml"), kit::Answer::close()});
type_key(*e.winEditor, GDK_KEY_i, GDK_CONTROL_MASK);
// Asserted before seen_all()[1] is read, which would be out of range if no message had come.
ASSERT_EQ(answerer.seen_all().size(), 2u);
EXPECT_EQ(answerer.seen_all()[1].message_type, GTK_MESSAGE_ERROR);
EXPECT_EQ(answerer.seen_all()[1].secondary_text,
          core::fill(_("The file is not well-formed XML: the error is on line {}."), {"4"}));
EXPECT_EQ(units(e), (std::vector<std::string>{"Pets", "Pets / Dogs"}));
});
}

}  // namespace
}  // namespace kicklex::test
