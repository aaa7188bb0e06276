// The vocabulary editor, opened from the real menu: units, the grid of
// pairs, opening and saving lists, the question about unsaved changes, and
// importing lists from other programs through the preview.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "app/language.h"
#include "app/preferences.h"
#include "core/text.h"
#include "editor/editor.h"
#include "editor/list_document.h"
#include "game/game.h"
#include "kit/disk.h"
#include "list/vocabulary.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using app::_;
using editor::Editor;
using editor::ImportDialog;
using game::Game;

// Builds the expected label from the translated template, so the checks do not depend on the
// language of the run. An empty name gives the label of a unit that has not been named yet.
std::string label(const std::string& name) { return core::fill(_("Unit {}"), {name}); }

// `index` is a column of the store and must be one that holds texts. Among the units column 1 is
// the label and column 2 the bare name; in the vocabulary column 0 is the vocable and column 1 the
// translation.
std::vector<std::string> column(Gtk::ListStore* store, int index) {
  std::vector<std::string> texts;
  for (const auto& row : store->children()) {
    Glib::ustring text;
    row.get_value(index, text);
    texts.push_back(text);
  }
  return texts;
}

// A list's name as the title shows it while the list has unsaved changes.
std::string unsaved(const std::string& name) { return "\u2022 " + name; }

std::string icon(Editor& e) {
  // The tests read the entry's state from this icon: the warning for a name that cannot be used,
  // the arrow for one that can be given, and an empty text once the name is the unit's own.
  return kit::widget<Gtk::Entry>(e, "entUnitName").get_icon_name(Gtk::ENTRY_ICON_SECONDARY);
}

// Types a name into the unit entry and commits it with Return.
void name_unit(Editor& e, const std::string& name) {
  // The key is sent to the window, which passes it to the widget with the focus, so the entry has
  // to have it first.
  kit::widget<Gtk::Entry>(e, "entUnitName").grab_focus();
  kit::widget<Gtk::Entry>(e, "entUnitName").set_text(name);
  type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return);
}

// Commits a text to a cell of the grid, as finishing an edit does.
void commit(Editor& e, int row, int column_index, const std::string& text) {
  // The cursor is placed without opening the cell, and the renderer's signal is then sent by hand.
  // No entry takes part, so what happens during typing, such as the length limit and the change of
  // commas, is passed over; type_text covers that.
  kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary")
      .set_cursor(Gtk::TreePath(std::to_string(row)),
                  *kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").get_column(column_index), false);
  // "edited" carries the row as the text of a tree path. Column 0 goes to the vocable's renderer,
  // any other number to the translation's.
  g_signal_emit_by_name((column_index == 0 ? &kit::widget<Gtk::CellRendererText>(e, "celltxtEditorVocable")
                                           : &kit::widget<Gtk::CellRendererText>(e, "celltxtEditorTranslation"))
                            ->gobj(),
                        "edited", std::to_string(row).c_str(), text.c_str());
}

// Types a text key by key on a window, as a keyboard does.
void type_text(Gtk::Window& window, const std::string& text) {
  // Goes forward by whole UTF-8 characters and not by bytes, so an "ä" is one key and not two.
  for (const char* c = text.c_str(); *c != '\0'; c = g_utf8_next_char(c))
    type_key(window, gdk_unicode_to_keyval(g_utf8_get_char(c)));
}

// Opens a cell of the grid for typing, as a click on it does.
Gtk::Entry* open_cell(Editor& e, int row, int column_index) {
  // The last argument, true, opens the cell. GTK then gives the focus to the entry it puts there,
  // which is how that entry is found. The result is null if no cell opened, so callers check it
  // before use.
  kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").grab_focus();
  kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary")
      .set_cursor(Gtk::TreePath(std::to_string(row)),
                  *kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").get_column(column_index), true);
  return dynamic_cast<Gtk::Entry*>(kit::widget<Gtk::Window>(e, "winEditor").get_focus());
}

// The grid leaves the focus, as a click elsewhere takes it.
void sync(Editor& e) {
  // The event is made by hand, with `in` false for a focus that goes away. Until this happens the
  // pairs are certain only in the grid; tests call it before they look at the unit's pairs in
  // the_list().
  GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
  event->focus_change.in = FALSE;
  gtk_widget_event(GTK_WIDGET(kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").gobj()), event);
  gdk_event_free(event);
}

// Names the fresh unit and types one pair into it.
void unit_with_a_pair(Editor& e, const std::string& name, const std::string& vocable, const std::string& translation) {
  // The order counts. An unnamed unit takes no pairs, so the name comes first, then both sides of
  // row 0, and the last call carries the pair from the grid into the list.
  name_unit(e, name);
  commit(e, 0, 0, vocable);
  commit(e, 0, 1, translation);
  sync(e);
}

using Rows = std::vector<std::vector<std::string>>;

// The text columns of a store, from `first` to before `end`.
Rows rows(Gtk::ListStore* store, int end, int first = 0) {
  // The outer vector holds the rows from top to bottom, the inner ones their columns. The blank
  // row that the vocabulary grid keeps at its end is therefore part of the result.
  Rows texts;
  for (const auto& row : store->children()) {
    texts.emplace_back();
    for (int i = first; i < end; ++i) {
      Glib::ustring text;
      row.get_value(i, text);
      texts.back().push_back(text);
    }
  }
  return texts;
}

// The pairs the preview shows, with their units.
Rows preview(const ImportDialog& d) { return rows(&kit::widget<Gtk::ListStore>(d, "listImportPreview"), 3); }

bool says(const ImportDialog& d, const std::string& text) {
  // Searches and does not compare, because the summary can hold several statements at once and a
  // test asks for one of them.
  return kit::widget<Gtk::Label>(d, "lblImportSummary").get_text().find(text) != Glib::ustring::npos;
}

// `text` has to be the program's own untranslated wording, or the translation would not be found
// and the check would fail in another language.
std::string count(const char* text, std::size_t n) { return core::fill(_(text), {std::to_string(n)}); }

class EditorWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The preferences are shared by the whole process. The copy is taken before the default folder
    // is changed, and TearDown assigns it back so that later tests find the former values.
    saved = app::preferences.values();
    folder = folders().home + "/editor-lists";
    // Files of an earlier test are removed first. One left behind could bring a question about
    // replacing it that the test does not expect.
    fs::remove_all(folder);
    fs::create_directories(folder);
    app::preferences.set_default_folder(folder);
  }
  void TearDown() override { app::preferences.assign(saved); }

  static Editor& open(Game& app) {
    // The editor is opened the way a user does it. It belongs to the game, so the reference may be
    // used only while the game lives.
    kit::widget<Gtk::ModelButton>(app, "menuEditor").clicked();
    Editor* e = app.editor_window();
    EXPECT_NE(e, nullptr);
    return *e;
  }

  // Chooses `file` in the import's file dialog; `preview` looks at the
  // preview and makes its choices before the answer (Import or Cancel).
  static void import_file(Editor& e, const std::string& file, int answer,
                          const std::function<void(ImportDialog&)>& preview) {
    // Two dialogs are answered, but `preview` may run only once. At the file dialog there is no
    // import dialog yet; at the preview there is one, and the flag then keeps the function from
    // running again.
    bool previewed = false;
    kit::DialogAnswerer answerer({kit::Answer::choose(file), kit::Answer::click(answer)});
    answerer.on_answer([&](const kit::SeenDialog&) {
      if (ImportDialog* d = e.import_dialog(); d != nullptr && !previewed) {
        previewed = true;
        preview(*d);
      }
    });
    // Both dialogs are over when the click returns, so the checks below and those of the calling
    // test see the finished import.
    kit::widget<Gtk::Button>(e, "btnEditorImport").clicked();
    EXPECT_TRUE(previewed);
    // After either answer, Import or Cancel, the dialog itself has to be gone.
    EXPECT_EQ(e.import_dialog(), nullptr);
  }

  // Holds the values from before the test, which TearDown gives back.
  core::Preferences saved;
  std::string folder;
};

TEST_F(EditorWindow, StartsEmptyAndUntitled) {
  with_game([](Game& app) {
    Editor& e = open(app);
    EXPECT_EQ(kit::widget<Gtk::Window>(e, "winEditor").get_transient_for(), &kit::widget<Gtk::Window>(app, "winGame"));
    // A new list is not bare: it has one unit without a name and one blank row, so that there is
    // something to type into.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 1), std::vector<std::string>{label("")});
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 0), std::vector<std::string>{""});
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), _("Untitled List"));
    EXPECT_EQ(icon(e), "dialog-warning-symbolic");
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_icon_tooltip_text(Gtk::ENTRY_ICON_SECONDARY),
              _("Unit name must not be empty"));
    // Until the unit has a name, units can be neither added, removed nor chosen, and the grid
    // takes no text.
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{
             &kit::widget<Gtk::Button>(e, "btnEditorUnitAdd"), &kit::widget<Gtk::Button>(e, "btnEditorUnitRemove"),
             &kit::widget<Gtk::TreeView>(e, "treeEditorUnits"), &kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary")})
      EXPECT_FALSE(w->get_sensitive());
    EXPECT_FALSE(kit::widget<Gtk::Image>(e, "imgVocabularyWarning").get_visible());

    // A second choice of the menu entry brings this window forward.
    kit::widget<Gtk::ModelButton>(app, "menuEditor").clicked();
    EXPECT_EQ(app.editor_window(), &e);

    kit::widget<Gtk::Window>(e, "winEditor").close();
    // Closing is carried out by the main loop, so the test waits for it. An unnamed unit without
    // pairs is no change, so no question may appear.
    EXPECT_TRUE(wait_until([&] { return !kit::widget<Gtk::Window>(e, "winEditor").get_visible(); }))
        << "nothing to ask";
    EXPECT_FALSE(kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible());
  });
}

