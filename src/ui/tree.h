#pragma once

#include <glibmm/markup.h>
#include <gtkmm/treemodel.h>
#include <gtkmm/treeview.h>

#include <initializer_list>
#include <string>

namespace kicklex::ui {

// While it lives, `view` shows no model: the rows added, changed or removed
// meanwhile reach the view in one step when it takes its model back, instead
// of a signal and a re-layout each. The view's cursor and scrolling start
// afresh then.
class DetachedModel {
 public:
  explicit DetachedModel(Gtk::TreeView& view) : view_(view), model_(view.get_model()) { view_.unset_model(); }
  ~DetachedModel() { view_.set_model(model_); }
  DetachedModel(const DetachedModel&) = delete;
  DetachedModel& operator=(const DetachedModel&) = delete;

 private:
  Gtk::TreeView& view_;
  Glib::RefPtr<Gtk::TreeModel> model_;
};

// The whole of the texts that a row may show cut short, one a line, as
// markup for its tooltip; null when there is none, so that no empty
// tooltip shows.
class RowTooltip {
 public:
  RowTooltip(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts)
      if (!text.empty()) markup_ += (markup_.empty() ? "" : "\n") + Glib::Markup::escape_text(text).raw();
  }
  const char* c_str() const { return markup_.empty() ? nullptr : markup_.c_str(); }

 private:
  std::string markup_;
};

}  // namespace kicklex::ui
