/*
 * Turns delimited text, such as Anki exports and spreadsheet files, into units of word pairs. Raw
 * bytes first become UTF-8; then a layout is guessed from the start of the text, and the import
 * applies the layout it is given to the whole of it. Guess and import split records with the same
 * function, so a layout cuts the text alike in both. The layout also carries the number of Anki
 * header lines to skip and the columns those lines claim, which the import leaves out before it
 * counts columns.
 */
#include "core/import_text.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>

#include "core/encoding.h"
#include "core/text.h"

namespace kicklex::core {

namespace {

// Whether a file's fields hold HTML is told from its start, as its
// separator is: the guess is made while the preview opens.
constexpr std::size_t HTML_SAMPLE = 1 << 20;

// Anki's header lines: "#key:value" at the start of the file, with the keys
// Anki writes; any other line that begins with "#" is the first record.
struct AnkiHeader {
  // By lower-case key, with blanks around the value removed; a key given twice keeps its last
  // value.
  std::map<std::string, std::string> values;
  std::size_t lines = 0;
  std::size_t length = 0;  // the bytes they take
};

// Stops at the first line that is not a known key and leaves that line in the body. For
// "#separator:tab", "#html:true" and then a record, each ended by one newline, it counts 2 lines
// and 26 bytes.
AnkiHeader anki_header(std::string_view text) {
  AnkiHeader header;
  std::size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at + 1, end - at - 1);
    // The first colon splits the line, so a value may hold more of them: "#deck:A::B" gives
    // "A::B".
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) break;
    const std::string key = ascii_lower(trimmed(line.substr(0, colon)));
    static const std::array<std::string_view, 11> keys = {
        "separator",       "html",        "tags",        "columns",   "notetype", "deck", "guid column",
        "notetype column", "deck column", "tags column", "if matches"};
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) break;
    header.values[key] = std::string(trimmed(line.substr(colon + 1)));
    ++header.lines;
    // Steps onto the second byte of a CR LF pair, so that the two count as one line end.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    at = end < text.size() ? end + 1 : end;
    header.length = at;
  }
  return header;
}

// A name that is not in the list is the separator itself and keeps its case. An empty one, as when
// the header has no such line, means a tab.
std::string anki_separator(const std::string& name) {
  const std::string key = ascii_lower(name);
  if (key == "tab") return "\t";
  if (key == "comma") return ",";
  if (key == "semicolon") return ";";
  if (key == "space") return " ";
  if (key == "pipe") return "|";
  if (key == "colon") return ":";
  return name.empty() ? "\t" : name;
}

// Whether the first record names columns, as spreadsheets and Quizlet's
// users write them.
bool names_columns(const std::vector<std::string>& record) {
  // Entries must be in lower case, as the field is lowered before it is compared.
  static const std::string_view names[] = {
      "term",       "definition", "front",       "back",     "word",     "words",       "translation", "vocable",
      "vocabulary", "unit",       "lesson",      "question", "answer",   "english",     "german",      "french",
      "spanish",    "italian",    "latin",       "deutsch",  "englisch", "französisch", "latein",      "lektion",
      "einheit",    "wort",       "übersetzung", "begriff",  "vokabel",  "anglais",     "français",    "mot",
      "traduction", "unité",      "inglés",      "español",  "palabra",  "traducción",  "unidad",      "inglese",
      "italiano",   "parola",     "traduzione",  "unità",    "example",  "note",        "notes",       "beispiel",
      "notiz",      "exemple",    "remarque",    "ejemplo",  "nota",     "esempio"};
  // A single field is no evidence: a plain list of words may well begin with "word". With more,
  // all must be known names, so one ordinary word or one empty field makes the line a record.
  if (record.size() < 2) return false;
  return std::all_of(record.begin(), record.end(), [](const std::string& field) {
    return std::find(std::begin(names), std::end(names), ascii_lower(trimmed(field))) != std::end(names);
  });
}

