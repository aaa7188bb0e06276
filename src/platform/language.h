#pragma once

#include <string>

namespace kicklex::platform {

// What `locale -a` prints, its error output included; empty when it cannot
// be run, and always empty on Windows.
std::string list_locales();

// On Windows the user's default locale in POSIX form ("de_DE"); empty when
// the system names none, and always empty elsewhere.
std::string user_default_locale();

// Binds the catalogue domain to the folder of catalogues, with UTF-8 output.
// On POSIX the domain also becomes the default one. On Windows the GNU libintl
// of the toolkit's runtime (libintl-8) is loaded and bound; without it nothing
// happens and the texts stay untranslated.
void bind_catalogue(const std::string& domain, const std::string& folder);

// Sets an environment variable of this process (UTF-8 on Windows).
void set_environment(const std::string& name, const std::string& value);

}  // namespace kicklex::platform
