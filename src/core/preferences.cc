/*
 * Turns a parsed configuration into preferences, and preferences back into the file's text.
 * Reading starts from the defaults and lays each stored value over them, while one flag gathers
 * the reasons to write the file again. Text values are kept as they stand and get their meaning
 * later, when the selection, position and language functions map them to an enum. The section and
 * key names that format_config writes must stay the ones take_preferences looks up, or a stored
 * choice falls back to its default.
 */
#include "core/preferences.h"

#include <charconv>

#include "core/text.h"

namespace kicklex::core {

namespace {

// Takes one preference: the default when its section is missing (a rewrite)
// or its key is (no rewrite), the converted value when it converts, the
// default and a rewrite when it does not.
template <class T, class Convert>
void take(const IniFile& config, const char* section, const char* key, T& field, bool& rewrite, Convert convert) {
  // The field already holds its default, so returning without assigning keeps it. The flag is only
  // raised here, never lowered, so a later good value cannot cancel an earlier repair.
  if (!config.has_section(section)) {
    rewrite = true;
    return;
  }
  const auto text = config.value(section, key);
  if (!text) return;
  if (const std::optional<T> value = convert(*text))
    field = *value;
  else
    rewrite = true;
}

// Cannot fail, so an unknown word asks for no rewrite and goes back into the file unchanged.
std::optional<std::string> as_text(const std::string& text) { return text; }

// parse_boolean ignores letter case, so it reads both of these words back.
const char* word(bool value) { return value ? "True" : "False"; }

}  // namespace

// The comparison is exact: "Source" with a capital letter counts as both.
Selection selection_of(const Preferences& preferences) {
  if (preferences.selection == "source") return Selection::source;
  if (preferences.selection == "target") return Selection::target;
  return Selection::both;
}

VocablePosition vocable_position_of(const Preferences& preferences) {
  return preferences.vocabulary_position == "top" ? VocablePosition::top : VocablePosition::bottom;
}

std::string_view board_text_word(BoardText text) {
  switch (text) {
    case BoardText::designed:
      return "designed";
    case BoardText::large:
      return "large";
    case BoardText::very_large:
      return "very large";
  }
  // Reached only by a value outside the three enumerators.
  return "designed";
}

std::optional<BoardText> parse_board_text(std::string_view text) {
  const std::string lower = ascii_lower(text);
  // Comparing with board_text_word keeps the spelling in one place. "Very Large" is lowered to
  // "very large" and matches; a word that matches none gives nothing, which makes take ask for a
  // rewrite.
  for (const BoardText candidate : {BoardText::designed, BoardText::large, BoardText::very_large})
    if (lower == board_text_word(candidate)) return candidate;
  return std::nullopt;
}

Language language_of(const Preferences& preferences) {
  if (preferences.language == "system") return Language::system;
  return preferences.language == "Latin" ? Language::latin : Language::other;
}

std::string_view selection_word(Selection selection) {
  switch (selection) {
    case Selection::source:
      return "source";
    case Selection::target:
      return "target";
    case Selection::both:
      break;
  }
  return "both";
}

std::string_view vocable_position_word(VocablePosition position) {
  return position == VocablePosition::top ? "top" : "bottom";
}

std::string_view language_word(Language language) { return language == Language::system ? "system" : "Latin"; }

Preferences default_preferences(const std::string& home) {
  Preferences preferences;
  preferences.default_folder = home;
  return preferences;
}

std::optional<bool> parse_boolean(std::string_view text) {
  const std::string lower = ascii_lower(text);
  if (lower == "1" || lower == "yes" || lower == "true" || lower == "on") return true;
  if (lower == "0" || lower == "no" || lower == "false" || lower == "off") return false;
  return std::nullopt;
}

std::optional<int> parse_whole_number(std::string_view text) {
  // from_chars takes a minus sign but no plus sign.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // "+5" is "5" by now. A lone "+" has become empty, and "+-5" still starts with a sign, which
  // from_chars would otherwise read as -5.
  if (text.empty() || (plus && (text.front() == '-' || text.front() == '+'))) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in "5s"; a number too large for an int comes
  // back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TakenPreferences take_preferences(const IniFile& config, const std::string& home) {
  TakenPreferences taken{default_preferences(home), false};
  Preferences& p = taken.preferences;
  bool& rewrite = taken.rewrite;
  take(config, "General", "dark_theme", p.dark_theme, rewrite, parse_boolean);
  take(config, "General", "keyboard", p.keyboard, rewrite, parse_boolean);
  take(config, "General", "language", p.language, rewrite, as_text);
  take(config, "General", "larger_font", p.larger_font, rewrite, parse_boolean);
  take(config, "General", "sound", p.sound, rewrite, parse_boolean);
  take(config, "General", "timer_length", p.timer_length, rewrite, parse_whole_number);
  take(config, "General", "vocabulary_position", p.vocabulary_position, rewrite, as_text);
  take(config, "General", "board_text", p.board_text, rewrite, parse_board_text);
  take(config, "Vocabulary", "selection", p.selection, rewrite, as_text);
  take(config, "Vocabulary", "default_folder", p.default_folder, rewrite, as_text);
  // Checked after take, so that a stored folder and the default one pass the same test.
  if (!path_exists(p.default_folder)) {
    p.default_folder = home;
    rewrite = true;
  }
  take(config, "Vocabulary", "default_file", p.default_file, rewrite, as_text);
  // An empty name means no default file and is no reason for a rewrite.
  if (!p.default_file.empty() && !path_exists(p.default_file)) {
    p.default_file.clear();
    rewrite = true;
  }
  return taken;
}

// Both section lines are written whatever the values are, since a missing section would make
// take_preferences ask for yet another rewrite.
std::string format_config(const Preferences& p, std::string_view line_end) {
  std::string text;
  auto line = [&](std::string_view content) {
    text += content;
    text += line_end;
  };
  auto value = [&](std::string_view key, std::string_view content) {
    line(std::string(key) + " = " + std::string(content));
  };
  line("[General]");
  value("dark_theme", word(p.dark_theme));
  value("keyboard", word(p.keyboard));
  value("language", p.language);
  value("larger_font", word(p.larger_font));
  value("sound", word(p.sound));
  value("timer_length", std::to_string(p.timer_length));
  value("vocabulary_position", p.vocabulary_position);
  // Only a board chosen larger than designed adds a line to the file.
  if (p.board_text != BoardText::designed) value("board_text", board_text_word(p.board_text));
  line("");
  line("[Vocabulary]");
  value("selection", p.selection);
  value("default_folder", p.default_folder);
  value("default_file", p.default_file);
  line("");
  return text;
}

}  // namespace kicklex::core
