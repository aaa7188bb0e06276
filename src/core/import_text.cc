/*
 * Turns delimited text, such as spreadsheet or Anki exports, into units of word pairs. Raw bytes
 * first become UTF-8; a layout is then guessed from the start of the text, and the import reads
 * the whole text by that layout. Guess and import split records with the same function, so what
 * the guess counted is what the import sees. Header lines are only counted in the layout, so the
 * import must be given the same text, with those lines still in it. Records that do not give a
 * complete pair are counted, not imported.
 */
#include "core/import_text.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>

#include "core/encoding.h"

namespace kicklex::core {

namespace {

// Whether a file's fields hold HTML is told from its start, as its
// separator is: the guess is made while the preview opens.
constexpr std::size_t HTML_SAMPLE = 1 << 20;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string trimmed(std::string_view text) {
  std::size_t start = 0, end = text.size();
  while (start < end && is_blank(text[start])) ++start;
  while (end > start && is_blank(text[end - 1])) --end;
  return std::string(text.substr(start, end - start));
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Anki's header lines: "#key:value" at the start of the file, with the keys
// Anki writes; any other line that begins with "#" is the first record.
struct AnkiHeader {
  std::map<std::string, std::string> values;
  std::size_t lines = 0;
  std::size_t length = 0;  // the bytes they take
};

// Stops at the first line that has no colon or no known key, and that line stays in the body.
// `length` grows only after a line is accepted: "#separator:tab" with a line feed makes it 15,
// with CR LF 16. A key given twice keeps its last value.
AnkiHeader anki_header(std::string_view text) {
  AnkiHeader header;
  std::size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at + 1, end - at - 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) break;
    const std::string key = lower(trimmed(line.substr(0, colon)));
    static const std::array<std::string_view, 11> keys = {
        "separator",       "html",        "tags",        "columns",    "notetype", "deck", "guid column",
        "notetype column", "deck column", "tags column", "if matches"};
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) break;
    header.values[key] = trimmed(line.substr(colon + 1));
    ++header.lines;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    at = end < text.size() ? end + 1 : end;
    header.length = at;
  }
  return header;
}

std::string anki_separator(const std::string& name) {
  const std::string key = lower(name);
  if (key == "tab") return "\t";
  if (key == "comma") return ",";
  if (key == "semicolon") return ";";
  if (key == "space") return " ";
  if (key == "pipe") return "|";
  if (key == "colon") return ":";
  // Any other value is the separator itself, so "#separator:;" works as well as the word; without
  // a separator line the name is empty and a tab is used.
  return name.empty() ? "\t" : name;
}

// Whether the first record names columns, as spreadsheets and Quizlet's
// users write them.
bool names_columns(const std::vector<std::string>& record) {
  static const std::array<std::string_view, 44> names = {
      "term",       "definition", "front",       "back",     "word",     "words",       "translation", "vocable",
      "vocabulary", "unit",       "lesson",      "question", "answer",   "english",     "german",      "french",
      "spanish",    "italian",    "latin",       "deutsch",  "englisch", "französisch", "latein",      "lektion",
      "einheit",    "wort",       "übersetzung", "begriff",  "vokabel",  "anglais",     "français",    "mot",
      "traduction", "unité",      "inglés",      "español",  "palabra",  "traducción",  "unidad",      "inglese",
      "italiano",   "parola",     "traduzione",  "unità"};
  if (record.size() < 2) return false;
  // One unknown field is enough to make the record data: "front;back" is a header, but
  // "word;Wortschatz" is imported as a pair.
  return std::all_of(record.begin(), record.end(), [](const std::string& field) {
    return std::find(names.begin(), names.end(), lower(trimmed(field))) != names.end();
  });
}

