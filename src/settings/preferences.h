#pragma once

#include <string>

namespace kicklex::settings {

// The ten preferences, in the order in which they are stored.
struct Preferences {
  bool dark_theme = false;
  bool keyboard = true;
  std::string language = "system";
  bool larger_font = false;
  bool sound = true;
  int timer_length = 5;
  std::string vocabulary_position = "top";
  std::string selection = "source";
  std::string default_folder;  // the home folder by default
  std::string default_file;
};

// Every module reads a preference here at the moment it uses it.
extern Preferences preferences;

void default_settings();

// Takes the preferences for this run. The configuration file is not read
// yet: every run starts with the defaults.
void get_settings();

}  // namespace kicklex::settings
