#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kicklex::core {

// A vocable and its translation.
struct VocablePair {
  std::string vocable;
  std::string translation;
  bool operator==(const VocablePair&) const = default;
};

// Unit name → the unit's pairs in file order. Looking up an absent name adds
// it with no pairs; the order of the names carries no meaning.
using VocUnits = std::map<std::string, std::vector<VocablePair>>;

// A unit map kept in one block of bytes, as the editor keeps the list it
// opened or saved to tell unsaved changes: about the size of the list's
// text instead of a second map of strings, and compared with a map without
// building one.
class VocUnitsSnapshot {
 public:
  VocUnitsSnapshot() = default;
  VocUnitsSnapshot(const VocUnits& units) { *this = units; }
  VocUnitsSnapshot& operator=(const VocUnits& units);

  // Whether `units` holds the same names with the same pairs in the same
  // order.
  bool equals(const VocUnits& units) const;
  // The map again.
  VocUnits units() const;
  // The lines of a list file of these units, as write_list_lines gives
  // them from the map, handed to `write` piece by piece; a name the
  // snapshot does not hold gives no line.
  void write_list_lines(const std::vector<std::string>& unit_names, std::string_view line_end,
                        const std::function<void(std::string_view)>& write) const;

 private:
  // Each name in the map's order: its length and bytes, its number of
  // pairs, then each pair's vocable and translation as length and bytes.
  std::string bytes_;
};

// What a list file holds: its units, and their names in order of first
// occurrence.
struct ListContent {
  std::vector<std::string> unit_order;
  VocUnits units;
};

enum class ListError { none, not_utf8, no_records };

struct ParsedList {
  ListError error = ListError::none;
  ListContent content;
  // A list read in pieces that is not UTF-8: its bytes, to be converted.
  std::string unconverted;
};

// Reads the records of a list: lines end with LF, CR LF or CR; ";" and tab
// separate like ","; a record has at least three fields, the first three not
// empty, and further fields are ignored. Nothing is trimmed or unquoted, and
// a byte-order mark stays part of the first field. On an error the content
// is empty.
ParsedList parse_vocabulary(std::string_view text);

// Fills a buffer with the next piece of a list's bytes; returns how many it
// gave, 0 at the end and a negative number when reading fails.
using ReadPiece = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

// The same for a list that comes in pieces, without ever holding its whole
// text: `open` starts reading from the beginning (a UTF-8 list is read
// twice, any other once) and gives no function when it cannot. Nothing when it cannot be read, or when
// the second reading meets other records than the first (a file changed
// while it was read).
std::optional<ParsedList> read_vocabulary(const std::function<ReadPiece()>& open);

// The same for a file; nothing when it cannot be read (missing, no
// permission, no regular file) or changed while it was read.
std::optional<ParsedList> read_vocabulary_file(const std::string& path);

// The lines of a list file: for each unit in the given order, its complete
// pairs (both sides non-empty) as "unit,vocable,translation" and the line
// end, handed to `write` piece by piece. An absent unit is added to `units`
// with no pairs.
template <class Write>
void write_list_line(std::string_view unit, std::string_view vocable, std::string_view translation,
                     std::string_view line_end, Write& write) {
  if (vocable.empty() || translation.empty()) return;
  write(unit);
  write(",");
  write(vocable);
  write(",");
  write(translation);
  write(line_end);
}

template <class Write>
void write_list_lines(const std::vector<std::string>& unit_names, VocUnits& units, std::string_view line_end,
                      Write write) {
  for (const std::string& name : unit_names)
    for (const VocablePair& pair : units[name]) write_list_line(name, pair.vocable, pair.translation, line_end, write);
}

// The whole text of a list file, as write_list_lines gives it.
std::string format_vocabulary(const std::vector<std::string>& unit_names, VocUnits& units,
                              std::string_view line_end = "\n");

// Sorts unit names into natural order, keeping the order of equal keys:
// digit runs compare by value, the text between them by its lower-case form.
void sort_natural(std::vector<std::string>& names);

// Whether `a` comes before `b` in natural order.
bool natural_less(std::string_view a, std::string_view b);

}  // namespace kicklex::core
