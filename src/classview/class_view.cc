#include "classview/class_view.h"

#include <glibmm/datetime.h>
#include <glibmm/miscutils.h>

#include <algorithm>

#include "app/language.h"
#include "app/locations.h"
#include "core/text.h"
#include "ui/export.h"
#include "ui/keys.h"
#include "ui/tree.h"

namespace kicklex::classview {

using app::_;

namespace {

// A lesson's share of words answered, in percent.
double percent_of(const core::LessonShare& lesson) {
  return lesson.asked == 0 ? 0 : 100.0 * lesson.answered / lesson.asked;
}

void set_color(const Cairo::RefPtr<Cairo::Context>& cr, const Gdk::RGBA& color, double alpha = 1) {
  cr->set_source_rgba(color.get_red(), color.get_green(), color.get_blue(), alpha);
}

// When a word comes back, as the table says it.
std::string due_text(int lessons) {
  if (lessons <= 0) return _("due now");
  if (lessons == 1) return _("next lesson");
  return core::fill(_("in {} lessons"), {std::to_string(lessons)});
}

}  // namespace

std::vector<ChartBar> draw_lesson_chart(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height,
                                        const std::vector<core::LessonShare>& lessons, const Gdk::RGBA& ink,
                                        const Gdk::RGBA& bar) {
  cr->save();
  // Large enough to be read from the back of a classroom on a projector.
  cr->set_font_size(18);
  Cairo::TextExtents extents, widest;
  cr->get_text_extents("100 %", widest);
  const double left = widest.x_advance + 16, right = width - 16, top = widest.height + 14,
               bottom = height - widest.height - 22;
  auto y_of = [&](double percent) { return bottom - (bottom - top) * percent / 100; };
  // The percentages, each with a faint line across.
  cr->set_line_width(1);
  for (int percent = 0; percent <= 100; percent += 25) {
    const std::string text = std::to_string(percent) + " %";
    cr->get_text_extents(text, extents);
    set_color(cr, ink);
    cr->move_to(left - 8 - extents.x_advance, y_of(percent) + extents.height / 2);
    cr->show_text(text);
    set_color(cr, ink, 0.2);
    cr->move_to(left, y_of(percent));
    cr->line_to(right, y_of(percent));
    cr->stroke();
  }
  set_color(cr, ink);
  cr->set_line_width(2);
  cr->move_to(left, top);
  cr->line_to(left, bottom);
  cr->line_to(right, bottom);
  cr->stroke();
  // A bar for each lesson, at most as wide as a day's text, with its
  // percentage over it where it fits.
  std::vector<ChartBar> bars;
  if (lessons.empty()) {
    cr->restore();
    return bars;
  }
  const double slot = (right - left) / static_cast<double>(lessons.size());
  const double bar_width = std::max(2.0, std::min(slot * 0.7, 120.0));
  cr->get_text_extents("2026-12-18", extents);
  const std::size_t every_day = core::axis_step(lessons.size(), right - left, extents.x_advance + 16);
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    const double middle = left + slot * (static_cast<double>(i) + 0.5);
    const double percent = percent_of(lessons[i]);
    const ChartBar drawn{middle - bar_width / 2, y_of(percent), bar_width, bottom};
    bars.push_back(drawn);
    set_color(cr, bar);
    cr->rectangle(drawn.left, drawn.top, drawn.width, drawn.bottom - drawn.top);
    cr->fill();
    set_color(cr, ink);
    const std::string share = std::to_string(static_cast<int>(percent + 0.5)) + " %";
    cr->get_text_extents(share, extents);
    if (extents.x_advance <= slot) {
      cr->move_to(middle - extents.x_advance / 2, drawn.top - 6);
      cr->show_text(share);
    }
    if (i % every_day == 0) {
      cr->get_text_extents(lessons[i].day, extents);
      cr->move_to(middle - extents.x_advance / 2, bottom + 14 + extents.height);
      cr->show_text(lessons[i].day);
    }
  }
  cr->restore();
  return bars;
}

std::span<const ui::FieldBinding<ClassView>> ClassView::fields() {
  static const ui::FieldBinding<ClassView> table[] = {
      ui::field<&ClassView::listClassViewWords>("listClassViewWords"),
      ui::field<&ClassView::winClassView>("winClassView"),
      ui::field<&ClassView::btnClassViewExport>("btnClassViewExport"),
      ui::field<&ClassView::cmbClassViewClass>("cmbClassViewClass"),
      ui::field<&ClassView::lblClassViewEmpty>("lblClassViewEmpty"),
      ui::field<&ClassView::lblClassViewSaved>("lblClassViewSaved"),
      ui::field<&ClassView::drawClassViewChart>("drawClassViewChart"),
      ui::field<&ClassView::treeClassViewWords>("treeClassViewWords"),
  };
  return table;
}

