// Every .ui file against its controller, without a display: each ID is bound
// to a field of a fitting kind, each field has its object, each handler name
// is known and fits its signal, and each known handler is used.

#include <glibmm/fileutils.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "about/about.h"
#include "classview/class_view.h"
#include "editor/editor.h"
#include "game/game.h"
#include "presenter/presenter.h"
#include "report/report_window.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcuts.h"

namespace kicklex::test {
namespace {

// What a definition file declares.
struct Definition {
  // Class and ID belong to the object that encloses the signal; the ID is empty if that object has
  // none.
  struct Signal {
    std::string object_class, object_id, name, handler;
  };
  std::map<std::string, std::string> classes;  // ID → class
  std::vector<std::string> top_level;          // the IDs of the objects outside all others
  std::vector<Signal> signals;
};

// Reads the definition as plain markup and builds no widget, which is why no display is needed.
// The callbacks are C function pointers and cannot capture, so whatever they gather goes through
// the State passed as user data.
Definition parse(const std::string& file) {
  struct State {
    Definition definition;
    // Works as a stack: pushed at an object's start tag and popped at its end tag. The last entry
    // is the object a signal belongs to, and an empty stack means being outside all objects.
    std::vector<std::pair<std::string, std::string>> objects;  // open <object>s: class, ID
  } state;
  GMarkupParser parser{};
  parser.start_element = [](GMarkupParseContext*, const char* element, const char** names, const char** values,
                            gpointer data, GError**) {
    auto& s = *static_cast<State*>(data);
    std::map<std::string, std::string> attributes;
    // The two arrays run in parallel and end with a null pointer. In the map a missing attribute
    // simply reads as an empty text.
    for (int i = 0; names[i] != nullptr; ++i) attributes[names[i]] = values[i];
    if (std::string_view(element) == "object") {
      // This is asked before the push; afterwards the stack would not be empty for any object.
      if (s.objects.empty()) s.definition.top_level.push_back(attributes["id"]);
      s.objects.emplace_back(attributes["class"], attributes["id"]);
      if (!attributes["id"].empty()) {
        EXPECT_EQ(s.definition.classes.count(attributes["id"]), 0u) << "ID given twice: " << attributes["id"];
        s.definition.classes[attributes["id"]] = attributes["class"];
      }
    } else if (std::string_view(element) == "signal") {
      EXPECT_FALSE(s.objects.empty());
      s.definition.signals.push_back(
          {s.objects.back().first, s.objects.back().second, attributes["name"], attributes["handler"]});
    }
  };
  parser.end_element = [](GMarkupParseContext*, const char* element, gpointer data, GError**) {
    // Only objects are pushed, so only their end tags may pop. Popping at another tag would give
    // later signals to the wrong object.
    if (std::string_view(element) == "object") static_cast<State*>(data)->objects.pop_back();
  };
  const std::string text = Glib::file_get_contents(file);
  GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &state, nullptr);
  GError* error = nullptr;
  // The second call finds a text that breaks off with elements still open, which the first one
  // accepts.
  const bool parsed = g_markup_parse_context_parse(context, text.data(), text.size(), &error) &&
                      g_markup_parse_context_end_parse(context, &error);
  EXPECT_TRUE(parsed) << file << ": " << (error != nullptr ? error->message : "");
  if (error != nullptr) g_error_free(error);
  g_markup_parse_context_free(context);
  return state.definition;
}

// The name is found only because main registers GTK's types beforehand. The class reference is not
// given back, so the class and its signals stay for the rest of the run.
GType kind_of(const std::string& class_name) {
  const GType type = g_type_from_name(class_name.c_str());
  if (type != G_TYPE_INVALID) g_type_class_ref(type);  // signals exist once the class does
  return type;
}

// Every field of a table has an object of its kind in the definition; the
// names of the fields go into `fields`.
template <class Part>
void check_fields(const Definition& definition, std::set<std::string>& fields) {
  for (const auto& binding : Part::fields()) {
    // The ID is noted before the object is looked up, so a field without an object is reported
    // here once, and the remaining fields are still checked.
    fields.insert(binding.id);
    const auto found = definition.classes.find(binding.id);
    if (found == definition.classes.end()) {
      ADD_FAILURE() << "the controller's field " << binding.id << " has no object in the definition";
      continue;
    }
    const GType kind = kind_of(found->second);
    ASSERT_NE(kind, G_TYPE_INVALID) << "unknown class " << found->second;
    // The field may ask for a base class: a GtkWindow object fits a field that wants a GtkWidget,
    // but not the other way round.
    EXPECT_TRUE(g_type_is_a(kind, binding.kind()))
        << binding.id << " is a " << found->second << ", the field wants a " << g_type_name(binding.kind());
  }
}

// The controller's handlers and the fields of the controller and of its
// parts (a popover with a class of its own) against the definition.
template <class Controller, class... Parts>
void check_definition(const std::string& name) {
  // The check runs in both directions. `fields` and `used` are filled while fields and signals are
  // compared with the definition, and then tell which objects have no field and which handlers no
  // signal.
  SCOPED_TRACE(name);
  const Definition definition = parse(std::string(KICKLEX_SOURCE_UI_DIR) + "/" + name);
  std::set<std::string> fields;
  check_fields<Controller>(definition, fields);
  (check_fields<Parts>(definition, fields), ...);
  // A window's switches of preferences are read by their ID.
  if constexpr (requires { Controller::switches(); })
    for (const auto& row : Controller::switches()) {
      fields.insert(row.id);
      // A missing ID gives an empty text here, which fails the comparison, where at() alone would
      // throw.
      EXPECT_EQ(definition.classes.count(row.id) ? definition.classes.at(row.id) : "", "GtkSwitch") << row.id;
    }
  for (const auto& [id, class_name] : definition.classes)
    EXPECT_TRUE(fields.count(id)) << "the object " << id << " (" << class_name << ") has no field";

  std::set<std::string> used;
  const auto handlers = Controller::handlers();
  for (const auto& signal : definition.signals) {
    used.insert(signal.handler);
    const auto binding = std::find_if(handlers.begin(), handlers.end(),
                                      [&](const ui::HandlerBinding& h) { return signal.handler == h.name; });
    if (binding == handlers.end()) {
      ADD_FAILURE() << "unknown handler " << signal.handler;
      continue;
    }
    // check_handler answers with an empty text if the handler fits, otherwise with its objection,
    // which the failure then prints.
    EXPECT_EQ(ui::check_handler(kind_of(signal.object_class), signal.name, *binding), "")
        << signal.object_id << " " << signal.name;
  }
  for (const auto& binding : handlers)
    EXPECT_TRUE(used.count(binding.name)) << "the handler " << binding.name << " is named by no signal";
}

// The popover is checked together with the window because both stand in game.ui. Checked apart,
// the objects of one would have no field in the other.
TEST(Definitions, GameUiFitsTheMainWindow) { check_definition<game::MainWindow, game::OptionsPopover>("game.ui"); }

// The game's window is built in two steps: together they build every object
// of the definition, each once.
TEST(Definitions, TheGameBuildsEachTopLevelObjectOnce) {
  std::vector<std::string> built;
  for (const auto objects : {game::MainWindow::window_objects(), game::MainWindow::popover_objects()})
    built.insert(built.end(), objects.begin(), objects.end());
  std::vector<std::string> top_level = parse(std::string(KICKLEX_SOURCE_UI_DIR) + "/game.ui").top_level;
  // Order does not matter here, so both lists are sorted. Comparing them whole still finds an
  // object that is missing, unknown or built twice.
  std::sort(built.begin(), built.end());
  std::sort(top_level.begin(), top_level.end());
  EXPECT_EQ(built, top_level);
}

TEST(Definitions, AboutUiFitsItsController) { check_definition<about::About>("about.ui"); }

TEST(Definitions, ShortcutsUiFitsItsController) { check_definition<shortcuts::Shortcuts>("shortcuts.ui"); }

TEST(Definitions, EditorUiFitsItsController) { check_definition<editor::Editor>("editor.ui"); }

TEST(Definitions, SettingsUiFitsItsController) { check_definition<settings::Settings>("settings.ui"); }

TEST(Definitions, ReportUiFitsItsController) { check_definition<report::ReportWindow>("report.ui"); }

TEST(Definitions, ClassViewUiFitsItsController) { check_definition<classview::ClassView>("classview.ui"); }

TEST(Definitions, PresenterUiFitsItsController) { check_definition<presenter::Presenter>("presenter.ui"); }

TEST(Definitions, ImportUiFitsItsController) { check_definition<editor::ImportDialog>("import.ui"); }

TEST(Definitions, CheckFindsHandlersThatDoNotFitTheirSignal) {
  // delete-event wants a bool. returns_nothing gives one despite its name and fits; ignores_result
  // gives none and does not. takes_too_much asks for more than destroy passes, and the last signal
  // does not exist.
  struct Probe {
    bool returns_nothing(Gtk::Widget*, GdkEventAny*) { return false; }
    void ignores_result(Gtk::Widget*, GdkEventAny*) {}
    void takes_too_much(Gtk::Widget*, int, int) {}
  };
  const GType window = kind_of("GtkWindow");
  EXPECT_EQ(ui::check_handler(window, "delete-event", ui::handler<&Probe::returns_nothing>("a")), "");
  EXPECT_NE(ui::check_handler(window, "delete-event", ui::handler<&Probe::ignores_result>("b")), "");
  EXPECT_NE(ui::check_handler(window, "destroy", ui::handler<&Probe::takes_too_much>("c")), "");
  EXPECT_NE(ui::check_handler(window, "no-such-signal", ui::handler<&Probe::ignores_result>("d")), "");
}

}  // namespace
}  // namespace kicklex::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Must run before the tests, since kind_of looks classes up by name and finds only registered
  // ones.
  gtk_test_register_all_types();
  return RUN_ALL_TESTS();
}