TEST_F(EditorWindow, TheUnitNameEntryTellsWhatANameWouldDo) {
  with_game([](Game& app) {
    Editor& e = open(app);
    // "Verbs" is given to the first unit and a second, unnamed one is added, so the cases below
    // meet a name that another unit already has.
    name_unit(e, "Verbs");
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 1), std::vector<std::string>{label("Verbs")});
    EXPECT_TRUE(kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").get_sensitive());
    kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").clicked();
    struct Case {
      const char* text;
      const char* icon;
      bool activatable;
      bool controls;
    } cases[] = {
        {"", "dialog-warning-symbolic", false, false},
        {"Verbs", "dialog-warning-symbolic", false, false},  // another unit's name
        {"verbs", "go-next-symbolic", true, false},          // letter case counts
        {"Nouns", "go-next-symbolic", true, false},
    };
    // The texts are set but not committed, so the cases do not influence one another. For the same
    // reason Add stays insensitive even beside a usable name: the unit still has none.
    for (const Case& c : cases) {
      kit::widget<Gtk::Entry>(e, "entUnitName").set_text(c.text);
      EXPECT_EQ(icon(e), c.icon) << c.text;
      EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_icon_activatable(Gtk::ENTRY_ICON_SECONDARY),
                c.activatable)
          << c.text;
      EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").get_sensitive(), c.controls) << c.text;
    }
    // Return with the warning showing commits nothing.
    kit::widget<Gtk::Entry>(e, "entUnitName").set_text("Verbs");
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return);
    // The second unit is still unnamed; the warning has kept Return from giving it the name of the
    // first.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), (std::vector<std::string>{"Verbs", ""}));

    // Commas and semicolons cannot be typed into a name.
    kit::widget<Gtk::Entry>(e, "entUnitName").set_text("ab");
    // Puts the cursor behind the last character, so that the c typed below gives "abc".
    kit::widget<Gtk::Entry>(e, "entUnitName").set_position(-1);
    // The keypad's separator key is refused like the comma, as it could type one too.
    for (const guint key : {GDK_KEY_comma, GDK_KEY_semicolon, GDK_KEY_KP_Separator})
      type_key(kit::widget<Gtk::Window>(e, "winEditor"), key);
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "ab");
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_c);
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "abc") << "other keys type as usual";

    // A name that was taken, then edited to be free, is given by Return as
    // by the icon.
    struct Naming {
      // `units` is what the list holds after the row. The rows build on one another: the unit
      // added at the end of one is named by the next.
      const char* name;
      std::function<void()> give;
      std::vector<std::string> units;
    } namings[] = {
        {"Nouns", [&] { type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return); }, {"Verbs", "Nouns"}},
        {"Adjectives",
         [&] {
           // A press on the icon, sent as the signal alone and without an event. It must do what
           // Return does.
           g_signal_emit_by_name(kit::widget<Gtk::Entry>(e, "entUnitName").gobj(), "icon-press",
                                 GTK_ENTRY_ICON_SECONDARY, nullptr);
         },
         {"Verbs", "Nouns", "Adjectives"}},
    };
    for (const Naming& n : namings) {
      kit::widget<Gtk::Entry>(e, "entUnitName").grab_focus();
      // The taken name comes first and the free one after it, with no commit in between. This
      // shows that the warning does not stick once the name is usable.
      kit::widget<Gtk::Entry>(e, "entUnitName").set_text("Verbs");
      kit::widget<Gtk::Entry>(e, "entUnitName").set_text(n.name);
      n.give();
      EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), n.units) << n.name;
      EXPECT_EQ(icon(e), "") << n.name;
      // The loop needs this button for its next round, so the test stops here if it is not usable.
      ASSERT_TRUE(kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").get_sensitive()) << n.name;
      kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").clicked();
    }
  });
}

TEST_F(EditorWindow, UnitsAreAddedBelowRenamedAndRemoved) {
  with_game([](Game& app) {
    Editor& e = open(app);
    // Only this unit gets a pair. The others stay without, which decides later whether removing
    // one brings a question.
    unit_with_a_pair(e, "A", "cat", "Katze");
    kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").clicked();
    name_unit(e, "C");
    EXPECT_TRUE(editor::the_list().check_vocabulary_list_changed());
    // A new unit goes directly below the selected one.
    kit::widget<Gtk::TreeView>(e, "treeEditorUnits")
        .set_cursor(Gtk::TreePath("0"), kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorUnits"), false);
    kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").clicked();
    name_unit(e, "B");
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), (std::vector<std::string>{"A", "B", "C"}));
    // Two orders are kept apart: the store shows the units as they stand on the screen, while
    // unit_names has them in the order in which they were named. B stands second on the screen but
    // was named last.
    EXPECT_EQ(editor::the_list().unit_names, (std::vector<std::string>{"A", "C", "B"}));

    // A renamed unit keeps its pairs and its place.
    kit::widget<Gtk::TreeView>(e, "treeEditorUnits")
        .set_cursor(Gtk::TreePath("0"), kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorUnits"), false);
    // Choosing a unit brings its name into the entry. Its own name does not count as taken, or a
    // chosen unit would show the warning.
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "A");
    EXPECT_EQ(icon(e), "") << "the chosen unit's own name";
    EXPECT_TRUE(kit::widget<Gtk::Button>(e, "btnEditorUnitAdd").get_sensitive());
    name_unit(e, "Animals");
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 1)[0], label("Animals"));
    // With a chosen unit, giving a name renames it. The pairs move to the new key and the old key
    // must be gone, or the list would hold them twice.
    EXPECT_EQ(editor::the_list().voc_units.count("A"), 0u);
    EXPECT_EQ(editor::the_list().voc_units["Animals"], (std::vector<core::VocablePair>{{"cat", "Katze"}}));

    // A unit without pairs goes without a question; the next one is shown.
    kit::widget<Gtk::TreeView>(e, "treeEditorUnits")
        .set_cursor(Gtk::TreePath("1"), kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorUnits"), false);
    {
      // The answer would be No, so the unit goes only if nothing was asked. B has no pairs and is
      // therefore removed at once.
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
      kit::widget<Gtk::Button>(e, "btnEditorUnitRemove").clicked();
      EXPECT_FALSE(answerer.seen().seen);
    }
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2),
              (std::vector<std::string>{"Animals", "C"}));
    // Row 1 of three was removed; C has moved up into its place and is shown.
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "C");
    // The last row: the one before is shown; a unit with pairs only after Yes.
    kit::widget<Gtk::TreeView>(e, "treeEditorUnits")
        .set_cursor(Gtk::TreePath("0"), kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorUnits"), false);
    {
      // Animals has a pair, so this time the question comes, and No must leave both units
      // standing.
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
      kit::widget<Gtk::Button>(e, "btnEditorUnitRemove").clicked();
      EXPECT_EQ(answerer.seen().text, core::fill(_("Do you want to delete unit {}?"), {"Animals"}));
    }
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2).size(), 2u);
    {
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_YES));
      kit::widget<Gtk::Button>(e, "btnEditorUnitRemove").clicked();
    }
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{"C"});
    EXPECT_FALSE(kit::widget<Gtk::Button>(e, "btnEditorUnitRemove").get_sensitive()) << "the last unit stays";
  });
}

