#include "core/vocabulary.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "core/ini.h"
#include "core/regular_file.h"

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

// A digest of the records met so far, in their order.
void add_to_digest(std::size_t& digest, std::string_view record) {
  digest = (digest ^ std::hash<std::string_view>{}(record)) * 0x100000001b3;
}

// Calls `visit(unit, vocable, translation)` for every record of the lines
// that `lines(visit_line)` gives, in order, and adds each record's line to
// `digest`; with `check_utf8`, it stops at the first line that is not UTF-8
// and says so.
template <class Lines, class Visit>
bool for_each_record(Lines lines, bool check_utf8, std::size_t& digest, Visit visit) {
  bool utf8 = true;
  lines([&](std::string_view line) {
    if (!utf8 || (check_utf8 && !is_utf8(line))) {
      utf8 = false;
      return;
    }
    std::string_view fields[3];
    if (split_record(line, fields)) {
      add_to_digest(digest, line);
      visit(fields[0], fields[1], fields[2]);
    }
  });
  return utf8;
}

// Reads a list from a source of lines that can be gone through twice: first
// for the units and how many pairs each has, so that every unit takes just
// the room it needs, then for the pairs. Records of one unit mostly follow
// each other, so the last unit is kept at hand. A source that gives other
// records the second time (a file changed while it was read) gives nothing:
// the pairs of one version must not stand in the units of another, nor text
// that the first reading did not check.
// Unit names hashed as views, so that a name is looked up without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Lines>
std::optional<ParsedList> read_list(Lines lines) {
  ParsedList parsed;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> counts;
  std::size_t* count = nullptr;
  std::string last;
  std::size_t first_digest = 0, second_digest = 0;
  const bool utf8 =
      for_each_record(lines, true, first_digest, [&](std::string_view name, std::string_view, std::string_view) {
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
  // The first reading has checked the text; the digest tells whether the
  // second one met the same records.
  bool same = true;
  for_each_record(lines, false, second_digest,
                  [&](std::string_view name, std::string_view vocable, std::string_view translation) {
                    if (!same) return;
                    if (unit == nullptr || name != unit_name) {
                      const auto found = counts.find(name);
                      if (found == counts.end()) {
                        same = false;
                        return;
                      }
                      const auto [entry, added] = content.units.try_emplace(found->first);
                      if (added) {
                        content.unit_order.push_back(entry->first);
                        entry->second.reserve(found->second);
                      }
                      unit_name = entry->first;
                      unit = &entry->second;
                    }
                    unit->push_back({std::string(vocable), std::string(translation)});
                  });
  if (!same || second_digest != first_digest) return std::nullopt;
  for (const auto& [name, pairs] : content.units)
    if (pairs.size() != counts.find(name)->second) return std::nullopt;
  return parsed;
}

// Streams the lines that `read` gives, piece by piece, through a buffer of
// fixed size, so that a long list never needs its whole text in memory.
// False when reading fails.
template <class Visit>
bool for_each_streamed_line(const ReadPiece& read, Visit visit) {
  // Pieces grow from small, for short lists, to a size that long ones read
  // quickly with.
  constexpr std::size_t LARGEST_PIECE = 1 << 20;
  std::size_t piece = 4096;
  std::string pending;  // the lines not yet handed on, then room for a piece
  while (true) {
    const std::size_t kept = pending.size();
    pending.resize(kept + piece);
    const std::ptrdiff_t got = read(pending.data() + kept, piece);
    if (got == static_cast<std::ptrdiff_t>(piece)) piece = std::min(piece * 2, LARGEST_PIECE);
    pending.resize(kept + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
    if (got < 0) return false;
    if (got == 0) break;
    // Only complete lines go on; a CR at the very end may be the first half
    // of a CR LF, so it waits with the rest.
    std::size_t complete = pending.find_last_of('\n');
    if (const std::size_t ret = pending.find_last_of('\r');
        ret != std::string::npos && ret + 1 < pending.size() && (complete == std::string::npos || ret > complete))
      complete = ret;
    if (complete == std::string::npos) continue;
    for_each_line(std::string_view(pending).substr(0, complete + 1), visit);
    pending.erase(0, complete + 1);
  }
  for_each_line(pending, visit);
  return true;
}

}  // namespace

ParsedList parse_vocabulary(std::string_view text) {
  // A text in memory reads the same both times.
  return *read_list([&](auto visit) { for_each_line(text, visit); });
}

std::optional<ParsedList> read_vocabulary(const std::function<ReadPiece()>& open) {
  bool readable = true;
  // The first reading keeps the bytes, which a list that is not UTF-8 needs
  // for its conversion; the second, which only a UTF-8 list gets, lets them
  // go before the pairs take their room.
  std::string first_bytes;
  bool first = true;
  std::optional<ParsedList> parsed = read_list([&](auto visit) {
    ReadPiece read = open();
    if (read && first) {
      read = [read, &first_bytes](char* buffer, std::size_t size) {
        const std::ptrdiff_t got = read(buffer, size);
        if (got > 0) first_bytes.append(buffer, static_cast<std::size_t>(got));
        return got;
      };
    } else {
      std::string().swap(first_bytes);
    }
    first = false;
    readable = readable && read && for_each_streamed_line(read, visit);
  });
  if (!readable) return std::nullopt;
  if (parsed->error == ListError::not_utf8) parsed->unconverted = std::move(first_bytes);
  return parsed;
}

std::optional<ParsedList> read_vocabulary_file(const std::string& path) {
  int fd = -1;
  struct Closer {
    int& fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{fd};
  return read_vocabulary([&]() -> ReadPiece {
    if (fd >= 0) ::close(fd);
    fd = open_regular_file(path);
    if (fd < 0) return nullptr;
    return [&fd](char* buffer, std::size_t size) -> std::ptrdiff_t {
      while (true) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
      }
    };
  });
}

std::string format_vocabulary(const std::vector<std::string>& unit_names, VocUnits& units, std::string_view line_end) {
  std::string text;
  write_list_lines(unit_names, units, line_end, [&](std::string_view piece) { text.append(piece); });
  return text;
}

namespace {

// Hands the numbers and texts of a snapshot of `units` to `number` and
// `text` in order; stops early when one of them returns false.
template <class Number, class Text>
bool walk_snapshot(const VocUnits& units, Number number, Text text) {
  for (const auto& [name, pairs] : units) {
    if (!text(name) || !number(pairs.size())) return false;
    for (const VocablePair& pair : pairs)
      if (!text(pair.vocable) || !text(pair.translation)) return false;
  }
  return true;
}

// Numbers take seven bits a byte, the highest bit set on all but the last.
void put_number(std::string& bytes, std::size_t n) {
  for (; n >= 0x80; n >>= 7) bytes.push_back(static_cast<char>((n & 0x7f) | 0x80));
  bytes.push_back(static_cast<char>(n));
}

std::size_t number_size(std::size_t n) {
  std::size_t size = 1;
  for (; n >= 0x80; n >>= 7) ++size;
  return size;
}

// Reads a snapshot's bytes from the front.
struct SnapshotReader {
  std::string_view rest;

  bool number(std::size_t& n) {
    n = 0;
    for (int shift = 0; !rest.empty(); shift += 7) {
      const auto byte = static_cast<unsigned char>(rest.front());
      rest.remove_prefix(1);
      n |= static_cast<std::size_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }

  bool text(std::string_view& t) {
    std::size_t size = 0;
    if (!number(size) || size > rest.size()) return false;
    t = rest.substr(0, size);
    rest.remove_prefix(size);
    return true;
  }
};

}  // namespace

VocUnitsSnapshot& VocUnitsSnapshot::operator=(const VocUnits& units) {
  // Counted first, so that the bytes take no more room than they need.
  std::size_t size = 0;
  walk_snapshot(
      units, [&](std::size_t n) { return size += number_size(n), true; },
      [&](const std::string& t) { return size += number_size(t.size()) + t.size(), true; });
  std::string bytes;
  bytes.reserve(size);
  walk_snapshot(
      units, [&](std::size_t n) { return put_number(bytes, n), true; },
      [&](const std::string& t) { return put_number(bytes, t.size()), bytes.append(t), true; });
  bytes_ = std::move(bytes);
  return *this;
}

bool VocUnitsSnapshot::equals(const VocUnits& units) const {
  SnapshotReader reader{bytes_};
  const bool same = walk_snapshot(
      units,
      [&](std::size_t n) {
        std::size_t kept = 0;
        return reader.number(kept) && kept == n;
      },
      [&](const std::string& t) {
        std::string_view kept;
        return reader.text(kept) && kept == t;
      });
  return same && reader.rest.empty();
}

VocUnits VocUnitsSnapshot::units() const {
  VocUnits units;
  SnapshotReader reader{bytes_};
  std::string_view name, vocable, translation;
  std::size_t count = 0;
  while (reader.text(name) && reader.number(count)) {
    auto& pairs = units[std::string(name)];
    pairs.reserve(count);
    for (std::size_t i = 0; i < count && reader.text(vocable) && reader.text(translation); ++i)
      pairs.push_back({std::string(vocable), std::string(translation)});
  }
  return units;
}

void VocUnitsSnapshot::write_list_lines(const std::vector<std::string>& unit_names, std::string_view line_end,
                                        const std::function<void(std::string_view)>& write) const {
  // Where each unit's pairs begin; the names stand in the map's order, by
  // which they are looked up.
  struct Unit {
    std::string_view name;
    std::size_t pairs;
    std::string_view rest;
  };
  std::vector<Unit> units;
  SnapshotReader reader{bytes_};
  std::string_view name, vocable, translation;
  std::size_t count = 0;
  while (reader.text(name) && reader.number(count)) {
    units.push_back({name, count, reader.rest});
    for (std::size_t i = 0; i < count && reader.text(vocable) && reader.text(translation); ++i) {
    }
  }
  for (const std::string& wanted : unit_names) {
    const auto found = std::lower_bound(units.begin(), units.end(), std::string_view(wanted),
                                        [](const Unit& unit, std::string_view n) { return unit.name < n; });
    if (found == units.end() || found->name != wanted) continue;
    SnapshotReader pairs{found->rest};
    for (std::size_t i = 0; i < found->pairs && pairs.text(vocable) && pairs.text(translation); ++i)
      write_list_line(wanted, vocable, translation, line_end, write);
  }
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
