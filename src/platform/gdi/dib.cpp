/*
 * Turns packed bitmap data into surfaces of 0xRRGGBB pixels, and icon mask bits into a surface of
 * white and black. ReadDib settles the header, size, depth, compression and colour table in that
 * order, because the later checks rely on values accepted earlier; only then does it size the
 * surface and convert rows. Run-length data first passes through DecodeRle, which yields one
 * colour index per pixel, while the other formats are read straight from the source rows. When
 * ReadDib fails, the image may already be partly filled in.
 */
#include "platform/gdi/dib.h"

#include <algorithm>
#include <vector>

namespace brevan::gdi {

namespace {

bool Fail(std::string* error, const char* message) {
  if (error) *error = message;
  return false;
}

// Rounds a row up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, so 8 words or 32
// bytes.
size_t RowBytes(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// Run-length encoded pixels: (count, index) pairs, and escapes 0 (end of
// line), 1 (end of bitmap), 2 (move by dx, dy) and absolute runs.
bool DecodeRle(const uint8_t* p, size_t size, int width, int height, int bits, std::vector<uint8_t>& indexes) {
  // Pixels that the escapes skip keep index 0 and so show the first palette colour.
  indexes.assign(static_cast<size_t>(width) * height, 0);
  int x = 0, y = 0;  // y counts from the bottom row
  // Pixels past the end of a row are dropped.
  auto put = [&](uint8_t index) {
    if (x >= width) return;
    if (y < height) indexes[static_cast<size_t>(y) * width + x] = index;
    ++x;
  };
  size_t i = 0;
  while (i + 1 < size) {
    uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      // In 4-bit data the two halves of the byte alternate, high half first: count 5 with value
      // 0x12 gives 1, 2, 1, 2, 1.
      for (int k = 0; k < count; ++k) put(bits == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 15));
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (i + 1 >= size) return false;
      x = std::min(x + p[i], width);
      y += p[i + 1];
      i += 2;
    } else {
      // Two 4-bit pixels share a byte, so a run of 5 takes 3 bytes, and 4 with its padding.
      size_t bytes = bits == 8 ? value : (value + 1) / 2;
      if (i + bytes > size) return false;
      for (int k = 0; k < value; ++k) put(bits == 8 ? p[i + k] : (k % 2 == 0 ? p[i + k / 2] >> 4 : p[i + k / 2] & 15));
      i += (bytes + 1) / 2 * 2;  // absolute runs are padded to words
    }
    // y may equal height, since the last row can have its own end of line before the end of the
    // bitmap; put drops pixels there.
    if (y > height) return false;
  }
  return true;  // a missing end marker ends the picture where the data ends
}

}  // namespace

bool ReadDib(const uint8_t* header, size_t size, size_t bitsOffset, int heightDivisor, DibImage& image,
             std::string* error) {
  if (size < 12) return Fail(error, "Bitmap header is truncated");
  uint32_t headerSize = Le32(header);
  int width, height, bits;
  uint32_t compression = 0, colorsUsed = 0;
  size_t entrySize;
  if (headerSize == 12) {
    width = Le16(header + 4);
    height = static_cast<int16_t>(Le16(header + 6));
    bits = Le16(header + 10);
    entrySize = 3;
  } else if (headerSize >= 40 && headerSize <= size) {
    width = static_cast<int32_t>(Le32(header + 4));
    height = static_cast<int32_t>(Le32(header + 8));
    bits = Le16(header + 14);
    compression = Le32(header + 16);
    colorsUsed = Le32(header + 32);
    entrySize = 4;
  } else {
    return Fail(error, "Unknown bitmap header");
  }
  bool topDown = height < 0;
  if (topDown) height = -height;
  height /= heightDivisor;
  // The area limit is separate from the side limit: 8192 x 8192 just passes, 16384 x 16384 does
  // not.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels)
    return Fail(error, "Bitmap size is out of range");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return Fail(error, "Unsupported bitmap colour depth");
  bool rle = compression == 1 || compression == 2;
  if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4) || compression > 2 || (rle && topDown))
    return Fail(error, "Unsupported bitmap compression");

  // A count of 0 stands for the full table, such as 16 entries at 4 bits.
  size_t paletteCount = bits <= 8 ? (colorsUsed ? colorsUsed : 1u << bits) : 0;
  if (paletteCount > 256) return Fail(error, "Bitmap colour table is too large");
  size_t paletteStart = headerSize;
  if (paletteStart + paletteCount * entrySize > size) return Fail(error, "Bitmap colour table is truncated");
  // Always 256 entries, so that an index beyond a short table reads black instead of running off
  // the end.
  std::vector<uint32_t> palette(256, 0);
  for (size_t i = 0; i < paletteCount; ++i) {
    const uint8_t* e = header + paletteStart + i * entrySize;
    palette[i] = (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
  }
  size_t start = bitsOffset ? bitsOffset : paletteStart + paletteCount * entrySize;
  // Must come before the subtraction below, which would wrap around for a start past the end.
  if (start > size) return Fail(error, "Bitmap bits are missing");
  const uint8_t* data = header + start;
  size_t available = size - start;

  image.bitsPerPixel = bits;
  image.blackAndWhite = bits == 1 && paletteCount == 2 &&
                        ((palette[0] == 0 && palette[1] == 0xFFFFFF) || (palette[0] == 0xFFFFFF && palette[1] == 0));
  size_t rowBytes = RowBytes(width, bits);
  // Run-length data has no size known in advance; DecodeRle checks its bounds as it goes.
  if (!rle && rowBytes * height > available) return Fail(error, "Bitmap bits are truncated");
  image.pixels.Resize(width, height);
  if (rle) {
    std::vector<uint8_t> indexes;
    if (!DecodeRle(data, available, width, height, bits, indexes)) return Fail(error, "Bitmap bits are damaged");
    for (int y = 0; y < height; ++y) {
      uint32_t* row = image.pixels.Row(height - 1 - y);
      for (int x = 0; x < width; ++x) row[x] = palette[indexes[static_cast<size_t>(y) * width + x]];
    }
    return true;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = data + rowBytes * y;
    uint32_t* row = image.pixels.Row(topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: row[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: row[x] = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: row[x] = palette[src[x]]; break;
        case 24: row[x] = (uint32_t{src[x * 3 + 2]} << 16) | (uint32_t{src[x * 3 + 1]} << 8) | src[x * 3]; break;
        // The fourth byte is dropped, so an alpha channel does not reach the surface.
        default: row[x] = Le32(src + x * 4) & 0xFFFFFF; break;
      }
    }
  }
  return true;
}

bool ReadIconMask(const uint8_t* bits, size_t size, int width, int height, Surface& mask) {
  size_t rowBytes = RowBytes(width, 1);
  mask.Resize(width, height);
  // Only a wholly absent mask counts as success; one that is present but too short also leaves the
  // surface at 0, but returns false.
  if (rowBytes * height > size) {
    // Images with an alpha channel may leave the mask out: nothing is transparent.
    mask.Fill(0);
    return size == 0;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = bits + rowBytes * y;
    uint32_t* row = mask.Row(height - 1 - y);
    for (int x = 0; x < width; ++x) row[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
  }
  return true;
}

}  // namespace brevan::gdi
