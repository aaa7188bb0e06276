#pragma once

// Loading a window definition into its controller: every object with an ID
// becomes the controller's field of that name, and every handler that the
// definition names is connected to the controller's method of that name.
// Each controller lists its fields and handlers in two tables; the tables
// are also what the definition check compares the .ui files against.

#include <glibmm/exceptionhandler.h>
#include <glibmm/refptr.h>
#include <glibmm/ustring.h>
#include <glibmm/wrap.h>
#include <gtk/gtk.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kicklex::ui {

// One object of a definition and the controller field that holds it.
template <class Controller>
struct FieldBinding {
  const char* id;
  GType (*kind)();  // the kind the definition must give the object
  void (*assign)(Controller&, GObject*);
};

// One handler name and how to call the controller's method of that name.
struct HandlerBinding {
  const char* name;
  GClosureMarshal marshal;
  unsigned arity;     // arguments the method takes, the emitting object first
  bool returns_bool;  // the method decides the signal's boolean result
};

namespace detail {

template <class T>
struct member_of;
template <class C, class F>
struct member_of<F C::*> {
  using controller = C;
  using field = F;
};

template <class T>
struct wrapped;
template <class T>
struct wrapped<T*> {
  using type = T;
};
template <class T>
struct wrapped<Glib::RefPtr<T>> {
  using type = T;
};

template <class T>
void assign(T*& field, GObject* object) {
  field = dynamic_cast<T*>(Glib::wrap_auto(object, false));
}

template <class T>
void assign(Glib::RefPtr<T>& field, GObject* object) {
  field = Glib::RefPtr<T>::cast_dynamic(Glib::wrap(object, true));
}

// C structures that GTK keeps opaque (a GtkTreePath) are incomplete types.
template <class T>
    struct is_complete : std::bool_constant < requires {
  sizeof(T);
} > {};

// Whether T points to a gtkmm object, asked without completing T.
template <class T>
inline constexpr bool is_wrapper_pointer =
    std::conjunction_v<std::is_pointer<T>, is_complete<std::remove_cv_t<std::remove_pointer_t<T>>>,
                       std::is_base_of<Glib::ObjectBase, std::remove_cv_t<std::remove_pointer_t<T>>>>;

template <class T>
T convert(const GValue* value) {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (is_wrapper_pointer<Plain>) {
    return dynamic_cast<Plain>(Glib::wrap_auto(static_cast<GObject*>(g_value_get_object(value)), false));
  } else if constexpr (std::is_same_v<Plain, const char*>) {
    return g_value_get_string(value);
  } else if constexpr (std::is_same_v<Plain, Glib::ustring>) {
    const char* text = g_value_get_string(value);
    return Glib::ustring(text != nullptr ? text : "");
  } else if constexpr (std::is_same_v<Plain, GParamSpec*>) {
    return g_value_get_param(value);
  } else if constexpr (std::is_pointer_v<Plain>) {
    if (G_VALUE_HOLDS_OBJECT(value)) return reinterpret_cast<Plain>(g_value_get_object(value));
    return static_cast<Plain>(G_VALUE_HOLDS_BOXED(value) ? g_value_get_boxed(value) : g_value_get_pointer(value));
  } else if constexpr (std::is_same_v<Plain, bool>) {
    return g_value_get_boolean(value);
  } else {
    static_assert(std::is_integral_v<Plain> || std::is_enum_v<Plain>, "no conversion for this handler argument");
    if (G_VALUE_HOLDS_ENUM(value)) return static_cast<Plain>(g_value_get_enum(value));
    if (G_VALUE_HOLDS_FLAGS(value)) return static_cast<Plain>(g_value_get_flags(value));
    if (G_VALUE_HOLDS_UINT(value)) return static_cast<Plain>(g_value_get_uint(value));
    return static_cast<Plain>(g_value_get_int(value));
  }
}

template <class Method>
struct method_of;
template <class C, class R, class... Args>
struct method_of<R (C::*)(Args...)> {
  using controller = C;
  using result = R;
  static constexpr unsigned arity = sizeof...(Args);
  template <auto M, std::size_t... I>
  static R call(C& controller, const GValue* values, std::index_sequence<I...>) {
    return (controller.*M)(convert<Args>(&values[I])...);
  }
};

template <auto Method>
void marshal(GClosure* closure, GValue* result, guint, const GValue* values, gpointer, gpointer) {
  using Traits = method_of<decltype(Method)>;
  auto& controller = *static_cast<typename Traits::controller*>(closure->data);
  // No exception may unwind through the toolkit's C frames.
  try {
    constexpr auto indexes = std::make_index_sequence<Traits::arity>{};
    if constexpr (std::is_same_v<typename Traits::result, bool>) {
      const bool handled = Traits::template call<Method>(controller, values, indexes);
      if (result != nullptr) g_value_set_boolean(result, handled);
    } else {
      Traits::template call<Method>(controller, values, indexes);
    }
  } catch (...) {
    Glib::exception_handlers_invoke();
  }
}

}  // namespace detail

