#pragma once

#include <string>

namespace kicklex::app {

using Translator = std::string (*)(const char* text);

// Whether Latin can be switched on here: the system knows the C locale in
// UTF-8, under any of the spellings that C libraries give it ("C.UTF-8",
// "C.utf8").
extern bool latin_workaround;

// Decides the language of this run once, at start, after the preferences are
// read: binds the catalogue domain for the program and its window
// definitions, switches to Latin when it is chosen and available, sets the
// process locale, and returns the translation function.
Translator setup_language();

// The same with the output of `locale -a` given.
Translator setup_language(const std::string& locale_list);

// The translation function of this run; every text the user sees passes
// through it.
std::string _(const char* text);

// The interface's language as a code: "la" for Latin, the code of the
// catalogue in use ("de", "fr", …), or "en".
std::string interface_language();

}  // namespace kicklex::app
