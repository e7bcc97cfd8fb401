#pragma once
// Fonts and text. Text is Windows-1252 bytes; glyphs come from the Liberation
// fonts standing in for the classic faces, rendered monochrome.
#include <string>
#include <vector>
#include <string_view>

#include "platform/gdi/dc.h"

namespace brevan::gdi {

constexpr int LF_FACESIZE = 32;

enum : int { FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255 };
// Pitch and family are or-ed together, so they are plain constants.
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
               FF_DECORATIVE = 0x50;

struct LOGFONT {
  LONG lfHeight = 0;  // < 0: character height (em size) in pixels; > 0: cell height; 0: default
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = ANSI_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
  LONG tmHeight = 0;  // ascent + descent
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0x20;
  BYTE tmLastChar = 0xFF;
  BYTE tmDefaultChar = 0x80;
  BYTE tmBreakChar = 0x20;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = ANSI_CHARSET;
};

HFONT CreateFontIndirect(const LOGFONT& font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName);
// The font file chosen for a face ("Arial" -> Liberation Sans, ...), for reports.
std::string FontFileFor(const LOGFONT& font);
// The families of the installed fonts, in the system's order, each as often
// as the system lists it, in Windows-1252.
std::vector<std::string> InstalledFontFamilies();

// The text's top-left corner (its cell) is at (x, y); the current position is
// not used or moved. Opaque background mode fills the cells with the background colour.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
BOOL TextOut(HDC dc, int x, int y, std::string_view text);

enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
// rect: filled with the background colour (ETO_OPAQUE) and/or clipping the
// text (ETO_CLIPPED). dx: advance per character instead of the font's.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int length,
                const int* dx = nullptr);

enum : UINT {
  DT_TOP = 0x0000,
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  DT_RIGHT = 0x0002,
  DT_VCENTER = 0x0004,
  DT_BOTTOM = 0x0008,
  DT_WORDBREAK = 0x0010,
  DT_SINGLELINE = 0x0020,
  DT_EXPANDTABS = 0x0040,
  DT_TABSTOP = 0x0080,
  DT_NOCLIP = 0x0100,
  DT_EXTERNALLEADING = 0x0200,
  DT_CALCRECT = 0x0400,
  DT_NOPREFIX = 0x0800,
};
// Returns the height of the text drawn; DT_CALCRECT only measures, widening or
// narrowing rect to the text. "&x" underlines x, "&&" is one "&", unless DT_NOPREFIX.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);
int DrawText(HDC dc, std::string_view text, RECT* rect, UINT format);

BOOL GetTextExtentPoint(HDC dc, const char* text, int length, SIZE* size);
SIZE GetTextExtent(HDC dc, std::string_view text);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Advance widths of the characters first..last.
BOOL GetCharWidth(HDC dc, UINT first, UINT last, int* widths);
int GetTextFace(HDC dc, int size, char* face);

}  // namespace brevan::gdi
