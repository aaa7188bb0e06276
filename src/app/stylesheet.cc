#include "app/stylesheet.h"

#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/main.h>
#include <gtkmm/stylecontext.h>

#include <map>
#include <stdexcept>

#include "app/language.h"
#include "app/locations.h"
#include "core/platform.h"
#include "core/stylesheet.h"
#include "core/text.h"
#include "platform/display.h"

namespace kicklex::app {

double get_scale_factor(bool larger_font) {
  // GTK on Linux already draws every size at the monitor's scale; the DPI
  // setting of Windows it leaves alone, and there the stylesheet's enlarged
  // sizes shrink by it.
  double factor = core::THIS_PLATFORM == core::Platform::windows ? core::scale_from_dpi(platform::applied_dpi()) : 1.0;
  if (larger_font) factor *= 0.85;
  return factor;
}

std::string picture_path(const std::string& file) { return core::picture_path(core::THIS_PLATFORM, PIXMAPS_DIR, file); }

void add_style_rules(const std::string& rules) {
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(rules);
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

namespace {

// The providers of the rules that change during a run, one per style class.
std::map<std::string, Glib::RefPtr<Gtk::CssProvider>>& class_providers() {
  static std::map<std::string, Glib::RefPtr<Gtk::CssProvider>> providers;
  return providers;
}

}  // namespace

void set_class_rules(const std::string& style_class, const std::string& rules) {
  auto& provider = class_providers()[style_class];
  if (!provider) {
    provider = Gtk::CssProvider::create();
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  provider->load_from_data(rules);
}

std::size_t class_rule_providers() { return class_providers().size(); }

namespace {

// The display scale of the stylesheet installed last, the board's growth and
// its text.
struct BoardSizes {
  double scale_factor = 1;
  double growth = 1;
  core::BoardText text = core::BoardText::designed;
};

BoardSizes& board_sizes() {
  static BoardSizes sizes;
  return sizes;
}

void set_board_rules() {
  // Above the application's own priority: among providers of one priority
  // GTK lets the one added last decide, and the stylesheet is added again
  // when the font preference changes.
  static const Glib::RefPtr<Gtk::CssProvider> provider = [] {
    auto created = Gtk::CssProvider::create();
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), created,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    return created;
  }();
  const BoardSizes& sizes = board_sizes();
  provider->load_from_data(core::grown_board_rules(sizes.growth, sizes.scale_factor, sizes.text));
}

}  // namespace

void grow_board(double growth) {
  board_sizes().growth = growth;
  set_board_rules();
}

void set_board_text(core::BoardText text) {
  board_sizes().text = text;
  set_board_rules();
}

void load_css_provider(double scale_factor) {
  const std::string file = Glib::build_filename(UI_DIR, std::string(APP) + ".css");
  std::string text;
  try {
    text = Glib::file_get_contents(file);
    text = core::rescale_stylesheet(std::move(text), scale_factor);
    text = core::replace_all(std::move(text), "../pixmaps/football_field.svg",
                             core::css_string_escape(picture_path("football_field.svg")));
    add_style_rules(text);
    board_sizes().scale_factor = scale_factor;
    if (board_sizes().growth != 1 || board_sizes().text != core::BoardText::designed) set_board_rules();
  } catch (const Glib::Error& error) {
    throw std::runtime_error(core::fill(_("The stylesheet “{}” could not be loaded: {}"), {file, error.what().raw()}));
  }
}

}  // namespace kicklex::app
