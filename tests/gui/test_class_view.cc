// What the teacher sees of a class's record through the real windows: the
// words a class's match report says come back next lesson, and the class
// view with each unit's words by box, the chart of the words answered per
// lesson and the CSV file of the turns, opened from the report and from the
// menu.

#include <glibmm/datetime.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/liststore.h>

#include <filesystem>

#include "app/language.h"
#include "app/locations.h"
#include "classview/class_view.h"
#include "core/class_store.h"
#include "core/report.h"
#include "core/text.h"
#include "game/class_record.h"
#include "lesson.h"
#include "report/report_window.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;

constexpr std::int64_t DECEMBER_1 = 1764590400;  // 1 December 2025, noon UTC
constexpr std::int64_t DECEMBER_8 = DECEMBER_1 + 7 * 86400;

// The classes' record written before the program starts, as an earlier run
// left it.
void write_record(const std::vector<std::pair<std::string, std::vector<core::ClassTurn>>>& classes) {
  core::ClassStore store(app::CLASSES_FILE);
  for (const auto& [name, turns] : classes) store.add_turns(name, turns);
}

class ClassView : public Lesson {
 protected:
  void SetUp() override {
    Lesson::SetUp();
    fs::remove(app::CLASSES_FILE);
    folder = make_temporary_folder("class-view");
    write_file(folder + "/animals.csv", "1,cat,Katze\n2,dog,Hund\n3,owl,Eule\n");
    app::preferences.set_default_file(folder + "/animals.csv");
    app::preferences.set_selection(core::Selection::source);
  }
  void TearDown() override {
    fs::remove(app::CLASSES_FILE);
    fs::remove_all(folder);
    Lesson::TearDown();
  }
  // A turn of the list of animals.
  core::ClassTurn turn(std::int64_t time, const char* day, const char* unit, core::VocablePair pair,
                       bool answered) const {
    return {.time = time,
            .day = day,
            .list = folder + "/animals.csv",
            .unit = unit,
            .pair = std::move(pair),
            .translation_asked = false,
            .answered = answered};
  }
  static void wait_for_record(Game& app) {
    ASSERT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
  }
  // A match of all units for `class_name` ("" for none), set up in the
  // options as the teacher does.
  static void apply(Game& app, const char* class_name) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    kit::widget<Gtk::Entry>(app, "entClass").set_text(class_name);
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
  }
  // A turn that the class misses: the vocable at once, no move, and Next.
  static void miss_a_turn(Game& app) {
    draw_and_skip(app);
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
  }
  static report::ReportWindow& open_report(Game& app) {
    kit::widget<Gtk::ModelButton>(app, "menuReport").clicked();
    EXPECT_NE(app.report_window(), nullptr);
    return *app.report_window();
  }

  std::string folder;
};

TEST_F(ClassView, AClasssReportShowsTheWordsComingBackNextLessonAndOpensItsRecord) {
  // On 1 December 5b missed the dog and knew the cat; 4c played too.
  write_record({{"5b",
                 {turn(DECEMBER_1, "2025-12-01", "2", {"dog", "Hund"}, false),
                  turn(DECEMBER_1 + 60, "2025-12-01", "1", {"cat", "Katze"}, true)}},
                {"4c", {turn(DECEMBER_1, "2025-12-01", "3", {"owl", "Eule"}, true)}}});
  with_game([](Game& app) {
    wait_for_record(app);
    apply(app, "5b");
    miss_a_turn(app);  // the dog, due first, missed again
    ASSERT_EQ(app.match().turns().front().pair, (core::VocablePair{"dog", "Hund"}));
    report::ReportWindow& window = open_report(app);
    EXPECT_TRUE(kit::widget<Gtk::Box>(window, "boxReportComing").get_visible());
    // The dog, missed today, in box 1; the cat, known a lesson ago, in box 2:
    // both due in the lesson after today's, the lower box first. The owl was
    // never asked of 5b.
    EXPECT_EQ(rows_of(kit::widget<Gtk::ListStore>(window, "listReportComing")),
              (std::vector<std::string>{"dog|Hund|dog\nHund", "cat|Katze|cat\nKatze"}));
    // Printed, they follow the words to practise.
    const std::string pdf = make_temporary_folder("printed") + "/report.pdf";
    window.print(pdf);
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string printed = read_file(pdf + ".txt");
    const std::size_t coming = printed.find(app::_("Coming Back Next Lesson"));
    ASSERT_NE(coming, std::string::npos) << printed;
    EXPECT_GT(coming, printed.find(app::_("Words to Practise")));
    EXPECT_NE(printed.find("Katze", coming), std::string::npos) << printed;

    // The class's record, 5b chosen before 4c.
    Gtk::Button& class_button = kit::widget<Gtk::Button>(window, "btnReportClass");
    ASSERT_TRUE(class_button.get_visible());
    class_button.clicked();
    classview::ClassView* view = app.class_view();
    ASSERT_NE(view, nullptr);
    Gtk::ComboBoxText& classes = kit::widget<Gtk::ComboBoxText>(*view, "cmbClassViewClass");
    EXPECT_EQ(classes.get_active_text(), "5b");
    classes.set_active(1);
    EXPECT_EQ(classes.get_active_text(), "4c");
    EXPECT_EQ(rows_of(kit::widget<Gtk::ListStore>(*view, "listClassViewWords")).size(), 1u) << "4c's owl";
  });
}

