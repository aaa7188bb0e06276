/*
 * Turns a match into a report and shows it in a window that can also export and print it.
 * report_of() gathers the match's turns, scores and day; the window is filled from that report
 * once, in its constructor, and does not follow the match afterwards. The chart on the screen and
 * the one on paper come from the same draw_score_chart(), and the table and the exported file from
 * the same report rows, so they agree. Practising the missed words and opening the class are only
 * signalled, for the owner to act on.
 */
#include "report/report_window.h"

#include <glibmm/convert.h>
#include <glibmm/datetime.h>
#include <glibmm/markup.h>
#include <glibmm/miscutils.h>
#include <gtkmm/printoperation.h>

#include <algorithm>

#include "app/language.h"
#include "app/locations.h"
#include "core/report.h"
#include "core/team_colors.h"
#include "core/text.h"
#include "ui/export.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/tree.h"

namespace kicklex::report {

using app::_;

MatchReport report_of(const core::Match& match) {
  const std::vector<core::TurnRecord>& turns = match.turns();
  // The day the match began: a first turn at 23:58 keeps its day though the report is opened after
  // midnight. Without turns it is today.
  const Glib::DateTime day =
      turns.empty() ? Glib::DateTime::create_now_local() : Glib::DateTime::create_now_local(turns.front().time);
  MatchReport report{match.teamA(), match.teamB(), turns, match.list(), day.format("%Y-%m-%d").raw(),
                     match.class_name(), {}};
  // After an abort the teams are back at 0: the last turn has the score.
  if (!report.turns.empty()) {
    report.team_a.score = report.turns.back().score_a;
    report.team_b.score = report.turns.back().score_b;
  }
  return report;
}

namespace {

// A score as the scoreboard shows it: "3 : 1".
std::string score_text(int score_a, int score_b) { return std::to_string(score_a) + " : " + std::to_string(score_b); }

// A pair a row, its whole texts in the row's tooltip.
void fill_pairs(const Glib::RefPtr<Gtk::ListStore>& list, const std::vector<core::VocablePair>& pairs) {
  for (const core::VocablePair& pair : pairs) {
    GtkTreeIter iter;
    // The first -1 is the row to insert at and appends, the last one ends the list of column
    // numbers and values. The tooltip is a temporary that lives until the call ends, when the
    // store has its own copy of the text.
    gtk_list_store_insert_with_values(list->gobj(), &iter, -1, 0, pair.vocable.c_str(), 1, pair.translation.c_str(), 2,
                                      ui::RowTooltip{pair.vocable, pair.translation}.c_str(), -1);
  }
}

Gdk::RGBA color_of(const std::string& color) {
  Gdk::RGBA rgba;
  if (!rgba.set(color)) rgba.set_rgba(0.5, 0.5, 0.5);
  return rgba;
}

// Team A's line solid, team B's dashed, so that two close colours stay
// apart: in the chart and in the printed key to it.
void set_team_line(const Cairo::RefPtr<Cairo::Context>& cr, const MatchReport& report, bool team_a) {
  // Changes the context and leaves it so: both callers save it before and restore it after.
  // unset_dash() matters where team B's dashes may still be set on the same context.
  const Gdk::RGBA color = color_of(team_a ? report.team_a.color : report.team_b.color);
  cr->set_source_rgba(color.get_red(), color.get_green(), color.get_blue(), 1);
  cr->set_line_width(4);
  if (team_a)
    cr->unset_dash();
  else
    cr->set_dash(std::vector<double>{10, 6}, 0);
}

}  // namespace

// Draws within width by height from the context's origin and returns where the turn numbers were
// written: the turn, the left edge and the advance of each.
std::vector<AxisLabel> draw_score_chart(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height,
                                        const MatchReport& report, const Gdk::RGBA& ink) {
  // Starting at 1 keeps a 0 : 0 match from dividing by zero below; the turns get the same floor.
  int top_score = 1;
  for (const core::TurnRecord& turn : report.turns) top_score = std::max({top_score, turn.score_a, turn.score_b});
  const std::size_t turns = std::max<std::size_t>(report.turns.size(), 1);
  const double left = 40, right = width - 16, top = 12, bottom = height - 28;
  // With a width of 456 and 8 turns, right is 440 and a step 50, so turn 3 stands at 190. Cairo's
  // y grows downwards, so a score is taken off bottom: a height of 240 and a top score of 4 put 3
  // at 212 - 150 = 62.
  const double step_x = (right - left) / static_cast<double>(turns);
  const double step_y = (bottom - top) / top_score;
  auto x_of = [&](std::size_t turn) { return left + step_x * static_cast<double>(turn); };
  auto y_of = [&](int score) { return bottom - step_y * score; };

  cr->save();
  cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), 1);
  cr->set_line_width(1.5);
  cr->move_to(left, top);
  cr->line_to(left, bottom);
  cr->line_to(right, bottom);
  cr->stroke();
  cr->set_font_size(13);
  // As many numbers along each axis as stand apart: each needs its own
  // room and that of two digits beside it.
  Cairo::TextExtents extents, gap;
  cr->get_text_extents("00", gap);
  const std::size_t every_score = core::axis_step(static_cast<std::size_t>(top_score), bottom - top, 2 * gap.height);
  for (int score = 0; score <= top_score; score += static_cast<int>(every_score)) {
    const std::string text = std::to_string(score);
    cr->get_text_extents(text, extents);
    cr->move_to(left - 8 - extents.width, y_of(score) + extents.height / 2);
    cr->show_text(text);
  }
  // The last turn's number is the widest.
  cr->get_text_extents(std::to_string(turns), extents);
  const std::size_t every_turn = core::axis_step(turns, right - left, extents.x_advance + gap.x_advance);
  std::vector<AxisLabel> labels;
  // Runs to the real number of turns, not the floor of 1, so an empty match gets no number. With
  // 23 turns and a step of 5 it writes 5, 10, 15 and 20.
  for (std::size_t turn = every_turn; turn <= report.turns.size(); turn += every_turn) {
    const std::string text = std::to_string(turn);
    cr->get_text_extents(text, extents);
    const double x = x_of(turn) - extents.x_advance / 2;
    cr->move_to(x, bottom + 8 + extents.height);
    cr->show_text(text);
    labels.push_back({turn, x, extents.x_advance});
  }
  // Each team's line, the score before the first turn at 0 and then after
  // each turn.
  for (const bool team_a : {true, false}) {
    set_team_line(cr, report, team_a);
    cr->move_to(x_of(0), y_of(0));
    int score = 0;
    for (std::size_t i = 0; i < report.turns.size(); ++i) {
      const int after = team_a ? report.turns[i].score_a : report.turns[i].score_b;
      // A staircase: along at the old score up to the turn, then straight up to the new one. A
      // team at 1 that scores in turn 4 has its line level from turn 3 to 4 and rising to 2 at 4.
      cr->line_to(x_of(i + 1), y_of(score));
      cr->line_to(x_of(i + 1), y_of(after));
      score = after;
    }
    // Cairo reads colour, width and dash when it strokes, so this has to come before the next
    // team's line is set.
    cr->stroke();
  }
  cr->restore();
  return labels;
}