bool looks_like_html(std::string_view text) {
  // The next ">" is looked for again only once it is passed, so that many
  // "<" before one ">" cost one search.
  std::size_t end = 0;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (end <= at) end = text.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string tag = lower(std::string(text.substr(at + 1, std::min<std::size_t>(end - at - 1, 6))));
    for (const char* known :
         {"br", "/", "b>", "b ", "i>", "i ", "u>", "div", "span", "p>", "p ", "img", "font", "sub", "sup"})
      if (tag.rfind(known, 0) == 0 || tag == std::string(known).substr(0, std::string(known).size() - 1)) return true;
  }
  for (const char* entity : {"&amp;", "&nbsp;", "&lt;", "&gt;", "&quot;", "&#"})
    if (text.find(entity) != std::string_view::npos) return true;
  return false;
}

// A code that is no character, such as a surrogate or one above 0x10FFFF, adds nothing, and
// neither does NUL. GLib asks for a buffer of six bytes.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code == 0 || !g_unichar_validate(code)) return;
  char bytes[6];
  out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(code, bytes)));
}

// The entity at the start of `text` ("&amp;", "&#233;", "&#xE9;"), decoded
// into `out`; how many bytes it took, 0 when it is none.
std::size_t decode_entity(std::string_view text, std::string& out) {
  // Eleven bytes hold the longest form accepted, "&#x", seven digits and ";". The limit keeps a
  // loose "&" from searching the rest of the text for a semicolon.
  const std::size_t end = text.substr(0, 11).find(';');
  if (end == std::string_view::npos) return 0;
  const std::string_view name = text.substr(1, end - 1);
  static const std::map<std::string_view, std::uint32_t> named = {
      {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},     {"apos", '\''},
      {"nbsp", ' '},    {"auml", 0xE4},   {"ouml", 0xF6},   {"uuml", 0xFC},    {"Auml", 0xC4},
      {"Ouml", 0xD6},   {"Uuml", 0xDC},   {"szlig", 0xDF},  {"eacute", 0xE9},  {"egrave", 0xE8},
      {"agrave", 0xE0}, {"ccedil", 0xE7}, {"ntilde", 0xF1}, {"hellip", 0x2026}};
  if (!name.empty() && name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Seven digits, even hexadecimal ones, stay below 2^28, so the sum cannot overflow 32 bits.
    if (digits.empty() || digits.size() > 7) return 0;
    std::uint32_t code = 0;
    for (const char c : digits) {
      const int digit = std::isdigit(static_cast<unsigned char>(c))           ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                              : -1;
      if (digit < 0) return 0;
      // For "&#xE9;" the code goes from 14 to 14 * 16 + 9 = 233, which is "é", and six bytes are
      // reported as taken.
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // A no-break space becomes a plain one, because `is_blank` looks at single bytes and would not
    // squeeze or trim its UTF-8 form.
    append_utf8(out, code == 0xA0 ? ' ' : code);
    return end + 1;
  }
  const auto found = named.find(name);
  if (found == named.end()) return 0;
  append_utf8(out, found->second);
  return end + 1;
}

}  // namespace

// Goes through the text once, either inside quotes, where separators and line ends are plain text,
// or outside them. The field "a ""b""" with its closing quote gives a "b", as a doubled quote
// stands for one. An empty separator would match everywhere without moving on, so a tab takes its
// place.
std::vector<std::vector<std::string>> split_records(std::string_view text, std::string_view separator) {
  std::vector<std::vector<std::string>> records;
  if (separator.empty()) separator = "\t";
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, was_quoted = false;
  const auto end_field = [&] {
    record.push_back(std::move(field));
    field.clear();
    was_quoted = false;
  };
  const auto end_record = [&] {
    end_field();
    // An empty line gives no record.
    if (!(record.size() == 1 && record[0].empty())) records.push_back(std::move(record));
    record.clear();
  };
  // What can end a run of a field's plain text.
  const char separator_start = separator.front();
  // A quote does not end a run, since within a field that has begun it is plain text. Only the
  // separator's first character is looked for, which may turn out not to begin a separator.
  const auto run_end = [&](std::size_t from) {
    while (from < text.size() && text[from] != separator_start && text[from] != '\n' && text[from] != '\r') ++from;
    return from;
  };
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (quoted) {
      if (c == '"') {
        if (at + 1 < text.size() && text[at + 1] == '"') {
          field += '"';
          at += 2;
          continue;
        }
        quoted = false;
        ++at;
      } else {
        const std::size_t quote = std::min(text.find('"', at), text.size());
        field.append(text.substr(at, quote - at));
        at = quote;
      }
      continue;
    }
    // A quote opens quoting only as the first character of a field; `was_quoted` keeps one that
    // follows an empty quoted part from opening it again.
    if (c == '"' && field.empty() && !was_quoted) {
      quoted = was_quoted = true;
      ++at;
    } else if (text.substr(at, separator.size()) == separator) {
      end_field();
      at += separator.size();
    } else if (c == '\r' || c == '\n') {
      end_record();
      at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    } else {
      // Starts one character on, because the present one is already known to be plain, and so the
      // loop moves on each time. With the separator "::", the text "a:b" stops at the colon, finds
      // no separator and goes on to the single field "a:b".
      const std::size_t end = run_end(at + 1);
      field.append(text.substr(at, end - at));
      at = end;
    }
  }
  // The last record may lack a line end. A quote that is never closed takes everything up to the
  // end of the text into its field.
  if (!field.empty() || !record.empty() || was_quoted) end_record();
  return records;
}