TEST_F(EditorWindow, TheGridKeepsAnEmptyRowWarnsAndCopiesCleanPairs) {
  with_game([](Game& app) {
    Editor& e = open(app);
    // The unit has no name yet, so there is nothing in the list under which the text could be
    // kept.
    commit(e, 0, 0, "ignored");
    sync(e);
    EXPECT_TRUE(editor::the_list().voc_units.empty()) << "an unnamed unit takes nothing";
    // The text typed in vain is still in the grid. It is cleared and the empty unit shown afresh,
    // so that it cannot get into the unit named next.
    kit::widget<Gtk::ListStore>(e, "listEditorVocabulary").clear();
    e.update_editor_values("");
    name_unit(e, "Unit");
    commit(e, 0, 0, "the cat, the dog");
    EXPECT_EQ(kit::widget<Gtk::ListStore>(e, "listEditorVocabulary").children().size(), 2u)
        << "a row below the last one typed into";
    // A vocable without a translation is half a pair and brings the warning; the translation typed
    // next takes it away again.
    EXPECT_TRUE(kit::widget<Gtk::Image>(e, "imgVocabularyWarning").get_visible());
    commit(e, 0, 1, "die Katze; der Hund");
    EXPECT_FALSE(kit::widget<Gtk::Image>(e, "imgVocabularyWarning").get_visible());
    commit(e, 1, 0, "");
    EXPECT_EQ(kit::widget<Gtk::ListStore>(e, "listEditorVocabulary").children().size(), 2u)
        << "an empty text adds no row";
    // The blank row now has a translation alone, which is half a pair as well.
    commit(e, 1, 1, "nur eine Seite");
    EXPECT_TRUE(kit::widget<Gtk::Image>(e, "imgVocabularyWarning").get_visible());
    sync(e);
    // Copying cleans the texts: the comma or semicolon and the space after it become " / ". A half
    // pair is kept, while the blank row at the end is left out.
    EXPECT_EQ(editor::the_list().voc_units["Unit"],
              (std::vector<core::VocablePair>{{"the cat / the dog", "die Katze / der Hund"}, {"", "nur eine Seite"}}));
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 0)[0], "the cat / the dog")
        << "the grid shows what the unit keeps";
    // With both sides emptied the row counts as blank, so the next copy drops the pair and the
    // half pair moves up.
    commit(e, 0, 0, "");
    commit(e, 0, 1, "");
    sync(e);
    EXPECT_EQ(editor::the_list().voc_units["Unit"], (std::vector<core::VocablePair>{{"", "nur eine Seite"}}));
    // A unit shown again warns as its pairs say.
    editor::the_list().voc_units["Whole"] = {{"the cat", "die Katze"}};
    e.update_editor_values("Whole");
    EXPECT_FALSE(kit::widget<Gtk::Image>(e, "imgVocabularyWarning").get_visible());
    e.update_editor_values("Unit");
    EXPECT_TRUE(kit::widget<Gtk::Image>(e, "imgVocabularyWarning").get_visible());
  });
}

TEST_F(EditorWindow, ReturnAndTabWalkThroughTheGridAndCellsTakeTwentyFiveCharacters) {
  with_game([](Game& app) {
    Editor& e = open(app);
    name_unit(e, "Unit");
    commit(e, 0, 0, "a");
    commit(e, 0, 1, "b");
    // Gives the cursor as row and column numbers: -1 stands for no row, and any column but the
    // vocable's counts as 1.
    const auto cursor = [&] {
      Gtk::TreePath path;
      Gtk::TreeViewColumn* col = nullptr;
      kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").get_cursor(path, col);
      return std::pair{path.empty() ? -1 : path[0],
                       col == &kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorVocable") ? 0 : 1};
    };
    kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary")
        .set_cursor(Gtk::TreePath("0"), kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorVocable"), false);
    kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").grab_focus();
    // The walk answers the release of the key, so the release is sent alone. From row 0, column 0
    // it must lead to column 1 of the same row.
    release_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Tab);
    EXPECT_EQ(cursor(), (std::pair{0, 1}));
    auto* entry = dynamic_cast<Gtk::Entry*>(kit::widget<Gtk::Window>(e, "winEditor").get_focus());
    ASSERT_NE(entry, nullptr) << "the cell is open for editing";
    // The limit belongs to the entry that GTK opens for the cell, so it can be read only while the
    // cell is open.
    EXPECT_EQ(entry->get_max_length(), 25);
    // Ends the editing, so that the next key starts from the grid with its cursor still on the
    // translation of row 0.
    entry->editing_done();
    kit::widget<Gtk::TreeView>(e, "treeEditorVocabulary").grab_focus();
    release_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return);
    // Row 1 is the blank row below the only pair, so Return at the end of a pair leads on to where
    // the next one is typed.
    EXPECT_EQ(cursor(), (std::pair{1, 0})) << "Return on a translation opens the next row's vocable";
  });
}

TEST_F(EditorWindow, SavedListsOpenAgainAndTheQuestionGuardsChanges) {
  const std::string folder_path = folder;
  with_game([&](Game& app) {
    Editor& e = open(app);
    unit_with_a_pair(e, "Animals", "cat", "Katze");
    {
      // The name already has an extension, and ".csv" is added behind it and not put in its place:
      // "animals.txt" is saved as "animals.txt.csv".
      DialogAnswerer answerer(Answer::choose(folder_path + "/animals.txt"));
      kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();  // untitled: Save is Save as
      EXPECT_TRUE(answerer.seen().seen);
    }
    EXPECT_EQ(editor::the_list().voc_file_path, folder_path + "/animals.txt.csv");
    // A pair is one line of unit, vocable and translation, so the unit's name is repeated for each
    // of its pairs.
    EXPECT_EQ(read_file(folder_path + "/animals.txt.csv"), "Animals,cat,Katze\n");
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "animals.txt.csv");
    EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());

    // A change, then New: the question, answered with Save, writes and stays.
    commit(e, 1, 0, "dog");
    commit(e, 1, 1, "Hund");
    sync(e);
    // The question is a dialog of the editor that stays open after the click has returned. The
    // test therefore looks at it and clicks its buttons directly, where file dialogs need an
    // answerer set up beforehand.
    kit::widget<Gtk::Button>(e, "btnEditorNew").clicked();
    ASSERT_TRUE(kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible());
    // The button for going on without saving bears the name of the action that was asked for, here
    // New.
    EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").get_label(), _("New"));
    EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnDialogEditorSave").get_label(), _("Save"));
    kit::widget<Gtk::Button>(e, "btnDialogEditorSave").clicked();
    EXPECT_FALSE(kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible());
    // Save needed no file dialog this time, since the list has had a path since the first save.
    EXPECT_EQ(read_file(folder_path + "/animals.txt.csv"), "Animals,cat,Katze\nAnimals,dog,Hund\n");
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{"Animals"})
        << "New was not carried out";

    // The list was saved a moment ago, so New now acts without asking.
    kit::widget<Gtk::Button>(e, "btnEditorNew").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), _("Untitled List"));
    {
      DialogAnswerer answerer(Answer::choose(folder_path + "/animals.txt.csv"));
      kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    }
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "animals.txt.csv");
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "Animals");
    // Opening shows the first unit at once, with the blank row below its two pairs.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 0),
              (std::vector<std::string>{"cat", "dog", ""}));
    EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());

    // Closing with a change and a path: Save writes and closes.
    commit(e, 2, 0, "owl");
    // Row 2 is the blank row below the two pairs. The grid is not left before the window is
    // closed, so closing has to notice the new pair by itself.
    commit(e, 2, 1, "Eule");
    kit::widget<Gtk::Window>(e, "winEditor").close();
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible(); }));
    EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").get_label(), _("Close without Saving"));
    // At New the same button saved and stayed; when closing it saves and then goes on to close.
    kit::widget<Gtk::Button>(e, "btnDialogEditorSave").clicked();
    EXPECT_FALSE(kit::widget<Gtk::Window>(e, "winEditor").get_visible());
    EXPECT_NE(read_file(folder_path + "/animals.txt.csv").find("Animals,owl,Eule\n"), std::string::npos);
  });
}

