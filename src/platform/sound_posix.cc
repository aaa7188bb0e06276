#include <gst/gst.h>

#include "platform/sound.h"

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

}  // namespace

void play_sound_file(const std::string& path) {
  // GStreamer is started at the first sound, not at start-up.
  static const bool started = [] {
    GError* error = nullptr;
    const bool ok = gst_init_check(nullptr, nullptr, &error);
    if (!ok) report_sound_failure("(all sounds)", error != nullptr ? error->message : "GStreamer did not start");
    if (error != nullptr) g_error_free(error);
    return ok;
  }();
  if (!started) return;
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

int sounds_playing() { return playing; }

}  // namespace kicklex::platform
