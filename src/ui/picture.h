#pragma once

// Pictures painted from their files at the size they are shown: an SVG drawn
// for a large panel is drawn anew at that size, never an enlarged bitmap.

#include <cairomm/context.h>
#include <gdkmm/rectangle.h>

#include <string>

namespace kicklex::ui {

// How a picture fills its area, as the stylesheet's background sizes do.
enum class Fit {
  contain,  // as large as fits whole, at the area's top left
  width,    // the area's width, its height in proportion, centred up and down
};

// Paints the picture file into `area` (in the widget's pixels, at the
// display scale `scale`). Each file is kept rendered at the size it was last
// painted at. Returns false where the file cannot be read as a picture.
bool paint_picture(const Cairo::RefPtr<Cairo::Context>& cr, const std::string& path, const Gdk::Rectangle& area,
                   Fit fit, int scale);

}  // namespace kicklex::ui
