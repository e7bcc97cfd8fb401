#pragma once
// A 32-bit XRGB pixel buffer: one per top-level window, one for the desktop.
#include <cstdint>
#include <cstddef>

namespace brevan {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // New size; the pixels that stay inside keep their values, new ones are black.
  void Resize(int width, int height);
  void CopyFrom(const Surface& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row stride in pixels (not bytes).
  int Pitch() const { return pitch_; }
  uint32_t* Row(int y) { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }
  const uint32_t* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }
  uint32_t* Pixels() { return pixels_; }
  const uint32_t* Pixels() const { return pixels_; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  void Fill(uint32_t xrgb);

  // The stride for a width: whole cache lines, and never a multiple of the
  // page size, so rows of different surfaces fall on different 4K offsets.
  static int PitchFor(int width);

 private:
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
};

// 0x00RRGGBB from a COLORREF (0x00BBGGRR) and back.
constexpr uint32_t ColorToPixel(uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
constexpr uint32_t PixelToColor(uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace brevan
