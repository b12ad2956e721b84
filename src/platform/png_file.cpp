/*
 * Writes pixels through libpng as 8-bit RGB, one row at a time. WritePagePng first expands its
 * planes into a pixel buffer and hands that to WritePng, so both share one encoder. libpng reports
 * an error by calling QuietError, whose jump lands in WritePng's cleanup and a false return.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/page_memory.h"

namespace quill {

namespace {

// Failures are told by the return value; libpng would print them too.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  // Built before setjmp, so a jump out of libpng passes over no constructor or destructor of this
  // vector.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      // A pixel 0xFF123456 gives the bytes 0x12, 0x34, 0x56; the casts keep the low eight bits and
      // the alpha is dropped.
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<uint8_t>(in[x] >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(in[x] >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(in[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so its result decides success too.
  return std::fclose(file) == 0;
}

bool WritePagePng(const std::string& path, const uint8_t* planes, const PaletteRgb& palette) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  ConvertPageToPixels(planes, palette, pixels.data());
  return WritePng(path, kScreenWidth, kScreenHeight, pixels.data());
}

}  // namespace quill
