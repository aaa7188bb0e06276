// The list the editor edits, without a window: what counts as an unsaved
// change between opening and saving, and what a save writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "../files.h"
#include "core/vocabulary.h"
#include "editor/list_document.h"

namespace fs = std::filesystem;

namespace kicklex::editor {
namespace {

// Drives the editor's list through opening, editing and saving, and checks when it counts as
// changed. Unsaved changes are found by comparing the units with their state at the last open or
// save, so undoing an edit by hand clears them. A save has three steps: a copy is prepared, the
// copy is written to the file, and the result is reported back to the document, which may have
// changed or been replaced in the meantime.
constexpr const char* OPENED_TEXT = "A,cat,Katze\nB,dog,Hund\n";

class Document : public testing::Test {
 protected:
  void SetUp() override {
    folder = test::make_temporary_folder("kicklex-document");
    opened = folder + "/opened.csv";
    test::write_file(opened, OPENED_TEXT);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Opens the list file as the editor does.
  void open(ListDocument& document, bool converted = false) {
    std::optional<core::ParsedList> read = core::read_vocabulary_file(opened);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(read && read->error == core::ListError::none);
    document.open(opened, std::move(read->content), converted);
    // Without this step the list stays unsaved, which is what a converted list needs. Its path
    // stays empty as well, although `opened` was passed.
    if (!converted) document.mark_saved();
  }

  std::string folder, opened;
};

TEST_F(Document, ChangesCountAsUnsavedUntilSavedAndTheSaveWritesCompletePairsInNaturalOrder) {
  // `unsaved` and `saved_text` are independent: half a pair or an empty unit is an unsaved change,
  // yet the file comes out as it was opened. Reversing `unit_names` is no change, as a save sorts
  // the names anyway.
  struct Case {
    const char* what;
    std::function<void(ListDocument&)> edit;
    bool unsaved;
    const char* saved_text;
  } cases[] = {
      {"nothing", [](ListDocument&) {}, false, OPENED_TEXT},
      {"a pair added",
       [](ListDocument& d) {
         d.voc_units["A"].push_back({"owl", "Eule"});
       },
       true, "A,cat,Katze\nA,owl,Eule\nB,dog,Hund\n"},
      {"a pair changed and changed back",
       [](ListDocument& d) {
         d.voc_units["B"][0].translation = "Hündin";
         d.voc_units["B"][0].translation = "Hund";
       },
       false, OPENED_TEXT},
      {"a pair with one side only",
       [](ListDocument& d) {
         d.voc_units["B"].push_back({"", "Maus"});
       },
       true, OPENED_TEXT},
      {"a unit renamed", [](ListDocument& d) { d.rename_unit("A", "Animals"); }, true,
       "Animals,cat,Katze\nB,dog,Hund\n"},
      {"a unit renamed and renamed back",
       [](ListDocument& d) {
         d.rename_unit("A", "Animals");
         d.rename_unit("Animals", "A");
       },
       false, OPENED_TEXT},
      {"a unit removed", [](ListDocument& d) { d.remove_unit("A"); }, true, "B,dog,Hund\n"},
      {"an empty unit added and named",
       [](ListDocument& d) {
         d.add_unnamed_unit();
         d.rename_unit("", "C");
       },
       true, OPENED_TEXT},
      {"only the order of the names changed",
       [](ListDocument& d) { std::reverse(d.unit_names.begin(), d.unit_names.end()); }, false, OPENED_TEXT},
      {"units with numbers added",
       [](ListDocument& d) {
         d.add_unnamed_unit();
         d.rename_unit("", "Unit 10");
         d.voc_units["Unit 10"] = {{"x", "y"}};
         // The unit added before has its name by now, so "" again means the newest one.
         d.add_unnamed_unit();
         d.rename_unit("", "unit 9");
         d.voc_units["unit 9"] = {{"domus", "house"}};
       },
       true, "A,cat,Katze\nB,dog,Hund\nunit 9,domus,house\nUnit 10,x,y\n"},
  };
  const std::string saved = folder + "/saved.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListDocument document;
    open(document);
    ASSERT_FALSE(document.check_vocabulary_list_changed()) << "an opened list has nothing unsaved";
    c.edit(document);
    EXPECT_EQ(document.check_vocabulary_list_changed(), c.unsaved);
    ASSERT_EQ(document.write_vocabulary(saved), "");
    EXPECT_EQ(test::read_file(saved), c.saved_text);
    EXPECT_FALSE(fs::exists(saved + "~"));
    // This also holds for the row with half a pair: "Maus" is not in the file, but the document
    // compares itself with what it held at the save, not with what was written.
    EXPECT_FALSE(document.check_vocabulary_list_changed()) << "a saved list has nothing unsaved";
    EXPECT_EQ(document.voc_file_path, saved) << "the list goes on under the file it was saved to";
  }
}

// A list converted from another encoding is new: untitled and unsaved until
// it is saved in UTF-8; a new list has nothing to save.
TEST_F(Document, AConvertedListIsUnsavedAndANewOneIsEmpty) {
  ListDocument document;
  open(document, true);
  EXPECT_EQ(document.voc_file_path, "");
  EXPECT_EQ(document.unit_names, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(document.check_vocabulary_list_changed());

  document.reset();
  EXPECT_EQ(document.voc_file_path, "");
  // A new list shows one unnamed unit in the names, while the map has no entry for it yet.
  EXPECT_EQ(document.unit_names, std::vector<std::string>{""});
  EXPECT_TRUE(document.voc_units.empty());
  EXPECT_FALSE(document.check_vocabulary_list_changed());
}

// A save writes the list as it stood when it began, whatever happens to the
// list while the file is written; the list counts as saved only when it is
// still the one the save began with.
TEST_F(Document, ASaveWritesTheListAsItBeganAndLandsOnlyOnThatList) {
  const std::string saved = folder + "/saved.csv";
  struct Case {
    const char* what;
    std::function<void(ListDocument&)> meanwhile;
    // Opening the same file again gives the same path and units, and still the save must not land.
    // What counts is whether the list was replaced, not whether it looks alike.
    bool lands;
    std::string path_after;
    bool unsaved_after;
  } cases[] = {
      {"nothing", [](ListDocument&) {}, true, saved, false},
      {"a pair added",
       [](ListDocument& d) {
         d.voc_units["A"].push_back({"owl", "Eule"});
       },
       true, saved, true},
      {"a unit removed", [](ListDocument& d) { d.remove_unit("A"); }, true, saved, true},
      {"a new list", [](ListDocument& d) { d.reset(); }, false, "", false},
      {"another list opened", [this](ListDocument& d) { open(d); }, false, opened, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListDocument document;
    open(document);
    document.voc_units["B"].push_back({"mouse", "Maus"});
    // The edit in `meanwhile` comes after this copy and before the write. `write_file` is static
    // and gets only the copy, so the file holds the mouse pair but never the later edit, even in
    // the rows where the save does not land.
    ListDocument::Saving saving = document.prepare_save(saved);
    c.meanwhile(document);
    ASSERT_EQ(ListDocument::write_file(saving), "");
    EXPECT_EQ(test::read_file(saved), "A,cat,Katze\nB,dog,Hund\nB,mouse,Maus\n");
    EXPECT_EQ(document.saved(std::move(saving)), c.lands);
    EXPECT_EQ(document.voc_file_path, c.path_after);
    // A save that lands marks the copy as saved, not the present list, so a pair added meanwhile
    // remains unsaved.
    EXPECT_EQ(document.check_vocabulary_list_changed(), c.unsaved_after);
  }
}

}  // namespace
}  // namespace kicklex::editor
