/*
 * Manages the memory behind a pixel surface: page-aligned, zeroed blocks with one owner, handed on
 * by moving. Resize is where a surface gets its pixels; the sizing constructor and CopyFrom both
 * go through it.
 */
#include "platform/display/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace brevan {

namespace {

constexpr size_t kPage = 4096;

// aligned_alloc wants a size that is a multiple of the alignment, so 64 bytes become 4096.
// Counting at least one row gives even an empty surface a real block.
uint32_t* AllocatePixels(int pitch, int height) {
  size_t bytes = static_cast<size_t>(pitch) * static_cast<size_t>(std::max(height, 1)) * 4;
  bytes = (bytes + kPage - 1) / kPage * kPage;
  void* p = std::aligned_alloc(kPage, bytes);
  if (!p) throw std::bad_alloc();
  std::memset(p, 0, bytes);
  return static_cast<uint32_t*>(p);
}

}  // namespace

int Surface::PitchFor(int width) {
  // Width 1000 gives 1008; width 1024 would give exactly 4096 bytes and so becomes 1040.
  int pitch = (std::max(width, 1) + 15) / 16 * 16;
  // A pitch of whole pages would put every row of every surface on the same
  // 4K offset, where memcpy between them stalls on false store forwarding.
  if ((pitch * 4) % static_cast<int>(kPage) == 0) pitch += 16;
  return pitch;
}

Surface::Surface(int width, int height) { Resize(width, height); }

Surface::~Surface() { std::free(pixels_); }

Surface::Surface(Surface&& other) noexcept
    : pixels_(other.pixels_), width_(other.width_), height_(other.height_), pitch_(other.pitch_) {
  // The source is left empty with no pixels, so its destructor frees nothing.
  other.pixels_ = nullptr;
  other.width_ = other.height_ = other.pitch_ = 0;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    std::free(pixels_);
    pixels_ = other.pixels_;
    width_ = other.width_;
    height_ = other.height_;
    pitch_ = other.pitch_;
    other.pixels_ = nullptr;
    other.width_ = other.height_ = other.pitch_ = 0;
  }
  return *this;
}

void Surface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (pixels_ && width == width_ && height == height_) return;
  int pitch = PitchFor(width);
  // Allocated before the old block is freed, so a bad_alloc leaves the surface as it was.
  uint32_t* pixels = AllocatePixels(pitch, height);
  if (pixels_) {
    int w = std::min(width, width_);
    int h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels + static_cast<ptrdiff_t>(y) * pitch, Row(y), static_cast<size_t>(w) * 4);
    std::free(pixels_);
  }
  // Updated last, because Row above still needs the old pointer and pitch.
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
}

void Surface::CopyFrom(const Surface& other) {
  if (this == &other) return;
  Resize(other.width_, other.height_);
  for (int y = 0; y < height_; ++y) std::memcpy(Row(y), other.Row(y), static_cast<size_t>(width_) * 4);
}

void Surface::Fill(uint32_t xrgb) {
  for (int y = 0; y < height_; ++y) std::fill_n(Row(y), width_, xrgb);
}

}  // namespace brevan