// A comma or semicolon typed into a cell shows at once as the " / " that the
// file keeps, and the title marks the list while that is not saved.
TEST_F(EditorWindow, ATypedCommaShowsAsTheFileKeepsItAndTheTitleMarksUnsavedChanges) {
  const std::string path = folder + "/verbs.csv";
  write_file(path, "Verbs,aller,to go\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    {
      DialogAnswerer answerer(Answer::choose(path));
      kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    }
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "verbs.csv") << "opened, nothing is unsaved";
    // Row 1 is the blank row below the one pair read from the file.
    Gtk::Entry* cell = open_cell(e, 1, 0);
    ASSERT_NE(cell, nullptr);
    type_text(kit::widget<Gtk::Window>(e, "winEditor"), "faire, fait");
    // The comma turns into " / " as it is typed. The space typed after it must not be added to the
    // one already there, so "faire, fait" becomes "faire / fait" with single spaces.
    EXPECT_EQ(cell->get_text(), "faire / fait") << "shown as it is kept, at once";
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return);  // its release opens the translation
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), unsaved("verbs.csv"))
        << "typed, the list is marked";
    // Typing goes on without a click, since Return has opened the translation. Here the space
    // stands before the semicolon, and again only one is left on either side of the slash.
    type_text(kit::widget<Gtk::Window>(e, "winEditor"), "to do ;to make");
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return);
    // The second pair is complete and a new blank row has been added below it.
    EXPECT_EQ(rows(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 2),
              (Rows{{"aller", "to go"}, {"faire / fait", "to do / to make"}, {"", ""}}));
    // The list has a path, so it is written at once and no file dialog needs an answer.
    kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();
    EXPECT_EQ(read_file(path), "Verbs,aller,to go\nVerbs,faire / fait,to do / to make\n");
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "verbs.csv") << "saved, the mark goes";
  });
}

// A text longer than typing makes it, as imported lists hold, opens whole,
// can be mended and is saved whole; typing makes it no longer.
TEST_F(EditorWindow, ALongTextOpensWholeAndIsMendedAndSavedWhole) {
  const std::string path = folder + "/care.csv";
  // At 60 characters the text is far above the 25 that typing allows. An entry opened with that
  // limit would cut it and the rest would be lost on saving.
  const std::string typo = "to look after someone who is ill or old and needs it at homw";
  const std::string mended = "to look after someone who is ill or old and needs it at home";
  ASSERT_EQ(typo.size(), 60u);
  write_file(path, "Care," + typo + ",pflegen\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    {
      DialogAnswerer answerer(Answer::choose(path));
      kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    }
    Gtk::Entry* cell = open_cell(e, 0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->get_text(), typo) << "opened whole";
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_End);
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_BackSpace);
    // BackSpace leaves 59 characters, the "e" brings it back to 60, and the "x" would be the 61st
    // and is refused. The limit for such a text is the length it had when opened.
    type_text(kit::widget<Gtk::Window>(e, "winEditor"), "ex");
    EXPECT_EQ(cell->get_text(), mended) << "mended; the x found no room";
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_Return);
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 0),
              (std::vector<std::string>{mended, ""}));
    kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();
    // The line in the file holds all 60 characters, so neither opening nor saving has cut the
    // text.
    EXPECT_EQ(read_file(path), "Care," + mended + ",pflegen\n");
  });
}

// Lists saved by spreadsheet programs: Windows-1252 after a question, UTF-16
// with a byte-order mark at once; each becomes a new list to be saved in
// UTF-8. Binary data stays the load error, without a question.
TEST_F(EditorWindow, ListsInOtherEncodingsOpenConverted) {
  // The bytes e4 and fc are ä and ü in Windows-1252. In UTF-8 the first would open a longer
  // sequence that the letter after it does not continue, so the text cannot pass as UTF-8. The
  // line ends are CR LF.
  const std::string windows = "Lektion 1,K\xe4se,cheese\r\nLektion 1,M\xfcnze,coin\r\n";
  // The length is given because the text holds NUL bytes. The mark takes 2 bytes and the six
  // characters A , ä , € and newline take 2 each, which makes 14. The low byte comes first, so the
  // euro sign, U+20AC, stands as ac 20. The literal is split after the mark, as the A would
  // otherwise be read as part of the number.
  const std::string utf16 = std::string(
      "\xff\xfe"
      "A\0,\0\xe4\0,\0\xac\x20\n\0",
      14);
  // The same six characters with the high byte first, behind the mark for that order.
  const std::string utf16_be = std::string(
      "\xfe\xff"
      "\0A\0,\0\xe4\0,\x20\xac\0\n",
      14);
  write_file(folder + "/windows.csv", windows);
  write_file(folder + "/utf16le.txt", utf16);
  write_file(folder + "/utf16be.txt", utf16_be);
  // Begins with the signature of a PNG picture. It is not UTF-8 either, but must not lead to the
  // question that the Windows-1252 list gets.
  write_file(folder + "/picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  const std::string folder_path = folder;
  with_game([&](Game& app) {
    Editor& e = open(app);
    // Puts the choice of the file before the other answers, so a call names only what comes after
    // it. In the result, entry 0 is the file dialog and entry 1 the first dialog that follows.
    const auto open_answering = [&](const std::string& name, std::vector<Answer> answers) {
      answers.insert(answers.begin(), Answer::choose(folder_path + "/" + name));
      DialogAnswerer answerer(answers);
      kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
      return answerer.seen_all();
    };

    // No to the question means that the file stays unread, which then brings the load error; that
    // is what the second answer closes.
    auto seen = open_answering("windows.csv", {Answer::click(GTK_RESPONSE_NO), Answer::close()});
    ASSERT_EQ(seen.size(), 3u) << "the question, then the load error";
    EXPECT_EQ(seen[1].text, "The file is not in UTF-8. Open it as Western European text (Windows-1252)?");
    EXPECT_EQ(seen[1].message_type, GTK_MESSAGE_QUESTION);
    EXPECT_EQ(seen[2].secondary_text, "The file is not a text in UTF-8.");
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{""});

    seen = open_answering("windows.csv", {Answer::click(GTK_RESPONSE_YES)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{"Lektion 1"});
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 0),
              (std::vector<std::string>{"Käse", "Münze", ""}));
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), unsaved(_("Untitled List")));
    // Without a path the next Save has to ask for a name, so the converted text cannot land in the
    // file it was read from.
    EXPECT_TRUE(editor::the_list().voc_file_path.empty());
    EXPECT_TRUE(editor::the_list().check_vocabulary_list_changed()) << "a converted list is not saved yet";
    {
      DialogAnswerer answerer(Answer::choose(folder_path + "/converted.csv"));
      kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();
    }
    // The new file is in UTF-8 and its lines end with LF alone, whereas the one it came from had
    // CR LF.
    EXPECT_EQ(read_file(folder_path + "/converted.csv"), "Lektion 1,Käse,cheese\nLektion 1,Münze,coin\n");
    EXPECT_EQ(read_file(folder_path + "/windows.csv"), windows) << "the original stays as it was";

    for (const char* name : {"utf16le.txt", "utf16be.txt"}) {
      // No answers are given beyond the file, since the byte-order mark already tells how to read
      // the text.
      seen = open_answering(name, {});
      EXPECT_EQ(seen.size(), 1u) << name << ": no question";
      EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 0), (std::vector<std::string>{"ä", ""}))
          << name;
      EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 1), (std::vector<std::string>{"€", ""}))
          << name;
      EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), unsaved(_("Untitled List"))) << name;
      // New without the question: the converted list may go unsaved here.
      editor::the_list().voc_units_orig = editor::the_list().voc_units;
    }

    seen = open_answering("picture.csv", {Answer::close()});
    ASSERT_EQ(seen.size(), 2u) << "no question, the load error";
    EXPECT_EQ(seen[1].message_type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(seen[1].secondary_text, "The file is not a text in UTF-8.");
  });
}

