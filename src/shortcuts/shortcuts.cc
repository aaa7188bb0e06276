#include "shortcuts/shortcuts.h"

#include <glibmm/miscutils.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/locations.h"

namespace kicklex::shortcuts {

using app::_;

namespace {

// GTK draws each key of a shortcut itself, naming a few by its own
// catalogue, and without one it shows the page keys by their key symbols
// ("Page_Up") and the modifiers in English: those keys take our names.
using KeyNames = std::vector<std::pair<std::string, std::string>>;

void name_keys(GtkWidget* widget, gpointer names) {
  if (GTK_IS_LABEL(widget) && gtk_style_context_has_class(gtk_widget_get_style_context(widget), "keycap")) {
    for (const auto& [gtk_name, name] : *static_cast<const KeyNames*>(names))
      if (gtk_name == gtk_label_get_text(GTK_LABEL(widget))) gtk_label_set_text(GTK_LABEL(widget), name.c_str());
  }
  // Also the copies of the shortcuts on the window's search page.
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), name_keys, names);
}

void name_keys(Gtk::Window& window) {
  const auto gtk_name = [](const char* key) { return std::string(g_dpgettext2("gtk30", "keyboard label", key)); };
  KeyNames names{{gtk_name("Page_Up"), _("Page Up")},
                 {gtk_name("Page_Down"), _("Page Down")},
                 {gtk_name("Ctrl"), _("Ctrl")},
                 {gtk_name("Shift"), _("Shift")}};
  name_keys(GTK_WIDGET(window.gobj()), &names);
}

}  // namespace

std::span<const ui::FieldBinding<Shortcuts>> Shortcuts::fields() {
  static const ui::FieldBinding<Shortcuts> table[] = {
      ui::field<&Shortcuts::winShortcuts>("winShortcuts"),
  };
  return table;
}

std::span<const ui::HandlerBinding> Shortcuts::handlers() {
  static const ui::HandlerBinding table[] = {
      ui::handler<&Shortcuts::on_winShortcuts_delete_event>("on_winShortcuts_delete_event"),
  };
  return table;
}

Shortcuts::Shortcuts() : builder(Glib::build_filename(app::UI_DIR, "shortcuts.ui")) {
  builder.attach(*this);
  name_keys(*winShortcuts);
}

namespace {

// Never destroyed: see the class.
Shortcuts* the_one = nullptr;

}  // namespace

Shortcuts& Shortcuts::the_window() {
  if (the_one == nullptr) the_one = new Shortcuts();
  return *the_one;
}

Shortcuts* Shortcuts::shown() { return the_one != nullptr && the_one->is_visible() ? the_one : nullptr; }

void Shortcuts::show_over(Gtk::Window& transient_window) {
  winShortcuts->set_transient_for(transient_window);
  winShortcuts->present();
}

bool Shortcuts::is_visible() const { return winShortcuts->get_visible(); }

// Closed, it is only hidden.
bool Shortcuts::on_winShortcuts_delete_event(Gtk::Widget*, GdkEventAny*) {
  winShortcuts->hide();
  return true;
}

}  // namespace kicklex::shortcuts
