#pragma once

// The classes' record, where the program keeps it (CLASSES_FILE).

#include <functional>
#include <memory>
#include <string>

#include "core/class_store.h"

namespace kicklex::app {

// Opens the record, or starts it, at set-up (see core::ClassStore): the
// store's moved_aside() names where a file that could not be read went.
// `failed` hears on the main loop's thread, once, that a change could not be
// written, and why; the lesson goes on with the record in memory.
std::unique_ptr<core::ClassStore> open_class_store(std::function<void(const std::string& reason)> failed = nullptr);

}  // namespace kicklex::app