TEST_F(EditorWindow, CloseWithoutSavingAndAFailedOpen) {
  write_file(folder + "/broken.csv", "no records here\n");
  const std::string folder_path = folder;
  with_game([&](Game& app) {
    Editor& e = open(app);
    // The list has changes and no path. Open must therefore ask first, and saving would mean Save
    // as, which the button's label says.
    unit_with_a_pair(e, "Unit", "a", "b");
    kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    ASSERT_TRUE(kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnDialogEditorSave").get_label(), _("Save as …"));
    {
      // The open dialog, then the load error dialog.
      DialogAnswerer answerer({Answer::choose(folder_path + "/broken.csv"), Answer::close()});
      // This one click leads through both dialogs, so both answers have to be ready before it.
      kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").clicked();  // "Open" without saving
      ASSERT_EQ(answerer.seen_all().size(), 2u);
      EXPECT_EQ(answerer.seen_all()[1].message_type, GTK_MESSAGE_ERROR);
    }
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), _("Untitled List"));
    // The unit was given up with the answer, before the open failed. What remains is a new empty
    // list, neither the former one nor part of the broken file.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{""});
    EXPECT_TRUE(editor::the_list().voc_file_path.empty());

    name_unit(e, "Unit");
    // The text is only committed to the cell and the grid does not lose the focus, yet closing
    // must find a change to ask about.
    commit(e, 0, 0, "a");
    kit::widget<Gtk::Window>(e, "winEditor").close();
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible(); }));
    // Cancel leaves the window and its change as they are, so closing it a second time has to ask
    // once more.
    kit::widget<Gtk::Button>(e, "btnDialogEditorCancel").clicked();
    EXPECT_TRUE(kit::widget<Gtk::Window>(e, "winEditor").get_visible());
    kit::widget<Gtk::Window>(e, "winEditor").close();
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible(); }));
    kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").clicked();
    EXPECT_FALSE(kit::widget<Gtk::Window>(e, "winEditor").get_visible());
    EXPECT_FALSE(fs::exists(folder_path + "/Unit.csv"));
  });
}

TEST_F(EditorWindow, AnAddedExtensionDoesNotReplaceAFileUnasked) {
  write_file(folder + "/list.csv", "old,a,b\n");
  const std::string folder_path = folder;
  with_game([&](Game& app) {
    Editor& e = open(app);
    unit_with_a_pair(e, "Unit", "a", "b");
    {
      // The file dialog is given "list", for which no file exists, so it has nothing to ask about.
      // Once the extension is added the name is that of an existing file, and the editor has to
      // ask itself.
      DialogAnswerer answerer({Answer::choose(folder_path + "/list"), Answer::click(GTK_RESPONSE_NO)});
      kit::widget<Gtk::Button>(e, "btnEditorSaveAs").clicked();
      ASSERT_EQ(answerer.seen_all().size(), 2u);
      EXPECT_NE(answerer.seen_all()[1].text.find("list.csv"), std::string::npos);
    }
    EXPECT_EQ(read_file(folder_path + "/list.csv"), "old,a,b\n");
    // A refused save must change nothing: the file keeps its text, the list gets no path and its
    // title stays marked.
    EXPECT_TRUE(editor::the_list().voc_file_path.empty());
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), unsaved(_("Untitled List")));
    {
      // The same choice again, now with Yes, which shows that the refusal has not blocked a later
      // save.
      DialogAnswerer answerer({Answer::choose(folder_path + "/list"), Answer::click(GTK_RESPONSE_YES)});
      kit::widget<Gtk::Button>(e, "btnEditorSaveAs").clicked();
    }
    EXPECT_EQ(read_file(folder_path + "/list.csv"), "Unit,a,b\n");
  });
}

// On a disk that takes 0.3 s for each call, the window goes on drawing while
// the list is saved and says so; a key typed meanwhile changes nothing; the
// list counts as saved once it has landed.
TEST_F(EditorWindow, ASaveOnASlowDiskKeepsTheWindowAnsweringAndTheListAsItIs) {
  const std::string path = folder + "/animals.csv";
  with_game([&](Game& app) {
    Editor& e = open(app);
    unit_with_a_pair(e, "Animals", "cat", "Katze");
    // The disk is slowed down only now, so opening the editor and typing the pair are not delayed.
    kit::SlowDisk disk(folder);
    disk.delay(std::chrono::milliseconds(300));
    int ticks = 0;
    // Counts how often the main loop comes round, every 50 ms. Four calls of 300 ms take at least
    // 1200 ms, enough for about 24 ticks. The 10 asked for below leave room for a busy machine,
    // while a blocked loop would give hardly any.
    auto tick = Glib::signal_timeout().connect(
        [&] {
          ++ticks;
          return true;
        },
        50);
    // With the focus in this entry, a key that got through would show up in the unit's name.
    kit::widget<Gtk::Entry>(e, "entUnitName").grab_focus();
    const kit::BusyWindowWatch busy(core::fill(_("Saving {} …"), {"animals.csv"}));
    // The key comes once the window says that it is saving.
    auto typist = Glib::signal_timeout().connect(
        [&] {
          // The key is sent once: the return value ends the timer as soon as the message has been
          // seen. Before that the key would arrive ahead of the save and be typed as usual.
          if (busy.seen()) kit::queue_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_x);
          return !busy.seen();
        },
        20);
    {
      DialogAnswerer answerer(Answer::choose(path));
      kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();
    }
    // Both timers use variables of this function, so they are stopped as soon as the save is over.
    typist.disconnect();
    tick.disconnect();
    // The slow calls must all come from another thread; a single one made here would hold up the
    // window.
    EXPECT_EQ(disk.main_thread_calls(), 0u);
    EXPECT_GE(disk.calls(), 4u) << "create, two syncs and a rename";
    EXPECT_GE(ticks, 10) << "the main loop ran while the disk was slow";
    EXPECT_TRUE(busy.seen());
    // The name is unchanged and, below, the list counts as saved. Had the key been kept for later,
    // it would have altered the entry after the save.
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "Animals")
        << "the key typed while saving was dropped";
    EXPECT_EQ(read_file(path), "Animals,cat,Katze\n");
    EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "animals.csv");
  });
}