bool looks_like_html(std::string_view text) {
  // The next ">" is looked for again only once it is passed, so that many
  // "<" before one ">" cost one search.
  std::size_t end = 0;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (end <= at) end = text.find('>', at);
    if (end == std::string_view::npos) break;
    // The text between the brackets, without the closing one, cut to 6 bytes, which is longer than
    // any known start.
    const std::string tag = ascii_lower(text.substr(at + 1, std::min<std::size_t>(end - at - 1, 6)));
    // An entry such as "b>" stands for the bare tag: the tag text is "b", which equals the entry
    // less its last character. "b " matches as a prefix where attributes follow, and "/" takes any
    // closing tag.
    for (const char* known :
         {"br", "/", "b>", "b ", "i>", "i ", "u>", "div", "span", "p>", "p ", "img", "font", "sub", "sup"})
      if (tag.rfind(known, 0) == 0 || tag == std::string(known).substr(0, std::string(known).size() - 1)) return true;
  }
  for (const char* entity : {"&amp;", "&nbsp;", "&lt;", "&gt;", "&quot;", "&#"})
    if (text.find(entity) != std::string_view::npos) return true;
  return false;
}

// Zero, surrogates and values beyond Unicode are dropped without a trace. Six bytes is the most
// g_unichar_to_utf8 may write.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code == 0 || !g_unichar_validate(code)) return;
  char bytes[6];
  out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(code, bytes)));
}

// The entity at the start of `text` ("&amp;", "&#233;", "&#xE9;"), decoded
// into `out`; how many bytes it took, 0 when it is none.
std::size_t decode_entity(std::string_view text, std::string& out) {
  // The longest form accepted is 11 bytes: "&#x", seven digits and ";". The limit also keeps an
  // ampersand in plain text from searching far for a semicolon.
  const std::size_t end = text.substr(0, 11).find(';');
  if (end == std::string_view::npos) return 0;
  const std::string_view name = text.substr(1, end - 1);
  // Case counts, as "Auml" and "auml" are different letters. A no-break space becomes a plain one,
  // so that it is squeezed like other blanks.
  static const std::map<std::string_view, std::uint32_t> named = {
      {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},     {"apos", '\''},
      {"nbsp", ' '},    {"auml", 0xE4},   {"ouml", 0xF6},   {"uuml", 0xFC},    {"Auml", 0xC4},
      {"Ouml", 0xD6},   {"Uuml", 0xDC},   {"szlig", 0xDF},  {"eacute", 0xE9},  {"egrave", 0xE8},
      {"agrave", 0xE0}, {"ccedil", 0xE7}, {"ntilde", 0xF1}, {"hellip", 0x2026}};
  if (!name.empty() && name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Seven digits cannot overflow 32 bits, even in hexadecimal.
    if (digits.empty() || digits.size() > 7) return 0;
    std::uint32_t code = 0;
    for (const char c : digits) {
      const int digit = std::isdigit(static_cast<unsigned char>(c))           ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                              : -1;
      if (digit < 0) return 0;
      // For "&#xE9;" the digits 14 and 9 give 14 * 16 + 9 = 233, the letter é.
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // The entity counts as taken even when its code is dropped, so "&#0;" disappears instead of
    // staying as text.
    append_utf8(out, code == 0xA0 ? ' ' : code);
    return end + 1;
  }
  const auto found = named.find(name);
  if (found == named.end()) return 0;
  append_utf8(out, found->second);
  return end + 1;
}

}  // namespace