std::span<const ui::FieldBinding<ReportWindow>> ReportWindow::fields() {
  static const ui::FieldBinding<ReportWindow> table[] = {
      ui::field<&ReportWindow::listReportTurns>("listReportTurns"),
      ui::field<&ReportWindow::listReportMissed>("listReportMissed"),
      ui::field<&ReportWindow::listReportComing>("listReportComing"),
      ui::field<&ReportWindow::winReport>("winReport"),
      ui::field<&ReportWindow::btnReportClass>("btnReportClass"),
      ui::field<&ReportWindow::btnReportExport>("btnReportExport"),
      ui::field<&ReportWindow::btnReportPractise>("btnReportPractise"),
      ui::field<&ReportWindow::btnReportPrint>("btnReportPrint"),
      ui::field<&ReportWindow::boxReportComing>("boxReportComing"),
      ui::field<&ReportWindow::lblReportScore>("lblReportScore"),
      ui::field<&ReportWindow::lblReportSaved>("lblReportSaved"),
      ui::field<&ReportWindow::drawReportChart>("drawReportChart"),
      ui::field<&ReportWindow::treeReportTurns>("treeReportTurns"),
      ui::field<&ReportWindow::treeReportMissed>("treeReportMissed"),
      ui::field<&ReportWindow::treeReportComing>("treeReportComing"),
  };
  return table;
}

