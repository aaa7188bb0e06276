#pragma once

#include <gtkmm/adjustment.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/combobox.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/entrycompletion.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/modelbutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/treeview.h>
#include <gtkmm/window.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "core/match.h"
#include "game/class_record.h"
#include "ui/binding.h"

namespace kicklex::game {

// The list of the last Apply and the labels of the units ticked then.
struct VocListCurrent {
  std::string path;
  std::vector<std::string> units_active;
  bool empty() const { return path.empty() && units_active.empty(); }
};

// The options popover of the main window, which prepares a match: the two
// teams, the players, the absent pupils, a list and its units. Apply hands
// back the match to set up. Its objects are game.ui's, built by the main
// window's builder; the main window passes their handlers on.
class OptionsPopover {
 public:
  // Binds the popover's objects of the builder; `window` is the parent of
  // its dialogs.
  OptionsPopover(ui::Builder& builder, Gtk::Window& window, const app::Preferences& preferences,
                 const ClassRecord& classes);
  OptionsPopover(const OptionsPopover&) = delete;
  OptionsPopover& operator=(const OptionsPopover&) = delete;
  ~OptionsPopover();

  static std::span<const ui::FieldBinding<OptionsPopover>> fields();

  // Opens it to prepare a new match: the remembered names and recent lists
  // offered, and the list of the last Apply (its units ticked again) or else
  // the default list loaded.
  void show_for_new_match();
  // Opens it during a match, with the match's scores.
  void show_during_match(const core::Match& match);
  bool is_visible() const;
  // Told when the popover opens or closes.
  sigc::signal<void()>& signal_open_changed() { return open_changed_; }
  // Makes it ready to be shown at once, its inner parts too.
  void realize();

  // Apply: the match that the popover sets up. Nothing, after a warning,
  // unless the names are given and differ, the absent numbers leave a number
  // to draw and a unit is ticked.
  std::optional<core::MatchSetup> apply();
  void close();
  // The teams and players as the popover shows them, not checked; no pairs
  // and no absent numbers.
  core::MatchSetup teams_and_players() const;

  // Reads a kept match's list into the unit list and ticks its units; false,
  // with the unit list empty, when the list cannot be read or none of the
  // units is left.
  bool read_kept_list(const core::MatchRecord& record);
  // Lets the unit list go: the kept match is not resumed.
  void forget_kept_list();
  // Sets the popover as the kept match left it, as if it had been applied:
  // the match it sets up.
  core::MatchSetup set_as_kept(const core::MatchRecord& record);

  // Loads a list; a list that cannot be used is reported in the load error
  // dialog and leaves the popover without a list.
  void load_vocabulary_list(const std::string& file_path);
  // The new-list button, and an entry of the recent lists.
  void choose_vocabulary_list();
  void open_recent_list(Gtk::Widget& entry);
  // The buttons and the rows of the unit list.
  void tick_all(bool active);
  void scroll_units(int pages);
  void scroll_to_end(bool bottom);
  void toggle_unit(const Gtk::TreePath& path);
  // Brings the recent-lists menu up to date: lists that have gone are
  // dropped, and of more than four the oldest one.
  void show_voc_lists();
  // Both score lists back at 0, as a new match finds them.
  void reset_scores();
  // The match's length: the amount and half-time are for a length only.
  void length_kind_changed();
  // Says beside Apply when some pupils could not tell the two team colours
  // apart, and offers the nearest pair they all can; the teacher's choice
  // stands.
  void check_colors();
  void use_safe_colors();
  // The class that plays: with one chosen, bringing back its due words may
  // be ticked, and how many of the ticked units' words are due shows.
  void class_changed();

  // The loaded list: its units and path, and the list and units of the last
  // Apply.
  core::VocUnits& voc_units() { return voc_units_; }
  std::string& voc_file_path() { return voc_file_path_; }
  VocListCurrent& voc_list_current() { return voc_list_current_; }

 private:
  void show();
  void show_team_names();
  void show_no_list();
  void change_voc_buttons_sensitivity(bool sensitive);
  bool create_teams();
  bool choose_unit();
  core::MatchSetup get_vocabulary_for_game();
  std::optional<std::vector<int>> read_absent_numbers();
  void show_warning_dialog(const std::string& message_text);
  // The length and pace rows as a match was set up with them.
  void show_course(const core::MatchLength& length, bool each_word_once, bool countdown, bool striped_b);
  core::MatchLength chosen_length() const;
  // The pairs of the ticked units, in the order of the list.
  std::vector<core::VocablePair> ticked_pairs(std::vector<std::string>* units = nullptr,
                                              std::vector<std::string>* labels = nullptr) const;
  std::string class_name() const;

  Gtk::Window& window_;
  const app::Preferences& preferences_;
  const ClassRecord& classes_;
  // Opened during a match: Apply corrects it.
  bool during_match_ = false;
  core::VocUnits voc_units_;
  std::string voc_file_path_;
  VocListCurrent voc_list_current_;

  Glib::RefPtr<Gtk::ListStore> listTeamA, listTeamB, listUnits;
  Glib::RefPtr<Gtk::EntryCompletion> complTeamA, complTeamB;
  Gtk::Popover* popOptions = nullptr;
  Gtk::Entry *entTeamA = nullptr, *entTeamB = nullptr;
  Gtk::ColorButton *colbtnTeamA = nullptr, *colbtnTeamB = nullptr;
  Gtk::ComboBox *cmbScoreA = nullptr, *cmbScoreB = nullptr, *cmbPlayerNr = nullptr;
  Gtk::Entry* entAbsent = nullptr;
  Gtk::Label* lblListName = nullptr;
  Gtk::Button* btnVocabularyNew = nullptr;
  Gtk::MenuButton* btnVocabularyRecent = nullptr;
  Gtk::PopoverMenu* popRecent = nullptr;
  Gtk::ModelButton *menuRecent1 = nullptr, *menuRecent2 = nullptr, *menuRecent3 = nullptr, *menuRecent4 = nullptr;
  Gtk::TreeView* treeUnits = nullptr;
  Gtk::Button *btnListSelectAll = nullptr, *btnListDeselectAll = nullptr, *btnListTop = nullptr, *btnListUp = nullptr,
              *btnListDown = nullptr, *btnListBottom = nullptr;
  Gtk::Button* btnOptionsApply = nullptr;
  Glib::RefPtr<Gtk::Adjustment> adjLength;
  Gtk::ComboBoxText* cmbLength = nullptr;
  Gtk::SpinButton* spnLength = nullptr;
  Gtk::CheckButton *chkHalfTime = nullptr, *chkEachWordOnce = nullptr, *chkCountdown = nullptr,
                   *chkStripedB = nullptr;
  Gtk::Label* lblColorWarning = nullptr;
  Gtk::Button* btnSafeColors = nullptr;
  Glib::RefPtr<Gtk::ListStore> listClasses;
  Glib::RefPtr<Gtk::EntryCompletion> complClass;
  Gtk::Entry* entClass = nullptr;
  Gtk::CheckButton* chkDueWords = nullptr;
  Gtk::Label* lblDue = nullptr;
  sigc::signal<void()> open_changed_;
  sigc::connection shown_, hidden_;
  // The kind of length whose amount the spin button holds.
  core::LengthKind amount_kind_ = core::LengthKind::none;
};

}  // namespace kicklex::game
