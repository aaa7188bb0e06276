#include "app/writer.h"

#include <glib.h>

#include <memory>

namespace kicklex::app {

namespace {

std::unique_ptr<core::BackgroundWriter>& the_writer() {
  static std::unique_ptr<core::BackgroundWriter> writer;
  return writer;
}

}  // namespace

// g_idle_add may be called from any thread.
void on_main_thread(std::function<void()> call) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // One run is enough; removing the source also calls the last function below, which frees
        // the heap copy.
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(call)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Do not keep the reference: finish_writing() destroys this object when its time runs out.
core::BackgroundWriter& file_writer() {
  auto& writer = the_writer();
  if (!writer) writer = std::make_unique<core::BackgroundWriter>();
  return *writer;
}

void write_in_background(core::FileChange change, std::function<void(const core::WriteFailure&)> landed) {
  if (!landed) {
    file_writer().put(std::move(change));
    return;
  }
  // The report goes to the main loop whole, not a copy: what it holds (a
  // window, say) is let go there, never on the writer's thread.
  file_writer().put(std::move(change),
                    [landed = std::move(landed)](const core::FileChange&, const core::WriteFailure& failure) mutable {
                      on_main_thread([landed = std::move(landed), failure] { landed(failure); });
                    });
}

bool finish_writing(std::chrono::milliseconds limit) {
  auto& writer = the_writer();
  if (!writer || writer->wait_until_idle(limit)) return true;
  writer->abandon();
  writer.reset();
  return false;
}

}  // namespace kicklex::app
