#include "core/class_memory.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace kicklex::core {

namespace {

constexpr int TOP_BOX = static_cast<int>(REVIEW_LESSONS.size());

// The lesson's index among the lessons if the class has played on `day`,
// otherwise the index a lesson on that day would have; "YYYY-MM-DD" sorts
// as the calendar does.
int lesson_on(const ClassMemory& memory, const std::string& day) {
  return static_cast<int>(std::lower_bound(memory.lessons.begin(), memory.lessons.end(), day) - memory.lessons.begin());
}

int until_due(const PairMemory& pair, int lesson) { return REVIEW_LESSONS[pair.box - 1] - (lesson - pair.last_lesson); }

// The pairs of `chosen` due in the lesson of that index, in the order
// due_pairs promises.
std::vector<VocablePair> due_in(const ClassMemory& memory, int lesson, const std::vector<VocablePair>& chosen) {
  struct Due {
    const PairMemory* memory;
    int overdue;
  };
  // The remembered pairs by their texts: a lesson's units may hold many
  // thousands of pairs.
  using Texts = std::pair<std::string_view, std::string_view>;
  std::map<Texts, const PairMemory*> by_texts;
  for (const PairMemory& each : memory.pairs) by_texts.emplace(Texts(each.pair.vocable, each.pair.translation), &each);
  std::vector<Due> due;
  std::set<const PairMemory*> taken;
  for (const VocablePair& pair : chosen) {
    const auto found = by_texts.find(Texts(pair.vocable, pair.translation));
    if (found == by_texts.end()) continue;
    const int until = until_due(*found->second, lesson);
    // A pair that two chosen units share comes once.
    if (until <= 0 && taken.insert(found->second).second) due.push_back({found->second, -until});
  }
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.overdue != b.overdue ? a.overdue > b.overdue : a.memory->box < b.memory->box;
  });
  std::vector<VocablePair> pairs;
  pairs.reserve(due.size());
  for (const Due& each : due) pairs.push_back(each.memory->pair);
  return pairs;
}

}  // namespace

ClassMemory remember(std::vector<ClassTurn> turns) {
  std::stable_sort(turns.begin(), turns.end(), [](const ClassTurn& a, const ClassTurn& b) { return a.time < b.time; });
  ClassMemory memory;
  for (const ClassTurn& turn : turns) memory.lessons.push_back(turn.day);
  std::sort(memory.lessons.begin(), memory.lessons.end());
  memory.lessons.erase(std::unique(memory.lessons.begin(), memory.lessons.end()), memory.lessons.end());
  // Each pair's place among memory.pairs, by its texts.
  std::map<std::pair<std::string, std::string>, std::size_t> places;
  for (const ClassTurn& turn : turns) {
    const auto [place, first] = places.try_emplace({turn.pair.vocable, turn.pair.translation}, memory.pairs.size());
    // A new pair starts as if in box 1: its first answer moves it to box 2.
    if (first) memory.pairs.push_back({turn.pair});
    PairMemory& pair = memory.pairs[place->second];
    pair.box = turn.answered ? std::min(pair.box + 1, TOP_BOX) : 1;
    pair.last_lesson = lesson_on(memory, turn.day);
  }
  return memory;
}

int lessons_until_due(const ClassMemory& memory, const PairMemory& pair, const std::string& today) {
  return until_due(pair, lesson_on(memory, today));
}

std::vector<VocablePair> due_pairs(const ClassMemory& memory, const std::string& today,
                                   const std::vector<VocablePair>& chosen) {
  return due_in(memory, lesson_on(memory, today), chosen);
}

std::vector<VocablePair> coming_back(const ClassMemory& memory, const std::string& today,
                                     const std::vector<VocablePair>& chosen) {
  // The lesson after today's is the one after every lesson up to today.
  const int next =
      static_cast<int>(std::upper_bound(memory.lessons.begin(), memory.lessons.end(), today) - memory.lessons.begin());
  return due_in(memory, next, chosen);
}

}  // namespace kicklex::core
