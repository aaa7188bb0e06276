// The keyboard shortcuts of the main window and the editor, pressed as the
// keyboard sends them, and the window that lists them.

#include <gtest/gtest.h>
#include <gtkmm/shortcutswindow.h>

#include <filesystem>

#include "app/language.h"
#include "app/preferences.h"
#include "core/pitch.h"
#include "editor/editor.h"
#include "editor/list_document.h"
#include "game/game.h"
#include "game/team.h"
#include "platform/sound.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcuts.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

constexpr auto CTRL = GDK_CONTROL_MASK;

// Holds no fixtures of its own: each test builds a Game through with_game(). What TearDown puts
// back lives outside the Game and would otherwise carry over from one test to the next.
class Keys : public testing::Test {
 protected:
  void TearDown() override {
    // The editor test points the list at a file in a temporary folder that it deletes. An emptied
    // path keeps a later test from finding a list tied to that file.
    editor::the_list().voc_file_path.clear();
    // The M test mutes and unmutes by key. If one of its checks ends it between the two presses,
    // this still gives the next test its sounds.
    platform::mute_sounds(false);
  }
};

// The texts of the shortcuts a shortcuts window lists, group by group.
std::vector<std::string> listed(GtkWidget* widget) {
  // Works depth first: the texts of each child are appended after those of the widget itself, so
  // the result keeps the order of the widget tree.
  std::vector<std::string> texts;
  if (GTK_IS_SHORTCUTS_SHORTCUT(widget)) {
    gchar *title = nullptr, *accelerator = nullptr;
    // g_object_get() hands out fresh copies of string properties, hence the two g_free() calls
    // below. Both properties must be set on the shortcut, because a std::string cannot be built
    // from a null pointer.
    g_object_get(widget, "title", &title, "accelerator", &accelerator, nullptr);
    // Joined by one space, accelerator first: "F1" and "Manual" become "F1 Manual". The
    // expectations in the tests are written in this form.
    texts.push_back(std::string(accelerator) + " " + title);
    g_free(title);
    g_free(accelerator);
  }
  if (GTK_IS_CONTAINER(widget)) {
    // The returned list belongs to the caller but the widgets in it do not, so only the list is
    // freed after the loop.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr; child = child->next) {
      const auto more = listed(GTK_WIDGET(child->data));
      texts.insert(texts.end(), more.begin(), more.end());
    }
    g_list_free(children);
  }
  return texts;
}

// The names on the keys drawn under `widget`, each a label of the style
// class "keycap", in order; also those on the shortcuts window's search page.
void collect_keycaps(GtkWidget* widget, gpointer keys) {
  // Has the signature of a GtkCallback, so it can hand itself to gtk_container_forall() and
  // recurse. That call also visits a container's internal children, which
  // gtk_container_get_children(), used by listed(), leaves out; this is how the drawn keys inside
  // a shortcut are reached. `keys` must point to a std::vector<std::string>, as keycaps() passes
  // it.
  if (GTK_IS_LABEL(widget) && gtk_style_context_has_class(gtk_widget_get_style_context(widget), "keycap"))
    static_cast<std::vector<std::string>*>(keys)->push_back(gtk_label_get_text(GTK_LABEL(widget)));
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), collect_keycaps, keys);
}

std::vector<std::string> keycaps(GtkWidget* widget) {
  std::vector<std::string> keys;
  collect_keycaps(widget, &keys);
  return keys;
}

// The first shortcut under `widget` with the title `title`.
GtkWidget* shortcut_titled(GtkWidget* widget, const std::string& title) {
  // A shortcut decides the search for its own branch: it matches or gives null, and its inner
  // widgets are not searched.
  if (GTK_IS_SHORTCUTS_SHORTCUT(widget)) {
    gchar* shown = nullptr;
    g_object_get(widget, "title", &shown, nullptr);
    const bool found = title == shown;
    g_free(shown);
    return found ? widget : nullptr;
  }
  GtkWidget* found = nullptr;
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    // The loop stops at the first match, and the list is freed on that way out too.
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
      found = shortcut_titled(GTK_WIDGET(child->data), title);
    g_list_free(children);
  }
  return found;
}

