#pragma once
// The pictures drawn from their SVG files when the program is built, at the
// sizes shown on screens of ordinary and double density (see
// tools/render_pictures.cpp). Any other size is drawn from the SVG when asked.

#include <cstdint>
#include <span>

struct RenderedPicture {
  const char* resource;         // ":/icons/save.svg"
  int side;                     // in device pixels
  const std::uint32_t* pixels;  // side x side premultiplied ARGB, line by line
};

std::span<const RenderedPicture> RenderedPictures();
