/*
 * Turns a LOGFONT into a sized face with classic metrics and into glyphs stored as runs of pixels.
 * FontFace::For keeps one object per distinct request; its constructor asks MatchFont for a file,
 * takes the face from OpenFace and derives the metrics, and GlyphFor renders a character when it
 * is first asked for. Fonts of one file share one FreeType face, so a font has to call Activate
 * before it sizes or loads anything through that face.
 */
#include "platform/gdi/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/rtl/sysutils.h"

namespace brevan::gdi {

namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";

std::string Lower(const char* s) {
  std::string out(s, strnlen(s, LF_FACESIZE));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Every face name lands on one of the three metric-compatible families, so
// text looks the same on every machine that has them.
const char* FamilyFor(const LOGFONT& font) {
  static const std::map<std::string, const char*> names = {
      {"arial", kSans},           {"helvetica", kSans},    {"ms sans serif", kSans}, {"system", kSans},
      {"small fonts", kSans},     {"tahoma", kSans},       {"verdana", kSans},       {"times new roman", kSerif},
      {"times", kSerif},          {"ms serif", kSerif},    {"roman", kSerif},        {"courier new", kMono},
      {"courier", kMono},         {"fixedsys", kMono},     {"terminal", kMono},      {"lucida console", kMono},
  };
  // A known name decides alone; the pitch and family bits count only for names outside the table.
  // There the fixed-pitch test comes first, so FF_ROMAN with FIXED_PITCH still gives the mono
  // family.
  auto it = names.find(Lower(font.lfFaceName));
  if (it != names.end()) return it->second;
  if ((font.lfPitchAndFamily & 3) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN) return kMono;
  if ((font.lfPitchAndFamily & 0xF0) == FF_ROMAN) return kSerif;
  return kSans;
}

bool Bold(const LOGFONT& font) { return font.lfWeight >= FW_SEMIBOLD; }

// Where the fonts are on Debian when fontconfig cannot say.
std::string FallbackFile(const std::string& family, bool bold, bool italic) {
  std::string name = family == kSerif ? "LiberationSerif" : family == kMono ? "LiberationMono" : "LiberationSans";
  const char* style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
  return "/usr/share/fonts/truetype/liberation2/" + name + "-" + style + ".ttf";
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("Cannot start the font renderer");
    return lib;
  }();
  return library;
}

using SharedFace = std::shared_ptr<FT_FaceRec_>;

// Fonts of one file at different sizes share its face: the file is mapped
// and its tables are read once, and each size is a size object of that face.
SharedFace OpenFace(const std::string& file, int index) {
  // Weak pointers let a face close when its last font goes; an expired or failed entry is opened
  // again on the next call.
  static std::map<std::pair<std::string, int>, std::weak_ptr<FT_FaceRec_>> open;
  auto& slot = open[{file, index}];
  if (SharedFace face = slot.lock()) return face;
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), file.c_str(), index, &face) != 0) return nullptr;
  SharedFace shared(face, FT_Done_Face);
  slot = shared;
  return shared;
}

int Scale(int units, int ppem, int unitsPerEm, bool up) {
  // Rounding up takes off a hair first, so a product that should be whole does not climb a pixel
  // through floating-point error. 1854 units at 16 pixels per em of 2048 units are 14.48, which
  // gives 15 rounded up and 14 to the nearest.
  double v = static_cast<double>(units) * ppem / unitsPerEm;
  return static_cast<int>(up ? std::ceil(v - 1e-9) : std::lround(v));
}

// Fontconfig keeps its configuration and caches for the program's life; they
// are handed back at exit.
void StartFontconfig() {
  static const bool started = [] {
    FcInit();
    std::atexit(FcFini);
    return true;
  }();
  (void)started;
}

}  // namespace

std::vector<std::string> InstalledFontFamilies() {
  StartFontconfig();
  std::vector<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
        families.push_back(Utf8ToCp1252(reinterpret_cast<const char*>(family)));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return families;
}