template <auto Member>
constexpr auto field(const char* id) {
  using Traits = detail::member_of<decltype(Member)>;
  using Controller = typename Traits::controller;
  return FieldBinding<Controller>{
      id, &detail::wrapped<typename Traits::field>::type::get_base_type,
      [](Controller& controller, GObject* object) { detail::assign(controller.*Member, object); }};
}

template <auto Method>
constexpr HandlerBinding handler(const char* name) {
  using Traits = detail::method_of<decltype(Method)>;
  return HandlerBinding{name, &detail::marshal<Method>, Traits::arity, std::is_same_v<typename Traits::result, bool>};
}

// Why a handler cannot serve a signal of objects of the given kind: an
// unknown signal, more arguments than the signal gives, or a boolean result
// that the method would not set. Empty when it fits.
std::string check_handler(GType kind, std::string_view signal, const HandlerBinding& handler);

// Why a definition's object cannot serve as the field `id` of `kind`.
std::string missing_object_error(const char* id, const std::string& file, GObject* found, GType kind);

// Finds the object of every field in the builder and stores it. Throws with a
// message naming the ID and the file when one is of another kind, or is
// missing while the whole definition is loaded (`complete`); a field whose
// object is not loaded yet is left as it is.
template <class Controller>
void bind_fields(Controller& controller, GtkBuilder* builder, std::span<const FieldBinding<Controller>> fields,
                 const std::string& file, bool complete = true);

// Connects the handlers named in a builder's definition to one controller,
// and cuts them off again when the controller goes, so that a late signal
// never reaches a destroyed controller.
class HandlerConnections {
 public:
  HandlerConnections() = default;
  HandlerConnections(const HandlerConnections&) = delete;
  HandlerConnections& operator=(const HandlerConnections&) = delete;
  ~HandlerConnections();

  // Throws, after connecting what it could, when the definition names a
  // handler that the table lacks or that does not fit its signal.
  void connect(GtkBuilder* builder, std::span<const HandlerBinding> handlers, void* controller,
               const std::string& file);

  // Stops every connected handler from running again.
  void disconnect_all();

 private:
  struct Pending;
  static void connect_one(GtkBuilder*, GObject* object, const char* signal, const char* handler_name, GObject*,
                          GConnectFlags flags, gpointer data);
  std::vector<GClosure*> closures_;
};

// The builder of one window definition, owned by its controller: it loads the
// file, connects the handlers and binds the fields, and when it goes it cuts
// the handlers off and destroys the definition's windows. As a member it goes
// even when the controller's constructor fails half-way.
class Builder {
 public:
  // Throws with a message naming the file when it cannot be read or parsed.
  explicit Builder(std::string file);
  // Loads only the named top-level objects (with what they contain); add()
  // loads the others when they are needed.
  Builder(std::string file, std::span<const char* const> objects);
  ~Builder();
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Loads more top-level objects of the file; they may refer to the objects
  // loaded before. Throws like the constructor.
  void add(std::span<const char* const> objects);

  // Connects the handlers of the objects loaded since the last call to the
  // controller and fills its fields from its tables; `complete` says that
  // every object the controller has a field for is loaded now.
  template <class Controller>
  void attach(Controller& controller, bool complete = true) {
    connections_.connect(builder_, Controller::handlers(), &controller, file_);
    bind_fields<Controller>(controller, builder_, Controller::fields(), file_, complete);
  }

  // Fills the fields of a part of the window (a popover of it) from the
  // part's table; its handlers are the controller's.
  template <class Part>
  void bind(Part& part) {
    bind_fields<Part>(part, builder_, Part::fields(), file_);
  }

  // The object of an ID; it stays valid, if destroyed, while the builder lives.
  GObject* object(const char* id) const { return gtk_builder_get_object(builder_, id); }
  GtkBuilder* gobj() const { return builder_; }

 private:
  // Loads the objects; the message when that fails or one of them is not
  // in the file, else empty.
  std::string load(std::span<const char* const> objects);
  std::string load_error(GError* error) const;
  [[noreturn]] void discard_and_throw(const std::string& message);

  std::string file_;
  GtkBuilder* builder_ = nullptr;
  HandlerConnections connections_;
};

template <class Controller>
void bind_fields(Controller& controller, GtkBuilder* builder, std::span<const FieldBinding<Controller>> fields,
                 const std::string& file, bool complete) {
  for (const auto& binding : fields) {
    GObject* object = gtk_builder_get_object(builder, binding.id);
    if (object == nullptr && !complete) continue;
    const GType kind = binding.kind();
    if (object == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(object, kind))
      throw std::runtime_error(missing_object_error(binding.id, file, object, kind));
    binding.assign(controller, object);
  }
}

}  // namespace kicklex::ui
