/*
 * Draws a push button with image and caption, and runs its mouse handling and its groups. down_ is
 * the lasting setting and state_ what is drawn now: the mouse methods, SetDown and the enabled
 * state set state_, and Paint turns it into a picture. Paint has DrawButtonFace draw the face and
 * return the room inside, where TButtonGlyph::Draw places image and caption. Buttons of a group
 * share no object; they keep in step through a message that their parent broadcasts. The glyph
 * reports its changes through OnChange, which invalidates the button.
 */
#include "platform/widgets/speedbutton.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/graphics/colors.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

BREVAN_PUBLISHED(TSpeedButton) {
  p.Property<&TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp>("AllowAllUp").Default(false);
  // Stands before Down because SetDown turns every value to false while the group is 0; read in
  // this order, a button has its group when Down arrives.
  p.Property<&TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex>("GroupIndex").Default(0);
  p.Property<&TSpeedButton::Down, &TSpeedButton::SetDown>("Down").Default(false);
  p.Property<&TSpeedButton::Caption, &TSpeedButton::SetCaption>("Caption").OfType(TypeInfoCaption);
  pub::Enabled(p);
  pub::Font(p);
  // Stands before NumGlyphs because SetGlyph takes a count from the image's shape; a NumGlyphs set
  // afterwards has the last word.
  p.Property<&TSpeedButton::Glyph, &TSpeedButton::SetGlyph>("Glyph");
  p.Property<&TSpeedButton::Layout, &TSpeedButton::SetLayout>("Layout").Default(blGlyphLeft);
  p.Property<&TSpeedButton::Margin, &TSpeedButton::SetMargin>("Margin").Default(-1);
  p.Property<&TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs>("NumGlyphs").Default(1);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::ShowHint(p);
  p.Property<&TSpeedButton::Spacing, &TSpeedButton::SetSpacing>("Spacing").Default(4);
  pub::Visible(p);
  p.Event<&TSpeedButton::OnClick>("OnClick");
  p.Event<&TSpeedButton::OnDblClick>("OnDblClick");
  pub::MouseButtonEvents(p);
}

namespace {
// Right and bottom are exclusive, so left to left + 1 is an edge one pixel wide. It fills whole
// faces too, and leaves its colour in the brush.
void Line(TCanvas* canvas, TColor color, int left, int top, int right, int bottom) {
  canvas->Brush()->SetColor(color);
  canvas->FillRect({left, top, right, bottom});
}
}  // namespace

