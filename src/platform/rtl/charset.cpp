// Windows-1252 <-> UTF-8, used only at the edges (glyphs, the OS clipboard, file names).
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

// Code points of the bytes 0x80 to 0x9F; the five undefined bytes map to themselves.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the most this writes, enough for the code points of Windows-1252, the highest
// being 0x2122. 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// False when Windows-1252 has no byte for the code point.
bool CodePointToCp1252(char32_t cp, char& out) {
  // Outside 0x80 to 0x9F, byte and code point are equal. Within it the table decides: 0x81 maps to
  // itself, but code point 0x80 has no byte, since that byte is 0x20AC.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    out = static_cast<char>(cp);
    return true;
  }
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) {
      out = static_cast<char>(0x80 + i);
      return true;
    }
  return false;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
  // Needs i < s.size(). On failure cp may hold a partial value, so callers must look at the length
  // first.
  const auto lead = static_cast<unsigned char>(s[i]);
  size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values past
  // 0x10FFFF are refused too.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char c) { return c >= 0x80 && c <= 0x9F ? kHighControls[c - 0x80] : c; }

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view s, char replacement) {
  Utf8Loss loss;
  return Utf8ToCp1252(s, replacement, loss);
}

std::string Utf8ToCp1252(std::string_view s, char replacement, Utf8Loss& loss) {
  loss = Utf8Loss{};
  std::string out;
  // Enough for the whole result, as each step consumes at least one byte and adds at most one.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    char c = 0;
    const size_t length = DecodeUtf8(s, i, cp);
    if (length && CodePointToCp1252(cp, c)) {
      out += c;
    } else {
      // Only the first loss is kept. Its position is taken before the replacement is added, so it
      // is the index where that goes; a code point of 0 is stored for malformed input.
      if (!loss.Lost()) loss = Utf8Loss{out.size(), length ? cp : 0, static_cast<unsigned char>(s[i])};
      // A replacement of 0 drops the character instead.
      if (replacement) out += replacement;
    }
    // Malformed input advances by one byte to find the next good sequence, so a cut-off E2 82 at
    // the end gives two replacements.
    i += length ? length : 1;
  }
  return out;
}

}  // namespace brevan
