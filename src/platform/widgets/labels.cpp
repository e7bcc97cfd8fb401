/*
 * Draws a text without a window of its own, sizes itself to that text and passes its accelerator
 * key on to another control. Painting and measuring both go through DoDrawText; AdjustBounds adds
 * DT_CALCRECT to get the size instead of a picture. Changes of text, font, wrapping or AutoSize
 * lead to AdjustBounds, which does nothing while the label is being loaded or AutoSize is off.
 */
#include "platform/widgets/labels.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/widgets/dispatch.h"
#include "platform/widgets/publishing.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TCustomLabel)

BREVAN_PUBLISHED(TLabel) {
  publishing::Align(p);
  p.Property<&TLabel::Alignment, &TLabel::SetAlignment>("Alignment").Default(taLeftJustify);
  p.Property<&TLabel::AutoSize, &TLabel::SetAutoSize>("AutoSize").Default(true);
  p.Property<&TLabel::Caption, &TLabel::SetCaption>("Caption").OfType(TypeInfoCaption);
  publishing::Color(p, clWindow);
  publishing::Drag(p);
  publishing::Enabled(p);
  p.Property<&TLabel::FocusControl, &TLabel::SetFocusControl>("FocusControl");
  publishing::Font(p);
  publishing::ParentColor(p, true);
  publishing::ParentFont(p);
  publishing::ParentShowHint(p);
  publishing::PopupMenu(p);
  p.Property<&TLabel::ShowAccelChar, &TLabel::SetShowAccelChar>("ShowAccelChar").Default(true);
  publishing::ShowHint(p);
  p.Property<&TLabel::Transparent, &TLabel::SetTransparent>("Transparent").Default(false);
  publishing::Visible(p);
  p.Property<&TLabel::WordWrap, &TLabel::SetWordWrap>("WordWrap").Default(false);
  p.Event<&TLabel::OnClick>("OnClick");
  p.Event<&TLabel::OnDblClick>("OnDblClick");
  // The drag events are registered by name and type alone, with no member bound to them.
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  p.Event<&TLabel::OnMouseDown>("OnMouseDown", TypeInfoMouseEvent);
  p.Event<&TLabel::OnMouseMove>("OnMouseMove", TypeInfoMouseMoveEvent);
  p.Event<&TLabel::OnMouseUp>("OnMouseUp", TypeInfoMouseEvent);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // csOpaque is how the label records that it isn't transparent, which agrees with the published
  // default of Transparent.
  ControlStyle.Include(csOpaque).Include(csReplicatable);
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  // Alignment moves the text inside the bounds but doesn't alter its measured size, so a repaint
  // is enough.
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  // Turning AutoSize off leaves the present size, since AdjustBounds then returns at once.
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* value) { focusControl_ = value; }

void TCustomLabel::SetShowAccelChar(bool value) {
  if (showAccelChar_ == value) return;
  showAccelChar_ = value;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (Transparent() == value) return;
  if (value)
    ControlStyle.Exclude(csOpaque);
  else
    ControlStyle.Include(csOpaque);
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  AdjustBounds();
  // The lines can break differently even where the bounds stay the same, so the repaint is asked
  // for separately.
  Invalidate();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // The label doesn't own this control; the pointer is dropped when the control goes, or
  // CMDialogChar would use a dead one.
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::DoDrawText(win::RECT& Rect, win::UINT Flags) {
  std::string text = GetLabelText();
  // An empty caption still measures one line, and a lone "&" shows nothing without a space.
  if ((Flags & gdi::DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
  // Without accelerators an ampersand is drawn as an ordinary character.
  if (!showAccelChar_) Flags |= gdi::DT_NOPREFIX;
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  if (!Enabled()) {
    // Disabled text is embossed: a light copy down and right, the shadow over it.
    Rect = {Rect.left + 1, Rect.top + 1, Rect.right + 1, Rect.bottom + 1};
    canvas->Font()->SetColor(clBtnHighlight);
    gdi::DrawText(canvas->Handle(), text, &Rect, Flags);
    // Moved back by the same pixel, so the last call draws, or measures, at the original position.
    Rect = {Rect.left - 1, Rect.top - 1, Rect.right - 1, Rect.bottom - 1};
    canvas->Font()->SetColor(clBtnShadow);
  }
  gdi::DrawText(canvas->Handle(), text, &Rect, Flags);
}

namespace {
// Left alignment has no flag of its own here: it is what DrawText does without DT_RIGHT or
// DT_CENTER.
win::UINT TextFlags(TAlignment alignment, bool wordWrap) {
  win::UINT flags = gdi::DT_EXPANDTABS;
  if (wordWrap) flags |= gdi::DT_WORDBREAK;
  if (alignment == taRightJustify) flags |= gdi::DT_RIGHT;
  if (alignment == taCenter) flags |= gdi::DT_CENTER;
  return flags;
}
}  // namespace

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  win::RECT r = ClientRect();
  if (!Transparent()) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
  }
  // The text's background stays clear, so a transparent label leaves what is behind it in view.
  canvas->Brush()->SetStyle(bsClear);
  DoDrawText(r, TextFlags(alignment_, wordWrap_));
}

void TCustomLabel::AdjustBounds() {
  // A label read from a file keeps the size stored with it; it follows its
  // text again when the text, the font or the wrapping changes.
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !autoSize_)
    return;
  const win::HDC dc = win::GetDC(0);
  // The present width goes in as the limit at which wrapped text breaks; the call then replaces it
  // with the measured size.
  win::RECT r = ClientRect();
  // The screen's context is lent to the canvas so that measuring works before the label has a
  // parent. It must be taken off the canvas before it is released, also when the drawing throws.
  Canvas()->SetHandle(dc);
  try {
    DoDrawText(r, TextFlags(taLeftJustify, wordWrap_) | gdi::DT_CALCRECT);
  } catch (...) {
    Canvas()->SetHandle(0);
    win::ReleaseDC(0, dc);
    throw;
  }
  Canvas()->SetHandle(0);
  win::ReleaseDC(0, dc);
  int x = Left();
  // Right-aligned text keeps its right edge: at Left 10 and Width 65, a text 40 wide moves x to
  // 35, and the edge stays at 75.
  if (alignment_ == taRightJustify) x += Width() - r.right;
  SetBounds(x, Top(), r.right, r.bottom);
}

void TCustomLabel::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR) return DispatchTo(this, &TCustomLabel::CMDialogChar, Message);
  TGraphicControl::Dispatch(Message);
}

void TCustomLabel::CMTextChanged(TMessage&) {
  // Asked for first because a new text of the same size would otherwise leave the old one on view.
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TWMKey& Message) {
  // The label can't take the focus itself, so the key goes to focusControl_. If a condition fails,
  // Result is left as it was and the key isn't claimed.
  if (focusControl_ && Enabled() && showAccelChar_ && IsAccel(Message.CharCode(), Caption()) &&
      focusControl_->CanFocus()) {
    focusControl_->SetFocus();
    Message.Result = 1;
  }
}

}  // namespace brevan
