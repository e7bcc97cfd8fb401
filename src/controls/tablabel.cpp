/*
 * Draws a speed button as a single tab with slanted ends, pointing up or down, and fits its size
 * to the caption. A change of caption, font or AutoSize leads to AdjustSize, which measures the
 * text and sets the bounds. Paint works from the current bounds and the button's Down state: it
 * draws both ends, fills the middle with the caption, and then lays the edge lines over that fill.
 */
#include "controls/tablabel.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/widgets/fontmetrics.h"

namespace brevan {

BREVAN_PUBLISHED(TTabLabel) {
  p.Property<&TTabLabel::Orientation, &TTabLabel::SetOrientation>("Orientation").Default(toTop);
  p.Property<&TTabLabel::AutoSize, &TTabLabel::SetAutoSize>("AutoSize").Default(true);
}

TTabLabel::TTabLabel(TComponent* AOwner) : TSpeedButton(AOwner) {
  // The corners beside the slanted ends are left to the parent.
  ControlStyle.Exclude(csOpaque);
  SetParentFont(true);
  SetAutoSize(true);
}

void TTabLabel::SetOrientation(TTabLabelOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  // Both orientations take the same room, so a repaint is enough.
  Invalidate();
}

void TTabLabel::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  AdjustSize();
}

void TTabLabel::AdjustSize() {
  // While the component is being read, its caption and font may still change, so the streamed
  // bounds are left alone.
  if (ComponentState().Contains(csReading) || !autoSize_) return;
  // The 18 pixels are 9 for each slanted end: a caption 40 wide gives a tab of 58, with the text
  // between 9 and 49.
  const int width = MeasureText(Font(), Caption()).cx + 18;
  // Measuring a fixed text with a tall letter and a descender gives tabs in the same font equal
  // heights, even with an empty caption.
  const int height = MeasureText(Font(), "Mg").cy;
  SetBounds(Left(), Top(), width, height);
}

void TTabLabel::CMTextChanged(TMessage& Message) {
  TSpeedButton::CMTextChanged(Message);
  AdjustSize();
}

void TTabLabel::CMFontChanged(TMessage& Message) {
  TSpeedButton::CMFontChanged(Message);
  AdjustSize();
}

namespace {
void Line(TCanvas* c, TColor color, int x1, int y1, int x2, int y2) {
  c->Pen()->SetColor(color);
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
}
}  // namespace

void TTabLabel::Paint() {
  TCanvas* c = Canvas();
  const int W = Width();
  const int H = Height() - 1;
  const bool down = Down();
  // A pressed tab takes the button face colour and an unpressed one the window colour. The ends
  // and the middle share it, so they join without a seam.
  const TColor fill = down ? clBtnFace : clWindow;
  const bool top = orientation_ == toTop;

  c->Pen()->SetColor(fill);
  c->Brush()->SetColor(fill);
  if (top)
    c->Polygon({Point(1, H - 1), Point(8, 0), Point(9, 0), Point(9, H - 1), Point(3, H - 1)});
  else
    c->Polygon({Point(1, 1), Point(8, H), Point(9, H), Point(9, 1), Point(3, 1)});
  if (down) Line(c, clBtnHighlight, 3, H - 1, 9, 1);
  c->Pen()->SetColor(clWindowFrame);
  if (top)
    c->Polyline({Point(0, H), Point(1, H), Point(8, 0), Point(9, 0)});
  else
    c->Polyline({Point(0, 1), Point(1, 1), Point(8, H), Point(9, H)});

  c->Pen()->SetColor(fill);
  c->Brush()->SetColor(fill);
  if (top)
    c->Polygon({Point(W - 2, H), Point(W - 9, 1), Point(W - 10, 1), Point(W - 10, H), Point(W - 2, H)});
  else
    c->Polygon({Point(W - 3, 1), Point(W - 8, H), Point(W - 9, H), Point(W - 9, 1), Point(W - 3, 1)});
  if (down) Line(c, clBtnShadow, W - 2, H, W - 10, 0);
  c->Pen()->SetColor(clWindowFrame);
  // The bottom tab's right end is drawn as it always was, not as a mirror of the top one.
  if (top)
    c->Polyline({Point(W, H), Point(W - 1, H), Point(W - 9, 0), Point(W - 10, 0)});
  else
    c->Polyline({Point(W - 9, 1), Point(W + 1, 1), Point(W - 2, 1), Point(W - 7, H), Point(W - 10, H)});

  c->SetFont(Font());
  c->Brush()->SetColor(fill);
  // This covers the full height, so the edge lines have to be drawn afterwards.
  c->FillRect({9, 0, W - 9, ClientHeight()});
  c->TextRect({9, 0, W - 9, H}, 9, 0, Caption());

  if (top)
    Line(c, clWindowFrame, 9, 0, W - 9, 0);
  else
    Line(c, clWindowFrame, 9, H, W - 9, H);
  if (down) {
    if (top) {
      Line(c, clBtnHighlight, 9, 1, W - 9, 1);
      Line(c, clBtnFace, 0, H, W, H);
    } else {
      Line(c, clBtnShadow, 9, H, W - 9, H);
    }
  } else {
    // The open edge in the text background, which is the fill colour.
    const TColor background = static_cast<TColor>(gdi::GetBkColor(c->Handle()));
    if (top)
      Line(c, background, 0, H, W, H);
    else
      Line(c, background, 0, 0, W, 0);
  }
}

}  // namespace brevan