std::span<const ui::HandlerBinding> ReportWindow::handlers() {
  static const ui::HandlerBinding table[] = {
      ui::handler<&ReportWindow::on_btnReportClass_clicked>("on_btnReportClass_clicked"),
      ui::handler<&ReportWindow::on_btnReportExport_clicked>("on_btnReportExport_clicked"),
      ui::handler<&ReportWindow::on_btnReportPractise_clicked>("on_btnReportPractise_clicked"),
      ui::handler<&ReportWindow::on_btnReportPrint_clicked>("on_btnReportPrint_clicked"),
      ui::handler<&ReportWindow::on_drawReportChart_draw>("on_drawReportChart_draw"),
      ui::handler<&ReportWindow::on_winReport_delete_event>("on_winReport_delete_event"),
  };
  return table;
}

ReportWindow::ReportWindow(Gtk::Window& parent_window, MatchReport report)
    : builder(Glib::build_filename(app::UI_DIR, "report.ui")), report_(std::move(report)) {
  builder.attach(*this);
  winReport->set_transient_for(parent_window);
  ui::close_with_keys(*winReport, {ui::ESCAPE, ui::CTRL_W});
  // The table would take the focus, and with it select its first row, as if
  // that turn stood out.
  winReport->set_focus(*btnReportExport);
  lblReportScore->set_markup(core::score_label_markup(report_.team_a.color, report_.team_a.name) + "   " +
                             score_text(report_.team_a.score, report_.team_b.score) + "   " +
                             core::score_label_markup(report_.team_b.color, report_.team_b.name));
  for (const core::ReportRow& row : core::report_rows(report_.turns, report_.team_a.name, report_.team_b.name)) {
    GtkTreeIter iter;
    // The values go through C varargs without a type check: each must have the type of its column
    // in report.ui, and text has to be passed as c_str().
    gtk_list_store_insert_with_values(listReportTurns->gobj(), &iter, -1, 0, row.turn, 1, row.shirt, 2,
                                      row.asked.c_str(), 3, row.answer.c_str(), 4, row.answered_by.c_str(), 5,
                                      score_text(row.score_a, row.score_b).c_str(), 6,
                                      ui::RowTooltip{row.asked, row.answer, row.answered_by}.c_str(), -1);
  }
  const std::vector<core::VocablePair> missed = core::missed_pairs(report_.turns);
  // With nothing missed the button cannot be clicked, so practise_ is not sent an empty list.
  btnReportPractise->set_sensitive(!missed.empty());
  fill_pairs(listReportMissed, missed);
  // A match without a class has no next lesson.
  const bool of_class = !report_.class_name.empty();
  boxReportComing->set_visible(of_class);
  btnReportClass->set_visible(of_class);
  fill_pairs(listReportComing, report_.coming_back);
}

void ReportWindow::show() { winReport->present(); }

bool ReportWindow::is_visible() const { return winReport->get_visible(); }

bool ReportWindow::on_drawReportChart_draw(Gtk::Widget* widget, cairo_t* cr) {
  const auto context = widget->get_style_context();
  // False: the cairo_t belongs to GTK, and the wrapper takes a reference of its own, which it
  // drops again. The ink is the theme's text colour, so that the axes show on a dark theme too.
  draw_score_chart(Cairo::RefPtr<Cairo::Context>(new Cairo::Context(cr, false)), widget->get_allocated_width(),
                   widget->get_allocated_height(), report_, context->get_color(context->get_state()));
  return true;
}