// The shortcuts window names the keys as a keyboard in the interface's
// language labels them: `names` gives the keys of a few shortcuts by their
// English titles.
void expect_keys_named(Game& app, const std::vector<std::pair<const char*, std::vector<std::string>>>& names) {
  // The question mark is sent with Shift as well as Ctrl, although the accelerator itself is
  // listed as "<Primary>question".
  type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_question, GdkModifierType(CTRL | GDK_SHIFT_MASK));
  // A failed ASSERT leaves only this helper, not the test that called it. Without the check the
  // next line would dereference null.
  ASSERT_NE(shortcuts::Shortcuts::shown(), nullptr);
  GtkWidget* window = GTK_WIDGET(kit::widget<Gtk::ShortcutsWindow>(*shortcuts::Shortcuts::shown(), "winShortcuts").gobj());
  for (const auto& [title, keys] : names) {
    // The title is translated before the search, so the same English titles serve the English and
    // the German run.
    GtkWidget* shortcut = shortcut_titled(window, app::_(title));
    ASSERT_NE(shortcut, nullptr) << title;
    EXPECT_EQ(keycaps(shortcut), keys) << title;
  }
  const auto all = keycaps(window);
  // A lower bound, so that the loop below cannot pass merely because no keys were collected.
  EXPECT_GT(all.size(), 30u);
  // GDK's symbol names join words with an underscore, as in Page_Up, while a label reads "Page
  // Up". An underscore therefore shows that a symbol name reached the window untranslated.
  for (const std::string& key : all) EXPECT_EQ(key.find('_'), std::string::npos) << "a key symbol's name: " << key;
  kit::widget<Gtk::ShortcutsWindow>(*shortcuts::Shortcuts::shown(), "winShortcuts").close();
}

TEST_F(Keys, TheShortcutsWindowNamesTheKeysAsAKeyboardLabelsThem) {
  with_game([](Game& app) {
    // The expected keys stand in the order they are drawn, modifiers first. "<Shift><Primary>s"
    // gives Shift, Ctrl, S, and an accelerator with alternatives such as "b period F5" gives one
    // key for each: B, ., F5.
    expect_keys_named(app, {{"Move the ball, as the arrow keys do", {"Page Up", "Page Down"}},
                            {"Before the vocable: Kick-off! or Next", {"Page Down"}},
                            {"Save the list under a new name", {"Shift", "Ctrl", "S"}},
                            {"Move the ball (“Arrow keys move the ball” in the settings)", {"←", "→"}},
                            {"Kick-off! or Next", {"B", ".", "F5"}}});
  });
}

// In the German run.
TEST(German, TheShortcutsWindowNamesTheKeysAsAGermanKeyboardLabelsThem) {
  with_game([](Game& app) {
    // The titles stay English here, as expect_keys_named() translates them; the key names must be
    // the German labels. The last row shows Strg and ? without Umschalt, because Shift is no part
    // of that accelerator.
    expect_keys_named(app, {{"Move the ball, as the arrow keys do", {"Bild ↑", "Bild ↓"}},
                            {"Before the vocable: Kick-off! or Next", {"Bild ↓"}},
                            {"Save the list under a new name", {"Umschalt", "Strg", "S"}},
                            {"Keyboard shortcuts", {"Strg", "?"}}});
  });
}