std::string html_to_text(std::string_view html) {
  std::string text;
  text.reserve(html.size());
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const std::size_t end = html.find('>', at);
      if (end == std::string_view::npos) {
        // A "<" with no ">" after it is no tag, so the rest is kept as it stands.
        text.append(html.substr(at));
        break;
      }
      const std::string tag = lower(std::string(html.substr(at + 1, end - at - 1)));
      // These tags part words on the page, so they leave a blank: "one<br>two" becomes "one two".
      // Other tags vanish, and "<b>o</b>ne" stays one word.
      if (tag.rfind("br", 0) == 0 || tag.rfind("div", 0) == 0 || tag.rfind("/div", 0) == 0 || tag.rfind("p", 0) == 0 ||
          tag.rfind("/p", 0) == 0)
        text += ' ';
      at = end + 1;
    } else if (c == '&') {
      // Entities are decoded in one pass and their result is not looked at again, so "&amp;lt;"
      // gives the text "&lt;" and not "<". An "&" that begins no entity is kept.
      const std::size_t taken = decode_entity(html.substr(at), text);
      if (taken == 0) text += c;
      at += taken == 0 ? 1 : taken;
    } else if (html.substr(at, 7) == "[sound:") {
      const std::size_t end = html.find(']', at);
      // A sound reference is dropped with its brackets; one that is not closed takes the rest of
      // the field with it.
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
  return trimmed(squeezed);
}

// A separator given by the caller wins over both the header lines and the guess. Where header
// lines exist, the function returns early: no column names are looked for and no unit column is
// guessed.
TextLayout guess_layout(std::string_view text, const std::optional<std::string>& separator) {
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
    layout.html = lower(value("html")) == "true" || (value("html").empty() && looks_like_html(body.substr(0, HTML_SAMPLE)));
    for (const char* key : {"guid column", "notetype column", "deck column", "tags column"}) {
      const std::string column = value(key);
      // Digits only, and at most three of them, so `std::stoul` can neither throw nor overflow.
      // Columns are numbered from 1 in the file and from 0 here: "tags column" 3 is stored as 2,
      // and 0 is passed over.
      if (!column.empty() && std::all_of(column.begin(), column.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
          column.size() < 4 && std::stoul(column) >= 1)
        layout.named_columns.push_back(std::stoul(column) - 1);
    }
    return layout;
  }
  // The separator that splits the most records into the same number of
  // fields, two or more; a tab before ";" before "," where they tie.
  std::size_t best = 0;
  std::vector<std::vector<std::string>> chosen;
  // The guess looks at the first 65536 bytes only. The cut may fall inside a record, which then
  // affects the counts by that one record.
  const std::string_view start = body.substr(0, 1 << 16);
  if (separator) {
    layout.separator = *separator;
    chosen = split_records(start, *separator);
  }
  for (const char* candidate : {"\t", ";", ","}) {
    if (separator) break;
    auto records = split_records(start, candidate);
    std::map<std::size_t, std::size_t> counts;
    for (const auto& record : records)
      if (record.size() >= 2) ++counts[record.size()];
    std::size_t alike = 0;
    // Only the largest group of equal width counts: if ";" splits nine records into two fields
    // each and "," splits four into two and three into three, ";" scores 9 and "," scores 4.
    for (const auto& [fields, count] : counts) alike = std::max(alike, count);
    if (alike > best) {
      best = alike;
      layout.separator = candidate;
      chosen = std::move(records);
    }
  }
  layout.header = !chosen.empty() && names_columns(chosen.front());
  std::size_t three = 0, two = 0;
  // A leading unit column is assumed when records of three or more fields outnumber the rest,
  // which includes those of one field. A tie means two columns, and the header record has no say.
  for (std::size_t i = layout.header ? 1 : 0; i < chosen.size(); ++i) (chosen[i].size() >= 3 ? three : two) += 1;
  layout.units = three > two;
  layout.html = looks_like_html(body.substr(0, HTML_SAMPLE));
  return layout;
}

