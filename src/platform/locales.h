#pragma once

#include <string>

namespace kicklex::platform {

// What `locale -a` prints, its error output included; empty when it cannot
// be run.
std::string list_locales();

}  // namespace kicklex::platform