TEST_F(Keys, TheMainWindowsKeysOpenWhatTheirMenuEntriesOpen) {
  with_game([](Game& app) {
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_e, CTRL);
    ASSERT_NE(app.editor_window(), nullptr);
    // Hidden again so that the next shortcut is tried with only the main window in use.
    kit::widget<Gtk::Window>(*app.editor_window(), "winEditor").hide();

    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_comma, CTRL);
    ASSERT_NE(app.settings_window(), nullptr);
    kit::widget<Gtk::Window>(*app.settings_window(), "winSettings").hide();

    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_question, GdkModifierType(CTRL | GDK_SHIFT_MASK));
    ASSERT_NE(shortcuts::Shortcuts::shown(), nullptr);
    shortcuts::Shortcuts* shown = shortcuts::Shortcuts::shown();
    // Being transient for the main window ties the shortcuts window to it, so that window managers
    // keep it above.
    EXPECT_EQ(kit::widget<Gtk::ShortcutsWindow>(*shown, "winShortcuts").get_transient_for(),
              &kit::widget<Gtk::Window>(app, "winGame"));
    const auto texts = listed(GTK_WIDGET(kit::widget<Gtk::ShortcutsWindow>(*shown, "winShortcuts").gobj()));
    // Only the presence of each text is checked. The window may list more, and in another order.
    for (const char* text :
         {"<Primary>n New game", "<Primary>e Vocabulary editor", "<Primary>comma Settings", "F1 Manual",
          "F11 Full screen on and off", "<Primary>q Quit", "<Primary>question Keyboard shortcuts",
          "<Primary>w Close the editor", "<Shift><Primary>s Save the list under a new name",
          "p Hold the countdown and let it go on", "s Show the vocable at once", "a Show and hide the answer",
          "w End the match after this turn", "m All sounds off and on again for this lesson",
          "b period F5 Kick-off! or Next", "<Primary>i Import words from another program",
          "<Primary>t Presenter view: the answer on the teacher\u2019s own screen"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // The menu entry brings the same window to the front.
    kit::widget<Gtk::ModelButton>(app, "menuShortcuts").clicked();
    // The same pointer as before shows that the menu entry made no second window.
    EXPECT_EQ(shortcuts::Shortcuts::shown(), shown);
    kit::widget<Gtk::ShortcutsWindow>(*shown, "winShortcuts").close();
    // Lets pending events run, so that whatever closing leaves to the main loop is done before
    // shown() is read.
    flush_events();
    EXPECT_EQ(shortcuts::Shortcuts::shown(), nullptr);

    // No match is running here, so the options open without a question. The next test covers the
    // question that comes during a match.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_n, CTRL);
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible()) << "a new game begins with its options";

    // Here the registered accelerators are compared and no key is pressed, so the test neither
    // quits nor goes full screen. Comparing with a vector of one element also demands that the
    // action has no second key.
    for (const auto& [action, keys] : std::vector<std::pair<const char*, const char*>>{
             {"app.help", "F1"}, {"app.fullscreen", "F11"}, {"app.quit", "<Primary>q"}})
      EXPECT_EQ(app.get_accels_for_action(action), std::vector<Glib::ustring>{keys});
  });
}

TEST_F(Keys, DuringAMatchANewGameAsksAndDuringTheCountdownNoKeyActs) {
  with_game([](Game& app) {
    start_match(app);
    {
      // The inner block ends this answerer before another is created further down. Answering No
      // must leave the match as it is, which the hidden lblGame shows.
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
      type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_n, CTRL);
      EXPECT_EQ(answerer.seen().text, "Do you want to abort the current game?");
      EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << "the match goes on";
    }

    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_FALSE(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive()) << "the countdown runs";
    // Would answer Yes to any question that came up. Nothing should come up, so its real use is
    // the check below that it has seen no dialog.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_YES));
    for (const guint key : {GDK_KEY_n, GDK_KEY_e, GDK_KEY_comma, GDK_KEY_q})
      type_key(kit::widget<Gtk::Window>(app, "winGame"), key, CTRL);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_question, GdkModifierType(CTRL | GDK_SHIFT_MASK));
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_F1);
    // A window or dialog that opens only through the main loop gets its chance here; without this
    // the checks for "nothing opened" could pass too early.
    flush_events();
    EXPECT_FALSE(answerer.seen().seen);
    // Null means that no editor was created at all. The test above shows that Ctrl+E does create
    // one when no countdown runs.
    EXPECT_EQ(app.editor_window(), nullptr);
    EXPECT_EQ(app.settings_window(), nullptr);
    EXPECT_EQ(shortcuts::Shortcuts::shown(), nullptr);
    EXPECT_FALSE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    // Lets the countdown run out, which also proves that the menu becomes usable again.
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive(); }, 10000));
  });
}

