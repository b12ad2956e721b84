// PNG files of screens: one PNG pixel per screen pixel, in the palette's colours.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

namespace quill {

// Writes width x height pixels (0xAARRGGBB, row after row) as an RGB PNG.
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels);

// Writes a page (4 planes, see page_memory.h) as a 640 x 200 PNG.
bool WritePagePng(const std::string& path, const uint8_t* planes, const PaletteRgb& palette);

}  // namespace quill