// New clicked while a large list is being written, held by the disk in the
// middle of its lines: a list with changes asks first, and once the file has
// landed it counts as saved; a list without changes makes way for the new
// one at once, which the landing save leaves as it is. The file is written
// whole either way, from the list as it stood at Save. (The sanitized run
// sees any touch of the list from the saving thread.)
TEST_F(EditorWindow, NewClickedWhileALargeListIsSavedOnASlowDisk) {
  const std::string path = folder + "/big.csv";
  std::string text;
  // 50 units of 400 pairs make 20000 lines, enough that the disk can stop the writing in the
  // middle.
  for (int unit = 0; unit < 50; ++unit)
    for (int i = 0; i < 400; ++i) {
      const std::string pair = std::to_string(unit) + "." + std::to_string(i);
      text += "Unit " + std::to_string(unit) + ",word " + pair + ",Wort " + pair + "\n";
    }
  write_file(path, text);
  const std::string first_unit_end = "Unit 0,word 0.399,Wort 0.399\n";
  // The new pair is typed below the last one of Unit 0, so the expected file is the original with
  // one more line after "word 0.399" and not at its end.
  const std::string saved =
      std::string(text).insert(text.find(first_unit_end) + first_unit_end.size(), "Unit 0,new,neu\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    {
      DialogAnswerer answerer(Answer::choose(path));
      kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    }
    // Unit 0 has 400 pairs and the blank row, which is row 400 when counted from 0.
    ASSERT_EQ(kit::widget<Gtk::ListStore>(e, "listEditorVocabulary").children().size(), 401u);
    commit(e, 400, 0, "new");
    commit(e, 400, 1, "neu");
    sync(e);
    // The order of the rounds matters. The first starts with the added pair unsaved and ends with
    // it saved, which is the unchanged list that the second one needs.
    for (const bool changed : {true, false}) {
      SCOPED_TRACE(changed ? "with changes" : "without changes");
      ASSERT_EQ(editor::the_list().check_vocabulary_list_changed(), changed);
      kit::SlowDisk disk(folder);
      // The save will stop at the disk until let_go is called, so the click on New surely falls
      // into the middle of it.
      disk.hold();
      bool clicked = false;
      auto meanwhile = Glib::signal_timeout().connect(
          [&] {
            // A wait of 0 ms only asks whether the writing has stopped. Waiting longer would block
            // the main loop that the save needs, so the timer comes back every 10 ms instead.
            if (!disk.wait_until_held(std::chrono::milliseconds(0))) return true;
            kit::widget<Gtk::Button>(e, "btnEditorNew").clicked();
            clicked = true;
            // Released only after the click; the other way round the save might be over before New
            // is clicked.
            disk.let_go();
            return false;
          },
          10);
      // The click returns when the save is over. The main loop has run meanwhile, and with it the
      // timer above.
      kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();
      meanwhile.disconnect();
      EXPECT_TRUE(clicked);
      EXPECT_EQ(disk.main_thread_calls(), 0u);
      // Both rounds expect the same file, though in the second the editor already shows another
      // list while the old one is being written.
      EXPECT_EQ(read_file(path), saved);
      EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());
      EXPECT_EQ(kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible(), changed) << "asked before the new list";
      if (changed) {
        EXPECT_EQ(editor::the_list().voc_file_path, path);
        EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "big.csv");
        EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2).size(), 50u);
        // Cancel gives up New and keeps the big list, so that the second round can save it again.
        kit::widget<Gtk::Button>(e, "btnDialogEditorCancel").clicked();
      } else {
        // The save landed after the new list had taken over. It must not give its path or name to
        // that list.
        EXPECT_EQ(editor::the_list().voc_file_path, "");
        EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), _("Untitled List"));
        EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{""});
      }
    }
  });
}

// Quitting the game does not give up a list with unsaved changes unasked.
TEST_F(EditorWindow, QuittingWithUnsavedChangesAsksFirst) {
  // The game is made and run by hand and not through with_game, because the test needs to know
  // whether the run ended by Quit.
  auto app = new_game();
  bool asked = false, left = false;
  const bool quit = run_game(app, [&] {
    Editor& e = open(*app.operator->());
    unit_with_a_pair(e, "Unit", "a", "b");
    kit::widget<Gtk::ModelButton>(*app.operator->(), "menuQuit").clicked();
    // Both must hold while the question is open: a game window that had already gone would mean
    // the quitting went on behind it.
    asked = kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible() &&
            kit::widget<Gtk::Window>(*app.operator->(), "winGame").get_visible();
    EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").get_label(), _("Close without Saving"));
    kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").clicked();
    // Giving up the changes closes the editor only. The game goes on, which is why the second Quit
    // is needed.
    left = !kit::widget<Gtk::Window>(e, "winEditor").get_visible();
    kit::widget<Gtk::ModelButton>(*app.operator->(), "menuQuit").clicked();  // nothing left to ask
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(left);
  EXPECT_TRUE(quit) << "the second Quit ends the program";
  // The game outlives run_game, so it is released here, after the last look at the results.
  release_game(app);
}

// A German spreadsheet's CSV: ";" and a header row found, the choices
// changed and changed back, the unit named after the file and numbered as
// the list has one of that name; the list then has changes to save.
TEST_F(EditorWindow, ATwoColumnFileJoinsTheListAsAUnitAfterItsPreview) {
  const std::string file = folder + "/Tiere.csv";
  // Each line has its part: a header, a plain pair, a quoted field whose comma is no separator,
  // and a line with one side only.
  write_file(file, "Englisch;Deutsch\r\nthe cat;die Katze\r\n\"tea, hot\";Tee\r\nlonely\r\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    // The list gets a unit with the name that the import will take from the file, so that the two
    // meet.
    kit::widget<Gtk::Entry>(e, "entUnitName").set_text("Tiere");
    g_signal_emit_by_name(kit::widget<Gtk::Entry>(e, "entUnitName").gobj(), "icon-press", GTK_ENTRY_ICON_SECONDARY,
                          nullptr);
    import_file(e, file, GTK_RESPONSE_ACCEPT, [&](ImportDialog& d) {
      EXPECT_TRUE(kit::widget<Gtk::Dialog>(d, "dlgImport").get_modal());
      EXPECT_EQ(kit::widget<Gtk::Dialog>(d, "dlgImport").get_transient_for(),
                &kit::widget<Gtk::Window>(e, "winEditor"));
      EXPECT_TRUE(kit::widget<Gtk::Grid>(d, "gridImportText").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::Grid>(d, "gridImportLanguages").get_visible());
      EXPECT_EQ(kit::widget<Gtk::ComboBoxText>(d, "cmbImportSeparator").get_active_id(), "semicolon");
      EXPECT_TRUE(kit::widget<Gtk::CheckButton>(d, "chkImportHeader").get_active());
      EXPECT_EQ(kit::widget<Gtk::Entry>(d, "entImportUnit").get_text(), "Tiere");
      // Of the four lines the header and the one-sided one are left out, which leaves 2 pairs. The
      // comma inside the quoted field became " / " and is counted as the one replaced field.
      EXPECT_EQ(preview(d), (Rows{{"Tiere", "the cat", "die Katze"}, {"Tiere", "tea / hot", "Tee"}}));
      EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"2", "1"})));
      EXPECT_TRUE(says(d, count("Rows with one side empty, left out: {}", 1)));
      EXPECT_TRUE(says(d, count("Fields with a comma, semicolon or tab, each replaced by “ / ”: {}", 1)));

      // A comma splits no line here: nothing to import; nor without a
      // separator.
      kit::widget<Gtk::ComboBoxText>(d, "cmbImportSeparator").set_active_id("comma");
      EXPECT_TRUE(d.imported().content.units.empty());
      // Split at commas, all four lines have a single column, the header's too, and the comma in
      // quotes does not count. So 4 rows are left out and there is nothing to accept.
      EXPECT_TRUE(says(d, count("Rows with one side empty, left out: {}", 4)));
      EXPECT_FALSE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
      kit::widget<Gtk::ComboBoxText>(d, "cmbImportSeparator").set_active_id("other");
      kit::widget<Gtk::Entry>(d, "entImportSeparator").set_text("");
      EXPECT_FALSE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
      EXPECT_TRUE(says(d, _("Type the separator.")));
      // A semicolon typed as the other separator must read the file as the listed one does, with 2
      // pairs again.
      kit::widget<Gtk::Entry>(d, "entImportSeparator").set_text(";");
      ASSERT_EQ(d.imported().content.units.count("Tiere"), 1u);
      EXPECT_EQ(d.imported().content.units.at("Tiere").size(), 2u);
      // The header row read as a pair, then left out again.
      kit::widget<Gtk::CheckButton>(d, "chkImportHeader").set_active(false);
      ASSERT_EQ(d.imported().content.units.count("Tiere"), 1u);
      // Without the tick the first line counts as a pair like any other.
      EXPECT_EQ(d.imported().content.units.at("Tiere").front(), (core::VocablePair{"Englisch", "Deutsch"}));
      kit::widget<Gtk::CheckButton>(d, "chkImportHeader").set_active(true);
      kit::widget<Gtk::Entry>(d, "entImportUnit").set_text("");
      EXPECT_FALSE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
      EXPECT_TRUE(says(d, _("The unit needs a name.")));
      // The name is put back before the function ends, since Import is clicked next and needs the
      // button to be usable.
      kit::widget<Gtk::Entry>(d, "entImportUnit").set_text("Tiere");
      EXPECT_TRUE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
    });
    // The unit that was there keeps its name, and the imported one gets a number. Merging them
    // would mix its pairs with the others.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2),
              (std::vector<std::string>{"Tiere", "Tiere (2)"}));
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "Tiere (2)");
    EXPECT_EQ(rows(&kit::widget<Gtk::ListStore>(e, "listEditorVocabulary"), 2),
              (Rows{{"the cat", "die Katze"}, {"tea / hot", "Tee"}, {"", ""}}));
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), unsaved(_("Untitled List")))
        << "nothing was saved";
    EXPECT_TRUE(editor::the_list().check_vocabulary_list_changed());
    kit::widget<Gtk::Window>(e, "winEditor").close();
    // The import has only changed the list in memory, so closing must ask about it as about typed
    // changes.
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible(); }));
    kit::widget<Gtk::Button>(e, "btnDialogEditorCancel").clicked();
    EXPECT_TRUE(kit::widget<Gtk::Window>(e, "winEditor").get_visible());
  });
}

