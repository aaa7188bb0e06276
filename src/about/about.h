#pragma once

#include <gtkmm/aboutdialog.h>
#include <gtkmm/window.h>

#include <span>
#include <string>

#include "ui/binding.h"

namespace kicklex::about {

// Controller of the about dialog, built anew from about.ui for each showing.
class About {
 public:
  explicit About(Gtk::Window& transient_window);
  void show();
  ~About() = default;
  About(const About&) = delete;
  About& operator=(const About&) = delete;

  bool is_visible() const;

  static std::span<const ui::FieldBinding<About>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  // The object of about.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  void on_abtdlg_response(Gtk::Dialog* widget, int response_id);

  Gtk::AboutDialog* abtdlg = nullptr;
  GtkWidget* dialog() const;

  ui::Builder builder;
};

}  // namespace kicklex::about
