#include <gst/gst.h>

#include <memory>

#include "platform/sound.h"
#include "platform/sound_system.h"

namespace kicklex::platform {

namespace {

int playing = 0;

struct Playback {
  GstElement* pipeline;
  std::string path;
};

// The pipeline lets itself go at the end of the sound or on an error.
gboolean on_bus_message(GstBus*, GstMessage* message, gpointer data) {
  auto* playback = static_cast<Playback*>(data);
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    report_sound_failure(playback->path, error != nullptr ? error->message : "unknown error");
    if (error != nullptr) g_error_free(error);
  } else if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_EOS) {
    return G_SOURCE_CONTINUE;
  }
  gst_element_set_state(playback->pipeline, GST_STATE_NULL);
  gst_object_unref(playback->pipeline);
  delete playback;
  --playing;
  return G_SOURCE_REMOVE;
}

// Starts GStreamer and plays one sound to its first buffer, without a sound
// coming out, so that every plugin a sound needs is loaded.
bool start_gstreamer(const std::string& warm_up_file) {
  GError* error = nullptr;
  if (!gst_init_check(nullptr, nullptr, &error)) {
    report_sound_failure("(all sounds)", error != nullptr ? error->message : "GStreamer did not start");
    if (error != nullptr) g_error_free(error);
    return false;
  }
  if (warm_up_file.empty()) return true;
  GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
  gchar* uri = pipeline != nullptr ? gst_filename_to_uri(warm_up_file.c_str(), nullptr) : nullptr;
  if (uri != nullptr) {
    g_object_set(pipeline, "uri", uri, nullptr);
    g_free(uri);
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    if (message != nullptr) gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
  }
  if (pipeline != nullptr) gst_object_unref(pipeline);
  return true;
}

// A pipeline of its own for each sound; it goes at the sound's end.
void play_with_gstreamer(const std::string& path) {
  GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
  if (pipeline == nullptr) {
    report_sound_failure(path, "GStreamer's playbin is missing (gstreamer1.0-plugins-base)");
    return;
  }
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  if (uri == nullptr) {
    report_sound_failure(path, error != nullptr ? error->message : "not a file name");
    if (error != nullptr) g_error_free(error);
    gst_object_unref(pipeline);
    return;
  }
  g_object_set(pipeline, "uri", uri, nullptr);
  g_free(uri);
  ++playing;
  GstBus* bus = gst_element_get_bus(pipeline);
  gst_bus_add_watch(bus, on_bus_message, new Playback{pipeline, path});
  gst_object_unref(bus);
  // A pipeline that cannot play posts its error on the bus, which lets it go.
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
}

std::string& warm_up_file() {
  static std::string file;
  return file;
}

SoundSystem::Backend gstreamer() {
  return {[] { return start_gstreamer(warm_up_file()); }, play_with_gstreamer};
}

std::unique_ptr<SoundSystem>& the_sound_system() {
  // Made first, the warm-up file goes after the system at the end, whose
  // destruction waits for the starting thread that reads it.
  warm_up_file();
  static std::unique_ptr<SoundSystem> system;
  return system;
}

}  // namespace

SoundSystem& sound_system() {
  auto& system = the_sound_system();
  if (!system) system = std::make_unique<SoundSystem>(gstreamer());
  return *system;
}

void replace_sound_backend(SoundSystem::Backend backend) {
  auto& system = the_sound_system();
  system.reset();
  system = std::make_unique<SoundSystem>(backend.start ? std::move(backend) : gstreamer());
}

void start_sound_system(const std::string& warm_up) {
  if (sound_system().state() != SoundSystem::State::not_started) return;
  // Read by the starting thread, which begins after this.
  warm_up_file() = warm_up;
  sound_system().start();
}

void play_sound_file(const std::string& path) { sound_system().play(path); }

int sounds_playing() { return playing + static_cast<int>(sound_system().waiting()); }

}  // namespace kicklex::platform