// A document of three languages: its lessons become the units of a new list
// (whose empty, unnamed unit makes way), German against French as chosen.
// Cancel changes nothing; a broken document says where it breaks.
TEST_F(EditorWindow, AKvtmlDocumentsLessonsBecomeUnitsInTheLanguagesChosen) {
  const std::string file = folder + "/animals.kvtml";
  // Entry 0 lists its translations in reverse, so the sides must be matched by the languages' ids
  // and not by their order. Pets contains Dogs, and Farm has nothing but an entry that is switched
  // off.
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
  // A pipe without a writer: reading it plainly would wait for data that does not come.
  ASSERT_EQ(mkfifo((folder + "/pipe.csv").c_str(), 0600), 0);
  with_game([&](Game& app) {
    Editor& e = open(app);
    import_file(e, file, GTK_RESPONSE_CANCEL, [](ImportDialog& d) {
      EXPECT_FALSE(kit::widget<Gtk::Grid>(d, "gridImportText").get_visible());
      EXPECT_EQ(rows(&kit::widget<Gtk::ListStore>(d, "listImportLanguages"), 1),
                (Rows{{"English (en)"}, {"German (de)"}, {"French (fr)"}}));
      // The first two languages are the starting choice. A lesson inside another gets both names,
      // "Pets / Dogs", and Farm is missing because its only entry is switched off.
      EXPECT_EQ(preview(d), (Rows{{"Pets", "cat", "Katze"}, {"Pets / Dogs", "dog", "Hund"}}));
    });
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{""})
        << "Cancel changes nothing";
    EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());

    import_file(e, file, GTK_RESPONSE_ACCEPT, [](ImportDialog& d) {
      // At first the vocable is language 0 and the translation language 1. Choosing 1 for the
      // vocable swaps the two, and the next line then moves the translation on to French.
      kit::widget<Gtk::ComboBox>(d, "cmbImportVocable").set_active(1);
      kit::widget<Gtk::ComboBox>(d, "cmbImportTranslation").set_active(2);
      EXPECT_EQ(preview(d), (Rows{{"Pets", "Katze", "chat"}, {"Pets / Dogs", "Hund", "chien"}}));
      EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"2", "2"})));
    });
    // The empty unit without a name has gone, so the lessons are not numbered behind a blank one.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2),
              (std::vector<std::string>{"Pets", "Pets / Dogs"}));
    EXPECT_EQ(editor::the_list().voc_units.at("Pets / Dogs"), (std::vector<core::VocablePair>{{"Hund", "chien"}}));
    EXPECT_EQ(kit::widget<Gtk::Entry>(e, "entUnitName").get_text(), "Pets");
    EXPECT_TRUE(kit::widget<Gtk::Button>(e, "btnEditorUnitRemove").get_sensitive());

    // Ctrl+I as the shortcuts window lists it.
    kit::DialogAnswerer answerer({kit::Answer::choose(folder + "/broken.kvtml"), kit::Answer::close()});
    // The key takes the same way as the button, and both dialogs are over when it returns.
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_i, GDK_CONTROL_MASK);
    ASSERT_EQ(answerer.seen_all().size(), 2u);
    EXPECT_EQ(answerer.seen_all()[1].message_type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(answerer.seen_all()[1].secondary_text,
              core::fill(_("The file is not well-formed XML: the error is on line {}."), {"4"}));
    // A FIFO is refused at once, as the list reader refuses it.
    kit::DialogAnswerer fifo({kit::Answer::choose(folder + "/pipe.csv"), kit::Answer::close()});
    kit::widget<Gtk::Button>(e, "btnEditorImport").clicked();
    ASSERT_EQ(fifo.seen_all().size(), 2u);
    EXPECT_EQ(fifo.seen_all()[1].secondary_text, _("The file could not be opened."));
    // Neither of the two failed imports has touched the units taken in before.
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2),
              (std::vector<std::string>{"Pets", "Pets / Dogs"}));
  });
}

// Quizlet's export with its cards on one line: the separators guessed, the
// field beside a list shown for "Other" only, the header row the teacher
// ticked kept through a change of separator.
TEST_F(EditorWindow, QuizletsOneLineExportImportsAsItsCards) {
  const std::string file = folder + "/verbs.txt";
  // Cards are separated by semicolons and their two sides by commas, with no line break at all.
  // The unit takes its name from the file.
  write_file(file, "go,gehen;went,ging;gone,gegangen");
  with_game([&](Game& app) {
    Editor& e = open(app);
    import_file(e, file, GTK_RESPONSE_ACCEPT, [&](ImportDialog& d) {
      EXPECT_EQ(kit::widget<Gtk::ComboBoxText>(d, "cmbImportSeparator").get_active_id(), "comma");
      EXPECT_EQ(kit::widget<Gtk::ComboBoxText>(d, "cmbImportCards").get_active_id(), "semicolon");
      EXPECT_FALSE(kit::widget<Gtk::Entry>(d, "entImportSeparator").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::Entry>(d, "entImportCards").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::CheckButton>(d, "chkImportUnits").get_visible()) << "two columns";
      EXPECT_EQ(preview(d), (Rows{{"verbs", "go", "gehen"}, {"verbs", "went", "ging"}, {"verbs", "gone", "gegangen"}}));

      // The header tick drops the first card, so "go" and "gehen" are missing from the preview
      // further down.
      kit::widget<Gtk::CheckButton>(d, "chkImportHeader").set_active(true);
      kit::widget<Gtk::ComboBoxText>(d, "cmbImportCards").set_active_id("other");
      EXPECT_TRUE(kit::widget<Gtk::Entry>(d, "entImportCards").get_visible());
      // An empty field for the other separator leaves the cards undivided, so the preview asks for
      // it and cannot be accepted.
      EXPECT_TRUE(says(d, _("Type the separator.")));
      EXPECT_FALSE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
      kit::widget<Gtk::Entry>(d, "entImportCards").set_text(";");
      EXPECT_TRUE(kit::widget<Gtk::CheckButton>(d, "chkImportHeader").get_active()) << "as the teacher ticked it";
      // Three cards less the one taken as a header leave 2, split just as with the listed
      // semicolon.
      EXPECT_EQ(preview(d), (Rows{{"verbs", "went", "ging"}, {"verbs", "gone", "gegangen"}}));
      kit::widget<Gtk::ComboBoxText>(d, "cmbImportCards").set_active_id("newline");
      EXPECT_FALSE(kit::widget<Gtk::Entry>(d, "entImportCards").get_visible());
      EXPECT_TRUE(kit::widget<Gtk::CheckButton>(d, "chkImportHeader").get_active());
      // Both choices go back to where they started, and the import is accepted with all three
      // cards.
      kit::widget<Gtk::ComboBoxText>(d, "cmbImportCards").set_active_id("semicolon");
      kit::widget<Gtk::CheckButton>(d, "chkImportHeader").set_active(false);
    });
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2), std::vector<std::string>{"verbs"});
    EXPECT_EQ(editor::the_list().voc_units.at("verbs"),
              (std::vector<core::VocablePair>{{"go", "gehen"}, {"went", "ging"}, {"gone", "gegangen"}}));
  });
}