// Walks the text once, each step consuming at least one byte. An empty separator means a tab, and
// empty `cards` means records end at line ends; with `cards` given, line ends are ordinary text.
// Records may differ in their number of fields, and a line of separators alone still gives a
// record of empty fields.
std::vector<std::vector<std::string>> split_records(std::string_view text, std::string_view separator,
                                                    std::string_view cards) {
  std::vector<std::vector<std::string>> records;
  if (separator.empty()) separator = "\t";
  const bool by_lines = cards.empty();
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, was_quoted = false;
  const auto end_field = [&] {
    record.push_back(std::move(field));
    // A string that was moved from holds an unspecified value, so it is cleared before it is
    // filled again.
    field.clear();
    was_quoted = false;
  };
  const auto end_record = [&] {
    end_field();
    // A line (or card) of nothing but blanks gives no record.
    if (!(record.size() == 1 && trimmed(record[0]).empty())) records.push_back(std::move(record));
    record.clear();
  };
  // What can end a run of a field's plain text.
  const char separator_start = separator.front();
  // Only first bytes are compared here; the main loop checks the whole separator. With "::" as
  // separator, "a:b::c" stops at the single colon, takes it as text and splits into "a:b" and "c".
  const char end_a = by_lines ? '\n' : cards.front(), end_b = by_lines ? '\r' : cards.front();
  const auto run_end = [&](std::size_t from) {
    while (from < text.size() && text[from] != separator_start && text[from] != end_a && text[from] != end_b) ++from;
    return from;
  };
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside quotes is one quote of the text. Separators and line ends in
        // there are text as well.
        if (at + 1 < text.size() && text[at + 1] == '"') {
          field += '"';
          at += 2;
          continue;
        }
        quoted = false;
        ++at;
      } else {
        // With no closing quote the rest of the text belongs to this field.
        const std::size_t quote = std::min(text.find('"', at), text.size());
        field.append(text.substr(at, quote - at));
        at = quote;
      }
      continue;
    }
    // A quote opens a quoted field only at its start, so the one in 5" nail stays. Text after a
    // closing quote is appended to the field.
    if (c == '"' && field.empty() && !was_quoted) {
      quoted = was_quoted = true;
      ++at;
    } else if (text.substr(at, separator.size()) == separator) {
      end_field();
      at += separator.size();
    } else if (!by_lines && text.substr(at, cards.size()) == cards) {
      end_record();
      at += cards.size();
    } else if (by_lines && (c == '\r' || c == '\n')) {
      end_record();
      at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    } else {
      // Starts one byte further on, since the byte at hand is already known to be text even if it
      // looks like the start of a separator.
      const std::size_t end = run_end(at + 1);
      field.append(text.substr(at, end - at));
      at = end;
    }
  }
  // Closes a last record that no line end follows. After a final line end nothing is pending and
  // no record is added.
  if (!field.empty() || !record.empty() || was_quoted) end_record();
  return records;
}

// Decoded entities are not scanned again: "&amp;lt;" becomes "&lt;" and stays so, and an escaped
// bracket never turns into a tag.
std::string html_to_text(std::string_view html) {
  std::string text;
  text.reserve(html.size());
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const std::size_t end = html.find('>', at);
      // A "<" that no ">" follows is not a tag; the rest is kept as it stands, entities included.
      if (end == std::string_view::npos) {
        text.append(html.substr(at));
        break;
      }
      const std::string tag = ascii_lower(html.substr(at + 1, end - at - 1));
      // Tags that break a line leave a blank, or the words on both sides would run together.
      // Others vanish, as bold letters within a word must not split it.
      if (tag.rfind("br", 0) == 0 || tag.rfind("div", 0) == 0 || tag.rfind("/div", 0) == 0 || tag.rfind("p", 0) == 0 ||
          tag.rfind("/p", 0) == 0)
        text += ' ';
      at = end + 1;
    } else if (c == '&') {
      const std::size_t taken = decode_entity(html.substr(at), text);
      if (taken == 0) text += c;
      at += taken == 0 ? 1 : taken;
    } else if (html.substr(at, 7) == "[sound:") {
      // Anki's marker for a recording is no part of the word. Without its closing bracket,
      // everything after it goes too.
      const std::size_t end = html.find(']', at);
      at = end == std::string_view::npos ? html.size() : end + 1;
    } else {
      text += c;
      ++at;
    }
  }
  // Runs of blanks become one.
  std::string squeezed;
  squeezed.reserve(text.size());
  for (const char c : text) {
    const char blank = is_blank(c) ? ' ' : c;
    if (blank == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
    squeezed += blank;
  }
  return std::string(trimmed(squeezed));
}

