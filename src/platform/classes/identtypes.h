#pragma once
// Integer types with identifier names: colours, cursors and modal results.
// Colours and cursors are streamed as their identifier when the value has
// one; modal results are streamed as numbers, as stored forms hold them, and
// their names serve the inspector.
#include "platform/classes/typinfo.h"

namespace brevan {

extern const TIdentMapEntry ColorIdents[];
extern const TIdentMapEntry CursorIdents[];
extern const TIdentMapEntry ModalResultIdents[];

BREVAN_IDENT_INT_TYPE(TColor, ColorIdents, true)
BREVAN_IDENT_INT_TYPE(TCursor, CursorIdents, true)
BREVAN_IDENT_INT_TYPE(TModalResult, ModalResultIdents, false)

// Colours: 0x00BBGGRR, or a system colour index with the high bit set.
constexpr int32_t clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                  clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                  clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                  clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                  clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                  clLtGray = 0xC0C0C0, clDkGray = 0x808080, clWhite = 0xFFFFFF;
constexpr int32_t SystemColor(int index) { return static_cast<int32_t>(0x80000000u | index); }
constexpr int32_t clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                  clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                  clMenu = SystemColor(4), clWindow = SystemColor(5),
                  clWindowFrame = SystemColor(6), clMenuText = SystemColor(7),
                  clWindowText = SystemColor(8), clCaptionText = SystemColor(9),
                  clActiveBorder = SystemColor(10), clInactiveBorder = SystemColor(11),
                  clAppWorkSpace = SystemColor(12), clHighlight = SystemColor(13),
                  clHighlightText = SystemColor(14), clBtnFace = SystemColor(15),
                  clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                  clBtnText = SystemColor(18), clInactiveCaptionText = SystemColor(19),
                  clBtnHighlight = SystemColor(20);

constexpr int32_t crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSize = -5, crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8,
                  crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12,
                  crNoDrop = -13, crHSplit = -14, crVSplit = -15;

constexpr int32_t mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                  mrIgnore = 5, mrYes = 6, mrNo = 7,
                  mrAll = mrNo + 1;  // the All button's, after those of the window system's boxes

}  // namespace brevan
