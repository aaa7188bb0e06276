#include "game/pitch.h"

#include "game/game.h"
#include "game/look.h"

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

void move_ball(Game& app, bool move_only_game_control) {
  const core::BallLayout& layout = core::ball_layout(app.match().ballpos());
  const double resize_factor = app.resize_factor();
  app.imgArrowLeft->set_name(std::string(layout.left_arrow));
  app.imgArrowRight->set_name(std::string(layout.right_arrow));
  const core::Margins& base = layout.margins;
  move_game_control(app, {core::scaled(base.start, resize_factor), core::scaled(base.end, resize_factor),
                          core::scaled(base.top, resize_factor), core::scaled(base.bottom, resize_factor)});
  if (move_only_game_control) return;
  reorder_widgets(app, layout.left, layout.right, layout.shirt_a, layout.shirt_b);
  change_arrows(app);
}

void move_game_control(Game& app, const core::Margins& margins) {
  Gtk::Grid& grid = *app.gridGameControl;
  grid.set_margin_start(margins.start);
  grid.set_margin_end(margins.end);
  grid.set_margin_top(margins.top);
  grid.set_margin_bottom(margins.bottom);
}

void reorder_widgets(Game& app, core::Cell left, core::Cell right, core::Cell shirt_a, core::Cell shirt_b) {
  Gtk::Grid& grid = *app.gridGameControl;
  attach(grid, *app.evntArrowLeft, left);
  attach(grid, *app.evntArrowRight, right);
  attach(grid, *app.lblShirtA, shirt_a);
  attach(grid, *app.lblShirtB, shirt_b);
}

void change_arrows(Game& app) {
  load_css_image("arrowLeft", app.imgArrowLeft->get_name() + ".svg", *app.imgArrowLeft);
  load_css_image("arrowRight", app.imgArrowRight->get_name() + ".svg", *app.imgArrowRight);
}

void get_resize_factor(Game& app, int field_width, int field_height) {
  app.set_resize_factor(core::pitch_resize_factor(field_width, field_height));
}

void resize_game_control_widgets(Game& app) {
  for (Gtk::Widget* widget :
       std::initializer_list<Gtk::Widget*>{app.imgArrowLeft, app.imgArrowRight, app.lblShirtA, app.lblShirtB})
    request_size(*widget, 75, app.resize_factor());
  app.boxField->property_width_request() = core::scaled(1304, app.resize_factor());
  request_size(*app.imgFootball, 100, app.resize_factor());
}

void resize_goals(Game& app) {
  for (Gtk::TextView* goal : {app.goalA, app.goalB})
    goal->set_size_request(core::scaled(31, app.resize_factor()), core::scaled(88, app.resize_factor()));
}

void Game::on_winGame_size_allocate(Gtk::Widget*, GdkRectangle*) {
  // The playing area is measured by the room the window gives it, which it
  // fills whenever the pitch fits; the pitch's own sizes never hold the
  // window at the size they were made for.
  const Gtk::Allocation area = boxGame->get_parent()->get_allocation();
  if (area.get_width() == last_field_width_ && area.get_height() == last_field_height_) return;
  get_resize_factor(*this, area.get_width(), area.get_height());
  if (match_.running()) move_ball(*this, true);
  resize_game_control_widgets(*this);
  resize_goals(*this);
  // Lay the new sizes out within the present allocation at once: the whole
  // content of the window, not the playing area alone, for GTK forgets the
  // size requests that this handler makes during the window's allocation,
  // except where they are laid out before the handler returns.
  Gtk::Widget& content = *winGame->get_child();
  Gtk::Allocation again = content.get_allocation();
  content.size_allocate(again);
  last_field_width_ = area.get_width();
  last_field_height_ = area.get_height();
}

}  // namespace kicklex::game
