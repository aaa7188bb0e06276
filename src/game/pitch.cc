#include "game/pitch.h"

#include <functional>

#include "app/stylesheet.h"
#include "game/look.h"
#include "ui/picture.h"

namespace kicklex::game {

namespace {

void attach(Gtk::Grid& grid, Gtk::Widget& child, core::Cell cell) {
  gtk_container_child_set(GTK_CONTAINER(grid.gobj()), GTK_WIDGET(child.gobj()), "left-attach", cell.column,
                          "top-attach", cell.row, nullptr);
}

void request_size(Gtk::Widget& widget, int base, double resize_factor) {
  const int size = core::scaled(base, resize_factor);
  widget.set_size_request(size, size);
}

}  // namespace

PitchLayout::PitchLayout(const PitchWidgets& widgets, const core::Match& match) : widgets_(widgets), match_(match) {
  paint_board_pictures();
}

void PitchLayout::move_ball(bool move_only_game_control) {
  const core::BallLayout& layout = core::ball_layout(match_.ballpos());
  const double resize_factor = resize_factor_;
  widgets_.imgArrowLeft.set_name(std::string(layout.left_arrow));
  widgets_.imgArrowRight.set_name(std::string(layout.right_arrow));
  const core::Margins& base = layout.margins;
  move_game_control({core::scaled(base.start, resize_factor), core::scaled(base.end, resize_factor),
                     core::scaled(base.top, resize_factor), core::scaled(base.bottom, resize_factor)});
  if (move_only_game_control) return;
  reorder_widgets(layout.left, layout.right, layout.shirt_a, layout.shirt_b);
  change_arrows();
}

void PitchLayout::move_game_control(const core::Margins& margins) {
  Gtk::Grid& grid = widgets_.gridGameControl;
  grid.set_margin_start(margins.start);
  grid.set_margin_end(margins.end);
  grid.set_margin_top(margins.top);
  grid.set_margin_bottom(margins.bottom);
}

void PitchLayout::reorder_widgets(core::Cell left, core::Cell right, core::Cell shirt_a, core::Cell shirt_b) {
  Gtk::Grid& grid = widgets_.gridGameControl;
  attach(grid, widgets_.evntArrowLeft, left);
  attach(grid, widgets_.evntArrowRight, right);
  attach(grid, widgets_.lblShirtA, shirt_a);
  attach(grid, widgets_.lblShirtB, shirt_b);
}

void PitchLayout::change_arrows() {
  const core::BallLayout& layout = core::ball_layout(match_.ballpos());
  load_css_image("arrowLeft", std::string(layout.left_arrow) + ".svg", widgets_.imgArrowLeft);
  load_css_image("arrowRight", std::string(layout.right_arrow) + ".svg", widgets_.imgArrowRight);
}

void PitchLayout::get_resize_factor(int field_width, int field_height) {
  resize_factor_ = core::pitch_resize_factor(field_width, field_height);
}

void PitchLayout::resize_game_control_widgets() {
  for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{&widgets_.imgArrowLeft, &widgets_.imgArrowRight,
                                                                 &widgets_.lblShirtA, &widgets_.lblShirtB})
    request_size(*widget, 75, resize_factor());
  widgets_.boxField.property_width_request() = core::scaled(1304, resize_factor());
  request_size(widgets_.imgFootball, 100, resize_factor());
}

void PitchLayout::resize_goals() {
  for (Gtk::TextView* goal : {&widgets_.goalA, &widgets_.goalB})
    goal->set_size_request(core::scaled(31, resize_factor()), core::scaled(88, resize_factor()));
}

void PitchLayout::set_board_growth(double growth) {
  if (growth == board_growth_) return;
  board_growth_ = growth;
  app::grow_board(growth);
  growth_changed_.emit();
}

void PitchLayout::paint_board_pictures() {
  // The stylesheet draws its pictures as bitmaps of the size their files
  // declare, enlarged where they are shown larger; where the board grows,
  // it leaves them to these handlers, which run before each widget draws
  // its own content, so a shirt's number stands on its shirt.
  const auto paint = [this](Gtk::Widget& widget, const char* style_class, std::function<std::string()> file) {
    widget.signal_draw().connect(
        [this, &widget, style_class, file](const Cairo::RefPtr<Cairo::Context>& cr) {
          if (board_growth() > 1 && widget.get_style_context()->has_class(style_class))
            ui::paint_picture(cr, app::picture_path(file()),
                              {0, 0, widget.get_allocated_width(), widget.get_allocated_height()}, ui::Fit::contain,
                              widget.get_scale_factor());
          return false;
        },
        false);
  };
  paint(widgets_.imgArrowLeft, "arrowLeft",
        [this] { return std::string(core::ball_layout(match_.ballpos()).left_arrow) + ".svg"; });
  paint(widgets_.imgArrowRight, "arrowRight",
        [this] { return std::string(core::ball_layout(match_.ballpos()).right_arrow) + ".svg"; });
  paint(widgets_.imgFootball, "football", [] { return std::string("football.svg"); });
  for (Gtk::Label* shirt : {&widgets_.lblShirtA, &widgets_.lblShirtB})
    paint(*shirt, "shirt", [] { return std::string("football_shirt.svg"); });
  // The pitch's picture spans the field's width, under all the field holds.
  widgets_.overGameControl.signal_draw().connect(
      [this](const Cairo::RefPtr<Cairo::Context>& cr) {
        int x = 0, y = 0;
        if (board_growth() > 1 && widgets_.boxField.translate_coordinates(widgets_.overGameControl, 0, 0, x, y))
          ui::paint_picture(cr, app::picture_path("football_field.svg"),
                            {x, y, widgets_.boxField.get_allocated_width(), widgets_.boxField.get_allocated_height()}, ui::Fit::width,
                            widgets_.overGameControl.get_scale_factor());
        return false;
      },
      false);
}

void PitchLayout::fit_to_room() {
  // The playing area is measured by the room the window gives it, which it
  // fills whenever the pitch fits; the pitch's own sizes never hold the
  // window at the size they were made for.
  const Gtk::Allocation area = widgets_.boxGame.get_parent()->get_allocation();
  if (area.get_width() == last_field_width_ && area.get_height() == last_field_height_) return;
  get_resize_factor(area.get_width(), area.get_height());
  set_board_growth(core::board_growth(resize_factor(), board_growth()));
  if (match_.running()) move_ball(true);
  resize_game_control_widgets();
  resize_goals();
  // Lay the new sizes out within the present allocation at once: the whole
  // content of the window, not the playing area alone, for GTK forgets the
  // size requests that this handler makes during the window's allocation,
  // except where they are laid out before the handler returns.
  Gtk::Widget& content = *widgets_.winGame.get_child();
  Gtk::Allocation again = content.get_allocation();
  content.size_allocate(again);
  last_field_width_ = area.get_width();
  last_field_height_ = area.get_height();
}

}  // namespace kicklex::game