// A presenter remote's keys in each phase of a turn: what the phase, the
// ball and the options popover are after the key.
TEST_F(Keys, APresentersRemoteDrivesTheTurnAndTheBall) {
  // The preferences are shared by the whole process. They are put back after with_game(), and
  // since a failed ASSERT leaves only the lambda, that line is reached then too.
  const core::Preferences saved = app::preferences.values();
  app::preferences.set_sound(false);
  with_game([](Game& app) {
    Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
    // The order matters: the set-up below compares with >=, so each value must come after the
    // phases a match passes through to reach it.
    enum class At { idle, kick_off, countdown, answer };
    struct Case {
      At at;
      guint key;
      core::Phase phase;  // after the key
      int ballpos;
      // A row may leave this out and then runs with the arrow keys moving the ball.
      bool keyboard = true;
    };
    using core::Phase;
    // Page Down has two roles: at kick-off it acts as the main button, and with a vocable on show
    // it moves the ball. For the row {answer, Page_Down, answer, 1} the match starts, the button
    // is clicked, the count is skipped, and the key takes the ball from 0 to 1. With the setting
    // off the same key leaves it at 0.
    const Case cases[] = {
        // Never New Game: a remote does not open the options.
        {At::idle, GDK_KEY_b, Phase::idle, 0},
        {At::idle, GDK_KEY_Page_Down, Phase::idle, 0},
        {At::kick_off, GDK_KEY_b, Phase::countdown, 0},
        {At::kick_off, GDK_KEY_B, Phase::countdown, 0},
        {At::kick_off, GDK_KEY_period, Phase::countdown, 0},
        {At::kick_off, GDK_KEY_F5, Phase::countdown, 0},
        {At::kick_off, GDK_KEY_Page_Down, Phase::countdown, 0},
        {At::kick_off, GDK_KEY_Page_Up, Phase::kick_off, 0},
        {At::countdown, GDK_KEY_b, Phase::countdown, 0},
        {At::countdown, GDK_KEY_Page_Down, Phase::countdown, 0},
        {At::countdown, GDK_KEY_Page_Up, Phase::countdown, 0},
        {At::answer, GDK_KEY_Page_Up, Phase::answer, -1},
        {At::answer, GDK_KEY_Page_Down, Phase::answer, 1},
        // Next: the next turn's count.
        {At::answer, GDK_KEY_b, Phase::countdown, 0},
        {At::answer, GDK_KEY_F5, Phase::countdown, 0},
        // The arrow-keys setting governs Page Up and Page Down as it does
        // Left and Right; the main button stays.
        {At::answer, GDK_KEY_Page_Up, Phase::answer, 0, false},
        {At::answer, GDK_KEY_Page_Down, Phase::answer, 0, false},
        {At::answer, GDK_KEY_period, Phase::countdown, 0, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << gdk_keyval_name(c.key) << " in phase " << int(c.at));
      // A count runs out before a new match, as the menu waits for it.
      if (app.match().phase() == Phase::countdown) app.match().skip();
      // Every row starts from an idle match with the ball in the middle, whatever phase the row
      // before left behind.
      app.match().reset();
      app::preferences.set_keyboard(c.keyboard);
      // Builds up the wanted phase step by step: start_match() leads to kick-off, the button to
      // the countdown, and skip() to the answer. An idle row takes none of these steps.
      if (c.at != At::idle) start_match(app);
      if (c.at >= At::countdown) kit::widget<Gtk::Button>(app, "btnGame").clicked();
      if (c.at == At::answer) {
        ASSERT_TRUE(app.match().skip());
      }
      type_key(window, c.key);
      EXPECT_EQ(app.match().phase(), c.phase);
      EXPECT_EQ(app.match().ballpos(), c.ballpos);
      EXPECT_FALSE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    }

    // A key held down repeats its press and acts once, at its release; with
    // a modifier it does nothing.
    app::preferences.set_keyboard(true);
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // The last row of the table ended in a countdown. skip() must succeed here to put a vocable on
    // show, since the keys below move the ball only in that phase.
    ASSERT_TRUE(app.match().skip());
    // Three presses without a release are what a keyboard sends while a key is held down.
    // type_key() would not do, as the ball is to move once and only at the release.
    for (int i = 0; i < 3; ++i) kit::press_key(window, GDK_KEY_Page_Down);
    EXPECT_EQ(app.match().ballpos(), 0);
    release_key(window, GDK_KEY_Page_Down);
    EXPECT_EQ(app.match().ballpos(), 1);
    type_key(window, GDK_KEY_Page_Down, CTRL);
    // Shift makes the key inert. The capital B in the table acts because it arrives without the
    // Shift mask.
    type_key(window, GDK_KEY_b, GDK_SHIFT_MASK);
    EXPECT_EQ(app.match().ballpos(), 1);
    EXPECT_EQ(app.match().phase(), core::Phase::answer);

    // In a popover (a team's name being typed) the keys are the entry's.
    app.match().reset();
    start_match(app);
    kit::widget<Gtk::ModelButton>(app, "menuGameOptions").clicked();
    auto& name = kit::widget<Gtk::Entry>(app, "entTeamA");
    name.grab_focus();
    // Emptied first, so that the text compared below consists only of what these keys typed.
    name.set_text("");
    // The first two keys are characters and the last two are not, hence "b.". Any of the four
    // would have started the countdown at kick-off had the main window taken it.
    for (const guint key : {GDK_KEY_b, GDK_KEY_period, GDK_KEY_F5, GDK_KEY_Page_Down}) type_key(window, key);
    EXPECT_EQ(app.match().phase(), core::Phase::kick_off);
    EXPECT_EQ(name.get_text(), "b.");
  });
  app::preferences.assign(saved);
}

