/*
 * Paints image files scaled to a widget's area, with a cache of one rendering per path.
 * paint_picture takes the natural size from the file, works out the shown size in widget pixels
 * and asks render for a surface of that size times the display scale. The cache is a static map
 * without a lock, so calls must stay on one thread.
 */
#include "ui/picture.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace kicklex::ui {

namespace {

// A picture file: the size it declares, and its rendering at a size in the
// display's pixels.
struct Rendered {
  int natural_width = 0, natural_height = 0;
  // In display pixels, the scale included: 100 by 50 shown at scale 2 is kept as 200 by 100.
  int width = 0, height = 0;
  cairo_surface_t* surface = nullptr;
};

// The pictures as last painted, one size per file.
std::map<std::string, Rendered>& rendered() {
  static std::map<std::string, Rendered> pictures;
  return pictures;
}

cairo_surface_t* render(Rendered& picture, const std::string& path, int width, int height, int scale) {
  if (picture.surface != nullptr && picture.width == width * scale && picture.height == height * scale)
    return picture.surface;
  // FALSE drops the loader's own aspect ratio handling: the caller has already worked out both
  // sides in proportion, and the surface must have exactly the size recorded below.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_scale(path.c_str(), width * scale, height * scale, FALSE, nullptr);
  // Returning before the old surface is released keeps the entry consistent when loading fails.
  if (pixbuf == nullptr) return nullptr;
  if (picture.surface != nullptr) cairo_surface_destroy(picture.surface);
  picture.width = width * scale;
  picture.height = height * scale;
  // The scale becomes the surface's device scale, so that cairo measures it in widget pixels;
  // without it the picture would come out twice as large at scale 2.
  picture.surface = gdk_cairo_surface_create_from_pixbuf(pixbuf, scale, nullptr);
  g_object_unref(pixbuf);
  return picture.surface;
}

}  // namespace

bool paint_picture(const Cairo::RefPtr<Cairo::Context>& cr, const std::string& path, const Gdk::Rectangle& area,
                   Fit fit, int scale) {
  Rendered& picture = rendered()[path];
  // A failed read leaves no positive size behind, so the next paint tries the file again.
  if (picture.natural_width <= 0 || picture.natural_height <= 0) {
    if (gdk_pixbuf_get_file_info(path.c_str(), &picture.natural_width, &picture.natural_height) == nullptr ||
        picture.natural_width <= 0 || picture.natural_height <= 0)
      return false;
  }
  const int natural_width = picture.natural_width, natural_height = picture.natural_height;
  // A 400 by 200 picture in a 200 by 80 area gets 0.5 for Fit::width, thus 200 by 100, and
  // min(0.5, 0.4) for Fit::contain, thus 160 by 80.
  double shown = static_cast<double>(area.get_width()) / natural_width;
  if (fit == Fit::contain) shown = std::min(shown, static_cast<double>(area.get_height()) / natural_height);
  const int width = static_cast<int>(std::lround(natural_width * shown));
  const int height = static_cast<int>(std::lround(natural_height * shown));
  // An area too small to show a pixel is no fault of the file, hence true.
  if (width <= 0 || height <= 0) return true;
  cairo_surface_t* surface = render(picture, path, width, height, scale);
  if (surface == nullptr) return false;
  // May lie above the area: 100 high in 80 gives an offset of -10, and the clip below cuts 10
  // pixels off at top and bottom.
  const int top = fit == Fit::width ? area.get_y() + (area.get_height() - height) / 2 : area.get_y();
  cairo_t* context = cr->cobj();
  cairo_save(context);
  cairo_rectangle(context, area.get_x(), area.get_y(), area.get_width(), area.get_height());
  cairo_clip(context);
  cairo_set_source_surface(context, surface, area.get_x(), top);
  cairo_paint(context);
  cairo_restore(context);
  return true;
}

}  // namespace kicklex::ui
