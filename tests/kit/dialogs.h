#pragma once

// Answering the program's modal dialogs as a user would, so that the
// program's own nested loop runs and returns.

#include <glibmm/main.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kicklex::kit {

// How the next modal dialog is to be answered.
struct Answer {
  enum class Kind { click, escape, close } kind;
  int response = GTK_RESPONSE_NONE;  // for click: the button of this response
  std::string file;                  // for a file dialog: the file chosen first
  bool proposed = false;             // the file must be the one the dialog proposes

  static Answer click(int response) { return {Kind::click, response, {}}; }
  static Answer escape() { return {Kind::escape, GTK_RESPONSE_NONE, {}}; }
  static Answer close() { return {Kind::close, GTK_RESPONSE_NONE, {}}; }
  // Chooses the file in a file dialog, then accepts it.
  static Answer choose(const std::string& file) { return {Kind::click, GTK_RESPONSE_ACCEPT, file}; }
  // Waits for a file dialog to propose the file by itself, and accepts it;
  // cancels the dialog when it does not within a few seconds.
  static Answer accept_proposal(const std::string& file) { return {Kind::click, GTK_RESPONSE_ACCEPT, file, true}; }
};

// What the answered dialog showed.
struct SeenDialog {
  bool seen = false;
  std::string text, secondary_text, title;
  GtkWindow* transient_for = nullptr;
  GtkMessageType message_type = GTK_MESSAGE_OTHER;
  struct Button {
    std::string label;
    int response;
    bool destructive;
  };
  std::vector<Button> buttons;  // in the order they stand in the dialog
  // A file dialog that saves: the name it holds and the folder it stands in
  // as it is answered.
  std::string file_name, folder;
};

// Watches for the next dialog that appears and answers it. Construct it
// before the action that opens the dialog. A dialog without the button of
// its answer is an error, thrown into the main loop's handler of exceptions.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(Answer answer);
  // Answers the dialogs that appear one after the other, in turn.
  explicit DialogAnswerer(std::vector<Answer> answers);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  // The first dialog answered, and all of them in order.
  const SeenDialog& seen() const { return seen_; }
  const std::vector<SeenDialog>& seen_all() const { return seen_all_; }

  // Runs `action` as each dialog is answered, just before the answer is
  // given: a benchmark measures what the answer starts from that moment.
  void on_answer(std::function<void(const SeenDialog&)> action) { on_answer_ = std::move(action); }

 private:
  bool poll();
  // Tells a file chooser the answer's file; true once it holds it.
  bool chooser_holds_file(GtkWindow* window);
  Answer answer_;
  std::vector<Answer> following_;
  SeenDialog seen_;
  std::vector<SeenDialog> seen_all_;
  std::function<void(const SeenDialog&)> on_answer_;
  sigc::connection poller_;
  std::vector<GtkWindow*> present_before_;
  // The file chooser last given the answer's file, and when.
  GtkWindow* chooser_ = nullptr;
  std::chrono::steady_clock::time_point chosen_at_;
};

// Watches, while it lives, for a window on show that is no dialog and holds a
// label with `text`: the program's busy window.
class BusyWindowWatch {
 public:
  explicit BusyWindowWatch(std::string text);
  ~BusyWindowWatch();
  BusyWindowWatch(const BusyWindowWatch&) = delete;
  BusyWindowWatch& operator=(const BusyWindowWatch&) = delete;

  bool seen() const { return seen_; }

 private:
  bool poll();
  std::string text_;
  bool seen_ = false;
  sigc::connection poller_;
};

}  // namespace kicklex::kit