// W, and End After This Turn in the menu, end the match once the turn on
// show is over (by Next or a goal), and between turns at once. The entry is
// offered only while a match runs that is neither over nor ending.
TEST_F(Keys, WAndTheMenuEndTheMatchAfterTheTurnOnShow) {
  const core::Preferences saved = app::preferences.values();
  app::preferences.set_sound(false);
  with_game([](Game& app) {
    Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
    Gtk::Button& phase_button = kit::widget<Gtk::Button>(app, "btnGame");
    Gtk::ModelButton& entry = kit::widget<Gtk::ModelButton>(app, "menuEndMatch");
    enum class At { kick_off, countdown, answer, goal };
    enum class By { key, menu };
    enum class TurnEnds { at_once, by_next, by_goal };
    struct Case {
      At at;
      By by;
      // What must end the match: the request itself, a click on Next, or a goal after the request.
      TurnEnds ends;
    };
    const Case cases[] = {
        {At::kick_off, By::key, TurnEnds::at_once},
        {At::kick_off, By::menu, TurnEnds::at_once},
        {At::goal, By::key, TurnEnds::at_once},
        {At::goal, By::menu, TurnEnds::at_once},
        // The menu waits during the countdown; W does not.
        {At::countdown, By::key, TurnEnds::by_next},
        {At::answer, By::key, TurnEnds::by_next},
        {At::answer, By::menu, TurnEnds::by_next},
        {At::answer, By::key, TurnEnds::by_goal},
        {At::answer, By::menu, TurnEnds::by_goal},
    };

    EXPECT_FALSE(entry.get_sensitive()) << "no match";
    // Without a match W must change nothing, so the phase stays idle.
    type_key(window, GDK_KEY_w);
    EXPECT_EQ(app.match().phase(), core::Phase::idle);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "at " << int(c.at) << " by " << int(c.by) << " ends " << int(c.ends));
      if (app.match().phase() == core::Phase::countdown) app.match().skip();
      app.match().reset();
      EXPECT_FALSE(entry.get_sensitive()) << "no match";
      start_match(app);
      // After a goal the turn is over, so this case counts as between turns, like kick-off.
      if (c.at == At::goal) score_goal(app, core::Direction::left);
      if (c.at == At::countdown || c.at == At::answer) phase_button.clicked();
      // S cuts the countdown short and shows the vocable, which brings the match to the answer
      // phase without waiting.
      if (c.at == At::answer) type_key(window, GDK_KEY_s);
      // Kept to prove that a request during a turn leaves the phase alone: a countdown stays a
      // countdown and an answer stays an answer.
      const core::Phase before = app.match().phase();
      EXPECT_TRUE(entry.get_sensitive());

      if (c.by == By::key)
        type_key(window, GDK_KEY_w);
      else
        entry.clicked();
      EXPECT_FALSE(entry.get_sensitive()) << "asked once";
      // Between turns there is nothing left to wait for, so the whistle goes at once and the steps
      // for finishing a turn are passed over.
      if (c.ends == TurnEnds::at_once) {
        EXPECT_EQ(app.match().phase(), core::Phase::full_time);
        EXPECT_EQ(phase_button.get_label(), app::_("New Game"));
        continue;
      }
      EXPECT_EQ(app.match().phase(), before) << "the turn goes on";
      // The request was made during the countdown and must survive into the answer phase, where
      // Next then ends the match.
      if (c.at == At::countdown) type_key(window, GDK_KEY_s);
      ASSERT_EQ(app.match().phase(), core::Phase::answer);
      // Next would normally start another countdown, as the remote's test shows. With the end
      // requested it must lead to full time instead.
      if (c.ends == TurnEnds::by_next) phase_button.clicked();
      // Makes 1 - BALLPOS_MIN clicks: one for each step from the middle to the last position on
      // the left, and one more to score. A minimum of -3, say, would give four clicks.
      for (int i = 0; i <= -core::BALLPOS_MIN && c.ends == TurnEnds::by_goal; ++i)
        kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
      EXPECT_EQ(app.match().teamA().score, c.at == At::goal || c.ends == TurnEnds::by_goal ? 1 : 0);
      EXPECT_EQ(app.match().phase(), core::Phase::full_time);
      EXPECT_EQ(phase_button.get_label(), app::_("New Game"));
      EXPECT_FALSE(entry.get_sensitive());
    }
  });
  app::preferences.assign(saved);
}

