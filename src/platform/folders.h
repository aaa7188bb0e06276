#pragma once

#include <string>

namespace kicklex::platform {

// The user's home folder: on POSIX HOME when it is set, otherwise the user's
// entry in the password database; on Windows the profile folder
// (USERPROFILE). UTF-8 on Windows.
std::string home_folder();

// On Windows the folder that APPDATA names (UTF-8); empty elsewhere or when
// it is not set.
std::string appdata_folder();

// The running program's file, as the data folders are found from it.
std::string program_path();

}  // namespace kicklex::platform
