#pragma once

#include <cstdint>
#include <optional>

namespace kicklex::platform {

// On Windows, the dots per inch that the user's display setting applies (the
// registry's AppliedDPI); nothing where it cannot be read, and always nothing
// elsewhere, where GDK gives the monitor's scale.
std::optional<std::uint32_t> applied_dpi();

}  // namespace kicklex::platform
