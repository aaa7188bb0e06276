#include "game/pitch.h"

#include <functional>

#include "app/stylesheet.h"
#include "game/game.h"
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

void Game::move_ball(bool move_only_game_control) {
  const core::BallLayout& layout = core::ball_layout(match_.ballpos());
  const double resize_factor = resize_factor_;
  imgArrowLeft->set_name(std::string(layout.left_arrow));
  imgArrowRight->set_name(std::string(layout.right_arrow));
  const core::Margins& base = layout.margins;
  move_game_control({core::scaled(base.start, resize_factor), core::scaled(base.end, resize_factor),
                     core::scaled(base.top, resize_factor), core::scaled(base.bottom, resize_factor)});
  if (move_only_game_control) return;
  reorder_widgets(layout.left, layout.right, layout.shirt_a, layout.shirt_b);
  change_arrows();
}

void Game::move_game_control(const core::Margins& margins) {
  Gtk::Grid& grid = *gridGameControl;
  grid.set_margin_start(margins.start);
  grid.set_margin_end(margins.end);
  grid.set_margin_top(margins.top);
  grid.set_margin_bottom(margins.bottom);
}

void Game::reorder_widgets(core::Cell left, core::Cell right, core::Cell shirt_a, core::Cell shirt_b) {
  Gtk::Grid& grid = *gridGameControl;
  attach(grid, *evntArrowLeft, left);
  attach(grid, *evntArrowRight, right);
  attach(grid, *lblShirtA, shirt_a);
  attach(grid, *lblShirtB, shirt_b);
}

void Game::change_arrows() {
  const core::BallLayout& layout = core::ball_layout(match_.ballpos());
  load_css_image("arrowLeft", std::string(layout.left_arrow) + ".svg", *imgArrowLeft);
  load_css_image("arrowRight", std::string(layout.right_arrow) + ".svg", *imgArrowRight);
}

void Game::get_resize_factor(int field_width, int field_height) {
  set_resize_factor(core::pitch_resize_factor(field_width, field_height));
}

void Game::resize_game_control_widgets() {
  for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{imgArrowLeft, imgArrowRight, lblShirtA, lblShirtB})
    request_size(*widget, 75, resize_factor());
  boxField->property_width_request() = core::scaled(1304, resize_factor());
  request_size(*imgFootball, 100, resize_factor());
}

void Game::resize_goals() {
  for (Gtk::TextView* goal : {goalA, goalB})
    goal->set_size_request(core::scaled(31, resize_factor()), core::scaled(88, resize_factor()));
}

void Game::set_board_growth(double growth) {
  if (growth == board_growth_) return;
  board_growth_ = growth;
  app::grow_board(growth);
  if (match_.running()) draw_scores();
}

void Game::follow_board_fonts() {
  // A label keeps the text it laid out in the font it had; where the board
  // grows, the font of a text already shown changes under it.
  for (Gtk::Label* label : {lblVocabularyTop, lblVocabularyBottom, lblNumberTop, lblNumberBottom, lblAnswerTop,
                            lblAnswerBottom, lblGoal, lblShirtA, lblShirtB, lblScoreA, lblScore, lblScoreB})
    label->signal_style_updated().connect([label] {
      label->get_layout()->context_changed();
      label->queue_resize();
    });
}

void Game::paint_board_pictures() {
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
  paint(*imgArrowLeft, "arrowLeft",
        [this] { return std::string(core::ball_layout(match_.ballpos()).left_arrow) + ".svg"; });
  paint(*imgArrowRight, "arrowRight",
        [this] { return std::string(core::ball_layout(match_.ballpos()).right_arrow) + ".svg"; });
  paint(*imgFootball, "football", [] { return std::string("football.svg"); });
  for (Gtk::Label* shirt : {lblShirtA, lblShirtB})
    paint(*shirt, "shirt", [] { return std::string("football_shirt.svg"); });
  // The pitch's picture spans the field's width, under all the field holds.
  overGameControl->signal_draw().connect(
      [this](const Cairo::RefPtr<Cairo::Context>& cr) {
        int x = 0, y = 0;
        if (board_growth() > 1 && boxField->translate_coordinates(*overGameControl, 0, 0, x, y))
          ui::paint_picture(cr, app::picture_path("football_field.svg"),
                            {x, y, boxField->get_allocated_width(), boxField->get_allocated_height()}, ui::Fit::width,
                            overGameControl->get_scale_factor());
        return false;
      },
      false);
}

void Game::on_winGame_size_allocate(Gtk::Widget*, GdkRectangle*) {
  // The playing area is measured by the room the window gives it, which it
  // fills whenever the pitch fits; the pitch's own sizes never hold the
  // window at the size they were made for.
  const Gtk::Allocation area = boxGame->get_parent()->get_allocation();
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
  Gtk::Widget& content = *winGame->get_child();
  Gtk::Allocation again = content.get_allocation();
  content.size_allocate(again);
  last_field_width_ = area.get_width();
  last_field_height_ = area.get_height();
}

}  // namespace kicklex::game