FontMatch MatchFont(const LOGFONT& font) {
  StartFontconfig();
  FontMatch match;
  match.family = FamilyFor(font);
  bool bold = Bold(font), italic = font.lfItalic != 0;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(match.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  bool matched = false;
  if (found) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // A lookup that fails leaves these values alone, so a file that states no weight or slant
    // counts as regular and upright, and a bold or italic request is then made up.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, index = 0;
    // Only the family asked for will do: a look-alike would change every metric.
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
        match.family == reinterpret_cast<const char*>(family) &&
        FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(found, FC_SLANT, 0, &slant);
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      match.file = reinterpret_cast<const char*>(file);
      match.index = index;
      match.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
      match.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
      matched = true;
    }
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  // The fallback name already carries the style, so both synthetic flags stay false.
  if (!matched) match.file = FallbackFile(match.family, bold, italic);
  return match;
}

struct FontFace::FreeTypeFace {
  SharedFace face;
  FT_Size size = nullptr;
  bool syntheticItalic = false;
  // The size goes first, in the body, while the face member is still held: closing the last
  // reference to a face frees its sizes too. size is null when the constructor gave up early.
  ~FreeTypeFace() {
    if (size) FT_Done_Size(size);
  }
  // The face answers for this size and slant until another font's turn.
  void Activate() const {
    FT_Activate_Size(size);
    // The shear moves a point right by 0x3800 / 0x10000 = 0.21875 of its height, so 16 pixels
    // above the baseline it leans 3.5 pixels. The transform belongs to the face and not to the
    // size, which is why an upright font must clear it.
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
    FT_Set_Transform(face.get(), syntheticItalic ? &shear : nullptr, nullptr);
  }
};

FontFace::~FontFace() = default;

FontFace::FontFace(const LOGFONT& font) : ft_(std::make_unique<FreeTypeFace>()), request_(font) {
  FontMatch match = MatchFont(font);
  file_ = match.file;
  syntheticBold_ = match.syntheticBold;
  ft_->syntheticItalic = match.syntheticItalic;
  underline_ = font.lfUnderline != 0;
  strikeOut_ = font.lfStrikeOut != 0;
  ft_->face = OpenFace(file_, match.index);
  if (!ft_->face) {
    // Without the file the system's own fallback must still give text.
    file_ = FallbackFile(kSans, false, false);
    ft_->face = OpenFace(file_, 0);
    if (!ft_->face)
      throw std::runtime_error("No font found for \"" + std::string(font.lfFaceName) + "\" (is fonts-liberation2 installed?)");
  }
  FT_Face face = ft_->face.get();
  if (FT_New_Size(face, &ft_->size) != 0)
    throw std::runtime_error("Cannot size the font \"" + std::string(font.lfFaceName) + "\"");
  // FT_Set_Pixel_Sizes below changes the active size of the face, so without this step it would
  // resize whichever font used the shared face last.
  ft_->Activate();
  fixedPitch_ = FT_IS_FIXED_WIDTH(face);
  int upem = face->units_per_EM;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  int winAscent = os2 ? os2->usWinAscent : face->ascender;
  int winDescent = os2 ? os2->usWinDescent : -face->descender;
  // Negative heights are the em size; positive ones the whole cell.
  // Worked out wide: a stored height may be any 32-bit value, the lowest included.
  long long height = font.lfHeight == 0 ? -13 : font.lfHeight;
  // With 2048 units per em and 1854 + 434 units of cell, a height of 16 gives 16 * 2048 / 2288 =
  // 14.3, so 14 pixels per em. Ascent then rounds up to 13 and descent to 3, which fills the 16
  // again and leaves 2 of internal leading.
  long long em = height < 0 ? -height : std::llround(static_cast<double>(height) * upem / (winAscent + winDescent));
  int ppem = static_cast<int>(std::clamp(em, 1LL, 1000LL));
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
  ascent_ = Scale(winAscent, ppem, upem, true);
  descent_ = Scale(winDescent, ppem, upem, true);
  internalLeading_ = std::max(0, ascent_ + descent_ - ppem);
  if (hhea) {
    // The cell may already be taller than the hhea line, and that surplus is taken off the line
    // gap; a negative rest counts as 0.
    int gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    externalLeading_ = std::max(0, Scale(gap, ppem, upem, false));
  }
  aveCharWidth_ = os2 && os2->xAvgCharWidth > 0 ? Scale(os2->xAvgCharWidth, ppem, upem, false) : ppem / 2;
  maxCharWidth_ = static_cast<int>(face->size->metrics.max_advance >> 6) + Overhang();
  lineThickness_ = std::max(1, Scale(face->underline_thickness, ppem, upem, false));
  underlineOffset_ = std::max(1, Scale(-face->underline_position, ppem, upem, false));
  strikeOutOffset_ = os2 && os2->yStrikeoutPosition > 0 ? Scale(os2->yStrikeoutPosition, ppem, upem, false) : ascent_ / 3;
}

