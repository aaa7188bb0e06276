/*
 * Shows errors and questions as GTK dialogs. The error and the destructive question run a nested
 * main loop and come back with the dialog gone, while the suggested question returns at once and
 * hands its answer to a callback. Both questions come from one helper, whose buttons answer
 * RESPONSE_YES for the action and RESPONSE_NO for the other.
 */
#include "ui/messages.h"

#include <glibmm/main.h>
#include <gtkmm/messagedialog.h>

#include <memory>

#include "app/language.h"

namespace kicklex::ui {

void show_error(Gtk::Window* parent, const std::string& text, const std::string& secondary_text) {
  // The texts go through "%s" because the function takes a printf format: a percent sign in a path
  // would otherwise be read as a conversion.
  GtkWidget* dialog = gtk_message_dialog_new(parent != nullptr ? parent->gobj() : nullptr, GtkDialogFlags(0),
                                             GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", text.c_str());
  if (!secondary_text.empty())
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary_text.c_str());
  if (parent == nullptr) gtk_window_set_title(GTK_WINDOW(dialog), "Kicklex");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

namespace {

std::unique_ptr<Gtk::MessageDialog> question(Gtk::Window& parent, const std::string& text,
                                             const std::string& other_label, const std::string& action_label,
                                             const char* action_class) {
  // The false turns markup off, so that "<" or "&" in the text is shown as it stands.
  auto dialog = std::make_unique<Gtk::MessageDialog>(parent, text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_NONE);
  dialog->add_button(other_label, Gtk::RESPONSE_NO);
  dialog->add_button(action_label, Gtk::RESPONSE_YES)->get_style_context()->add_class(action_class);
  return dialog;
}

}  // namespace

bool ask_destructive(Gtk::Window& parent, const std::string& text, const std::string& action_label) {
  // The temporary dialog lives until the comparison is done and is then destroyed. Escape gives a
  // response other than RESPONSE_YES and so counts as false.
  return question(parent, text, app::_("Back"), action_label, "destructive-action")->run() == Gtk::RESPONSE_YES;
}

void ask_suggested(Gtk::Window& parent, const std::string& text, const std::string& other_label,
                   const std::string& action_label, std::function<void(Choice)> answered) {
  // Released because the dialog must outlive this function; the response handler takes over
  // deleting it.
  Gtk::MessageDialog* dialog = question(parent, text, other_label, action_label, "suggested-action").release();
  dialog->set_modal(true);
  dialog->signal_response().connect([dialog, answered](int response) {
    // Hidden before the callback runs, so that whatever the callback opens does not appear beside
    // an answered question.
    dialog->hide();
    answered(response == Gtk::RESPONSE_YES  ? Choice::action
             : response == Gtk::RESPONSE_NO ? Choice::other
                                            : Choice::none);
    // Not in its own signal handler.
    Glib::signal_idle().connect_once([dialog] { delete dialog; });
  });
  dialog->show();
}

Gtk::Window* active_window() {
  GApplication* application = g_application_get_default();
  // The default application may be a plain GApplication, which has no windows to ask for.
  if (application == nullptr || !GTK_IS_APPLICATION(application)) return nullptr;
  GtkWindow* window = gtk_application_get_active_window(GTK_APPLICATION(application));
  return window != nullptr ? Glib::wrap(window) : nullptr;
}

void report_config_refusal(app::SaveResult result, Gtk::Window* parent) {
  if (result == app::SaveResult::no_permission)
    show_error(parent, app::_("Could not save configuration file: No write permissions."));
}

}  // namespace kicklex::ui
