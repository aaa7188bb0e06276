// Which screen the board goes to and which one the teacher's view takes.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/screens.h"

namespace kicklex::core {
namespace {

// Each case gives choose_screens a list of screens and the index of the one the board is on, and
// expects the indexes for the board and the teacher's view, or nothing when fewer than two
// distinct screens remain. A board already off the primary screen stays there; otherwise size
// decides, and a tie favours the screen that is not primary. Screens at the same position count as
// one, even when their sizes differ.
const Screen laptop{0, 0, 1920, 1080, true};
// It starts at 1920, where the laptop's width ends, so the two do not count as mirrored.
const Screen beside{1920, 0, 1280, 1024, false};
const Screen same_size{1920, 0, 1920, 1080, false};
const Screen large{1920, 0, 3840, 2160, false};

struct Case {
  const char* name;
  std::vector<Screen> screens;
  // The index may lie outside the list; 7 with two screens is treated as 0.
  std::size_t board;
  std::optional<ScreenChoice> choice;
};

class Screens : public testing::TestWithParam<Case> {};

TEST_P(Screens, PutTheBoardOnTheProjector) {
  const Case& c = GetParam();
  EXPECT_EQ(choose_screens(c.screens, c.board), c.choice);
}

// GoogleTest builds test names from these strings, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Choices, Screens,
    testing::Values(
        Case{"OneScreenHasNoTeachersView", {laptop}, 0, std::nullopt},
        Case{"NoScreenAtAll", {}, 0, std::nullopt},
        Case{"TheLargerTakesTheBoard", {laptop, beside}, 0, ScreenChoice{0, 1}},
        Case{"TheLargerTakesTheBoardWhereverItIsListed", {Screen{0, 0, 1280, 1024, false}, Screen{1280, 0, 3840, 2160, true}}, 1,
             ScreenChoice{1, 0}},
        Case{"AsLargeTheOtherThanThePrimaryTakesIt", {laptop, same_size}, 0, ScreenChoice{1, 0}},
        Case{"ALargerProjector", {laptop, large}, 0, ScreenChoice{1, 0}},
        Case{"TheBoardPutOnASecondScreenStaysThere", {laptop, beside}, 1, ScreenChoice{1, 0}},
        Case{"ABoardOnAnUnknownScreenCountsAsOnTheFirst", {laptop, beside}, 7, ScreenChoice{0, 1}},
        Case{"OfThreeTheTeacherKeepsThePrimary",
             {laptop, beside, Screen{3200, 0, 1920, 1200, false}}, 0, ScreenChoice{2, 0}},
        Case{"OfThreeTheTeacherTakesTheLargestOtherWhenTheBoardIsOnThePrimary",
             {Screen{0, 0, 3840, 2160, true}, Screen{3840, 0, 1280, 1024, false}, Screen{5120, 0, 1920, 1200, false}}, 0,
             ScreenChoice{0, 2}},
        Case{"MirroredScreensAreOne", {laptop, Screen{0, 0, 1280, 1024, false}}, 0, std::nullopt},
        Case{"MirroredScreensAreOneFromEitherSide", {laptop, Screen{0, 0, 1280, 1024, false}}, 1, std::nullopt},
        Case{"AMirroredPairAndAThirdAreTwo", {laptop, Screen{0, 0, 1920, 1080, false}, large}, 1,
             ScreenChoice{2, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kicklex::core
