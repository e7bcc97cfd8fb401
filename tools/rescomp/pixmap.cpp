/*
 * Parses a text picture into palette indexes and writes it out as a bitmap or icon resource.
 * ParsePixelMap yields colours and one index per pixel, with -1 for transparent, and both writers
 * pass that map through WriteDib. An icon adds a one-bit mask after the colour image and puts
 * directory headers in front. Faults in the text are raised with their line number, while a
 * picture unfit for its format is refused by the writer.
 */
#include "pixmap.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace brevan::rescomp {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::string_view Strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Builds the value digit by digit in either case, so "FF8000" gives 0x00FF8000. On false the
// output may hold a partial value.
bool ParseColour(std::string_view hex, uint32_t& colour) {
  if (hex.size() != 6) return false;
  colour = 0;
  for (char c : hex) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    colour = colour << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}

// Writes the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
class ByteWriter {
 public:
  void U8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(unsigned v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  std::vector<uint8_t> bytes;
};

// 16 colours still fit 4 bits, 17 need 8. For an icon, ask with the map that is written, since an
// added black can tip the count.
int BitsPerPixel(const PixelMap& map) { return map.colours.size() <= 16 ? 4 : 8; }

// Rows of a DIB are padded to 32 bits.
uint32_t RowBytes(int width, int bits) { return static_cast<uint32_t>((width * bits + 31) / 32 * 4); }

// BITMAPINFOHEADER, colour table and the pixel rows (bottom row first).
// Transparent pixels get colour 0; the AND mask of an icon uncovers them.
void WriteDib(ByteWriter& out, const PixelMap& map, int heightInHeader, uint32_t extraImageBytes) {
  const int bits = BitsPerPixel(map);
  const uint32_t tableSize = 1u << bits;
  // Nine pixels at 4 bits are 36 bits, so a row takes 8 bytes.
  const uint32_t rowBytes = RowBytes(map.width, bits);
  out.U32(40);
  out.U32(static_cast<uint32_t>(map.width));
  out.U32(static_cast<uint32_t>(heightInHeader));
  out.U16(1);
  out.U16(static_cast<unsigned>(bits));
  out.U32(0);  // no compression
  // The size uses the real height; the header height of an icon is doubled and would count the
  // colour rows twice.
  out.U32(rowBytes * static_cast<uint32_t>(map.height) + extraImageBytes);
  out.U32(0);
  out.U32(0);
  out.U32(0);  // all colours of the table are used
  out.U32(0);
  // The table is written at its full 16 or 256 entries, padded with black, because the pixels are
  // expected right after a table of that size.
  for (uint32_t i = 0; i < tableSize; ++i) {
    const uint32_t rgb = i < map.colours.size() ? map.colours[i] : 0;
    out.U8(rgb & 0xFF);
    out.U8((rgb >> 8) & 0xFF);
    out.U8((rgb >> 16) & 0xFF);
    out.U8(0);
  }
  for (int y = map.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(rowBytes, 0);
    for (int x = 0; x < map.width; ++x) {
      // Turns the -1 of a transparent pixel into colour 0.
      const int index = std::max(map.pixels[static_cast<size_t>(y * map.width + x)], 0);
      if (bits == 8) {
        row[static_cast<size_t>(x)] = static_cast<uint8_t>(index);
      } else {
        // The left pixel of a pair takes the high half of the byte: indexes 3 and 10 give 0x3A.
        row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
      }
    }
    out.bytes.insert(out.bytes.end(), row.begin(), row.end());
  }
}

// Transparent pixels are written as colour 0, which must be black so that the
// XOR image leaves the ground beneath unchanged.
PixelMap WithBlackFirst(PixelMap map) {
  if (!map.colours.empty() && map.colours.front() == 0) return map;
  map.colours.insert(map.colours.begin(), 0);
  // Every colour has moved up by one place, so the indexes follow; -1 stays as the mark for
  // transparent.
  for (int& p : map.pixels)
    if (p >= 0) ++p;
  return map;
}

}  // namespace

bool PixelMap::HasTransparency() const { return std::find(pixels.begin(), pixels.end(), -1) != pixels.end(); }

