#include "core/vocabulary.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/ini.h"

namespace kicklex::core {

namespace {

bool is_separator(char c) { return c == ',' || c == ';' || c == '\t'; }

// The first three fields of a line, when it is a record.
bool split_record(std::string_view line, std::string_view (&fields)[3]) {
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    std::size_t end = start;
    while (end < line.size() && !is_separator(line[end])) ++end;
    if (end == start || (i < 2 && end == line.size())) return false;
    fields[i] = line.substr(start, end - start);
    start = end + 1;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The sort key of a name: text, number, text, …, text, the text runs in
// lower case and the numbers without leading zeros.
struct NaturalKey {
  std::vector<std::string> runs;  // even indexes text, odd indexes digits
};

NaturalKey natural_key(std::string_view name) {
  NaturalKey key;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < name.size() && !is_digit(name[end])) ++end;
    gchar* lower = g_utf8_strdown(name.data() + start, static_cast<gssize>(end - start));
    key.runs.emplace_back(lower);
    g_free(lower);
    if (end == name.size()) break;
    start = end;
    while (end < name.size() && is_digit(name[end])) ++end;
    std::string_view digits = name.substr(start, end - start);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    key.runs.emplace_back(digits);
    start = end;
  }
  return key;
}

int compare_numbers(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

bool key_less(const NaturalKey& a, const NaturalKey& b) {
  const std::size_t common = std::min(a.runs.size(), b.runs.size());
  for (std::size_t i = 0; i < common; ++i) {
    // UTF-8 byte order is code point order.
    const int order = i % 2 == 0 ? a.runs[i].compare(b.runs[i]) : compare_numbers(a.runs[i], b.runs[i]);
    if (order != 0) return order < 0;
  }
  return a.runs.size() < b.runs.size();
}

// Calls `visit(unit, vocable, translation)` for every record of the lines
// that `lines(visit_line)` gives, in order, and tells whether all of them
// were UTF-8.
template <class Lines, class Visit>
bool for_each_record(Lines lines, Visit visit) {
  bool utf8 = true;
  lines([&](std::string_view line) {
    if (!utf8 || !is_utf8(line)) {
      utf8 = false;
      return;
    }
    std::string_view fields[3];
    if (split_record(line, fields)) visit(fields[0], fields[1], fields[2]);
  });
  return utf8;
}

// Reads a list from a source of lines that can be gone through twice: first
// for the units and how many pairs each has, so that every unit takes just
// the room it needs, then for the pairs. Records of one unit mostly follow
// each other, so the last unit is kept at hand.
template <class Lines>
ParsedList read_list(Lines lines) {
  ParsedList parsed;
  std::map<std::string, std::size_t> counts;
  std::size_t* count = nullptr;
  std::string last;
  const bool utf8 = for_each_record(lines, [&](std::string_view name, std::string_view, std::string_view) {
    if (count == nullptr || name != last) {
      last = name;
      count = &counts[last];
    }
    ++*count;
  });
  if (!utf8) {
    parsed.error = ListError::not_utf8;
    return parsed;
  }
  if (counts.empty()) {
    parsed.error = ListError::no_records;
    return parsed;
  }
  ListContent& content = parsed.content;
  std::vector<VocablePair>* unit = nullptr;
  std::string_view unit_name;
  for_each_record(lines, [&](std::string_view name, std::string_view vocable, std::string_view translation) {
    if (unit == nullptr || name != unit_name) {
      const auto [entry, added] = content.units.try_emplace(std::string(name));
      if (added) {
        content.unit_order.push_back(entry->first);
        if (const auto found = counts.find(entry->first); found != counts.end()) entry->second.reserve(found->second);
      }
      unit_name = entry->first;
      unit = &entry->second;
    }
    unit->push_back({std::string(vocable), std::string(translation)});
  });
  return parsed;
}

// Streams the lines of a file through a buffer of fixed size, so that a long
// list never needs its whole text in memory. False when it cannot be read.
template <class Visit>
bool for_each_file_line(const std::string& path, Visit visit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  constexpr std::size_t CHUNK = 1 << 20;
  std::string buffer;  // the unfinished last line, then a chunk
  std::string chunk(CHUNK, '\0');
  bool ok = true;
  while (true) {
    const ssize_t got = ::read(fd, chunk.data(), CHUNK);
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (got == 0) break;
    buffer.append(chunk.data(), static_cast<std::size_t>(got));
    // Complete lines only: a line end may still be followed by more.
    const std::size_t last_end = buffer.find_last_of("\r\n");
    if (last_end == std::string::npos || last_end + 1 == buffer.size()) {
      // A CR at the very end may be the first half of CR LF: keep it.
      if (last_end == std::string::npos || buffer[last_end] == '\r') continue;
    }
    const std::size_t keep_from = last_end + 1;
    for_each_line(std::string_view(buffer).substr(0, keep_from), visit);
    buffer.erase(0, keep_from);
  }
  ::close(fd);
  if (ok) for_each_line(buffer, visit);
  return ok;
}

}  // namespace

ParsedList parse_vocabulary(std::string_view text) {
  return read_list([&](auto visit) { for_each_line(text, visit); });
}

std::optional<ParsedList> read_vocabulary_file(const std::string& path) {
  bool readable = true;
  ParsedList parsed = read_list([&](auto visit) { readable = readable && for_each_file_line(path, visit); });
  if (!readable) return std::nullopt;
  return parsed;
}

std::string format_vocabulary(const std::vector<std::string>& unit_names, VocUnits& units, std::string_view line_end) {
  std::string text;
  write_list_lines(unit_names, units, line_end, [&](std::string_view piece) { text.append(piece); });
  return text;
}

bool natural_less(std::string_view a, std::string_view b) { return key_less(natural_key(a), natural_key(b)); }

void sort_natural(std::vector<std::string>& names) {
  std::vector<std::pair<NaturalKey, std::string>> keyed;
  keyed.reserve(names.size());
  for (auto& name : names) keyed.emplace_back(natural_key(name), std::move(name));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return key_less(a.first, b.first); });
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

}  // namespace kicklex::core
