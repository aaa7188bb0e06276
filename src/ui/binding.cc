/*
 * Loads window definitions through GtkBuilder and ties their signals to a controller's methods by
 * closures that carry the controller's address. Each signal is checked against the handler table
 * before it is connected, and load errors and misfits come out as std::runtime_error. The closures
 * are kept by reference so that they can be cut off before the windows are destroyed and the
 * builder is released.
 */
#include "ui/binding.h"

#include <algorithm>

#include "app/language.h"
#include "core/text.h"

namespace kicklex::ui {

using app::_;

std::string check_handler(GType kind, std::string_view signal, const HandlerBinding& handler) {
  guint id = 0;
  GQuark detail = 0;
  const std::string name(signal);
  if (!g_signal_parse_name(name.c_str(), kind, &id, &detail, TRUE))
    return core::fill("{} has no signal \"{}\"", {g_type_name(kind), name});
  GSignalQuery query;
  g_signal_query(id, &query);
  // n_params leaves out the emitting object, hence the + 1: "delete-event" has one parameter, so a
  // method may take up to two arguments. Taking fewer is fine, since the marshaller reads only as
  // many values as the method has arguments.
  if (handler.arity > query.n_params + 1)
    return core::fill("{} takes more arguments than \"{}\" gives", {handler.name, name});
  const bool signal_returns_bool = G_TYPE_FUNDAMENTAL(query.return_type) == G_TYPE_BOOLEAN;
  if (signal_returns_bool != handler.returns_bool)
    return core::fill(signal_returns_bool ? "{} must return the boolean result of \"{}\""
                                          : "{} returns a result that \"{}\" does not take",
                      {handler.name, name});
  return {};
}

namespace {

// GTK holds its own reference to a toplevel window, so releasing the builder alone would leave it
// alive. The list is ours to free, the objects in it are not.
void destroy_windows(GtkBuilder* builder) {
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* item = objects; item != nullptr; item = item->next)
    if (GTK_IS_WINDOW(item->data)) gtk_widget_destroy(GTK_WIDGET(item->data));
  g_slist_free(objects);
}

// The IDs as the builder takes them: a list ending in a null.
gchar** id_list(std::span<const char* const> objects, std::vector<gchar*>& ids) {
  // Two IDs give three entries, the last one null. The result points into `ids`, which must
  // outlive the call that uses it.
  ids.assign(objects.size() + 1, nullptr);
  std::transform(objects.begin(), objects.end(), ids.begin(), [](const char* id) { return const_cast<gchar*>(id); });
  return ids.data();
}

}  // namespace

Builder::Builder(std::string file) : file_(std::move(file)), builder_(gtk_builder_new()) {
  GError* error = nullptr;
  if (gtk_builder_add_from_file(builder_, file_.c_str(), &error) == 0) discard_and_throw(load_error(error));
}

Builder::Builder(std::string file, std::span<const char* const> objects)
    : file_(std::move(file)), builder_(gtk_builder_new()) {
  if (std::string error = load(objects); !error.empty()) discard_and_throw(error);
}

void Builder::add(std::span<const char* const> objects) {
  // What was loaded before stays with the builder until it goes.
  if (std::string error = load(objects); !error.empty()) throw std::runtime_error(error);
}

std::string Builder::load(std::span<const char* const> objects) {
  std::vector<gchar*> ids;
  GError* error = nullptr;
  if (gtk_builder_add_objects_from_file(builder_, file_.c_str(), id_list(objects, ids), &error) == 0)
    return load_error(error);
  // The builder passes over an ID that the file lacks.
  for (const char* id : objects)
    if (gtk_builder_get_object(builder_, id) == nullptr) return missing_object_error(id, file_, nullptr, 0);
  return {};
}

// Takes over `error` and frees it once its text is in the message.
std::string Builder::load_error(GError* error) const {
  std::string message = core::fill(_("The window definition “{}” could not be loaded: {}"), {file_, error->message});
  g_error_free(error);
  return message;
}