// Returns the room for the content, which depends on Client and IsDown alone. For a Client of 0,
// 0, 25, 25 it is 1, 1, 23, 23 when up and 2, 2, 24, 24 when down: the same size, so the content
// moves by one pixel without a new layout. IsRounded, IsFocused and BevelWidth have no effect with
// bsNew.
win::RECT DrawButtonFace(TCanvas* Canvas, const win::RECT& Client, int BevelWidth, TButtonStyle Style,
                         bool IsRounded, bool IsDown, bool IsFocused) {
  win::RECT r = Client;
  Canvas->Brush()->SetStyle(bsSolid);
  if (Style == bsNew) {
    // Square: a dark edge outside, a light and a grey one inside.
    if (IsDown) {
      Line(Canvas, clWindowFrame, r.left, r.top, r.right, r.top + 1);
      Line(Canvas, clWindowFrame, r.left, r.top, r.left + 1, r.bottom);
      // The light edges come after the dark ones and so take the two corners they share, bottom
      // left and top right.
      Line(Canvas, clBtnHighlight, r.left, r.bottom - 1, r.right, r.bottom);
      Line(Canvas, clBtnHighlight, r.right - 1, r.top, r.right, r.bottom);
      r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      Line(Canvas, clBtnShadow, r.left, r.top, r.right, r.top + 1);
      Line(Canvas, clBtnShadow, r.left, r.top, r.left + 1, r.bottom);
      Line(Canvas, clBtnFace, r.left + 1, r.top + 1, r.right, r.bottom);
    } else {
      Line(Canvas, clWindowFrame, r.left, r.bottom - 1, r.right, r.bottom);
      Line(Canvas, clWindowFrame, r.right - 1, r.top, r.right, r.bottom);
      // Only the right and bottom edges are drawn so far, so only those sides shrink; the left and
      // top follow after the highlight.
      r = {r.left, r.top, r.right - 1, r.bottom - 1};
      Line(Canvas, clBtnHighlight, r.left, r.top, r.right, r.top + 1);
      Line(Canvas, clBtnHighlight, r.left, r.top, r.left + 1, r.bottom);
      r = {r.left + 1, r.top + 1, r.right, r.bottom};
      Line(Canvas, clBtnShadow, r.left, r.bottom - 1, r.right, r.bottom);
      Line(Canvas, clBtnShadow, r.right - 1, r.top, r.right, r.bottom);
      Line(Canvas, clBtnFace, r.left, r.top, r.right - 1, r.bottom - 1);
    }
  } else {
    Canvas->Pen()->SetColor(clWindowFrame);
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Rectangle(r);
    if (IsRounded) {
      Canvas->SetPixels(r.left, r.top, clBtnFace);
      Canvas->SetPixels(r.left, r.bottom - 1, clBtnFace);
      Canvas->SetPixels(r.right - 1, r.top, clBtnFace);
      Canvas->SetPixels(r.right - 1, r.bottom - 1, clBtnFace);
    }
    if (IsFocused) {
      r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      // A clear brush makes Rectangle draw just the second frame and keep the face inside it.
      Canvas->Brush()->SetStyle(bsClear);
      Canvas->Rectangle(r);
      Canvas->Brush()->SetStyle(bsSolid);
    }
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (!IsDown) {
      Frame3D(Canvas, r, clBtnHighlight, clBtnShadow, BevelWidth);
    } else {
      Canvas->Pen()->SetColor(clBtnShadow);
      // GDI lines leave out their end point, so ending at r.right draws up to r.right - 1.
      Canvas->Polyline({Point(r.left, r.bottom - 1), Point(r.left, r.top), Point(r.right, r.top)});
    }
  }
  win::RECT result{Client.left + 1, Client.top + 1, Client.right - 2, Client.bottom - 2};
  if (IsDown) result = {result.left + 1, result.top + 1, result.right + 1, result.bottom + 1};
  return result;
}

// Glyphs

TButtonGlyph::TButtonGlyph() : original_(std::make_unique<TBitmap>()) {
  original_->OnChange = [this](TObject*) { Changed(); };
}

// The handler holds this, so it is cut before the members go; a late notice would reach Changed on
// an object being destroyed.
TButtonGlyph::~TButtonGlyph() { original_->OnChange = nullptr; }

void TButtonGlyph::Changed() {
  // Dropped before the owner hears of the change, so that a repaint from there builds the disabled
  // image from the new picture.
  disabled_.reset();
  if (OnChange) OnChange();
}

void TButtonGlyph::SetGlyph(const TBitmap* value) {
  original_->Assign(value);
  // A strip of square images tells its own count: 64 by 16 is 4 images, while 80 by 16 would be 5,
  // more than the limit, and counts as 1. Other shapes, such as 20 by 16, keep the count there
  // was.
  if (value && value->Height() > 0 && value->Width() % value->Height() == 0) {
    const int images = value->Width() / value->Height();
    SetNumGlyphs(images > 4 ? 1 : images);
  }
}

void TButtonGlyph::SetNumGlyphs(int value) {
  value = std::clamp(value, 1, 4);
  if (value == numGlyphs_) return;
  numGlyphs_ = value;
  Changed();
}

win::SIZE TButtonGlyph::ImageSize() const {
  if (original_->Empty()) return {0, 0};
  // Whole pixels only: a strip 50 wide with 4 images gives 12 each, and the last 2 columns are not
  // drawn.
  return {original_->Width() / numGlyphs_, original_->Height()};
}

namespace {
// The colour that stands for "nothing here" in a drawn image.
constexpr TColor KeyColor = 0xFF00FF;
}  // namespace

