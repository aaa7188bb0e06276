#pragma once

#include <cairomm/context.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treeview.h>
#include <gtkmm/window.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/class_memory.h"
#include "core/report.h"
#include "ui/binding.h"

namespace kicklex::classview {

// What the class view is shown of the classes' record: the classes that
// have played, and a class's turns when it is chosen.
struct ClassSource {
  std::vector<std::string> classes;  // the first is chosen as the window opens
  std::function<std::vector<core::ClassTurn>(const std::string& class_name)> turns_of;
  std::string today;  // "YYYY-MM-DD": the lesson from which the words' next turns count
};

// A lesson's bar in the chart of the words answered.
struct ChartBar {
  double left, top, width, bottom;
};

// Draws the share of words the class answered in each lesson as a bar in
// `bar`, the axes, the days and the percentages in `ink`, into a `width` ×
// `height` area. Returns where it drew the bars.
std::vector<ChartBar> draw_lesson_chart(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height,
                                        const std::vector<core::LessonShare>& lessons, const Gdk::RGBA& ink,
                                        const Gdk::RGBA& bar);

// Controller of the class view window, built from classview.ui: for the
// class chosen at its top, each unit's words by box with their next lesson,
// the share of words answered in each lesson, and Export of the class's
// turns. A class's record holds no pupil's name and no shirt number.
class ClassView {
 public:
  ClassView(Gtk::Window& parent_window, ClassSource source);
  ClassView(const ClassView&) = delete;
  ClassView& operator=(const ClassView&) = delete;

  static std::span<const ui::FieldBinding<ClassView>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  bool is_visible() const;
  void show();

  // Writes the chosen class's turns as a CSV file; where it went is told in
  // the window, a failure over it.
  void export_to(const std::string& path);

  // The object of classview.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  void on_btnClassViewExport_clicked(Gtk::Widget* widget);
  void on_cmbClassViewClass_changed(Gtk::Widget* widget);
  bool on_drawClassViewChart_draw(Gtk::Widget* widget, cairo_t* cr);
  bool on_winClassView_delete_event(Gtk::Widget* widget, GdkEventAny* event);

  // Reads the chosen class's turns and shows them.
  void show_class();

  // The objects of classview.ui.
  Glib::RefPtr<Gtk::ListStore> listClassViewWords;
  Gtk::Window* winClassView = nullptr;
  Gtk::Button* btnClassViewExport = nullptr;
  Gtk::ComboBoxText* cmbClassViewClass = nullptr;
  Gtk::Label *lblClassViewEmpty = nullptr, *lblClassViewSaved = nullptr;
  Gtk::DrawingArea* drawClassViewChart = nullptr;
  Gtk::TreeView* treeClassViewWords = nullptr;

  ui::Builder builder;
  ClassSource source_;
  // The chosen class and its turns.
  std::string class_name_;
  std::vector<core::ClassTurn> turns_;
  std::vector<core::LessonShare> lessons_;
};

}  // namespace kicklex::classview
