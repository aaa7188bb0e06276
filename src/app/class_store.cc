/*
 * Opens the class record at CLASSES_FILE and brings its write failures to the main thread.
 */
#include "app/class_store.h"

#include "app/locations.h"
#include "app/writer.h"

namespace kicklex::app {

std::unique_ptr<core::ClassStore> open_class_store(std::function<void(const std::string& reason)> failed) {
  core::ClassStore::Failed told;
  // Wrapping an empty callback would make told non-empty, and calling it would throw.
  if (failed)
    told = [failed = std::move(failed)](const std::string& reason) { on_main_thread([=] { failed(reason); }); };
  return std::make_unique<core::ClassStore>(CLASSES_FILE, std::move(told));
}

}  // namespace kicklex::app