// A spreadsheet of word, translation, example and note: its first column
// names no units, the columns left out are named; the switch makes the
// first column the units.
TEST_F(EditorWindow, ASpreadsheetsExtraColumnsAreNamedAsLeftOut) {
  const std::string file = folder + "/Tiere.tsv";
  // Four columns, with the note of the second row empty. Only a vocable, a translation and perhaps
  // a unit can be taken from them.
  write_file(file, "Word\tTranslation\tExample\tNote\ncat\tKatze\tthe cat sleeps\tnoun\ndog\tHund\ta dog\t\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    import_file(e, file, GTK_RESPONSE_CANCEL, [&](ImportDialog& d) {
      EXPECT_TRUE(kit::widget<Gtk::CheckButton>(d, "chkImportUnits").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::CheckButton>(d, "chkImportUnits").get_active());
      EXPECT_TRUE(kit::widget<Gtk::Entry>(d, "entImportUnit").get_sensitive());
      // With the tick off, columns 1 and 2 are the pair and the file's name is the unit.
      EXPECT_EQ(preview(d), (Rows{{"Tiere", "cat", "Katze"}, {"Tiere", "dog", "Hund"}}));
      EXPECT_TRUE(says(d, core::fill(_("Columns left out: {}"), {"Example, Note"})));
      kit::widget<Gtk::CheckButton>(d, "chkImportUnits").set_active(true);
      // The units now come from the first column, so a name typed here would have no use.
      EXPECT_FALSE(kit::widget<Gtk::Entry>(d, "entImportUnit").get_sensitive());
      // Each column moves on by one place: "cat" is the unit, "Katze" the vocable and "the cat
      // sleeps" the translation. Example is in use now, which leaves Note as the only column to be
      // named.
      EXPECT_EQ(preview(d), (Rows{{"cat", "Katze", "the cat sleeps"}, {"dog", "Hund", "a dog"}}));
      EXPECT_TRUE(says(d, core::fill(_("Columns left out: {}"), {"Note"})));
    });
  });
}

// KVTML 1 (kvoctrain's): its lessons become units, its title the unit of
// the entries in none; one language cannot be both sides.
TEST_F(EditorWindow, AKvtml1DocumentImportsItsLessons) {
  const std::string file = folder + "/verbs.kvtml";
  // The m of an entry is the number of its lesson, and the third entry has none, so it goes to a
  // unit named after the title. Only the first entry states its languages; the others follow it.
  write_file(file,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
             "<kvtml encoding=\"UTF-8\" generator=\"kvoctrain v0.8.4\" cols=\"2\" lines=\"3\" title=\"Verbs\">\n"
             " <lesson width=\"138\"><desc no=\"1\">Moving</desc><desc no=\"2\">Eating</desc></lesson>\n"
             " <e m=\"1\"><o l=\"en\">go</o><t l=\"de\">gehen</t></e>\n"
             " <e m=\"2\"><o>eat</o><t>essen</t></e>\n"
             " <e><o>sleep</o><t>schlafen</t></e>\n"
             "</kvtml>\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    import_file(e, file, GTK_RESPONSE_ACCEPT, [&](ImportDialog& d) {
      EXPECT_TRUE(kit::widget<Gtk::Grid>(d, "gridImportLanguages").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::CheckButton>(d, "chkImportSwitchedOff").get_visible()) << "nothing is switched off";
      EXPECT_EQ(rows(&kit::widget<Gtk::ListStore>(d, "listImportLanguages"), 1), (Rows{{"en"}, {"de"}}));
      EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"3", "3"})));
      // The translation is language 1 already, so it has to move to the language that the vocable
      // gives up.
      kit::widget<Gtk::ComboBox>(d, "cmbImportVocable").set_active(1);
      EXPECT_EQ(kit::widget<Gtk::ComboBox>(d, "cmbImportTranslation").get_active_row_number(), 0)
          << "the sides swapped";
      EXPECT_EQ(preview(d),
                (Rows{{"Moving", "gehen", "go"}, {"Eating", "essen", "eat"}, {"Verbs", "schlafen", "sleep"}}));
      kit::widget<Gtk::ComboBox>(d, "cmbImportTranslation").set_active(1);
      // The same rule from the other side: the translation takes language 1 from the vocable,
      // which goes back to 0. The import below therefore has English first.
      EXPECT_EQ(kit::widget<Gtk::ComboBox>(d, "cmbImportVocable").get_active_row_number(), 0);
    });
    EXPECT_EQ(column(&kit::widget<Gtk::ListStore>(e, "listEditorUnits"), 2),
              (std::vector<std::string>{"Moving", "Eating", "Verbs"}));
    EXPECT_EQ(editor::the_list().voc_units.at("Eating"), (std::vector<core::VocablePair>{{"eat", "essen"}}));
  });
}

// A list whose every entry is switched off in the program that wrote it:
// the preview says so and takes them in with the tick.
TEST_F(EditorWindow, SwitchedOffEntriesAreTakenInWithTheTick) {
  const std::string file = folder + "/colours.kvtml";
  // All three entries are switched off, and the third has no texts either, so it falls under two
  // rules at once.
  write_file(file,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<kvtml version=\"2.0\"><information><title>Colours</title></information><identifiers>"
             "<identifier id=\"0\"><name>English</name><locale>en</locale></identifier>"
             "<identifier id=\"1\"><name>German</name><locale>de</locale></identifier></identifiers><entries>"
             "<entry id=\"0\"><inactive>true</inactive><translation id=\"0\"><text>red</text></translation>"
             "<translation id=\"1\"><text>rot</text></translation></entry>"
             "<entry id=\"1\"><inactive>true</inactive><translation id=\"0\"><text>blue</text></translation>"
             "<translation id=\"1\"><text>blau</text></translation></entry>"
             "<entry id=\"2\"><inactive>true</inactive></entry>"
             "</entries></kvtml>\n");
  with_game([&](Game& app) {
    Editor& e = open(app);
    import_file(e, file, GTK_RESPONSE_ACCEPT, [&](ImportDialog& d) {
      EXPECT_TRUE(kit::widget<Gtk::CheckButton>(d, "chkImportSwitchedOff").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::CheckButton>(d, "chkImportSwitchedOff").get_active());
      EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"0", "0"})));
      // While they are left out, all 3 are counted here and none as empty, so that it is clear why
      // nothing can be imported.
      EXPECT_TRUE(says(d, count("Switched off in the original program, left out: {}", 3)));
      EXPECT_FALSE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
      kit::widget<Gtk::CheckButton>(d, "chkImportSwitchedOff").set_active(true);
      // Three entries are taken in but only 2 become pairs; the third is then counted as empty
      // instead.
      EXPECT_TRUE(says(d, core::fill(_("Pairs: {}   Units: {}"), {"2", "1"})));
      EXPECT_TRUE(says(d, count("Switched off in the original program, taken in: {}", 3)));
      EXPECT_TRUE(says(d, count("Empty entries, left out: {}", 1)));
      EXPECT_TRUE(kit::widget<Gtk::Button>(d, "btnImportAccept").get_sensitive());
    });
    EXPECT_EQ(editor::the_list().voc_units.at("Colours"),
              (std::vector<core::VocablePair>{{"red", "rot"}, {"blue", "blau"}}));
  });
}

}  // namespace
}  // namespace kicklex::test