void ReportWindow::on_btnReportExport_clicked(Gtk::Widget*) {
  // Beside the list played, named for the day and the teams.
  const std::string path = ui::ask_export_path(
      *winReport, _("Export Match Report"), report_.list.empty() ? "" : Glib::path_get_dirname(report_.list),
      core::report_file_name(report_.date, report_.team_a.name, report_.team_b.name));
  if (!path.empty()) export_to(path);
}

void ReportWindow::export_to(const std::string& path) {
  const std::vector<std::string> header = {_("Turn"),        _("Shirt"),          _("Asked"),         _("Answer"),
                                           _("Answered by"), report_.team_a.name, report_.team_b.name};
  ui::write_export(*winReport, *lblReportSaved, path,
                   core::report_csv(header, core::report_rows(report_.turns, report_.team_a.name, report_.team_b.name),
                                    core::csv_separator(app::interface_language())),
                   _("The report could not be saved as “{}”."));
}

void ReportWindow::on_btnReportClass_clicked(Gtk::Widget*) { class_view_.emit(report_.class_name); }

void ReportWindow::on_btnReportPractise_clicked(Gtk::Widget*) {
  practise_.emit(core::missed_pairs(report_.turns));
}

void ReportWindow::on_btnReportPrint_clicked(Gtk::Widget*) { print(); }

void ReportWindow::print(const std::string& pdf) {
  auto operation = Gtk::PrintOperation::create();
  // One page whatever the match: draw_page() shortens the word lists instead of going on to a
  // second.
  operation->set_n_pages(1);
  operation->set_job_name(_("Match Report"));
  operation->set_embed_page_setup(true);
  operation->signal_draw_page().connect([this](const Glib::RefPtr<Gtk::PrintContext>& context, int) {
    // gtkmm's create_pango_layout() keeps a reference too many: the layout
    // is taken from GTK itself, whose new reference it owns.
    const Glib::RefPtr<Pango::Layout> layout = Glib::wrap(gtk_print_context_create_pango_layout(context->gobj()));
    draw_page(context->get_cairo_context(), layout, context->get_width(), context->get_height());
  });
  try {
    if (pdf.empty()) {
      operation->run(Gtk::PRINT_OPERATION_ACTION_PRINT_DIALOG, *winReport);
    } else {
      operation->set_export_filename(pdf);
      operation->run(Gtk::PRINT_OPERATION_ACTION_EXPORT, *winReport);
    }
  } catch (const Glib::Error& error) {
    // gtkmm throws when run() fails; caught here, the failure becomes a message instead of leaving
    // through the button's handler.
    ui::show_error(winReport, _("The report could not be printed."), error.what());
  }
}

