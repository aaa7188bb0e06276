// The language of a run: Latin where it is chosen and the system allows it,
// the system's language (German in its run) or English otherwise. Each case is a run of its own, since the language is
// decided once, at start (see tests/meson.build).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "core/text.h"
#include "game/game.h"
#include "platform/language.h"
#include "support.h"

namespace kicklex::test {
namespace {

using app::_;
using game::Game;

// The five texts are compared as one value, so a single check covers the whole window. The braces
// in texts_of and in each expected value fill the fields by position. A field moved here would
// silently pair a text with the wrong widget, because all five are plain strings.
struct WindowTexts {
  std::string title, game_button, idle_label, quit_entry, help_entry;
  bool operator==(const WindowTexts&) const = default;
};
// GoogleTest finds this by the argument's namespace, so it has to stay beside WindowTexts. Without
// it a failed comparison would print raw bytes instead of the texts.
void PrintTo(const WindowTexts& t, std::ostream* out) {
  *out << "{" << t.title << " | " << t.game_button << " | " << t.idle_label << " | " << t.quit_entry << " | "
       << t.help_entry << "}";
}

// Reads the live widgets, so it is called inside with_game, while the window exists.
WindowTexts texts_of(Game& app) {
  return {kit::widget<Gtk::Window>(app, "winGame").get_title(), kit::widget<Gtk::Button>(app, "btnGame").get_label(),
          kit::widget<Gtk::Label>(app, "lblGame").get_text(),
          kit::widget<Gtk::ModelButton>(app, "menuQuit").property_text().get_value(),
          kit::widget<Gtk::ModelButton>(app, "menuHelp").property_text().get_value()};
}

TEST(Latin, TheWindowAndItsMenuSpeakLatin) {
  // Both are checked before a window is opened: a run started with the wrong environment fails
  // here and not only with a puzzling English title further down.
  EXPECT_TRUE(app::latin_workaround);
  EXPECT_STREQ(std::getenv("LANG"), "C.UTF-8");
  EXPECT_EQ(_("Quit"), "Exire");
  with_game([](Game& app) {
    EXPECT_EQ(texts_of(app), (WindowTexts{"Kicklex – Pediludium vocabulorum", "Novus ludus", "Pediludium vocabulorum",
                                          "Exire", "Auxilium"}));
  });
}

TEST(Latin, TheQuitQuestionAsksInLatin) {
  with_game([](Game& app) {
    start_match(app);
    // The answerer has to exist before the click, since what it saw is read directly after it.
    // "No" leaves the program open for the checks that follow.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
    kit::widget<Gtk::ModelButton>(app, "menuQuit").clicked();
    ASSERT_TRUE(answerer.seen().seen);
    EXPECT_EQ(answerer.seen().text, "Visne programma relinquere?");
    // The count is asserted first because the next lines index into the list.
    ASSERT_EQ(answerer.seen().buttons.size(), 2u);
    EXPECT_EQ(answerer.seen().buttons[0].label, "Redire");
    EXPECT_EQ(answerer.seen().buttons[1].label, "Exire");
  });
}

// The system language, from LANGUAGE, with the German catalogue.
TEST(German, TheWindowTheOptionsAndAQuestionSpeakGerman) {
  // Only both conditions together mean Latin. A system that allows Latin while another language is
  // set in the preferences passes, and so does one that does not allow it at all.
  EXPECT_FALSE(app::latin_workaround && app::preferences.values().language == "Latin");
  with_game([](Game& app) {
    EXPECT_EQ(texts_of(app),
              (WindowTexts{"Kicklex – Vokabelfußball", "Neues Spiel", "Vokabelfußball", "Beenden", "Hilfe"}));
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "Keine Liste geladen.");
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnOptionsApply").get_label(), "Übernehmen");
    EXPECT_EQ(kit::widget<Gtk::Entry>(app, "entTeamA").get_placeholder_text(), "Name der Mannschaft");

    // Two equal names are what makes Apply ask for different ones.
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Löwen");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Löwen");
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    EXPECT_EQ(answerer.seen().text, "Bitte zwei verschiedene Namen eingeben!");
  });
}

// Help opens the manual's first page in the interface's language, the
// system's in these runs (LANGUAGE); a language without a manual, and Latin,
// open the English one.
TEST(Manual, HelpOpensTheFirstPageInTheInterfacesLanguage) {
  struct Case {
    std::string language, page, html_lang, title;
  };
  // LANGUAGE may hold several languages in order of preference, separated by colons. "sv:nl" names
  // two without a manual, so the English page is expected after both have been tried.
  const std::vector<Case> cases{
      {"de", "/help/de/index.html", "de", "Ein erstes Spiel in zwei Minuten – Kicklex-Handbuch"},
      {"es", "/help/es/index.html", "es", "Un primer partido en dos minutos – Manual de Kicklex"},
      {"fr", "/help/fr/index.html", "fr", "Un premier match en deux minutes – Manuel de Kicklex"},
      {"it", "/help/it/index.html", "it", "Una prima partita in due minuti – Manuale di Kicklex"},
      {"sv:nl", "/help/index.html", "en", "A first match in two minutes – Kicklex manual"}};
  const char* language = std::getenv("LANGUAGE");
  // Comparing a std::string with a null pointer is undefined, so an unset variable must stop the
  // test before the search.
  ASSERT_NE(language, nullptr);
  // The whole value is compared: "de" finds its case, "de:en" finds none and fails with the
  // message below.
  const auto found = std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.language == language; });
  ASSERT_NE(found, cases.end()) << "no case for LANGUAGE=" << language;
  with_game([&](Game& app) {
    const std::string opened = file_opened_by_help(app);
    EXPECT_EQ(opened, app::DATA_DIR + found->page);
    // The path alone would not notice an English page lying in the German folder, so the page's
    // own language and title are read as well.
    const std::string page = read_file(opened);
    EXPECT_NE(page.find("<html lang=\"" + found->html_lang + "\">"), std::string::npos) << page.substr(0, 400);
    EXPECT_NE(page.find("<title>" + found->title + "</title>"), std::string::npos) << page.substr(0, 400);
  });
}

TEST(Latin, HelpOpensTheEnglishManual) {
  with_game([](Game& app) { EXPECT_EQ(file_opened_by_help(app), app::DATA_DIR + "/help/index.html"); });
}

TEST(English, TheWindowAndItsMenuSpeakEnglish) {
  EXPECT_EQ(_("Quit"), "Quit");
  with_game([](Game& app) {
    EXPECT_EQ(texts_of(app),
              (WindowTexts{"Kicklex – Vocabulary Football", "New Game", "Vocabulary Football", "Quit", "Help"}));
  });
}

TEST(English, LatinCountsAsAvailableExactlyWhenTheLocaleListNamesCInUtf8) {
  // A variable that is set but empty still counts as given and stands for a system that lists no
  // locales. Only an unset one falls back to the real list.
  const char* given = std::getenv("KICKLEX_TEST_LOCALES");
  const std::string list = given != nullptr ? given : platform::list_locales();
  // Equality checks both directions: Latin offered without the locale fails, and so does Latin
  // withheld although the locale is listed.
  EXPECT_EQ(app::latin_workaround, core::lists_c_utf8(list)) << list;
}

TEST(LocaleList, IsWhatLocaleDashAPrints) {
  const std::string list = platform::list_locales();
  EXPECT_NE(list.find("POSIX"), std::string::npos) << list;
}

}  // namespace
}  // namespace kicklex::test
