// Reading list files into a unit list, the open dialog and the load error.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/liststore.h>
#include <gtkmm/window.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/locations.h"
#include "app/preferences.h"
#include "game/game.h"
#include "list/vocabulary.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

// Runs the list reader against files of its own making and against the shipped sample lists, then
// examines the file chooser and the error message that surround it. All tests but the permission
// test share a fixture that supplies a temporary folder and a store already holding one stale row.
// The reader fills the store it is given and returns a message together with the word pairs of
// each unit, so a test looks at both results; the store is first copied into plain rows that can
// be compared and printed. The dialog tests run inside a started game, because the dialogs need
// its main window as their parent.
struct Row {
  bool active;
  std::string label, unit;
  // The defaulted comparison goes through all three members, which lets a single EXPECT_EQ compare
  // whole vectors of rows.
  bool operator==(const Row&) const = default;
};
// GoogleTest finds this operator by argument-dependent lookup and uses it to print rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.active << ", " << row.label << ", " << row.unit << "}";
}

// Copies the values out in the store's order, so the result stays usable after the store is
// changed or cleared.
std::vector<Row> rows_of(const Glib::RefPtr<Gtk::ListStore>& store) {
  const list::UnitRow& columns = list::unit_row();
  std::vector<Row> rows;
  for (const auto& row : store->children())
    rows.push_back({row.get_value(columns.active), row.get_value(columns.label), row.get_value(columns.unit)});
  return rows;
}

// Each test gets a new fixture object, so no store is carried from one test to the next.
class ListFiles : public testing::Test {
 protected:
  void SetUp() override {
    folder = make_temporary_folder("kicklex-lists");
    store = Gtk::ListStore::create(list::unit_row());
    // Whatever the model held before must go, on success and on failure.
    store->append()->set_value(list::unit_row().unit, Glib::ustring("stale row"));
  }
  // GoogleTest calls this after a failed ASSERT too. remove_all deletes symbolic links themselves
  // and does not follow them, so a test may leave links, pipes and subfolders behind.
  void TearDown() override { fs::remove_all(folder); }
  // Returns the full path, so a file can be written in the very expression that passes its name
  // on.
  std::string file(const std::string& name, const std::string& text) {
    write_file(folder + "/" + name, text);
    return folder + "/" + name;
  }
  std::string folder;
  Glib::RefPtr<Gtk::ListStore> store;
};

TEST_F(ListFiles, OneUntickedRowPerUnitInOrderOfFirstOccurrence) {
  // The three lines use comma, semicolon and tab in turn. Unit 2 is met first and therefore leads,
  // although 1 is the smaller number; the third line adds a second pair to unit 2 instead of a
  // third row.
  const auto [message, units] = list::get_vocabulary(store, file("latin.csv", "2,domus,house\n1;via;road\n2\ta\tb\n"));
  EXPECT_EQ(message, "");
  EXPECT_EQ(rows_of(store), (std::vector<Row>{{false, "Unit 2", "2"}, {false, "Unit 1", "1"}}));
  EXPECT_EQ(units.at("2"), (std::vector<list::VocablePair>{{"domus", "house"}, {"a", "b"}}));
  EXPECT_EQ(units.at("1"), (std::vector<list::VocablePair>{{"via", "road"}}));
}

// Thousands of units are not made in one piece: a window that keeps asking
// to be drawn is drawn while the rows are made, and the list comes out whole
// and in order.
TEST_F(ListFiles, ThousandsOfUnitsLetTheWindowsDrawWhileTheirRowsAreMade) {
  const int count = 60'000;
  std::string text;
  // Every line has a unit of its own, numbered from 0, so unit n must end up in row n.
  for (int unit = 0; unit < count; ++unit) text += std::to_string(unit) + ",a,b\n";
  const std::string path = file("many.csv", text);
  // The stale row has to go here: a draw before the reading starts would otherwise record 1 row,
  // which is between 0 and 60000, and the check below would pass without any drawing during the
  // work.
  store->clear();
  Gtk::Window window;
  Gtk::DrawingArea area;
  area.set_size_request(100, 100);
  std::vector<int> rows_drawn;
  // Each draw notes how many rows exist at that moment and asks for the next draw, so requests
  // keep coming for as long as the main loop gets a turn. Returning false lets GTK go on with its
  // own drawing.
  area.signal_draw().connect([&](const Cairo::RefPtr<Cairo::Context>&) {
    rows_drawn.push_back(static_cast<int>(store->children().size()));
    area.queue_draw();
    return false;
  });
  window.add(area);
  window.show_all();
  wait_for_layout(window);
  const auto [message, units] = list::get_vocabulary(store, path);
  EXPECT_EQ(message, "");
  // This must stop the test on failure, since the rows are indexed up to count - 1 below.
  ASSERT_EQ(store->children().size(), static_cast<std::size_t>(count));
  // Draws at 0 rows or at all 60000 prove nothing, as they can happen before or after the work;
  // only a number in between shows that drawing took place during it.
  EXPECT_TRUE(std::any_of(rows_drawn.begin(), rows_drawn.end(), [&](int rows) { return rows > 0 && rows < count; }))
      << "the window was drawn while the rows were made";
  const auto rows = rows_of(store);
  // Samples rows 0, 1, 30000 and 59999, enough to notice a shifted or reversed order without 60000
  // checks.
  for (int unit : {0, 1, count / 2, count - 1}) EXPECT_EQ(rows[unit].unit, std::to_string(unit));
}

