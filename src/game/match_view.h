#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/modelbutton.h>
#include <gtkmm/revealer.h>
#include <gtkmm/textview.h>
#include <gtkmm/togglebutton.h>

#include <string>

#include "app/preferences.h"
#include "core/match.h"
#include "game/look.h"
#include "game/pitch.h"
#include "game/team.h"
#include "ui/ticker.h"

namespace kicklex::game {

// The widgets of the main window that show the match.
struct MatchWidgets {
  Gtk::Button& btnGame;
  Gtk::MenuButton& btnMenu;
  Gtk::ToggleButton& tglAnswer;
  Gtk::ToggleButton& tglHold;
  Gtk::ModelButton& menuGameOptions;
  Gtk::ModelButton& menuReport;
  Gtk::Label& lblGame;
  Gtk::Label& lblGoal;
  Gtk::Label& lblScore;
  Gtk::Label& lblScoreA;
  Gtk::Label& lblScoreB;
  Gtk::Image& imgScoreA;
  Gtk::Image& imgScoreB;
  Gtk::Label& lblVocabularyTop;
  Gtk::Label& lblVocabularyBottom;
  Gtk::Label& lblNumberTop;
  Gtk::Label& lblNumberBottom;
  Gtk::Box& boxVocabularyTop;
  Gtk::Box& boxVocabularyBottom;
  Gtk::Label& lblAnswerTop;
  Gtk::Label& lblAnswerBottom;
  Gtk::TextView& goalA;
  Gtk::TextView& goalB;
  Gtk::EventBox& evntArrowLeft;
  Gtk::EventBox& evntArrowRight;
  Gtk::Image& imgFootball;
  Gtk::Label& lblShirtA;
  Gtk::Label& lblShirtB;
  Gtk::Label& lblLeft;
  Gtk::Revealer& revBreak;
  Gtk::Label& lblBreakTitle;
  Gtk::Label& lblBreakScore;
  Gtk::Label& lblBreakWords;
  Gtk::Label& lblBreakRun;
  Gtk::Button& btnBreakNext;
};

// The match as the main window shows it: it follows the match's changes and
// draws each of them, with its sounds, on the board the pitch and the look
// lay out.
class MatchView {
 public:
  MatchView(const MatchWidgets& widgets, const core::Match& match, const app::Preferences& preferences,
            PitchLayout& pitch, const Look& look);
  MatchView(const MatchView&) = delete;
  MatchView& operator=(const MatchView&) = delete;
  ~MatchView();

  // Draws what changed.
  void draw_match(core::Change change);
  // The score digits, at the board's size and for the header bar's colour.
  void draw_scores();
  // The count or the vocable of the turn in the board's text, and the
  // turn's shirt number beside it where the text is larger than designed.
  void draw_turn_text();
  // Shows the vocabulary label, and the answer, where the preferences put
  // them.
  void place_vocabulary();
  // Plays a file of the sounds folder when sounds are on.
  void play_sound(const std::string& file_name);

 private:
  void draw_set_up();
  void draw_reset();
  void draw_count();
  void draw_drawn();
  void draw_vocable();
  void draw_goal();
  // Half-time or the final whistle: a screen over the pitch.
  void draw_break();
  // What is left of a match with a length, in the header bar; each second
  // while its clock runs.
  void draw_left();
  void set_arrows_opacity(double opacity);
  void clear_vocabulary();
  void hide_shirts();
  // The answer can be shown while a vocable is on show, and goes with it.
  void show_answer();
  void end_answer_phase();
  void end_countdown_phase();
  // Shows the markup in the vocabulary label that the preferences choose.
  void markup_vocabulary_label(const std::string& markup);
  // The answer, while it is shown, lies beside the vocable on the pitch's
  // side of it: under the vocable at the top, above it at the bottom.
  void place_answer();
  // The widgets that show one side of the match.
  TeamWidgets team_widgets(bool team_a);

  MatchWidgets widgets_;
  const core::Match& match_;
  const app::Preferences& preferences_;
  PitchLayout& pitch_;
  const Look& look_;
  ui::ClockFollower clock_;
};

}  // namespace kicklex::game