void ReportWindow::draw_page(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Pango::Layout>& layout,
                             double width, double height) const {
  // Black on white, whatever the theme: paper is white.
  Gdk::RGBA ink;
  ink.set_rgba(0, 0, 0);
  // Draws one line, cut with an ellipsis at the column's width, and returns its height. The one
  // layout serves all texts, so font, width and markup are set anew each time. Pango counts in
  // 1024ths: size 13 becomes 13312.
  auto text = [&](const std::string& markup, double size, double x, double y, double column) {
    Pango::FontDescription font("Sans");
    font.set_absolute_size(size * PANGO_SCALE);
    layout->set_font_description(font);
    layout->set_width(static_cast<int>(column * PANGO_SCALE));
    layout->set_ellipsize(Pango::ELLIPSIZE_END);
    layout->set_markup(markup);
    cr->set_source_rgb(0, 0, 0);
    cr->move_to(x, y);
    layout->show_in_cairo_context(cr);
    int text_width = 0, text_height = 0;
    layout->get_pixel_size(text_width, text_height);
    return static_cast<double>(text_height);
  };
  // Plain text has to be escaped for set_markup(): a team called "A & B" would otherwise be
  // refused as markup.
  const auto escaped = [](const std::string& plain) { return Glib::Markup::escape_text(plain).raw(); };
  double y = text("<b>" + escaped(_("Match Report")) + "</b>", 20, 0, 0, width);
  y += 4;
  // The day and the list: which lesson the sheet belongs to.
  std::string played = report_.date;
  if (!report_.list.empty()) played += " · " + Glib::filename_display_basename(report_.list).raw();
  y += text(escaped(played), 13, 0, y, width);
  y += 8;
  y += text("<b>" + escaped(report_.team_a.name) + "   " + score_text(report_.team_a.score, report_.team_b.score) +
                "   " + escaped(report_.team_b.name) + "</b>",
            16, 0, y, width);
  y += 12;
  // The chart takes the room that the key and the words leave, up to three
  // fifths of the page; many words go on below a smaller one.
  const std::vector<core::VocablePair> missed = core::missed_pairs(report_.turns);
  const std::size_t listed = missed.size() + report_.coming_back.size();
  // The words count 20 a line and 60 a title. On a page of 800 with y at 100 and nothing coming
  // back, 5 missed words need 160: 500 is left, and three fifths, 480, is the chart. 15 words need
  // 360 and leave 300; 25 need 560 and leave 100, and the chart keeps its least height, 220.
  const double words = (report_.coming_back.empty() ? 60 : 120) + 20.0 * static_cast<double>(listed);
  const double chart = std::max(220.0, std::min(height - y - 40 - words, height * 3 / 5));
  cr->save();
  cr->translate(0, y);
  draw_score_chart(cr, width, chart, report_, ink);
  cr->restore();
  y += chart + 8;
  // The key: each team's line beside its name, half the width each.
  double key_height = 0;
  for (const bool team_a : {true, false}) {
    const double x = team_a ? 40 : width / 2;
    // The name is drawn first, as the line is centred on its height. It starts 56 in, past the
    // line's 44 and a gap of 12; on a width of 500, team A's runs from 96 to at most 250, where
    // team B's line starts.
    const double line_height =
        text(escaped(team_a ? report_.team_a.name : report_.team_b.name), 13, x + 56, y, width / 2 - 56 - 40);
    cr->save();
    set_team_line(cr, report_, team_a);
    cr->move_to(x, y + line_height / 2);
    cr->rel_line_to(44, 0);
    cr->stroke();
    cr->restore();
    key_height = std::max(key_height, line_height);
  }
  y += key_height + 24;
  // A list of words under its title, each beside its translation; the last
  // line that fits says how many more there are.
  const auto word_list = [&](const std::string& title, const std::vector<core::VocablePair>& pairs) {
    y += text("<b>" + escaped(title) + "</b>", 14, 0, y, width);
    y += 6;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      // Two lines of 18 must be left to go on. With a height of 800 and y at 770, the third of 5
      // pairs gives way to "… and 3 more". The last pair is written itself, as a line about it
      // would need as much room.
      if (y + 2 * 18 > height && i + 1 < pairs.size()) {
        y += text(escaped(core::fill(_("… and {} more"), {std::to_string(pairs.size() - i)})), 13, 0, y, width);
        break;
      }
      text(escaped(pairs[i].vocable), 13, 0, y, width / 2 - 12);
      y += text(escaped(pairs[i].translation), 13, width / 2, y, width / 2);
      y += 2;
    }
  };
  word_list(_("Words to Practise"), missed);
  // A class's words due in its next lesson.
  if (!report_.coming_back.empty() && y + 3 * 18 < height) {
    y += 18;
    word_list(_("Coming Back Next Lesson"), report_.coming_back);
  }
}

// Hidden and not destroyed, as true stops GTK's own handling, so show() can open it again.
bool ReportWindow::on_winReport_delete_event(Gtk::Widget*, GdkEventAny*) {
  winReport->hide();
  return true;
}

}  // namespace kicklex::report
