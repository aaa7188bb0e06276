#pragma once

// The program's own files (the configuration, the remembered names and lists,
// the kept match) are written by one background writer, so that nothing the
// teacher does waits for the disk.

#include <chrono>
#include <functional>

#include "core/background_writer.h"

namespace kicklex::app {

core::BackgroundWriter& file_writer();

// Calls `call` on the main loop's thread, from any thread: how a thread of
// the program's reports back.
void on_main_thread(std::function<void()> call);

// Hands a change to the writer. `landed`, if given, is called on the main
// loop's thread once the change was written or failed.
void write_in_background(core::FileChange change, std::function<void(const core::WriteFailure&)> landed = nullptr);

// Waits at most `limit` for what is still to be written; false when the disk
// did not answer in time, and then the writer is left to finish on its own
// (a new one takes what comes after).
bool finish_writing(std::chrono::milliseconds limit);

}  // namespace kicklex::app
