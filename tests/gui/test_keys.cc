// The keyboard shortcuts of the main window and the editor, pressed as the
// keyboard sends them, and the window that lists them.

#include <gtest/gtest.h>
#include <gtkmm/shortcutswindow.h>

#include <filesystem>

#include "editor/editor.h"
#include "editor/list_document.h"
#include "game/game.h"
#include "game/team.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcuts.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

constexpr auto CTRL = GDK_CONTROL_MASK;

class Keys : public testing::Test {
 protected:
  void TearDown() override { editor::the_list().voc_file_path.clear(); }
};

// The texts of the shortcuts a shortcuts window lists, group by group.
std::vector<std::string> listed(GtkWidget* widget) {
  std::vector<std::string> texts;
  if (GTK_IS_SHORTCUTS_SHORTCUT(widget)) {
    gchar *title = nullptr, *accelerator = nullptr;
    g_object_get(widget, "title", &title, "accelerator", &accelerator, nullptr);
    texts.push_back(std::string(accelerator) + " " + title);
    g_free(title);
    g_free(accelerator);
  }
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr; child = child->next) {
      const auto more = listed(GTK_WIDGET(child->data));
      texts.insert(texts.end(), more.begin(), more.end());
    }
    g_list_free(children);
  }
  return texts;
}

TEST_F(Keys, TheMainWindowsKeysOpenWhatTheirMenuEntriesOpen) {
  with_game([](Game& app) {
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_e, CTRL);
    ASSERT_NE(app.editor_window(), nullptr);
    app.editor_window()->winEditor->hide();

    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_comma, CTRL);
    ASSERT_NE(app.settings_window(), nullptr);
    app.settings_window()->winSettings->hide();

    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_question, GdkModifierType(CTRL | GDK_SHIFT_MASK));
    ASSERT_NE(app.shortcuts_window(), nullptr);
    shortcuts::Shortcuts* shown = app.shortcuts_window();
    EXPECT_EQ(shown->winShortcuts->get_transient_for(), &kit::widget<Gtk::Window>(app, "winGame"));
    const auto texts = listed(GTK_WIDGET(shown->winShortcuts->gobj()));
    for (const char* text :
         {"<Primary>n New game", "<Primary>e Vocabulary editor", "<Primary>comma Settings", "F1 Manual",
          "F11 Full screen on and off", "<Primary>q Quit", "<Primary>question Keyboard shortcuts",
          "<Primary>w Close the editor", "<Shift><Primary>s Save the list under a new name",
          "p Hold the countdown and let it go on", "s Show the vocable at once", "a Show and hide the answer"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // The menu entry brings the same window to the front.
    kit::widget<Gtk::ModelButton>(app, "menuShortcuts").clicked();
    EXPECT_EQ(app.shortcuts_window(), shown);
    shown->winShortcuts->close();
    flush_events();
    EXPECT_EQ(app.shortcuts_window(), nullptr);

    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_n, CTRL);
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible()) << "a new game begins with its options";

    for (const auto& [action, keys] : std::vector<std::pair<const char*, const char*>>{
             {"app.help", "F1"}, {"app.fullscreen", "F11"}, {"app.quit", "<Primary>q"}})
      EXPECT_EQ(app.get_accels_for_action(action), std::vector<Glib::ustring>{keys});
  });
}

TEST_F(Keys, DuringAMatchANewGameAsksAndDuringTheCountdownNoKeyActs) {
  with_game([](Game& app) {
    start_match(app);
    {
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
      type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_n, CTRL);
      EXPECT_EQ(answerer.seen().text, "Do you want to abort the current game?");
      EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << "the match goes on";
    }

    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_FALSE(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive()) << "the countdown runs";
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_YES));
    for (const guint key : {GDK_KEY_n, GDK_KEY_e, GDK_KEY_comma, GDK_KEY_q})
      type_key(kit::widget<Gtk::Window>(app, "winGame"), key, CTRL);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_question, GdkModifierType(CTRL | GDK_SHIFT_MASK));
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_F1);
    flush_events();
    EXPECT_FALSE(answerer.seen().seen);
    EXPECT_EQ(app.editor_window(), nullptr);
    EXPECT_EQ(app.settings_window(), nullptr);
    EXPECT_EQ(app.shortcuts_window(), nullptr);
    EXPECT_FALSE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive(); }, 10000));
  });
}

TEST_F(Keys, TheEditorsKeysDoWhatItsButtonsDo) {
  const std::string folder = make_temporary_folder("kicklex-keys");
  with_game([&](Game& app) {
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_e, CTRL);
    editor::Editor& e = *app.editor_window();
    flush_events();

    {
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CANCEL));
      type_key(*e.winEditor, GDK_KEY_o, CTRL);
      EXPECT_EQ(answerer.seen().title, "Load Vocabulary List");
    }
    {
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CANCEL));
      type_key(*e.winEditor, GDK_KEY_S, GdkModifierType(CTRL | GDK_SHIFT_MASK));
      EXPECT_EQ(answerer.seen().title, "Save Vocabulary List");
    }

    // Ctrl+S saves a list that has a file; Ctrl+N then starts a new one.
    editor::the_list().voc_units = {{"Unit", {{"cat", "Katze"}}}};
    editor::the_list().unit_names = {"Unit"};
    editor::the_list().voc_file_path = folder + "/animals.csv";
    type_key(*e.winEditor, GDK_KEY_s, CTRL);
    EXPECT_EQ(read_file(folder + "/animals.csv"), "Unit,cat,Katze\n");
    EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());
    type_key(*e.winEditor, GDK_KEY_n, CTRL);
    EXPECT_EQ(e.lblEditorFileName->get_text(), "Untitled List");

    // Ctrl+W closes, after the question when there are unsaved changes.
    editor::the_list().voc_units = {{"Unit", {{"dog", "Hund"}}}};
    type_key(*e.winEditor, GDK_KEY_w, CTRL);
    flush_events();
    EXPECT_TRUE(e.dlgEditor->get_visible());
    EXPECT_EQ(e.btnDialogEditorNoSave->get_label(), "Close without Saving");
    e.btnDialogEditorNoSave->clicked();
    EXPECT_FALSE(e.winEditor->get_visible());
  });
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kicklex::test