TEST_F(ListFiles, FilesThatCannotBeUsedSaySoAndLeaveNothing) {
  // A folder with the ending of a list file, so the name alone cannot decide whether something is
  // readable.
  fs::create_directories(folder + "/a folder.csv");
  // Entries that are no files: opening or reading them would wait or never end.
  ASSERT_EQ(mkfifo((folder + "/pipe.csv").c_str(), 0600), 0);
  // The target is never created, so the link itself exists but leads nowhere.
  fs::create_symlink(folder + "/gone.csv", folder + "/dangling.csv");
  // The files are written while this table is built, before the loop starts. Contents with NUL
  // bytes state their length, 14 and 10, because a C string would end at the first NUL. The UTF-16
  // literal is split after \xfe, as the hex escape would otherwise take the following 1 for
  // another digit.
  const struct {
    std::string path, message;
  } cases[] = {
      {folder + "/missing.csv", "The file could not be opened."},
      {folder + "/a folder.csv", "The file could not be opened."},
      {folder + "/pipe.csv", "The file could not be opened."},
      {folder + "/dangling.csv", "The file could not be opened."},
      {"/dev/zero", "The file could not be opened."},
      {"/dev/urandom", "The file could not be opened."},
      {file("empty.csv", ""), "The data has to be separated by comma, semicolon or tab."},
      {file("prose.txt", "Gallia est omnis divisa in partes tres\n"),
       "The data has to be separated by comma, semicolon or tab."},
      // What the editor could convert, it names; binary data is only not UTF-8.
      {file("latin1.csv", "1,caf\xe9,coffee\n"),
       "The file is not a text in UTF-8. The vocabulary editor can convert it."},
      {file("unicode.txt", std::string("\xff\xfe"
                                       "1\0,\0a\0,\0b\0\n\0",
                                       14)),
       "The file is not a text in UTF-8. The vocabulary editor can convert it."},
      {file("picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0", 10)), "The file is not a text in UTF-8."},
  };
  for (const auto& c : cases) {
    // The preceding round left the store empty, so each round needs a new row to show that this
    // failure clears it as well.
    store->append()->set_value(list::unit_row().unit, Glib::ustring("stale row"));
    const auto [message, units] = list::get_vocabulary(store, c.path);
    EXPECT_EQ(message, c.message) << c.path;
    EXPECT_TRUE(rows_of(store).empty()) << c.path;
    EXPECT_TRUE(units.empty()) << c.path;
  }
}

// Root may read any file; this runs as an unprivileged user.
TEST(PermissionListFiles, AListWithoutReadPermissionCannotBeOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes; the test suite runs this as another user";
  const std::string path = folders().home + "/secret.csv";
  write_file(path, "1,a,b\n");
  // Mode 0200 leaves the owner write permission only: the file exists and is a regular one, yet
  // opening it for reading fails.
  chmod(path.c_str(), 0200);
  auto store = Gtk::ListStore::create(list::unit_row());
  // The message is the same as for a missing file.
  EXPECT_EQ(list::get_vocabulary(store, path).first, "The file could not be opened.");
}

// Reads a filter's rules through its serialized form, a name followed by an array of pairs of kind
// and text. Child 1 is that array; kind 0 is a file name pattern and anything else is reported as
// a MIME type.
std::vector<std::string> filter_rules(GtkFileFilter* filter) {
  std::vector<std::string> rules;
  GVariant* variant = gtk_file_filter_to_gvariant(filter);
  GVariant* list = g_variant_get_child_value(variant, 1);
  for (gsize i = 0; i < g_variant_n_children(list); ++i) {
    guint32 kind = 0;
    const gchar* rule = nullptr;
    // The & in the format borrows the text from the variant instead of copying it, so it must be
    // copied into a std::string before the variants are released.
    g_variant_get_child(list, i, "(u&s)", &kind, &rule);
    rules.push_back((kind == 0 ? "pattern " : "mime ") + std::string(rule));
  }
  g_variant_unref(list);
  g_variant_unref(variant);
  return rules;
}