// A separator passed in is fixed and only the rest is guessed. Anki header lines settle the layout
// where they exist; otherwise each combination of separators is tried on a sample.
TextLayout guess_layout(std::string_view text, const std::optional<std::string>& separator,
                        const std::optional<std::string>& cards) {
  TextLayout layout;
  const AnkiHeader header = anki_header(text);
  const std::string_view body = text.substr(header.length);
  if (header.lines > 0) {
    layout.header_lines = header.lines;
    const auto value = [&](const char* key) {
      const auto found = header.values.find(key);
      return found == header.values.end() ? std::string() : found->second;
    };
    layout.separator = separator ? *separator : anki_separator(value("separator"));
    layout.cards = cards ? *cards : std::string();
    // The file's own word wins: any value but "true" means plain text, and only a missing one
    // leads to a guess.
    layout.html =
        ascii_lower(value("html")) == "true" || (value("html").empty() && looks_like_html(body.substr(0, HTML_SAMPLE)));
    for (const char* key : {"guid column", "notetype column", "deck column", "tags column"}) {
      const std::string column = value(key);
      // Digits and length are tested before std::stoul, which could otherwise throw. Columns count
      // from 1 in the header and from 0 here, so "3" is stored as 2, and "0" is refused because it
      // would wrap around.
      if (!column.empty() && std::all_of(column.begin(), column.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
          column.size() < 4 && std::stoul(column) >= 1)
        layout.named_columns.push_back(std::stoul(column) - 1);
    }
    return layout;
  }
  // The separators that split the most records into the same number of
  // fields, two or more: line ends before ";" between records (Quizlet's
  // cards on one line), a tab before ";" before "," between fields where
  // they tie.
  const std::vector<std::string> card_choices = cards ? std::vector{*cards} : std::vector<std::string>{"", ";"};
  const std::vector<std::string> field_choices =
      separator ? std::vector{*separator} : std::vector<std::string>{"\t", ";", ","};
  // Set beforehand because the loop may try nothing: when both separators are given and equal, the
  // only combination is skipped.
  layout.separator = field_choices.front();
  layout.cards = card_choices.front();
  std::size_t best = 0;
  bool any = false;
  std::vector<std::vector<std::string>> chosen;
  // 64 KiB are enough for a guess and bound the repeated splitting. The last record may be cut
  // short, which shifts the counts by one at most.
  const std::string_view start = body.substr(0, 1 << 16);
  for (const std::string& between_cards : card_choices)
    for (const std::string& between_fields : field_choices) {
      // The field separator is tested first when splitting, so an equal one would never end a
      // card.
      if (between_cards == between_fields) continue;
      auto records = split_records(start, between_fields, between_cards);
      // Maps a number of fields to how many records have it. For "a", tab, "b;c", tab, "d",
      // splitting by lines finds one record of 3 fields; with ";" between cards there are two of 2
      // fields, which wins.
      std::map<std::size_t, std::size_t> counts;
      for (const auto& record : records)
        if (record.size() >= 2) ++counts[record.size()];
      std::size_t alike = 0;
      for (const auto& [fields, count] : counts) alike = std::max(alike, count);
      // Strictly more is needed to replace a choice, so a tie keeps the earlier one. The flag lets
      // the first combination count even with no match, which gives the code below records to look
      // at.
      if (!any || alike > best) {
        best = alike;
        any = true;
        layout.separator = between_fields;
        layout.cards = between_cards;
        chosen = std::move(records);
      }
    }
  layout.header = !chosen.empty() && names_columns(chosen.front());
  // A list's units repeat: several pairs stand in one.
  std::size_t three = 0, two = 0;
  std::set<std::string_view> first_fields;
  for (std::size_t i = layout.header ? 1 : 0; i < chosen.size(); ++i) {
    (chosen[i].size() >= 3 ? three : two) += 1;
    // The set holds views into the chosen records, which must not change while it is in use.
    if (chosen[i].size() >= 3) first_fields.insert(trimmed(chosen[i][0]));
  }
  static const std::array<std::string_view, 7> unit_names = {"unit",  "lesson", "lektion", "einheit",
                                                             "unité", "unidad", "unità"};
  const bool named_unit =
      layout.header && std::find(unit_names.begin(), unit_names.end(),
                                 ascii_lower(trimmed(chosen.front()[0]))) != unit_names.end();
  // Three lines that start with "Unit 1", "Unit 1" and "Unit 2" have two different first fields,
  // fewer than three, so the first column is taken for units. If all differ, it counts as the word
  // unless the header names it a unit.
  layout.units = three > two && (first_fields.size() < three || named_unit);
  layout.html = looks_like_html(body.substr(0, HTML_SAMPLE));
  return layout;
}

Imported import_text(std::string_view text, const TextLayout& layout, const std::string& unit_name) {
  Imported imported;
  // Past the file's own header lines.
  std::size_t at = 0;
  // The layout holds a count of lines, not of bytes, so the header is walked again, with CR LF as
  // one line end as in anki_header().
  for (std::size_t line = 0; line < layout.header_lines && at < text.size(); ++line) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      at = text.size();
      break;
    }
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  auto records = split_records(text.substr(at), layout.separator, layout.cards);
  std::vector<std::string> header;
  if (layout.header && !records.empty()) {
    header = std::move(records.front());
    records.erase(records.begin());
  }
  // The columns that hold the pair (and the unit): those no header line of
  // the file names.
  const auto columns_of = [&](std::vector<std::string>& record, std::vector<std::string*>& fields) {
    // Later indexes refer to what is left: with column 0 named, the record "g1", "Hund", "dog" has
    // "Hund" at 0. The pointers last as long as the record does.
    fields.clear();
    for (std::size_t i = 0; i < record.size(); ++i)
      if (std::find(layout.named_columns.begin(), layout.named_columns.end(), i) == layout.named_columns.end())
        fields.push_back(&record[i]);
  };
  // Each record's fields are taken over (the records are not needed after).
  const auto field_text = [&](std::string* field) {
    // A short record has no such column; its side becomes empty and is judged with the other
    // incomplete pairs.
    if (field == nullptr) return std::string();
    return as_list_field(layout.html ? html_to_text(*field) : std::move(*field), imported.replaced);
  };
  // The name typed for the units of two columns is a field of the list too.
  std::size_t replaced_in_name = 0;
  const std::string two_column_unit = as_list_field(unit_name, replaced_in_name);
  // With units the pair stands at 1 and 2 and the first extra column is 3; without them it stands
  // at 0 and 1 and the extras begin at 2.
  const std::size_t first = layout.units ? 1 : 0, used = first + 2;
  std::vector<bool> filled;  // the columns past the pair that hold anything
  std::vector<std::string*> fields;
  for (auto& record : records) {
    columns_of(record, fields);
    // Has to run before the fields are read below, because reading one may move its text away and
    // leave it looking empty.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (!trimmed(*fields[i]).empty()) {
        imported.columns = std::max(imported.columns, i + 1);
        if (i >= used) {
          filled.resize(std::max(filled.size(), i + 1));
          filled[i] = true;
        }
      }
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : nullptr; };
    // field_text() adds to the count directly, so it is put back when the record turns out to give
    // no pair.
    const std::size_t replaced_before = imported.replaced;
    const std::string unit = layout.units ? field_text(field(0)) : two_column_unit;
    VocablePair pair{field_text(field(first)), field_text(field(first + 1))};
    if (!counts_as_pair(imported, unit, pair)) {
      imported.replaced = replaced_before;
      continue;
    }
    add_pair(imported, unit, std::move(pair));
  }
  std::vector<std::string*> names;
  // The header loses the same columns as the records, so the names stay in line with the indexes.
  columns_of(header, names);
  for (std::size_t i = used; i < filled.size(); ++i) {
    if (!filled[i]) continue;
    // A column without a name is reported by its number, counted from 1 among the columns left:
    // index 3 becomes "4". Columns that are blank throughout are not reported.
    const std::string name = i < names.size() ? std::string(trimmed(*names[i])) : std::string();
    imported.columns_left_out.push_back(name.empty() ? std::to_string(i + 1) : name);
  }
  return imported;
}

// Nothing is returned when the bytes cannot be converted. `converted` may be null; otherwise it is
// set on every path, and is true only for Windows-1252, even if the conversion then fails.
std::optional<std::string> import_encoding(std::string_view bytes, bool* converted) {
  if (converted != nullptr) *converted = false;
  // Only the UTF-8 mark is removed here; that of UTF-16 has to stay, as it tells the encoding.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const TextEncoding encoding = guess_encoding(bytes);
  if (encoding == TextEncoding::utf8) return std::string(bytes);
  if (converted != nullptr) *converted = encoding == TextEncoding::windows_1252;
  return to_utf8(bytes, encoding);
}

}  // namespace kicklex::core