// For the constructors only: when one throws, ~Builder does not run, so the windows and the
// builder must be released here.
void Builder::discard_and_throw(const std::string& message) {
  destroy_windows(builder_);  // whatever it made before it failed
  g_object_unref(builder_);
  throw std::runtime_error(message);
}

// The handlers go first, because destroying a window emits signals that would otherwise reach a
// controller already being torn down.
Builder::~Builder() {
  connections_.disconnect_all();
  destroy_windows(builder_);
  g_object_unref(builder_);
}

// `kind` is read only when an object was found, so a caller reporting a missing one may pass 0.
std::string missing_object_error(const char* id, const std::string& file, GObject* found, GType kind) {
  if (found == nullptr) return core::fill(_("The window definition “{}” has no object “{}”."), {file, id});
  return core::fill(_("In the window definition “{}”, “{}” is a {}, not a {}."),
                    {file, id, G_OBJECT_TYPE_NAME(found), g_type_name(kind)});
}

// What connect_one gets through GTK's C callback. It gathers errors here instead of throwing, as
// no exception may cross C frames; connect() throws them together afterwards.
struct HandlerConnections::Pending {
  HandlerConnections* connections;
  std::span<const HandlerBinding> handlers;
  void* controller;
  std::vector<std::string> errors;
};

void HandlerConnections::connect_one(GtkBuilder*, GObject* object, const char* signal, const char* handler_name,
                                     GObject*, GConnectFlags flags, gpointer data) {
  auto& pending = *static_cast<Pending*>(data);
  const auto found = std::find_if(pending.handlers.begin(), pending.handlers.end(),
                                  [&](const HandlerBinding& h) { return std::string_view(h.name) == handler_name; });
  if (found == pending.handlers.end()) {
    pending.errors.push_back(core::fill("unknown handler {}", {handler_name}));
    return;
  }
  if (std::string error = check_handler(G_OBJECT_TYPE(object), signal, *found); !error.empty()) {
    pending.errors.push_back(std::move(error));
    return;
  }
  guint id = 0;
  GQuark detail = 0;
  g_signal_parse_name(signal, G_OBJECT_TYPE(object), &id, &detail, TRUE);
  // The marshaller casts this data pointer back to the controller type of its method, so the table
  // and the controller must belong together.
  GClosure* closure = g_closure_new_simple(sizeof(GClosure), pending.controller);
  g_closure_set_marshal(closure, found->marshal);
  // A new closure is floating: the ref makes two and the sink drops one, leaving a reference of
  // our own. The closure thus stays valid for disconnect_all() even if its object is gone by then.
  g_closure_ref(closure);
  g_closure_sink(closure);
  pending.connections->closures_.push_back(closure);
  g_signal_connect_closure_by_id(object, id, detail, closure, (flags & G_CONNECT_AFTER) != 0);
}

void HandlerConnections::connect(GtkBuilder* builder, std::span<const HandlerBinding> handlers, void* controller,
                                 const std::string& file) {
  Pending pending{this, handlers, controller, {}};
  gtk_builder_connect_signals_full(builder, &HandlerConnections::connect_one, &pending);
  if (!pending.errors.empty()) {
    std::string message = core::fill(_("The window definition “{}” does not fit the program:"), {file});
    for (const auto& error : pending.errors) message += "\n" + error;
    throw std::runtime_error(message);
  }
}

// An invalidated closure no longer runs, even if its object lives on. Clearing the list makes a
// second call harmless, as happens when ~Builder has called this before the member's own
// destructor.
void HandlerConnections::disconnect_all() {
  for (GClosure* closure : closures_) {
    g_closure_invalidate(closure);
    g_closure_unref(closure);
  }
  closures_.clear();
}

HandlerConnections::~HandlerConnections() { disconnect_all(); }

}  // namespace kicklex::ui
