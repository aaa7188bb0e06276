#include "game/resume.h"

#include <algorithm>

#include "app/language.h"
#include "app/locations.h"
#include "app/writer.h"
#include "core/match_record.h"
#include "core/platform.h"
#include "core/regular_file.h"
#include "core/text.h"
#include "game/main_window.h"
#include "game/options.h"
#include "game/pitch.h"
#include "game/team.h"
#include "list/vocabulary.h"
#include "ui/messages.h"
#include "ui/tree.h"

namespace kicklex::game {

using app::_;

void keep_match(const core::Match& match) {
  if (!match.running() || match.list().empty()) return;
  const std::optional<std::string> text = core::format_match(match.record(), core::line_end(core::THIS_PLATFORM));
  if (!text) {
    forget_match();
    return;
  }
  // The match goes on whatever happens here; the last kept state stays.
  app::write_in_background({.path = app::MATCH_FILE, .content = *text, .make_folder = true});
}

void keep_match_on_change(const core::Match& match, core::Change change) {
  switch (change) {
    case core::Change::set_up:
    case core::Change::drawn:
    case core::Change::vocable:
    case core::Change::ball:
    case core::Change::goal:
    case core::Change::half_time:
    case core::Change::ends_changed:
      keep_match(match);
      break;
    // A match that has ended is not resumed.
    case core::Change::reset:
    case core::Change::full_time:
      forget_match();
      break;
    // A kept match resumes at its kick-off: the count, the answer and a lost
    // chance change nothing it keeps, and a resumed match is kept as it was.
    case core::Change::resumed:
    case core::Change::count:
    case core::Change::answer:
    case core::Change::lost_chance:
    case core::Change::clock:
    // A resumed match goes on without ending: the teacher ends it anew.
    case core::Change::ending:
      break;
  }
}

void forget_match() { app::write_in_background({.path = app::MATCH_FILE, .content = std::nullopt}); }

namespace {

// Sets the popover up as the teacher left it and the match as it was.
void resume(MainWindow& app, const core::MatchRecord& record) {
  const core::MatchSetup setup = app.options().set_as_kept(record);
  // The colours as Apply would take them from the colour buttons.
  core::MatchRecord as_set = record;
  as_set.color_a = team_color(Gdk::RGBA(record.color_a));
  as_set.color_b = team_color(Gdk::RGBA(record.color_b));
  app.match().resume(as_set, setup.voc_active);
}

}  // namespace

void offer_to_resume(MainWindow& app) {
  if (!app.build_popovers()) return;
  const std::optional<std::string> text = core::read_regular_file(app::MATCH_FILE);
  if (!text) return;
  const std::optional<core::MatchRecord> record = core::parse_match(*text);
  if (!record || !app.options().read_kept_list(*record)) {
    forget_match();
    return;
  }
  const std::string question =
      core::fill(_("Resume the match {} {} : {} {}?"),
                 {record->team_a, std::to_string(record->score_a), std::to_string(record->score_b), record->team_b});
  // Closed unanswered, the question leaves the match kept for a later start.
  ui::ask_suggested(app.window(), question, _("New Match"), _("Resume"), [&app, record = *record](ui::Choice choice) {
    if (choice == ui::Choice::action) {
      resume(app, record);
      return;
    }
    app.options().forget_kept_list();
    if (choice == ui::Choice::other) forget_match();
  });
}

}  // namespace kicklex::game