TEST_F(ListFiles, TheOpenDialogOffersCsvThenTextInTheDefaultFolder) {
  with_game([&](game::Game& app) {
    app::preferences.set_default_folder(folder);
    auto dialog =
        list::show_vocabulary_dialog(kit::widget<Gtk::Window>(app, "winGame"), app::preferences.default_folder());
    EXPECT_EQ(dialog->get_title(), "Load Vocabulary List");
    EXPECT_EQ(dialog->get_transient_for(), &kit::widget<Gtk::Window>(app, "winGame"));
    EXPECT_EQ(dialog->get_action(), Gtk::FILE_CHOOSER_ACTION_OPEN);
    EXPECT_FALSE(dialog->get_visible()) << "the caller shows it";

    // The list is newly allocated but the buttons in it still belong to the container, so only the
    // list is freed.
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(dialog->get_action_area()->gobj()));
    std::vector<std::pair<std::string, int>> seen;
    for (GList* item = buttons; item != nullptr; item = item->next)
      seen.emplace_back(gtk_button_get_label(GTK_BUTTON(item->data)),
                        gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog->gobj()), GTK_WIDGET(item->data)));
    g_list_free(buttons);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Cancel", GTK_RESPONSE_CANCEL},
                                                              {"Open", GTK_RESPONSE_ACCEPT}}));

    const auto filters = dialog->list_filters();
    // The filters are indexed below, so a wrong number has to end the test here.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0]->get_name(), "CSV");
    // Each letter is given in both cases because glob patterns distinguish them; LIST.CSV matches
    // as well as list.csv.
    EXPECT_EQ(filter_rules(filters[0]->gobj()), (std::vector<std::string>{"mime text/csv", "pattern *.[Cc][Ss][Vv]"}));
    EXPECT_EQ(filters[1]->get_name(), "Text");
    EXPECT_EQ(filter_rules(filters[1]->gobj()),
              (std::vector<std::string>{"mime text/plain", "pattern *.[Tt][Xx][Tt]"}));
    EXPECT_EQ(dialog->get_filter(), filters[0]);

    dialog->show();
    // The chooser changes its folder asynchronously, so the test polls for it instead of reading
    // it once.
    ASSERT_TRUE(wait_until([&] { return dialog->get_current_folder() == folder; })) << dialog->get_current_folder();

    // The folder is the preference at the moment of each call.
    fs::create_directories(folder + "/later");
    app::preferences.set_default_folder(folder + "/later");
    auto second =
        list::show_vocabulary_dialog(kit::widget<Gtk::Window>(app, "winGame"), app::preferences.default_folder());
    second->show();
    EXPECT_TRUE(wait_until([&] { return second->get_current_folder() == folder + "/later"; }))
        << second->get_current_folder();
  });
}

// Every sample list is a list a class can play at once: a few units of
// complete pairs, each short enough for the editor's cells.
TEST_F(ListFiles, TheSampleListsAreReadyToPlay) {
  const std::vector<std::string> names{"English-German.csv", "French-English.csv", "Latin-English.csv",
                                       "Spanish-English.csv"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Goes straight to the core reader; no store or window takes part.
    const auto read = core::read_vocabulary_file(app::LISTS_DIR + "/" + name);
    // The optional is dereferenced in the next lines, so an unreadable file must stop the test
    // first.
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->error, core::ListError::none);
    EXPECT_GE(read->content.unit_order.size(), 4u);
    EXPECT_LE(read->content.unit_order.size(), 6u);
    for (const auto& [unit, pairs] : read->content.units) {
      EXPECT_GE(pairs.size(), 12u) << unit;
      EXPECT_LE(pairs.size(), 20u) << unit;
      for (const auto& pair : pairs) {
        // Counts characters, not bytes: an ü takes two bytes in UTF-8 but counts as one of the 25.
        EXPECT_LE(g_utf8_strlen(pair.vocable.c_str(), -1), 25) << pair.vocable;
        EXPECT_LE(g_utf8_strlen(pair.translation.c_str(), -1), 25) << pair.translation;
      }
    }
  }
}

