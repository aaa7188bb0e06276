#pragma once

#include <gtkmm/treemodel.h>
#include <gtkmm/treeview.h>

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

}  // namespace kicklex::ui
