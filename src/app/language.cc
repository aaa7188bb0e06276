/*
 * Chooses one translation function at start and sends the program's texts through it: gettext's
 * domain, a Latin catalogue held in memory, or the text unchanged before set-up. setup_language
 * fills the shared translator and Latin map that _ and interface_language read later, so it has to
 * run after fix_locations and after the preferences are taken.
 */
#include "app/language.h"

#include <glib.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "app/locations.h"
#include "app/preferences.h"
#include "core/catalogue.h"
#include "core/platform.h"
#include "core/regular_file.h"
#include "core/text.h"
#include "platform/language.h"

namespace kicklex::app {

bool latin_workaround = false;

namespace {

core::Catalogue latin;

std::string untranslated(const char* text) { return text; }

std::string from_domain(const char* text) { return dgettext(APP, text); }

std::string from_latin(const char* text) {
  const auto found = latin.find(text);
  // A missing or empty entry gives back the text passed in, so a gap in the catalogue never shows
  // as a blank.
  return found != latin.end() && !found->second.empty() ? found->second : text;
}

Translator translator = untranslated;

// The Latin catalogue, read directly from the catalogue folder whatever the
// environment says; empty when it is missing or broken.
core::Catalogue read_latin_catalogue() {
  const std::string file = std::string(LOCALE_DIR) + "/va/LC_MESSAGES/" + APP + ".mo";
  const std::optional<std::string> contents = core::read_regular_file(file);
  if (!contents) return {};
  auto catalogue = core::parse_mo(*contents);
  return catalogue ? std::move(*catalogue) : core::Catalogue{};
}

}  // namespace

Translator setup_language() { return setup_language(platform::list_locales()); }

Translator setup_language(const std::string& locale_list) {
  latin_workaround = core::latin_possible(core::THIS_PLATFORM, locale_list);
  platform::bind_catalogue(APP, LOCALE_DIR);
  const bool in_latin = preferences.language() == core::Language::latin && latin_workaround;
  for (const auto& [name, value] :
       core::language_environment(core::THIS_PLATFORM, in_latin, platform::user_default_locale()))
    platform::set_environment(name, value);
  translator = from_domain;
  if (in_latin) {
    // If the catalogue cannot be read, the map is empty and from_latin returns texts unchanged,
    // yet interface_language still answers "la".
    latin = read_latin_catalogue();
    translator = from_latin;
  }
  // Comes after the loop above because, on POSIX systems, an empty name takes the locale from the
  // environment as it stands now.
  std::setlocale(LC_ALL, "");
  return translator;
}

std::string _(const char* text) { return translator(text); }

std::string interface_language() {
  if (translator == from_latin) return "la";
  // The catalogues the program has; in any other language it speaks English.
  static constexpr std::string_view catalogues[] = {"de", "es", "fr", "it"};
  for (const gchar* const* name = g_get_language_names(); *name != nullptr; ++name) {
    const std::string_view locale = *name;
    // "de_AT.UTF-8" is cut at the underscore to "de"; a plain "fr" has no mark to cut at and stays
    // whole.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (std::find(std::begin(catalogues), std::end(catalogues), code) != std::end(catalogues)) return std::string(code);
    // GLib lists the names by preference, so with "en_GB" ahead of "de" the search ends here and
    // gives "en".
    if (code == "en" || code == "C" || code == "POSIX") break;
  }
  return "en";
}

}  // namespace kicklex::app