// The first of a widget's inner widgets (itself included) of GTK's type
// `type`.
GtkWidget* inner_widget(GtkWidget* widget, const char* type) {
  // Compares the exact type name, so a widget of a derived type does not match.
  if (std::string(G_OBJECT_TYPE_NAME(widget)) == type) return widget;
  // The C callback receives a single pointer, so the wanted type and the result travel together in
  // this struct.
  struct Search {
    const char* type;
    GtkWidget* found = nullptr;
  } search{type};
  // gtk_container_forall also visits internal children, which gtk_container_foreach leaves out;
  // the parts of a file chooser are such children.
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
          auto* search = static_cast<Search*>(data);
          // The walk cannot be broken off, so once something is found the remaining children are
          // passed over. The search goes depth first, and found stays null when nothing matches.
          if (search->found == nullptr) search->found = inner_widget(child, search->type);
        },
        &search);
  return search.found;
}

// The texts of the labels under `widget`, hidden ones too.
void collect_labels(GtkWidget* widget, gpointer texts) {
  // The function has the signature of a GTK callback so that it can hand itself to the walk below;
  // texts must point to a vector of std::string.
  if (GTK_IS_LABEL(widget))
    static_cast<std::vector<std::string>*>(texts)->push_back(gtk_label_get_text(GTK_LABEL(widget)));
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), collect_labels, texts);
}

TEST_F(ListFiles, TheOpenDialogOffersTheSampleListsInItsSideBar) {
  with_game([&](game::Game& app) {
    auto dialog =
        list::show_vocabulary_dialog(kit::widget<Gtk::Window>(app, "winGame"), app::preferences.default_folder());
    const auto shortcuts = dialog->list_shortcut_folders();
    ASSERT_EQ(shortcuts.size(), 1u);
    EXPECT_EQ(fs::path(shortcuts[0]).filename(), "Sample Lists") << "the side bar shows the folder's name";
    // The shortcut is a link to the data folder, so the two paths differ as text and are compared
    // only after links are resolved.
    EXPECT_EQ(fs::canonical(shortcuts[0]), fs::canonical(app::LISTS_DIR));
    // The way to it shown in the path bar goes through no hidden folder.
    dialog->set_current_folder(shortcuts[0]);
    dialog->show();
    // The path bar is a private widget of GTK without a public accessor, hence the search by type
    // name.
    GtkWidget* bar = inner_widget(GTK_WIDGET(dialog->gobj()), "GtkPathBar");
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> path_bar;
    ASSERT_TRUE(wait_until([&] {
      // Emptied at each attempt, or labels from earlier attempts would pile up and hide what the
      // bar shows now.
      path_bar.clear();
      collect_labels(bar, &path_bar);
      return std::find(path_bar.begin(), path_bar.end(), "Sample Lists") != path_bar.end();
    })) << testing::PrintToString(path_bar);
    // substr on an empty label gives an empty string and does not throw, so labels without text
    // pass.
    for (const std::string& name : path_bar) EXPECT_NE(name.substr(0, 1), ".") << testing::PrintToString(path_bar);
    // The path bar may leave out parts of a long path, so the components of the path are checked
    // too.
    for (const auto& part : fs::path(shortcuts[0])) EXPECT_NE(part.string().substr(0, 1), ".") << shortcuts[0];
    // A list chosen there is known by its place in the data folder, whatever
    // the shortcut's name in another language.
    dialog->set_filename(shortcuts[0] + "/Latin-English.csv");
    dialog->show();
    ASSERT_TRUE(wait_until([&] { return !dialog->get_filename().empty(); }));
    // The file was chosen through the link, yet the result is its path under LISTS_DIR.
    EXPECT_EQ(list::chosen_list(*dialog), app::LISTS_DIR + "/Latin-English.csv");
    // Twice: the link made the first time serves again.
    EXPECT_EQ(list::show_vocabulary_dialog(kit::widget<Gtk::Window>(app, "winGame"), app::preferences.default_folder())
                  ->list_shortcut_folders(),
              shortcuts);
  });
}

TEST_F(ListFiles, TheLoadErrorNamesTheFileAndTheReason) {
  with_game([&](game::Game& app) {
    // Set up before the call, because what it has seen is examined as soon as the call returns.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CLOSE));
    list::get_vocabulary_error(folder + "/latin.csv", kit::widget<Gtk::Window>(app, "winGame"),
                               "The file could not be opened.");
    ASSERT_TRUE(answerer.seen().seen);
    // The full path went in, but only the file name appears in the text.
    EXPECT_EQ(answerer.seen().text, "Vocabulary list 'latin.csv' could not be loaded!");
    EXPECT_EQ(answerer.seen().secondary_text, "The file could not be opened.");
    EXPECT_EQ(answerer.seen().message_type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(app, "winGame").gobj());
    // Guards the access to button 0 below.
    ASSERT_EQ(answerer.seen().buttons.size(), 1u);
    EXPECT_EQ(answerer.seen().buttons[0].response, GTK_RESPONSE_CLOSE);
  });
}

}  // namespace
}  // namespace kicklex::test
