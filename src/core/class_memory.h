#pragma once

// What a class remembers of its words: the pairs it missed come back in its
// next lessons, and the pairs it knows come back less and less often, each
// pair in one of five boxes as on a Leitner card file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vocabulary.h"

namespace kicklex::core {

// One ended turn of a match played by a class, as the class's record keeps
// it: no pupil's name, no shirt number.
struct ClassTurn {
  std::int64_t time = 0;  // when it was asked: seconds since 1970, UTC
  std::string day{};      // the lesson's day in the teacher's time zone, "YYYY-MM-DD"
  std::string list{};     // the list's path
  std::string unit{};     // the unit's name
  VocablePair pair{};     // the pair's texts, so that an edited list still matches by text
  bool translation_asked = false;
  bool answered = false;  // the ball moved in the turn; missed otherwise
  bool operator==(const ClassTurn&) const = default;
};

// How many lessons after the lesson it was last asked in a pair in box 1, 2,
// 3, 4 or 5 is due again. "n lessons after" counts the lessons the class has
// played since and the coming one: 1 is the class's next lesson.
inline constexpr std::array<int, 5> REVIEW_LESSONS = {1, 2, 4, 8, 16};

// A pair as the class's turns have left it.
struct PairMemory {
  VocablePair pair;     // the texts; the list and the unit it was asked from do not matter
  int box = 1;          // 1 to 5
  int last_lesson = 0;  // the lesson of its latest turn: an index into ClassMemory::lessons
  bool operator==(const PairMemory&) const = default;
};

struct ClassMemory {
  std::vector<std::string> lessons;  // the days on which the class played, each once, earliest first
  std::vector<PairMemory> pairs;     // each pair once, in the order of its first turn
  bool operator==(const ClassMemory&) const = default;
};

// The class's turns, in any order, taken in time order (turns of one time
// in the order given). A pair's first turn puts it in box 1 if missed and in
// box 2 if answered; each later turn, answered, moves it up a box (at most
// to 5) and, missed, puts it back in box 1. Every turn counts, several of one
// pair in one lesson too. A pair is its vocable and its translation, whichever
// of them was asked and whatever list or unit it came from.
ClassMemory remember(std::vector<ClassTurn> turns);

// The current lesson on `today` ("YYYY-MM-DD" in the teacher's time zone,
// as ClassTurn::day): the lesson the class plays on that day. If it has
// played on that day already, that lesson; otherwise a new one after each
// lesson before that day. A pair last asked in lesson l and in box k is due
// in the current lesson when (current lesson − l) ≥ REVIEW_LESSONS[k − 1]:
// a pair asked today is never due again today.
//
// How many lessons after the current one the pair is due: 0 when it is due
// in the current lesson and was not in the one before, 1 when it is due in
// the lesson after the current one, and −n when it is overdue by n lessons
// (it was due n lessons before the current one and has not been asked
// since).
int lessons_until_due(const ClassMemory& memory, const PairMemory& pair, const std::string& today);

// The pairs of `chosen` (the pairs of the match's units) that are due in the
// current lesson on `today`, each once: the most overdue first, of equally
// overdue ones the one in the lower box first, then in the order of
// `chosen`. A pair the class has never been asked is not due, and a pair
// that is not among `chosen` is never returned.
std::vector<VocablePair> due_pairs(const ClassMemory& memory, const std::string& today,
                                   const std::vector<VocablePair>& chosen);

// The pairs of `chosen` that will be due in the class's next lesson after
// `today`, in the order of due_pairs, as a report shows them right after a
// match of `today`: those due in the lesson after today's when the class has
// played today, and those due in the coming lesson (as due_pairs for
// `today`) when it has not. It takes the turns so far to be all the next
// lesson will know, so a pair due today and not asked stays among them.
std::vector<VocablePair> coming_back(const ClassMemory& memory, const std::string& today,
                                     const std::vector<VocablePair>& chosen);

}  // namespace kicklex::core