// The first image embossed: its dark pixels in light one pixel down and to
// the right, then in shadow in place; light and transparent pixels vanish.
TBitmap* TButtonGlyph::DisabledImage() {
  // Kept until Changed drops it. The glyph owns the bitmap, so the pointer holds only until then.
  if (disabled_) return disabled_.get();
  const win::SIZE size = ImageSize();
  disabled_ = std::make_unique<TBitmap>();
  disabled_->SetSize(size.cx, size.cy);
  TCanvas* to = disabled_->Canvas();
  to->Brush()->SetColor(KeyColor);
  to->FillRect({0, 0, size.cx, size.cy});
  TCanvas* from = original_->Canvas();
  // The bottom left pixel names the transparent colour, here as in DrawImage.
  const TColor transparent = from->Pixels(0, original_->Height() - 1);
  std::vector<bool> ink(static_cast<size_t>(size.cx * size.cy));
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const TColor c = from->Pixels(x, y);
      // Red is the low byte. The weights add up to 100, so the result stays within 0 to 255: pure
      // red gives 76 and counts as ink, while a grey of 0xC0 in each part gives 192 and just fails
      // the test below.
      const int luminance = ((c & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + ((c >> 16) & 0xFF) * 11) / 100;
      ink[static_cast<size_t>(y * size.cx + x)] = c != transparent && luminance < 0xC0;
    }
  // The whole light pass comes before the shadow pass, so where a shifted light pixel lands on
  // another dark one, the shadow wins. Light that would fall outside the image is dropped, and
  // what neither pass touches keeps KeyColor.
  for (const auto& [color, shift] : {std::pair{clBtnHighlight, 1}, std::pair{clBtnShadow, 0}})
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        if (ink[static_cast<size_t>(y * size.cx + x)] && x + shift < size.cx && y + shift < size.cy)
          to->SetPixels(x + shift, y + shift, color);
  return disabled_.get();
}

void TButtonGlyph::DrawImage(TCanvas* Canvas, win::POINT At, TButtonState State) {
  const win::SIZE size = ImageSize();
  const win::RECT dest{At.x, At.y, At.x + size.cx, At.y + size.cy};
  const TBrushStyle brushStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsClear);
  int index = State;
  // A single image has no picture of its own for the disabled state, so the embossed one stands
  // in.
  if (State == bsDisabled && numGlyphs_ < 2) {
    Canvas->BrushCopy(dest, DisabledImage(), {0, 0, size.cx, size.cy}, KeyColor);
  } else {
    // The state is the image's place in the strip, and a strip too short for it shows the first.
    // With images 16 wide, index 1 copies columns 16 to 31.
    if (index >= numGlyphs_) index = 0;
    const win::RECT source{index * size.cx, 0, (index + 1) * size.cx, size.cy};
    const TColor transparent = original_->Canvas()->Pixels(0, original_->Height() - 1);
    Canvas->BrushCopy(dest, original_.get(), source, transparent);
  }
  Canvas->Brush()->SetStyle(brushStyle);
}

