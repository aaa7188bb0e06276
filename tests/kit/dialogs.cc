/*
 * Answers dialogs and watches for a text on screen from timers in the main loop, because the code
 * that opens a modal dialog is blocked until someone answers it. Both helpers look through GTK's
 * toplevel windows every 20 ms, until their poll returns false or they are destroyed. An answerer
 * takes on only dialogs that were not there when it was made, so it must exist before the dialog
 * opens. It records what the dialog shows, then clicks, presses Escape or closes it. Several
 * answers are used in order, one for each new dialog.
 */
#include "dialogs.h"

#include <gtkmm/window.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "events.h"

namespace kicklex::kit {

namespace {

// Only the list is freed; the windows belong to GTK, and the pointers are good only as long as the
// windows live.
std::vector<GtkWindow*> toplevels() {
  std::vector<GtkWindow*> windows;
  GList* list = gtk_window_list_toplevels();
  for (GList* item = list; item != nullptr; item = item->next) windows.push_back(GTK_WINDOW(item->data));
  g_list_free(list);
  return windows;
}

// The buttons of a dialog that give a response, in the order they stand.
std::vector<GtkWidget*> response_buttons(GtkDialog* dialog) {
  // GTK passes its callback a single pointer, so the dialog and the result travel together in this
  // struct, and the visitor is static to serve as a plain function.
  struct Search {
    GtkDialog* dialog;
    std::vector<GtkWidget*> found;
    static void visit(GtkWidget* widget, gpointer data) {
      auto& search = *static_cast<Search*>(data);
      // A button without a response, such as one inside the content, is searched like any other
      // container and not recorded. The walk also covers internal children, which is where a
      // dialog keeps its action area.
      if (GTK_IS_BUTTON(widget) && gtk_dialog_get_response_for_widget(search.dialog, widget) != GTK_RESPONSE_NONE)
        search.found.push_back(widget);
      else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &Search::visit, data);
    }
  } search{dialog, {}};
  gtk_container_forall(GTK_CONTAINER(dialog), &Search::visit, &search);
  return search.found;
}

// The window must be a GtkDialog. Texts are copied, so the record outlives the dialog;
// transient_for remains a bare pointer, meant for comparing.
SeenDialog what_it_shows(GtkWindow* window) {
  SeenDialog seen;
  seen.seen = true;
  if (const char* title = gtk_window_get_title(window)) seen.title = title;
  seen.transient_for = gtk_window_get_transient_for(window);
  if (GTK_IS_MESSAGE_DIALOG(window)) {
    gchar *text = nullptr, *secondary = nullptr;
    // The two strings are allocated for the caller and have to be freed, and either may be null,
    // which is recorded as empty.
    g_object_get(window, "text", &text, "secondary-text", &secondary, "message-type", &seen.message_type, nullptr);
    seen.text = text != nullptr ? text : "";
    seen.secondary_text = secondary != nullptr ? secondary : "";
    g_free(text);
    g_free(secondary);
  }
  if (GTK_IS_FILE_CHOOSER(window) &&
      gtk_file_chooser_get_action(GTK_FILE_CHOOSER(window)) == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(window));
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(window));
    seen.file_name = name != nullptr ? name : "";
    seen.folder = folder != nullptr ? folder : "";
    g_free(name);
    g_free(folder);
  }
  for (GtkWidget* button : response_buttons(GTK_DIALOG(window))) {
    const char* label = gtk_button_get_label(GTK_BUTTON(button));
    seen.buttons.push_back(
        {label != nullptr ? label : "", gtk_dialog_get_response_for_widget(GTK_DIALOG(window), button),
         gtk_style_context_has_class(gtk_widget_get_style_context(button), "destructive-action") != 0});
  }
  return seen;
}

}  // namespace

DialogAnswerer::DialogAnswerer(Answer answer) : answer_(answer), present_before_(toplevels()) {
  poller_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &DialogAnswerer::poll), 20);
}

// The list must not be empty. With YES and CLOSE, YES becomes the current answer and CLOSE waits
// in following_ for the next dialog.
DialogAnswerer::DialogAnswerer(std::vector<Answer> answers) : DialogAnswerer(answers.front()) {
  following_.assign(answers.begin() + 1, answers.end());
}

// The timer calls into this object, so it must not outlive it.
DialogAnswerer::~DialogAnswerer() { poller_.disconnect(); }

