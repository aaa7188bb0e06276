/*
 * Sends each text through one function pointer, which starts out as, and is set again to, a plain
 * copy.
 */
#include "settings/language.h"

namespace kicklex::settings {

namespace {

std::string untranslated(const char* text) { return text; }

Translator translator = untranslated;

}  // namespace

Translator setup_language() {
  translator = untranslated;
  return translator;
}

std::string _(const char* text) { return translator(text); }

}  // namespace kicklex::settings