PixelMap ParsePixelMap(std::string_view text) {
  enum class Part { Start, Palette, Pixels } part = Part::Start;
  // Maps a character to its colour index, to -1 if it is transparent, or to -2.
  std::array<int, 256> indexOf;
  indexOf.fill(-2);  // -2: not in the palette
  PixelMap map;
  int lineNo = 0;
  // The <= lets the empty rest after a final newline, or an empty text, count as a line. Without a
  // final newline, end becomes the text's size and start passes it, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNo;
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    const std::string_view line = Strip(raw);
    // Before the pixels, a line starting with '#' is a comment, so '#' cannot be a palette key.
    // Among the pixels it is read as a row.
    if (part != Part::Pixels && (line.empty() || line.front() == '#')) continue;
    if (part == Part::Pixels && line.empty()) continue;
    if (line == "palette" && part == Part::Start) {
      part = Part::Palette;
    } else if (line == "pixels" && part == Part::Palette) {
      part = Part::Pixels;
    } else if (part == Part::Palette) {
      if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) Fail(lineNo, "a palette entry is a character, a space and a colour");
      const auto key = static_cast<unsigned char>(line.front());
      const std::string_view value = Strip(line.substr(1));
      // Transparent entries hold -1, so this catches a repeat of those as well.
      if (indexOf[key] != -2) Fail(lineNo, std::string("'") + line.front() + "' is in the palette twice");
      if (value == "transparent") {
        // Takes no place in the colour table, so the indexes of the real colours stay without
        // holes.
        indexOf[key] = -1;
        continue;
      }
      uint32_t colour = 0;
      if (!ParseColour(value, colour)) Fail(lineNo, "colour '" + std::string(value) + "' is not RRGGBB");
      // Checked before the push, which keeps the parsed indexes within 0 to 255. The same colour
      // under two characters takes two places.
      if (map.colours.size() == 256) Fail(lineNo, "more than 256 colours");
      indexOf[key] = static_cast<int>(map.colours.size());
      map.colours.push_back(colour);
    } else if (part == Part::Pixels) {
      // Blank lines never get here, so a width of 0 means that this is the first row.
      if (map.width == 0) map.width = static_cast<int>(line.size());
      if (static_cast<int>(line.size()) != map.width) Fail(lineNo, "row is not " + std::to_string(map.width) + " pixels wide");
      for (char c : line) {
        const int index = indexOf[static_cast<unsigned char>(c)];
        if (index == -2) Fail(lineNo, std::string("'") + c + "' is not in the palette");
        map.pixels.push_back(index);
      }
      ++map.height;
    } else {
      Fail(lineNo, "expected 'palette', then 'pixels'");
    }
  }
  // Also catches a text that ends before its "pixels" line.
  if (part != Part::Pixels || map.height == 0) Fail(lineNo, "no pixels");
  return map;
}

std::vector<uint8_t> BitmapResource(const PixelMap& map) {
  // A bitmap has no mask, so transparent pixels would silently come out in colour 0.
  if (map.HasTransparency()) throw std::runtime_error("a bitmap has no transparent pixels");
  ByteWriter out;
  WriteDib(out, map, map.height, 0);
  return out.bytes;
}

std::vector<uint8_t> IconResource(const PixelMap& source) {
  // Only a map with transparent pixels needs black in front; an opaque one keeps its colour order.
  const PixelMap map = source.HasTransparency() ? WithBlackFirst(source) : source;
  // The directory has one byte for each dimension, with 0 standing for 256.
  if (map.width > 256 || map.height > 256) throw std::runtime_error("an icon is at most 256 pixels wide and high");
  const uint32_t maskRow = RowBytes(map.width, 1);
  const uint32_t maskBytes = maskRow * static_cast<uint32_t>(map.height);
  // Built apart from the headers, because the directory entry before it must state its size.
  ByteWriter image;
  // An icon's header counts the XOR image and the AND mask together.
  WriteDib(image, map, map.height * 2, maskBytes);
  // Mask rows run from the bottom up like the colour rows, with the leftmost pixel in the highest
  // bit: x = 10 sets 0x20 in byte 1.
  for (int y = map.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRow, 0);
    for (int x = 0; x < map.width; ++x)
      if (map.pixels[static_cast<size_t>(y * map.width + x)] < 0) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    image.bytes.insert(image.bytes.end(), row.begin(), row.end());
  }
  ByteWriter out;
  out.U16(0);  // reserved
  out.U16(1);  // icon
  out.U16(1);  // one image
  out.U8(map.width & 0xFF);  // 256 is written as 0
  out.U8(map.height & 0xFF);
  // The colour count is one byte too, so a table of 256 is given as 0.
  out.U8(BitsPerPixel(map) == 4 ? 16 : 0);
  out.U8(0);
  out.U16(1);
  out.U16(static_cast<unsigned>(BitsPerPixel(map)));
  out.U32(static_cast<uint32_t>(image.bytes.size()));
  // The image starts right after the 6-byte header and the single 16-byte directory entry.
  out.U32(6 + 16);
  out.bytes.insert(out.bytes.end(), image.bytes.begin(), image.bytes.end());
  return out.bytes;
}

}  // namespace brevan::rescomp
