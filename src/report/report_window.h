#pragma once

#include <cairomm/context.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treeview.h>
#include <gtkmm/window.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/match.h"
#include "ui/binding.h"

namespace kicklex::report {

// What a report tells: the teams as they played, with the score after the
// last turn, and the turns; for a class's match, the words that come back
// in its next lesson.
struct MatchReport {
  core::Team team_a, team_b;
  std::vector<core::TurnRecord> turns;
  std::string list;        // the path of the list played
  std::string date;        // the day of the first draw, "2026-12-18"
  std::string class_name;  // empty for a match without a class
  // The pairs of the match's units due in the class's next lesson, as the
  // application found them when the report was asked for.
  std::vector<core::VocablePair> coming_back;
};
MatchReport report_of(const core::Match& match);

// A number drawn along the chart's axis of turns: the turn, and the left
// edge and width of its text.
struct AxisLabel {
  std::size_t turn;
  double left, width;
};

// Draws the score after each turn as a line for each team in its colour,
// the axes and the numbers in `ink`, into a `width` × `height` area. Returns
// the numbers it put along the axis of turns.
std::vector<AxisLabel> draw_score_chart(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height,
                                        const MatchReport& report, const Gdk::RGBA& ink);

// Controller of the match report window, built anew from report.ui for each
// showing, with the match as it stood then.
class ReportWindow {
 public:
  ReportWindow(Gtk::Window& parent_window, MatchReport report);
  ReportWindow(const ReportWindow&) = delete;
  ReportWindow& operator=(const ReportWindow&) = delete;

  static std::span<const ui::FieldBinding<ReportWindow>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  bool is_visible() const;
  void show();

  // Told when the teacher asks to practise the missed pairs in the editor.
  sigc::signal<void(const std::vector<core::VocablePair>&)>& signal_practise() { return practise_; }
  // Told when the teacher asks to see the record of the match's class.
  sigc::signal<void(const std::string& class_name)>& signal_class_view() { return class_view_; }

  // Writes the report as a CSV file; where it went is told in the window, a
  // failure over it.
  void export_to(const std::string& path);
  // Prints the report on one page: through the print dialog, or, with
  // `pdf`, straight into that PDF file.
  void print(const std::string& pdf = {});

  // The object of report.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  void on_btnReportClass_clicked(Gtk::Widget* widget);
  void on_btnReportExport_clicked(Gtk::Widget* widget);
  void on_btnReportPractise_clicked(Gtk::Widget* widget);
  void on_btnReportPrint_clicked(Gtk::Widget* widget);
  bool on_drawReportChart_draw(Gtk::Widget* widget, cairo_t* cr);
  bool on_winReport_delete_event(Gtk::Widget* widget, GdkEventAny* event);

  // The objects of report.ui.
  Glib::RefPtr<Gtk::ListStore> listReportTurns, listReportMissed, listReportComing;
  Gtk::Window* winReport = nullptr;
  Gtk::Button *btnReportClass = nullptr, *btnReportExport = nullptr, *btnReportPractise = nullptr,
              *btnReportPrint = nullptr;
  Gtk::Box* boxReportComing = nullptr;
  Gtk::Label *lblReportScore = nullptr, *lblReportSaved = nullptr;
  Gtk::DrawingArea* drawReportChart = nullptr;
  Gtk::TreeView *treeReportTurns = nullptr, *treeReportMissed = nullptr, *treeReportComing = nullptr;

  // The page: the teams and the score, the chart and the words to practise.
  void draw_page(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Pango::Layout>& layout, double width,
                 double height) const;

  ui::Builder builder;
  MatchReport report_;
  sigc::signal<void(const std::vector<core::VocablePair>&)> practise_;
  sigc::signal<void(const std::string&)> class_view_;
};

}  // namespace kicklex::report
