#pragma once

#include <string>

namespace kicklex::settings {

using Translator = std::string (*)(const char* text);

// Decides the language of this run once, at start, and returns the
// translation function. No catalogue is bound yet: texts stay in English.
Translator setup_language();

// The translation function of this run; every text the user sees passes
// through it.
std::string _(const char* text);

}  // namespace kicklex::settings
