#pragma once

#include <optional>

namespace kicklex::platform {

// On Windows, the display scale that the user set: the registry's applied
// dots per inch divided by 96 (120 gives 1.25). Nothing where that cannot be
// read, and always nothing elsewhere: there GDK gives the monitor's scale.
std::optional<double> windows_display_scale();

}  // namespace kicklex::platform
