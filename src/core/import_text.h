#pragma once

// Pairs from the text files teachers already have: Quizlet's export (term
// and definition per line, or its cards on one line), Anki's "Notes in Plain Text" (with its header
// lines), and spreadsheets saved as CSV or TSV.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/imported.h"

namespace kicklex::core {

// How the records of a text are read.
struct TextLayout {
  std::string separator = "\t";  // between fields: a tab, ",", ";" or any other text
  std::string cards;             // between records: line ends where empty, else ";" or any other text
  bool header = false;           // the first record names the columns
  bool html = false;             // the fields hold HTML
  // Three or more columns: the first names the unit, the next two are the
  // pair. Otherwise the first two are the pair and the rest is left out.
  bool units = false;
  // Anki's own: the lines of "#key:value" before the records, and the
  // columns they name (guid, note type, deck, tags), which hold no pair.
  std::size_t header_lines = 0;
  std::vector<std::size_t> named_columns;
};

// The layout a text suggests: Anki's header lines where it has them; else
// the two separators that split the records most alike (line ends between
// records before ";" where they tie), a header where the first record names
// columns, HTML where tags or entities stand in it, units where the records
// have three or more fields and the first column repeats as a unit's name
// does (or the header calls it a unit).
// Given the separators, only the header and the units are guessed.
TextLayout guess_layout(std::string_view text, const std::optional<std::string>& separator = std::nullopt,
                        const std::optional<std::string>& cards = std::nullopt);

// The records of a text split at the separator, quotes read as RFC 4180 has
// them: a field in double quotes may hold the separator, line breaks and a
// doubled quote. Records end at line ends (LF, CR LF or CR) or, where
// `cards` is given, at that text, and a line break is then a field's; a
// record of nothing but blanks gives nothing.
std::vector<std::vector<std::string>> split_records(std::string_view text, std::string_view separator,
                                                    std::string_view cards = {});

// HTML as plain text: entities decoded, a line break a blank, other tags and
// Anki's "[sound:…]" left out, runs of blanks one blank, trimmed.
std::string html_to_text(std::string_view html);

// The pairs of a text in a layout; without units they go into one unit
// named `unit_name`. Fields become list fields (see as_list_field).
Imported import_text(std::string_view text, const TextLayout& layout, const std::string& unit_name);

// A file's bytes as UTF-8 text: UTF-8 with or without a byte-order mark,
// UTF-16 with one, or Windows-1252; nothing for anything else.
std::optional<std::string> import_encoding(std::string_view bytes, bool* converted = nullptr);

}  // namespace kicklex::core
