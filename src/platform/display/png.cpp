/*
 * Writes surfaces to PNG files and reads them back through libpng. Saving streams one converted
 * row at a time; loading decodes the whole picture first and then fills the surface. An error
 * inside libpng runs OnPngError, which stores the message and jumps to the setjmp of the calling
 * function, where the libpng structures are destroyed and false is returned.
 */
#include "platform/display/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace brevan {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Returns false so that a caller can store its message and leave in one statement; error may be
// null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// libpng reports errors through longjmp; its messages are kept for ours.
void OnPngError(png_structp png, png_const_charp message) {
  // The pointer is the pngError string that SavePng or LoadPng gave when creating the structure.
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text) *text = message;
  // libpng requires that an error handler does not return to it.
  png_longjmp(png, 1);
}

// An empty handler replaces libpng's default one, which prints warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool SavePng(const Surface& surface, const std::string& path, std::string* error) {
  if (surface.Width() <= 0 || surface.Height() <= 0) return Fail(error, "Cannot save an empty image to " + path);
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return Fail(error, "Cannot create file " + path + ": " + std::strerror(errno));
  std::string pngError;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Also reached when png itself is null; libpng then has nothing to destroy.
    png_destroy_write_struct(&png, nullptr);
    return Fail(error, "Out of memory writing " + path);
  }
  // Allocated ahead of the setjmp, so a jump back does not skip its destructor.
  std::vector<png_byte> row(static_cast<size_t>(surface.Width()) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(error, "Cannot write " + path + ": " + pngError);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, surface.Width(), surface.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < surface.Height(); ++y) {
    const uint32_t* src = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      // The top byte is dropped: pixel 0x00112233 is stored as the bytes 0x11, 0x22, 0x33.
      row[x * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here reports a write that fails late, such as on a full disk; FileCloser ignores the
  // result of fclose.
  if (std::fflush(file.get()) != 0) return Fail(error, "Cannot write " + path + ": " + std::strerror(errno));
  return true;
}

bool LoadPng(const std::string& path, Surface& surface, std::string* error) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail(error, "Cannot open file " + path + ": " + std::strerror(errno));
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    return Fail(error, path + " is not a PNG image");
  std::string pngError;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(error, "Out of memory reading " + path);
  }
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(error, "Cannot read " + path + ": " + pngError);
  }
  png_init_io(png, file.get());
  // The signature check has already consumed these 8 bytes, so libpng must not look for them
  // again.
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, 8192, 8192);  // snapshots and golden images are far smaller
  png_read_info(png, info);
  // Whatever the stored form, read 8-bit RGB without alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Must follow the transformations above: it makes the row size queried below describe the
  // converted output instead of the stored form.
  png_read_update_info(png, info);
  int width = static_cast<int>(png_get_image_width(png, info));
  int height = static_cast<int>(png_get_image_height(png, info));
  // The row buffers hold exactly 3 bytes per pixel, so a 10-pixel row must report 30; png_error
  // jumps to the setjmp above.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3) png_error(png, "unexpected pixel format");
  // Interlaced images need the whole picture in memory before it is complete.
  std::vector<png_byte> pixels(static_cast<size_t>(width) * 3 * height);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * width * 3;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // The caller's surface is first touched here, after the picture has been read to its end, so a
  // decoding error leaves its old contents alone.
  surface.Resize(width, height);
  for (int y = 0; y < height; ++y) {
    uint32_t* dst = surface.Row(y);
    const png_byte* src = rows[y];
    for (int x = 0; x < width; ++x)
      dst[x] = (uint32_t{src[x * 3]} << 16) | (uint32_t{src[x * 3 + 1]} << 8) | src[x * 3 + 2];
  }
  return true;
}

}  // namespace brevan