// Kept at namespace scope because record_sound() takes nothing but the path and so has no other
// way to reach its store.
std::vector<std::string> played;  // the sounds' file names, in order

// Keeps the bare file name, so the expectations do not depend on where the sounds are installed.
void record_sound(const std::string& path) { played.push_back(std::filesystem::path(path).filename().string()); }

// M turns every sound of the board off for the lesson, and on again, as a
// screen reader hears; the settings keep theirs.
TEST_F(Keys, MTurnsAllSoundsOffAndOnAgain) {
  const core::Preferences saved = app::preferences.values();
  app::preferences.set_sound(true);
  // From here on sounds are recorded instead of played. The real player is put back after
  // with_game(), together with the preferences.
  platform::sound_player = record_sound;
  with_game([](Game& app) {
    Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
    std::vector<std::string> spoken;
    // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK needs for
    // its cast. `spoken` travels along as the signal's user data.
    g_signal_connect(gtk_widget_get_accessible(GTK_WIDGET(window.gobj())), "announcement",
                     G_CALLBACK(+[](AtkObject*, const char* text, gpointer said) {
                       static_cast<std::vector<std::string>*>(said)->push_back(text);
                     }),
                     &spoken);
    // A kick-off, a chance lost before the left goal, a goal there, and the
    // final whistle.
    const auto turn = [&] {
      // Emptied at the start of each match, so the returned copy holds the sounds of that match
      // alone.
      played.clear();
      start_match(app);
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      type_key(window, GDK_KEY_s);
      auto& left = kit::widget<Gtk::EventBox>(app, "evntArrowLeft");
      auto& right = kit::widget<Gtk::EventBox>(app, "evntArrowRight");
      // Three steps left bring the ball before the goal, one step right gives the chance away, and
      // two more steps left score. That is a net four steps left of the middle, ending in the goal
      // phase.
      for (Gtk::EventBox* arrow : {&left, &left, &left, &right, &left, &left})
        kit::click(*arrow);
      EXPECT_EQ(app.match().phase(), core::Phase::goal);
      // W after a goal ends the match at once, which brings the final whistle without another
      // turn.
      type_key(window, GDK_KEY_w);
      EXPECT_EQ(app.match().phase(), core::Phase::full_time);
      return played;
    };
    const std::vector<std::string> every_sound{"kickoff.wav", "lostchance.wav", "crowd.wav", "whistle.wav"};
    EXPECT_EQ(turn(), every_sound);

    type_key(window, GDK_KEY_m);
    // The phase checks inside turn() still have to hold, so a muted match plays out as usual and
    // only its sounds are missing.
    EXPECT_EQ(turn(), std::vector<std::string>{});
    // Neither its release alone nor M with a modifier turns them on.
    release_key(window, GDK_KEY_m);
    type_key(window, GDK_KEY_m, CTRL);
    type_key(window, GDK_KEY_M, GDK_SHIFT_MASK);
    EXPECT_EQ(turn(), std::vector<std::string>{});
    // Still a single announcement: the release and the two modified keys neither changed the
    // sounds nor spoke.
    EXPECT_EQ(spoken, std::vector<std::string>{"Sounds off"});

    type_key(window, GDK_KEY_m);
    EXPECT_EQ(turn(), every_sound);
    EXPECT_EQ(spoken, (std::vector<std::string>{"Sounds off", "Sounds on"}));
    // Muting is kept apart from the preference, which stays on throughout.
    EXPECT_TRUE(app::preferences.sound()) << "only the lesson's sounds";
  });
  platform::sound_player = platform::play_sound_file;
  app::preferences.assign(saved);
}

