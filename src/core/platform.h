#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kicklex::core {

// The few decisions in which a Windows build differs from a POSIX one. They
// take the platform as an argument, so that both answers can be checked on
// either system; the program passes THIS_PLATFORM.
enum class Platform { posix, windows };

#ifdef _WIN32
inline constexpr Platform THIS_PLATFORM = Platform::windows;
#else
inline constexpr Platform THIS_PLATFORM = Platform::posix;
#endif

// The folder and the name joined with the platform's separator; the name
// alone when the folder is empty.
std::string join_path(Platform platform, std::string_view folder, std::string_view name);

// What ends a line of a text file the program writes.
std::string_view line_end(Platform platform);

// The configuration folder: under the home folder on POSIX, whatever else
// the environment says; on Windows in the folder that APPDATA names, or in
// the profile's usual roaming folder when APPDATA is not set.
std::string config_dir(Platform platform, std::string_view home, std::string_view appdata);

// The display scale from the dots per inch that Windows applies: 96 gives 1,
// 120 gives 1.25. 1 when no value could be read (or it reads 0).
double scale_from_dpi(std::optional<std::uint32_t> applied_dpi);

// How a style rule names a picture: on POSIX the absolute path in the
// pixmaps folder; on Windows "data/pixmaps/" and the file, which Windows
// resolves against the working folder (the one that holds data).
std::string picture_path(Platform platform, std::string_view pixmaps_dir, std::string_view file);

// Whether Latin can be switched on: on POSIX when the locale listing names
// the C locale in UTF-8; on Windows always, since it needs no system locale.
bool latin_possible(Platform platform, std::string_view locale_listing);

// The environment variables the language of a run sets, in order. Latin on
// POSIX: LANG=C.UTF-8 and LANGUAGE=va; on Windows LANG=va. Otherwise nothing
// on POSIX, and on Windows LANG=the user's default locale when there is one.
std::vector<std::pair<std::string, std::string>> language_environment(Platform platform, bool latin,
                                                                      std::string_view default_locale);

// A Windows locale name ("de-DE", "sr-Latn-RS", "fr") as a POSIX one
// ("de_DE", "sr_RS", "fr"): the language and, when the name has one, its
// territory. Empty for an empty or unusable name.
std::string locale_from_windows_name(std::string_view name);

// UTF-8 to UTF-16 (as Windows' wide-character calls take it) and back;
// nothing when the input is not well-formed.
std::optional<std::u16string> utf16_from_utf8(std::string_view text);
std::optional<std::string> utf8_from_utf16(std::u16string_view text);

}  // namespace kicklex::core
