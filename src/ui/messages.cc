#include "ui/messages.h"

namespace kicklex::ui {

void show_error(Gtk::Window* parent, const std::string& text, const std::string& secondary_text) {
  GtkWidget* dialog = gtk_message_dialog_new(parent != nullptr ? parent->gobj() : nullptr, GtkDialogFlags(0),
                                             GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", text.c_str());
  if (!secondary_text.empty())
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary_text.c_str());
  if (parent == nullptr) gtk_window_set_title(GTK_WINDOW(dialog), "Kicklex");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace kicklex::ui