// P holds the match clock while a vocable is on show in a match of minutes,
// as it holds the countdown; in a match of another length, or of none, it
// does nothing there.
TEST_F(Keys, PHoldsTheClockOfAMatchOfMinutesWhileAVocableIsOnShow) {
  const core::Preferences saved = app::preferences.values();
  app::preferences.set_sound(false);
  struct Case {
    core::MatchLength length;
    bool holds;
  };
  // Only a length in minutes gives P a clock to hold during the answer phase. The empty row takes
  // the default length.
  const Case cases[] = {
      {{core::LengthKind::minutes, 5, false}, true},
      {{core::LengthKind::minutes, 10, true}, true},
      {{core::LengthKind::turns, 5, false}, false},
      {{}, false},
  };
  with_game([&](Game& app) {
    Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "length " << int(c.length.kind) << " " << c.length.amount);
      app.main_window().build_popovers();
      // The setup is taken from the window's own options and then given one vocable and the row's
      // length. It goes straight to set_up() because start_match() takes no length.
      core::MatchSetup setup = app.main_window().options().teams_and_players();
      setup.voc_active = {{"the ball", "der Ball"}};
      setup.length = c.length;
      app.match().set_up(std::move(setup));
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      type_key(window, GDK_KEY_s);
      ASSERT_EQ(app.match().phase(), core::Phase::answer);

      type_key(window, GDK_KEY_p);
      EXPECT_EQ(app.match().held(), c.holds);
      EXPECT_EQ(app.match().phase(), core::Phase::answer) << "the vocable stays on show";
      // The second press releases a held clock. In the rows where P does nothing the clock was
      // never held, so the same check fits both.
      type_key(window, GDK_KEY_p);
      EXPECT_FALSE(app.match().held());
      // The match is in the answer phase here, so unlike in the tests above no countdown has to be
      // skipped before the reset.
      app.match().reset();
    }
  });
  app::preferences.assign(saved);
}

TEST_F(Keys, TheEditorsKeysDoWhatItsButtonsDo) {
  const std::string folder = make_temporary_folder("kicklex-keys");
  with_game([&](Game& app) {
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_e, CTRL);
    editor::Editor& e = *app.editor_window();
    flush_events();

    {
      // Cancelling leaves the list as it was; only the title is needed to tell which dialog the
      // key opened.
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CANCEL));
      type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_o, CTRL);
      EXPECT_EQ(answerer.seen().title, "Load Vocabulary List");
    }
    {
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CANCEL));
      type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_S, GdkModifierType(CTRL | GDK_SHIFT_MASK));
      EXPECT_EQ(answerer.seen().title, "Save Vocabulary List");
    }

    // Ctrl+S saves a list that has a file; Ctrl+N then starts a new one.
    editor::the_list().voc_units = {{"Unit", {{"cat", "Katze"}}}};
    editor::the_list().unit_names = {"Unit"};
    // With a path set, Ctrl+S writes straight to that file. The one unit with one pair becomes a
    // single row of unit, word and translation.
    editor::the_list().voc_file_path = folder + "/animals.csv";
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_s, CTRL);
    EXPECT_EQ(read_file(folder + "/animals.csv"), "Unit,cat,Katze\n");
    // The save must also reset the record of changes; otherwise the Ctrl+N below would have
    // unsaved work to ask about.
    EXPECT_FALSE(editor::the_list().check_vocabulary_list_changed());
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_n, CTRL);
    EXPECT_EQ(kit::widget<Gtk::Label>(e, "lblEditorFileName").get_text(), "Untitled List");

    // Ctrl+W closes, after the question when there are unsaved changes.
    editor::the_list().voc_units = {{"Unit", {{"dog", "Hund"}}}};
    type_key(kit::widget<Gtk::Window>(e, "winEditor"), GDK_KEY_w, CTRL);
    flush_events();
    // This question is a widget of the editor itself, so the test finds it by name and clicks its
    // button instead of using a DialogAnswerer.
    EXPECT_TRUE(kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").get_label(), "Close without Saving");
    kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").clicked();
    EXPECT_FALSE(kit::widget<Gtk::Window>(e, "winEditor").get_visible());
  });
  // Stands outside the lambda, so the folder goes even when an ASSERT has ended the lambda early.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kicklex::test