const FontFace& FontFace::For(const LOGFONT& font) {
  using Key = std::tuple<std::string, LONG, LONG, BYTE, BYTE, BYTE, BYTE>;
  static std::map<Key, std::unique_ptr<FontFace>> faces;
  // Weight is reduced to bold or normal, so 600 and 700 share a face, and Request() returns the
  // LOGFONT that came first.
  Key key{Lower(font.lfFaceName), font.lfHeight, Bold(font) ? FW_BOLD : FW_NORMAL, font.lfItalic != 0,
          font.lfUnderline != 0, font.lfStrikeOut != 0, font.lfPitchAndFamily};
  auto& slot = faces[key];
  // If the constructor throws, the slot stays empty and the next call tries again.
  if (!slot) slot.reset(new FontFace(font));
  return *slot;
}

// The array holds pointers, so a returned glyph keeps its address while others are added. One that
// cannot be loaded is kept too, with no runs and an advance of 0.
const Glyph& FontFace::GlyphFor(unsigned char c) const {
  auto& slot = glyphs_[c];
  if (!slot) {
    slot = std::make_unique<Glyph>();
    RenderGlyph(c, *slot);
  }
  return *slot;
}

void FontFace::RenderGlyph(unsigned char c, Glyph& glyph) const {
  ft_->Activate();
  FT_Face face = ft_->face.get();
  FT_UInt index = FT_Get_Char_Index(face, Cp1252ToCodePoint(c));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  // Advances come in 64ths of a pixel; adding 32 rounds to the nearest, so 500 becomes 532 >> 6 =
  // 8.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + Overhang();
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return;
  int extra = Overhang();
  glyph.left = slot->bitmap_left;
  glyph.top = -slot->bitmap_top;
  glyph.right = glyph.left + static_cast<int>(bitmap.width) + extra;
  glyph.bottom = glyph.top + static_cast<int>(bitmap.rows);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    // The leftmost pixel is the highest bit, so x = 10 is bit 5 of byte 1. Positions outside the
    // bitmap read as clear, which lets the bold test below ask for px - 1 at the left edge.
    auto set = [&](int x) { return x >= 0 && x < static_cast<int>(bitmap.width) && (bits[x / 8] >> (7 - x % 8)) & 1; };
    int width = static_cast<int>(bitmap.width) + extra;
    for (int x = 0; x < width;) {
      // Made-up bold is the glyph painted twice, one pixel apart.
      auto on = [&](int px) { return set(px) || (extra && set(px - 1)); };
      if (!on(x)) {
        ++x;
        continue;
      }
      // A row 0110 gives the run 1 to 3, end excluded; with made-up bold it becomes 1 to 4, and
      // the extra column in width leaves room for the second copy.
      int start = x;
      while (x < width && on(x)) ++x;
      glyph.runs.push_back({static_cast<int16_t>(glyph.top + static_cast<int>(row)),
                            static_cast<int16_t>(glyph.left + start), static_cast<int16_t>(glyph.left + x)});
    }
  }
}

}  // namespace brevan::gdi