// Works in two directions: along the one that Layout names, image and text follow each other by
// Margin and Spacing; across it each is centred by itself. Positions count from the corner of
// Client until the end, where Client's origin and Offset are added. Returns the text's rectangle,
// which is empty without a caption.
win::RECT TButtonGlyph::Draw(TCanvas* Canvas, const win::RECT& Client, win::POINT Offset,
                             const std::string& Caption, TButtonLayout Layout, int Margin, int Spacing,
                             TButtonState State) {
  const win::POINT clientSize{Client.Width(), Client.Height()};
  win::RECT text{0, 0, clientSize.x, 0};
  // DT_CALCRECT only measures. The text keeps zero width without a caption, which the Spacing test
  // below relies on.
  if (!Caption.empty())
    gdi::DrawText(Canvas->Handle(), Caption, &text, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
  else
    text = {0, 0, 0, 0};
  const win::POINT textSize{text.Width(), text.Height()};
  const win::SIZE image = ImageSize();
  const win::POINT glyphSize{image.cx, image.cy};
  const bool sideways = Layout == blGlyphLeft || Layout == blGlyphRight;
  win::POINT glyphPos{0, 0}, textPos{0, 0};
  if (sideways) {
    // The added 1 puts the odd pixel before the image: 15 high in 22 leaves 4 above and 3 below.
    glyphPos.y = (clientSize.y - glyphSize.y + 1) / 2;
    textPos.y = (clientSize.y - textSize.y + 1) / 2;
  } else {
    glyphPos.x = (clientSize.x - glyphSize.x + 1) / 2;
    textPos.x = (clientSize.x - textSize.x + 1) / 2;
  }
  // With only one of the two there is no gap, and a Spacing of -1 ends here as well, so a Margin
  // of -1 then centres what there is.
  if (textSize.x == 0 || glyphSize.x == 0) Spacing = 0;
  const int room = sideways ? clientSize.x : clientSize.y;
  const int glyphExtent = sideways ? glyphSize.x : glyphSize.y;
  const int textExtent = sideways ? textSize.x : textSize.y;
  // -1 asks for a computed value. Take room 100, image 16 and text 40. Both at -1 give (100 - 56)
  // / 3 = 14 for each. Margin -1 with Spacing 4 centres the pair: (100 - 60 + 1) / 2 = 20. Margin
  // 10 with Spacing -1 centres the text in what is left: (100 - 26 - 40) / 2 = 17.
  if (Margin == -1) {
    if (Spacing == -1) {
      Margin = (room - glyphExtent - textExtent) / 3;
      Spacing = Margin;
    } else {
      Margin = (room - (glyphExtent + Spacing + textExtent) + 1) / 2;
    }
  } else if (Spacing == -1) {
    Spacing = (room - (Margin + glyphExtent) - textExtent) / 2;
  }
  switch (Layout) {
    case blGlyphLeft:
      glyphPos.x = Margin;
      textPos.x = glyphPos.x + glyphSize.x + Spacing;
      break;
    case blGlyphRight:
      glyphPos.x = clientSize.x - Margin - glyphSize.x;
      textPos.x = glyphPos.x - Spacing - textSize.x;
      break;
    case blGlyphTop:
      glyphPos.y = Margin;
      textPos.y = glyphPos.y + glyphSize.y + Spacing;
      break;
    case blGlyphBottom:
      glyphPos.y = clientSize.y - Margin - glyphSize.y;
      textPos.y = glyphPos.y - Spacing - textSize.y;
      break;
  }
  glyphPos = {glyphPos.x + Client.left + Offset.x, glyphPos.y + Client.top + Offset.y};
  text = {textPos.x + Client.left + Offset.x, textPos.y + Client.top + Offset.y,
          textPos.x + Client.left + Offset.x + textSize.x, textPos.y + Client.top + Offset.y + textSize.y};

  if (glyphSize.x > 0) DrawImage(Canvas, glyphPos, State);
  if (!Caption.empty()) {
    const win::HDC dc = Canvas->Handle();
    const int mode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    constexpr win::UINT format = gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE;
    if (State == bsDisabled) {
      // Embossed like the disabled image: light first, one pixel down and to the right, then
      // shadow over it in place.
      win::RECT lit{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
      const win::COLORREF old = gdi::SetTextColor(dc, ColorToRGB(clBtnHighlight));
      gdi::DrawText(dc, Caption, &lit, format);
      gdi::SetTextColor(dc, ColorToRGB(clBtnShadow));
      gdi::DrawText(dc, Caption, &text, format);
      gdi::SetTextColor(dc, old);
    } else {
      gdi::DrawText(dc, Caption, &text, format);
    }
    gdi::SetBkMode(dc, mode);
  }
  return text;
}

// Speed buttons

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 25, 25);
  // csCaptureMouse keeps the mouse messages coming while the button is held, even from outside,
  // which MouseMove and MouseUp need to see the pointer leave.
  ControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks};
  glyph_.OnChange = [this] { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { glyph_.OnChange = nullptr; }

bool TSpeedButton::Inside(int X, int Y) const {
  return X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
}

void TSpeedButton::SetAllowAllUp(bool value) {
  if (allowAllUp_ == value) return;
  allowAllUp_ = value;
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int value) {
  if (groupIndex_ == value) return;
  groupIndex_ = value;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool value) {
  // A button without a group cannot stay down.
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  // The one down button of a group stays down unless all may be up.
  if (down_ && !allowAllUp_) return;
  down_ = value;
  state_ = value ? bsExclusive : bsUp;
  Invalidate();
  // Comes after down_ is set, because the siblings ask this button for Down. Going up needs no
  // message, as it forces no sibling to change.
  if (value) UpdateExclusive();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TSpeedButton::SetMargin(int value) {
  if (margin_ == value || value < -1) return;
  margin_ = value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
  if (spacing_ == value) return;
  spacing_ = value;
  Invalidate();
}

// Tells the siblings of the group; a down one among them goes up, and all
// take this button's AllowAllUp. A form being read already holds its
// buttons' own settings, and telling every sibling of every button would
// make reading a bar of them quadratic; only a button read down tells.
void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !Parent()) return;
  if (ComponentState().Contains(csLoading) && !down_) return;
  // WParam carries the group and LParam the sender, which ButtonPressed casts back; both must
  // change together.
  TMessage message{CM_BUTTONPRESSED, static_cast<win::WPARAM>(groupIndex_),
                   reinterpret_cast<win::LPARAM>(this), 0};
  Parent()->Broadcast(message);
}