std::span<const ui::HandlerBinding> ClassView::handlers() {
  static const ui::HandlerBinding table[] = {
      ui::handler<&ClassView::on_btnClassViewExport_clicked>("on_btnClassViewExport_clicked"),
      ui::handler<&ClassView::on_cmbClassViewClass_changed>("on_cmbClassViewClass_changed"),
      ui::handler<&ClassView::on_drawClassViewChart_draw>("on_drawClassViewChart_draw"),
      ui::handler<&ClassView::on_winClassView_delete_event>("on_winClassView_delete_event"),
  };
  return table;
}

ClassView::ClassView(Gtk::Window& parent_window, ClassSource source)
    : builder(Glib::build_filename(app::UI_DIR, "classview.ui")), source_(std::move(source)) {
  builder.attach(*this);
  winClassView->set_transient_for(parent_window);
  ui::close_with_keys(*winClassView, {ui::ESCAPE, ui::CTRL_W});
  // The table would take the focus, and with it select its first row: the
  // class's choice has it (the combo box hands it to its button).
  cmbClassViewClass->grab_focus();
  for (const std::string& name : source_.classes) cmbClassViewClass->append(name);
  lblClassViewEmpty->set_visible(source_.classes.empty());
  if (source_.classes.empty())
    show_class();
  else
    cmbClassViewClass->set_active(0);  // shows it
}

void ClassView::show() { winClassView->present(); }

bool ClassView::is_visible() const { return winClassView->get_visible(); }

void ClassView::on_cmbClassViewClass_changed(Gtk::Widget*) { show_class(); }

void ClassView::show_class() {
  class_name_ = cmbClassViewClass->get_active_text();
  turns_ = class_name_.empty() || !source_.turns_of ? std::vector<core::ClassTurn>{} : source_.turns_of(class_name_);
  lessons_ = core::lesson_shares(turns_);
  btnClassViewExport->set_sensitive(!turns_.empty());
  lblClassViewSaved->hide();
  {
    ui::DetachedModel detached(*treeClassViewWords);
    listClassViewWords->clear();
    for (const core::ClassWordRow& row : core::class_word_rows(turns_, source_.today)) {
      const std::string due = due_text(row.lessons_until_due);
      const std::string list = row.list.empty() ? "" : Glib::path_get_basename(row.list);
      GtkTreeIter iter;
      gtk_list_store_insert_with_values(listClassViewWords->gobj(), &iter, -1, 0, row.unit.c_str(), 1,
                                        row.pair.vocable.c_str(), 2, row.pair.translation.c_str(), 3, row.box, 4,
                                        due.c_str(), 5,
                                        ui::RowTooltip{row.unit + (list.empty() ? "" : " · " + list),
                                                       row.pair.vocable, row.pair.translation}
                                            .c_str(),
                                        -1);
    }
  }
  drawClassViewChart->queue_draw();
}

bool ClassView::on_drawClassViewChart_draw(Gtk::Widget* widget, cairo_t* cr) {
  const auto context = widget->get_style_context();
  Gdk::RGBA bar;
  // The theme's accent where it names one, GNOME's blue otherwise.
  if (!context->lookup_color("theme_selected_bg_color", bar)) bar.set("#3584e4");
  draw_lesson_chart(Cairo::RefPtr<Cairo::Context>(new Cairo::Context(cr, false)), widget->get_allocated_width(),
                    widget->get_allocated_height(), lessons_, context->get_color(context->get_state()), bar);
  return true;
}

void ClassView::on_btnClassViewExport_clicked(Gtk::Widget*) {
  // Beside the list the class played last, named for the day and the class.
  const std::string& list = turns_.empty() ? std::string() : turns_.back().list;
  const std::string path =
      ui::ask_export_path(*winClassView, _("Export Class Record"), list.empty() ? "" : Glib::path_get_dirname(list),
                          core::class_record_file_name(source_.today, class_name_));
  if (!path.empty()) export_to(path);
}

void ClassView::export_to(const std::string& path) {
  const core::ClassRecordTexts texts{
      .header = {_("Day"), _("Time"), _("List"), _("Unit"), _("Vocable"), _("Translation"), _("Side asked"),
                 _("Answered")},
      .vocable_asked = _("Vocable"),
      .translation_asked = _("Translation"),
      .answered = _("yes"),
      .missed = _("no")};
  const auto time_of = [](std::int64_t time) { return Glib::DateTime::create_now_local(time).format("%H:%M").raw(); };
  ui::write_export(*winClassView, *lblClassViewSaved, path,
                   core::class_record_csv(texts, turns_, core::csv_separator(app::interface_language()), time_of),
                   _("The class's record could not be saved as “{}”."));
}

bool ClassView::on_winClassView_delete_event(Gtk::Widget*, GdkEventAny*) {
  winClassView->hide();
  return true;
}

}  // namespace kicklex::classview