Imported import_text(std::string_view text, const TextLayout& layout, const std::string& unit_name) {
  Imported imported;
  // Past the file's own header lines.
  std::size_t at = 0;
  // Counts line ends just as `anki_header` does, with CR LF as one, so that it stops at the same
  // byte.
  for (std::size_t line = 0; line < layout.header_lines && at < text.size(); ++line) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      at = text.size();
      break;
    }
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  auto records = split_records(text.substr(at), layout.separator);
  if (layout.header && !records.empty()) records.erase(records.begin());
  // Each record's fields are taken over (the records are not needed after).
  const auto field_text = [&](std::string& field) {
    return as_list_field(layout.html ? html_to_text(field) : std::move(field), imported.replaced);
  };
  // The name typed for the units of two columns is a field of the list too.
  std::size_t replaced_in_name = 0;
  const std::string two_column_unit = as_list_field(unit_name, replaced_in_name);
  std::vector<std::string*> fields;
  for (auto& record : records) {
    // The columns that hold the pair (and the unit): those no header names.
    fields.clear();
    // With column 0 named by the header, a record of id, front and back leaves front and back as
    // the pair.
    for (std::size_t i = 0; i < record.size(); ++i)
      if (std::find(layout.named_columns.begin(), layout.named_columns.end(), i) == layout.named_columns.end())
        fields.push_back(&record[i]);
    const std::size_t first = layout.units ? 1 : 0;
    // A unit column needs three fields, otherwise two do; fields beyond those are ignored.
    if (fields.size() < first + 2) {
      ++imported.unreadable;
      continue;
    }
    const std::size_t replaced_before = imported.replaced;
    const std::string unit = layout.units ? field_text(*fields[0]) : two_column_unit;
    VocablePair pair{field_text(*fields[first]), field_text(*fields[first + 1])};
    if (unit.empty() || pair.vocable.empty() || pair.translation.empty()) {
      // Fields of a refused record may already have added to the count, which is to cover imported
      // pairs only, so it is put back.
      imported.replaced = replaced_before;
      ++imported.unreadable;
      continue;
    }
    add_pair(imported, unit, std::move(pair));
  }
  return imported;
}

// A UTF-8 mark is removed first, or it would stick to the first field and hide a "#" header line
// from `anki_header`. A UTF-16 mark stays, since `to_utf8` expects to drop it. `converted` may be
// null; it becomes true for Windows-1252 only, even before the conversion has succeeded.
std::optional<std::string> import_encoding(std::string_view bytes, bool* converted) {
  if (converted != nullptr) *converted = false;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const TextEncoding encoding = guess_encoding(bytes);
  if (encoding == TextEncoding::utf8) return std::string(bytes);
  if (converted != nullptr) *converted = encoding == TextEncoding::windows_1252;
  return to_utf8(bytes, encoding);
}

}  // namespace kicklex::core
