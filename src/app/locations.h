#pragma once

#include <string>

namespace kicklex::app {

inline constexpr const char* APP = "kicklex";
inline constexpr const char* APP_ID = "org.kicklex.Kicklex";
inline constexpr const char* VERSION = "1.3.0";

// Fixed once by fix_locations() before anything else of the program runs,
// read-only afterwards.
extern std::string HOME_DIR;
extern std::string CONFIG_DIR;
extern std::string CONFIG_FILE;
extern std::string TEAMS_FILE;
extern std::string VOC_LISTS_FILE;
// The match in progress, kept for the next start.
extern std::string MATCH_FILE;
// The classes' record of the turns they played, in the user's data folder
// (XDG_DATA_HOME; on Windows the local application data).
extern std::string CLASSES_FILE;
extern std::string ROOT_DIR;
extern std::string DATA_DIR;
extern std::string LOCALE_DIR;
extern std::string PIXMAPS_DIR;
extern std::string SOUNDS_DIR;
// The sample lists.
extern std::string LISTS_DIR;
extern std::string UI_DIR;
extern bool installed;

void fix_locations();

}  // namespace kicklex::app