void TSpeedButton::ButtonPressed(TMessage& Message) {
  if (Message.WParam != static_cast<win::WPARAM>(groupIndex_)) return;
  auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
  if (sender == this) return;
  if (sender->Down() && down_) {
    // Written directly, as SetDown would refuse to raise the down button of a group without
    // AllowAllUp. If A is down and B gets pressed, A goes up here, and the others in the group
    // only take over B's AllowAllUp.
    down_ = false;
    state_ = bsUp;
    Invalidate();
  }
  allowAllUp_ = sender->AllowAllUp();
}

void TSpeedButton::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_BUTTONPRESSED) return ButtonPressed(Message);
  TGraphicControl::Dispatch(Message);
}

void TSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  // Worked out afresh once reading is over, when both Enabled and Down are known.
  state_ = Enabled() ? (down_ ? bsExclusive : bsUp) : bsDisabled;
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The inherited call can run a handler that frees this button, so no field is touched before the
  // guard is asked.
  TLifeGuard guard = Guard();
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (guard.Gone() || Button != mbLeft || !Enabled()) return;
  if (!down_) {
    state_ = bsDown;
    Repaint();
  }
  // Set for a button that is already down too: its look stays, but the release may raise it.
  dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TLifeGuard guard = Guard();
  TGraphicControl::MouseMove(Shift, X, Y);
  if (guard.Gone() || !dragging_) return;
  // A button that is down looks the same inside and outside; one that is up follows the pointer
  // between bsDown and bsUp.
  TButtonState state = down_ ? bsExclusive : bsUp;
  if (Inside(X, Y)) state = down_ ? bsExclusive : bsDown;
  if (state == state_) return;
  state_ = state;
  Repaint();
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TLifeGuard guard = Guard();
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (guard.Gone() || !dragging_) return;
  dragging_ = false;
  const bool doClick = Inside(X, Y);
  if (groupIndex_ == 0) {
    state_ = bsUp;
    Repaint();
  } else if (doClick) {
    // Before Click, so that an OnClick handler reads the new Down. SetDown may refuse to raise the
    // button, and the click still comes.
    SetDown(!down_);
  } else {
    if (down_) state_ = bsExclusive;
    Repaint();
  }
  // Last, since the handler may free the button.
  if (doClick) Click();
}

// A double click counts only on a button that is down.
void TSpeedButton::WMLButtonDblClk(TWMMouse& Message) {
  TLifeGuard guard = Guard();
  TGraphicControl::WMLButtonDblClk(Message);
  if (!guard.Gone() && down_) DblClick();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  state_ = Enabled() ? (down_ ? bsExclusive : bsUp) : bsDisabled;
  // Ends a press under way, so that the release brings no click.
  dragging_ = false;
  Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  Invalidate();
}

void TSpeedButton::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  Invalidate();
}

void TSpeedButton::Paint() {
  // Brings state_ in line with Enabled once more, whatever path set it before.
  if (!Enabled()) {
    state_ = bsDisabled;
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  }
  TCanvas* canvas = Canvas();
  // Set before drawing, because the glyph measures the caption with the canvas's font.
  canvas->SetFont(Font());
  const bool pressed = state_ == bsDown || state_ == bsExclusive;
  win::RECT paint = DrawButtonFace(canvas, {0, 0, Width(), Height()}, 1, bsWin31, false, pressed, false);
  if (state_ == bsExclusive) {
    // Held down: the face dithered with the highlight.
    paint = {paint.left, paint.top, paint.right - 1, paint.bottom - 1};
    // Sets the pixels whose x and y are both even or both odd, which makes a checkerboard: with
    // left at 2, row 2 starts at x 2 and row 3 at x 3. It comes before the glyph, which lies on
    // top.
    for (int y = paint.top; y < paint.bottom; ++y)
      for (int x = paint.left + ((y + paint.left) & 1); x < paint.right; x += 2)
        canvas->SetPixels(x, y, clBtnHighlight);
  }
  // The face's inside is already shifted for a pressed button.
  glyph_.Draw(canvas, paint, {0, 0}, Caption(), layout_, margin_, spacing_, state_);
}

}  // namespace brevan