// True means the chooser is ready to be answered; false makes poll try again at its next tick.
bool DialogAnswerer::chooser_holds_file(GtkWindow* window) {
  // The chooser takes the file once it has read its folder: wait for it,
  // without moving it to the folder again meanwhile (that would start the
  // reading afresh), unless it seems to have missed the file.
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(window);
  const std::string& file = answer_.file;
  const std::string folder = std::filesystem::path(file).parent_path().string();
  const std::string name = std::filesystem::path(file).filename().string();
  const bool save = gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE;
  gchar* chosen = gtk_file_chooser_get_filename(chooser);
  gchar* shown = gtk_file_chooser_get_current_folder(chooser);
  // A name to save under counts once the chooser stands in its folder.
  const bool holds = chosen != nullptr && file == chosen && (!save || (shown != nullptr && folder == shown));
  g_free(chosen);
  g_free(shown);
  const auto now = std::chrono::steady_clock::now();
  // After a file was put in, the chooser gets two seconds to take it; only then does the code
  // below put it in again.
  if (holds || (chooser_ == window && now - chosen_at_ < std::chrono::seconds(2))) return holds;
  if (answer_.proposed) {
    // Never put in: the dialog's own proposal is what is asked for.
    if (chooser_ != window) {
      chooser_ = window;
      chosen_at_ = now;
      return false;
    }
    // chosen_at_ keeps the time the chooser was first met, so a proposal that never matches is
    // given up after five seconds. Cancel then replaces the answer, so that the dialog closes
    // instead of blocking the test.
    if (now - chosen_at_ < std::chrono::seconds(5)) return false;
    answer_.response = GTK_RESPONSE_CANCEL;
    return true;
  }
  chooser_ = window;
  chosen_at_ = now;
  // A file to save need not exist yet, so its folder and name are set apart; a file to open is
  // selected by its whole path.
  if (save) {
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    gtk_file_chooser_set_current_name(chooser, name.c_str());
  } else {
    gtk_file_chooser_set_filename(chooser, file.c_str());
  }
  return false;
}

bool DialogAnswerer::poll() {
  for (GtkWindow* window : toplevels()) {
    // Mapped means actually on screen; a dialog that is built but not yet shown waits for a later
    // tick.
    if (!GTK_IS_DIALOG(window) || !gtk_widget_get_mapped(GTK_WIDGET(window))) continue;
    if (std::find(present_before_.begin(), present_before_.end(), window) != present_before_.end()) continue;
    if (!answer_.file.empty() && GTK_IS_FILE_CHOOSER(window) && !chooser_holds_file(window)) return true;

    const SeenDialog seen = what_it_shows(window);
    if (seen_all_.empty()) seen_ = seen;
    seen_all_.push_back(seen);
    // Copied because answer_ moves on to the next one before this one is carried out.
    const Answer answer = answer_;
    const bool more = !following_.empty();
    if (more) {
      // The next dialog is any other that appears from now on.
      answer_ = following_.front();
      following_.erase(following_.begin());
      // Taken again before the answer is given: the current dialog now counts as old, while one
      // that the answer brings up counts as new.
      present_before_ = toplevels();
    }
    if (on_answer_) on_answer_(seen);
    switch (answer.kind) {
      case Answer::Kind::click: {
        // Null if no button gives this response, which ends in the exception.
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), answer.response);
        if (button == nullptr)
          throw std::runtime_error("the dialog has no button for response " + std::to_string(answer.response));
        gtk_button_clicked(GTK_BUTTON(button));
        break;
      }
      case Answer::Kind::escape:
        press_key(*Glib::wrap(window), GDK_KEY_Escape);
        break;
      case Answer::Kind::close:
        gtk_window_close(window);
        break;
    }
    // Leaves the loop at once, as the answer may have destroyed windows that the list still names.
    // The timer goes on only if answers are left.
    return more;
  }
  return true;
}

namespace {

// Searches depth first and stops at the first label whose displayed text equals the wanted one in
// full.
bool holds_label(GtkWidget* widget, const std::string& text) {
  if (GTK_IS_LABEL(widget) && text == gtk_label_get_text(GTK_LABEL(widget))) return true;
  if (!GTK_IS_CONTAINER(widget)) return false;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  bool found = false;
  for (GList* child = children; child != nullptr && !found; child = child->next)
    found = holds_label(GTK_WIDGET(child->data), text);
  g_list_free(children);
  return found;
}

}  // namespace

BusyWindowWatch::BusyWindowWatch(std::string text) : text_(std::move(text)) {
  poller_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &BusyWindowWatch::poll), 20);
}

BusyWindowWatch::~BusyWindowWatch() { poller_.disconnect(); }

bool BusyWindowWatch::poll() {
  for (GtkWindow* window : toplevels())
    if (!GTK_IS_DIALOG(window) && gtk_widget_get_visible(GTK_WIDGET(window)) && holds_label(GTK_WIDGET(window), text_))
      seen_ = true;
  // Once the text was seen the timer ends and seen_ stays true, even after the window is gone.
  return !seen_;
}

}  // namespace kicklex::kit