TEST_F(ClassView, AMatchWithoutAClassReportsNoNextLesson) {
  write_record({{"5b", {turn(DECEMBER_1, "2025-12-01", "2", {"dog", "Hund"}, false)}}});
  with_game([](Game& app) {
    wait_for_record(app);
    apply(app, "");
    miss_a_turn(app);
    report::ReportWindow& window = open_report(app);
    EXPECT_FALSE(kit::widget<Gtk::Box>(window, "boxReportComing").get_visible());
    EXPECT_FALSE(kit::widget<Gtk::Button>(window, "btnReportClass").get_visible());
    EXPECT_TRUE(rows_of(kit::widget<Gtk::ListStore>(window, "listReportComing")).empty());
  });
}

// The pixel of a drawn surface, as ARGB32.
guint32 pixel_at(const Cairo::RefPtr<Cairo::ImageSurface>& surface, double x, double y) {
  const unsigned char* row = surface->get_data() + static_cast<int>(y) * surface->get_stride();
  return reinterpret_cast<const guint32*>(row)[static_cast<int>(x)];
}

TEST_F(ClassView, TheMenuShowsEachUnitsWordsByBoxWhenTheyComeBackAndTheWordsAnsweredPerLesson) {
  // Lesson 1: the cat and the owl known, the dog missed twice. Lesson 2: the
  // cat known again, the owl missed, a sum known. Today is the third lesson.
  write_record({{"5b",
                 {turn(DECEMBER_1, "2025-12-01", "1", {"cat", "Katze"}, true),
                  turn(DECEMBER_1 + 60, "2025-12-01", "2", {"dog", "Hund"}, false),
                  turn(DECEMBER_1 + 120, "2025-12-01", "1", {"owl", "Eule"}, true),
                  turn(DECEMBER_1 + 180, "2025-12-01", "2", {"dog", "Hund"}, false),
                  turn(DECEMBER_8, "2025-12-08", "1", {"cat", "Katze"}, true),
                  turn(DECEMBER_8 + 60, "2025-12-08", "1", {"owl", "Eule"}, false),
                  turn(DECEMBER_8 + 120, "2025-12-08", "1", {"=2+2", "vier"}, true)}},
                {"6a", {turn(DECEMBER_8, "2025-12-08", "3", {"owl", "Eule"}, true)}}});
  with_game([&](Game& app) {
    wait_for_record(app);
    kit::widget<Gtk::ModelButton>(app, "menuClasses").clicked();
    classview::ClassView* view = app.class_view();
    ASSERT_NE(view, nullptr);
    Gtk::Window& window = kit::widget<Gtk::Window>(*view, "winClassView");
    resize(window, 1000, 720);
    EXPECT_EQ(kit::widget<Gtk::ComboBoxText>(*view, "cmbClassViewClass").get_active_text(), "5b")
        << "without a match's class, the first";
    EXPECT_FALSE(kit::widget<Gtk::Label>(*view, "lblClassViewEmpty").get_visible());
    Gtk::TreeView& table = kit::widget<Gtk::TreeView>(*view, "treeClassViewWords");
    EXPECT_EQ(table.get_selection()->count_selected_rows(), 0) << "no word stands out";
    EXPECT_FALSE(table.has_focus());

    // Unit 1 before unit 2, as first asked; in each the lowest box first.
    // The cat, known twice, in box 3, last asked a lesson ago: back in three
    // lessons. The owl and the dog, missed last, in box 1, due. The sum,
    // known once, in box 2: back next lesson.
    const std::string due = app::_("due now");
    EXPECT_EQ(rows_of(kit::widget<Gtk::ListStore>(*view, "listClassViewWords")),
              (std::vector<std::string>{
                  "1|owl|Eule|1|" + due + "|1 · animals.csv\nowl\nEule",
                  "1|=2+2|vier|2|" + app::_("next lesson") + "|1 · animals.csv\n=2+2\nvier",
                  "1|cat|Katze|3|" + core::fill(app::_("in {} lessons"), {"3"}) + "|1 · animals.csv\ncat\nKatze",
                  "2|dog|Hund|1|" + due + "|2 · animals.csv\ndog\nHund",
              }));

    // The chart: half the words answered in the first lesson, two thirds in
    // the second, each bar drawn where it says and as high as its share.
    Gtk::DrawingArea& chart = kit::widget<Gtk::DrawingArea>(*view, "drawClassViewChart");
    const int width = chart.get_allocated_width(), height = chart.get_allocated_height();
    ASSERT_GT(width, 600);
    ASSERT_GE(height, 240);
    const auto drawn = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    gtk_widget_draw(GTK_WIDGET(chart.gobj()), Cairo::Context::create(drawn)->cobj());
    cairo_surface_flush(drawn->cobj());
    Gdk::RGBA ink, bar;
    ink.set_rgba(0, 0, 0);
    bar.set_rgba(0, 0, 1);
    const auto scratch = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    const std::vector<classview::ChartBar> bars =
        classview::draw_lesson_chart(Cairo::Context::create(scratch), width, height,
                                     core::lesson_shares(app.main_window().class_record().turns_of("5b")), ink, bar);
    ASSERT_EQ(bars.size(), 2u);
    for (const classview::ChartBar& each : bars) {
      const double middle = each.left + each.width / 2;
      EXPECT_EQ(pixel_at(drawn, middle, each.top - 3) >> 24, 0u) << "nothing just over the bar";
      EXPECT_EQ(pixel_at(drawn, middle, each.top + 2) >> 24, 0xFFu) << "the bar's top";
      EXPECT_EQ(pixel_at(drawn, middle, (each.top + each.bottom) / 2), pixel_at(drawn, middle, each.top + 2))
          << "one colour down the bar";
    }
    EXPECT_LT(bars[0].left + bars[0].width, bars[1].left) << "the lessons side by side, in order";
    EXPECT_NEAR((bars[0].bottom - bars[0].top) / (bars[1].bottom - bars[1].top), 0.5 / (2.0 / 3), 0.01);

    // Export: the turns, a row each, in the report's CSV conventions.
    // It proposes the day and the class, beside the list.
    const std::string name =
        core::class_record_file_name(game::lesson_day(app.match().now()), "5b");
    const std::string path = folder + "/" + name;
    {
      DialogAnswerer answerer(Answer::accept_proposal(path));
      kit::widget<Gtk::Button>(*view, "btnClassViewExport").clicked();
      EXPECT_EQ(answerer.seen().file_name, name);
    }
    ASSERT_TRUE(wait_until([&] { return fs::exists(path); }));
    const std::string csv = read_file(path);
    const std::string head = "\xEF\xBB\xBF" "Day,Time,List,Unit,Vocable,Translation,Side asked,Answered\r\n";
    EXPECT_EQ(csv.substr(0, head.size()), head) << csv;
    const std::string sum_time = Glib::DateTime::create_now_local(DECEMBER_8 + 120).format("%H:%M").raw();
    EXPECT_NE(csv.find("\r\n2025-12-08," + sum_time + "," + folder + "/animals.csv,1,'=2+2,vier,Vocable,yes\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",dog,Hund,Vocable,no\r\n"), std::string::npos) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8) << "a header and seven turns";
    EXPECT_EQ(csv.find("6a"), std::string::npos) << "the other class's turns stay out";
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::Label>(*view, "lblClassViewSaved").get_visible(); }));

    // Escape closes it.
    type_key(window, GDK_KEY_Escape);
    EXPECT_FALSE(view->is_visible());
  });
}

TEST_F(ClassView, WithoutARecordTheMenuOpensItEmpty) {
  with_game([](Game& app) {
    kit::widget<Gtk::ModelButton>(app, "menuClasses").clicked();
    classview::ClassView* view = app.class_view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(kit::widget<Gtk::Label>(*view, "lblClassViewEmpty").get_visible());
    EXPECT_FALSE(kit::widget<Gtk::Button>(*view, "btnClassViewExport").get_sensitive());
    EXPECT_TRUE(rows_of(kit::widget<Gtk::ListStore>(*view, "listClassViewWords")).empty());
  });
  EXPECT_FALSE(fs::exists(app::CLASSES_FILE)) << "looking starts no record";
}

}  // namespace
}  // namespace kicklex::test
