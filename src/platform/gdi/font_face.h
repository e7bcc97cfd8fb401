#pragma once
// A font at one size: the face file fontconfig found for a LOGFONT, its
// metrics in the classic sense, and a cache of its monochrome glyphs.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/text.h"

namespace brevan::gdi {

// A glyph as runs of set pixels, relative to the pen position on the baseline.
struct Glyph {
  struct Run {
    int16_t y, x0, x1;  // x0 <= x < x1
  };
  std::vector<Run> runs;
  int advance = 0;
  int left = 0, right = 0, top = 0, bottom = 0;  // ink box, baseline-relative (y down)
};

class FontFace {
 public:
  // Faces live as long as the program; equal requests share one.
  static const FontFace& For(const LOGFONT& font);

  // Glyph for a Windows-1252 byte.
  const Glyph& GlyphFor(unsigned char c) const;

  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int Height() const { return ascent_ + descent_; }
  int InternalLeading() const { return internalLeading_; }
  int ExternalLeading() const { return externalLeading_; }
  int AveCharWidth() const { return aveCharWidth_; }
  int MaxCharWidth() const { return maxCharWidth_; }
  int Overhang() const { return syntheticBold_ ? 1 : 0; }
  bool Underline() const { return underline_; }
  bool StrikeOut() const { return strikeOut_; }
  int UnderlineOffset() const { return underlineOffset_; }  // below the baseline
  int StrikeOutOffset() const { return strikeOutOffset_; }  // above the baseline
  int LineThickness() const { return lineThickness_; }
  const LOGFONT& Request() const { return request_; }
  const std::string& File() const { return file_; }
  bool FixedPitch() const { return fixedPitch_; }

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

 private:
  explicit FontFace(const LOGFONT& font);
  void RenderGlyph(unsigned char c, Glyph& glyph) const;

  struct FreeTypeFace;
  std::unique_ptr<FreeTypeFace> ft_;
  LOGFONT request_;
  std::string file_;
  int ascent_ = 0, descent_ = 0, internalLeading_ = 0, externalLeading_ = 0;
  int aveCharWidth_ = 0, maxCharWidth_ = 0;
  int underlineOffset_ = 1, strikeOutOffset_ = 3, lineThickness_ = 1;
  bool underline_ = false, strikeOut_ = false, syntheticBold_ = false, fixedPitch_ = false;
  mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// The Liberation family and font file that stand in for a face name, and
// whether bold and italic need to be made up because the file lacks them.
struct FontMatch {
  std::string family;
  std::string file;
  int index = 0;
  bool syntheticBold = false;
  bool syntheticItalic = false;
};
FontMatch MatchFont(const LOGFONT& font);

// The face of the font selected into a DC.
struct DCObject;
const FontFace& SelectedFace(DCObject& dc);

}  // namespace brevan::gdi
