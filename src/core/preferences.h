#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ini.h"

namespace kicklex::core {

// How large the board draws what pupils read: as the stylesheet has it, or
// larger for the back row of a classroom.
enum class BoardText { designed, large, very_large };

// The ten preferences, in the order in which they are stored, and the board's
// text, which is stored only when it is not as designed.
struct Preferences {
  bool dark_theme = false;
  bool keyboard = true;
  std::string language = "system";
  bool larger_font = false;
  bool sound = true;
  int timer_length = 5;
  std::string vocabulary_position = "top";
  std::string selection = "source";
  std::string default_folder;  // the home folder
  std::string default_file;
  BoardText board_text = BoardText::designed;

  bool operator==(const Preferences&) const = default;
};

// Which side of a pair a turn asks: "source", "target", and any other text
// of the file (the settings window writes "both") both sides by chance.
enum class Selection { source, target, both };
Selection selection_of(const Preferences& preferences);

// Where the vocable is shown: "top", and at the bottom for any other text.
enum class VocablePosition { top, bottom };
VocablePosition vocable_position_of(const Preferences& preferences);

// The language chosen: "system", "Latin", or another text of the file, which
// the start takes for the system's language and the settings for Latin.
enum class Language { system, latin, other };
Language language_of(const Preferences& preferences);

// The texts config.ini stores for the choices above.
std::string_view selection_word(Selection selection);
std::string_view vocable_position_word(VocablePosition position);
std::string_view language_word(Language language);  // "Latin" for other

// The board's text as config.ini writes it ("large", "very large") and reads
// it back; "designed" stands for the default, which is not written.
std::string_view board_text_word(BoardText text);
std::optional<BoardText> parse_board_text(std::string_view text);

// The defaults, with the given home folder as the default folder.
Preferences default_preferences(const std::string& home);

// "1", "yes", "true", "on" and "0", "no", "false", "off", in any letter case.
std::optional<bool> parse_boolean(std::string_view text);

// A whole number in decimal with an optional sign that fits an int.
std::optional<int> parse_whole_number(std::string_view text);

// The preferences that a configuration file gives, with the repairs it
// needs: a missing section or a bad value gives the default and asks for
// the file to be written again; a missing key gives the default silently; a
// default folder that does not exist becomes the home folder, and a default
// file that does not exist becomes empty, both asking for a rewrite.
struct TakenPreferences {
  Preferences preferences;
  bool rewrite = false;
};
TakenPreferences take_preferences(const IniFile& config, const std::string& home);

// The configuration file's text, always whole and in the same form.
std::string format_config(const Preferences& preferences, std::string_view line_end = "\n");

}  // namespace kicklex::core
