/*
 * Fills the program's path globals in one call, from a single resolved set of locations. Until
 * fix_locations has run, the strings are empty and installed is false, so code that builds paths
 * from them has to wait for it.
 */
#include "app/locations.h"

#include <glib.h>

#include "build_paths.h"
#include "core/locations.h"
#include "platform/folders.h"

namespace kicklex::app {

std::string HOME_DIR;
std::string CONFIG_DIR;
std::string CONFIG_FILE;
std::string TEAMS_FILE;
std::string VOC_LISTS_FILE;
std::string MATCH_FILE;
std::string CLASSES_FILE;
std::string ROOT_DIR;
std::string DATA_DIR;
std::string LOCALE_DIR;
std::string PIXMAPS_DIR;
std::string SOUNDS_DIR;
std::string LISTS_DIR;
std::string UI_DIR;
bool installed = false;

void fix_locations() {
  const core::Locations where =
      core::resolve_locations(CONFIGURED_DATA_DIR, CONFIGURED_LOCALE_DIR, platform::program_path(),
                              platform::home_folder(), core::THIS_PLATFORM, platform::appdata_folder());
  HOME_DIR = where.home_dir;
  CONFIG_DIR = where.config_dir;
  CONFIG_FILE = where.config_file;
  TEAMS_FILE = where.teams_file;
  VOC_LISTS_FILE = where.voc_lists_file;
  MATCH_FILE = where.match_file;
  // Not part of the resolved set: the inner join adds the APP folder to GLib's user data folder,
  // the outer one the file name, giving kicklex and then classes.sqlite beneath it.
  CLASSES_FILE = core::join_path(core::THIS_PLATFORM, core::join_path(core::THIS_PLATFORM, g_get_user_data_dir(), APP),
                                 "classes.sqlite");
  ROOT_DIR = where.root_dir;
  DATA_DIR = where.data_dir;
  LOCALE_DIR = where.locale_dir;
  PIXMAPS_DIR = where.pixmaps_dir;
  SOUNDS_DIR = where.sounds_dir;
  LISTS_DIR = where.lists_dir;
  UI_DIR = where.ui_dir;
  installed = where.installed;
}

}  // namespace kicklex::app
