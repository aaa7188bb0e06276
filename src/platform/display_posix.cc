/*
 * Answers that no applied DPI is known, without asking the system.
 */
#include "platform/display.h"

namespace kicklex::platform {

std::optional<std::uint32_t> applied_dpi() { return std::nullopt; }

}  // namespace kicklex::platform
