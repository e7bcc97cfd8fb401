/*
 * Turns the push button into an owner-drawn one: CreateParams gives its window the owner-draw
 * type, and Dispatch answers each draw request through DrawItem. SetKind fills caption, result,
 * glyph and the Default and Cancel flags from the Kinds table, and Kind later compares most of
 * these with the table to see whether the button still matches. The flags settingKind_ and
 * modifiedGlyph_ separate a glyph set by the kind from one set by the user. Changes of look only
 * invalidate the button; the painting happens when the window asks for it.
 */
#include "platform/widgets/bitbtn.h"

#include "platform/syscontrols/common.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/publishing.h"

namespace brevan {

// The button's own properties follow the push button's; what a kind gives
// is stored only for a custom button.
BREVAN_PUBLISHED(TBitBtn) {
  // IsCustom calls Kind, so asking whether to store a property can itself turn the button back
  // into a custom one.
  p.Property<&TBitBtn::Cancel, &TBitBtn::SetCancel>("Cancel").Default(false).Stored<&TBitBtn::IsCustom>();
  p.Property<&TBitBtn::Caption, &TBitBtn::SetCaption>("Caption")
      .OfType(TypeInfoCaption)
      .Stored<&TBitBtn::IsCustomCaption>();
  p.Property<&TBitBtn::Default, &TBitBtn::SetDefault>("Default").Default(false).Stored<&TBitBtn::IsCustom>();
  p.Property<&TBitBtn::ModalResult, &TBitBtn::SetModalResult>("ModalResult")
      .Default(mrNone)
      .Stored<&TBitBtn::IsCustom>();
  p.Property<&TBitBtn::Glyph, &TBitBtn::SetGlyph>("Glyph").Stored<&TBitBtn::IsCustom>();
  p.Property<&TBitBtn::Kind, &TBitBtn::SetKind>("Kind").Default(bkCustom);
  p.Property<&TBitBtn::Layout, &TBitBtn::SetLayout>("Layout").Default(blGlyphLeft);
  p.Property<&TBitBtn::Margin, &TBitBtn::SetMargin>("Margin").Default(-1);
  p.Property<&TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs>("NumGlyphs").Default(1).Stored<&TBitBtn::IsCustom>();
  p.Property<&TBitBtn::Style, &TBitBtn::SetStyle>("Style").Default(bsAutoDetect);
  p.Property<&TBitBtn::Spacing, &TBitBtn::SetSpacing>("Spacing").Default(4);
}

namespace {
struct KindInfo {
  const char* caption;
  TModalResult result;
  const char* glyph;
};
// Indexed by TBitBtnKind, so the rows must keep the order of the enum: bkRetry is 8 and row 8
// holds "&Retry" with mrRetry. The first row has a null glyph name, which SetKind never loads
// because it skips bkCustom.
constexpr KindInfo Kinds[] = {
    {"", mrNone, nullptr},          {"OK", mrOk, "BBOK"},           {"Cancel", mrCancel, "BBCANCEL"},
    {"&Help", mrNone, "BBHELP"},    {"&Yes", mrYes, "BBYES"},       {"&No", mrNo, "BBNO"},
    {"&Close", mrNone, "BBCLOSE"},  {"Abort", mrAbort, "BBABORT"},  {"&Retry", mrRetry, "BBRETRY"},
    {"&Ignore", mrIgnore, "BBIGNORE"}, {"&All", mrAll, "BBALL"},
};
bool DefaultOfKind(TBitBtnKind kind) { return kind == bkOK || kind == bkYes; }
bool CancelOfKind(TBitBtnKind kind) { return kind == bkCancel || kind == bkNo; }
}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
  glyph_.OnChange = [this] { Invalidate(); };
}

// The callback holds this; it is removed before glyph_ is destroyed so that no late change calls
// Invalidate on a button being torn down.
TBitBtn::~TBitBtn() { glyph_.OnChange = nullptr; }

void TBitBtn::SetGlyph(TBitmap* value) {
  glyph_.SetGlyph(value);
  // A glyph set from outside makes the button custom at the next call of Kind; SetKind raises
  // settingKind_ to avoid that.
  if (!settingKind_) modifiedGlyph_ = true;
  Invalidate();
}

// The kind is checked only when asked for, hence the mutable field. A bkOK button whose
// ModalResult was set to mrNone reports bkCustom here and stays custom even if the result is put
// back. The caption is left out, so a renamed OK button is still bkOK.
TBitBtnKind TBitBtn::Kind() const {
  if (kind_ != bkCustom &&
      (DefaultOfKind(kind_) != Default() || CancelOfKind(kind_) != Cancel() ||
       ModalResult() != Kinds[kind_].result || modifiedGlyph_))
    kind_ = bkCustom;
  return kind_;
}

void TBitBtn::SetKind(TBitBtnKind value) {
  if (value == kind_) return;
  // Choosing bkCustom keeps the present caption, glyph and result and changes only the kind.
  if (value != bkCustom) {
    const KindInfo& info = Kinds[value];
    SetDefault(DefaultOfKind(value));
    SetCancel(CancelOfKind(value));
    // A caption read before the kind is the file's own.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(info.caption);
    SetModalResult(info.result);
    settingKind_ = true;
    TBitmap glyph;
    try {
      glyph.LoadFromResourceName(info.glyph);
    } catch (const EResNotFound&) {
      // A program without the kinds' glyphs shows the caption alone.
    }
    // Also runs with the empty bitmap when the resource was not found, which removes the glyph of
    // the previous kind.
    SetGlyph(&glyph);
    settingKind_ = false;
    modifiedGlyph_ = false;
  }
  // Set after all the values are in place, so the next call of Kind finds them matching the table.
  kind_ = value;
  Invalidate();
}

// The caption is judged apart from the other properties: a bkOK button labelled "Save" stores its
// caption and nothing else the kind gave.
bool TBitBtn::IsCustomCaption() const { return Caption() != Kinds[kind_].caption; }

void TBitBtn::SetLayout(TButtonLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TBitBtn::SetMargin(int value) {
  // -1 is the lowest value accepted; -2 is ignored and the old margin stays.
  if (margin_ == value || value < -1) return;
  margin_ = value;
  Invalidate();
}

void TBitBtn::SetSpacing(int value) {
  if (spacing_ == value) return;
  spacing_ = value;
  Invalidate();
}

void TBitBtn::SetStyle(TButtonStyle value) {
  if (style_ == value) return;
  style_ = value;
  Invalidate();
}

void TBitBtn::Click() {
  switch (kind_) {
    case bkClose:
      if (TCustomForm* form = GetParentForm(this)) {
        // Returns without touching the button again and without the inherited click. Only a button
        // outside any form falls through to that click.
        form->Close();
        return;
      }
      break;
    case bkHelp: {
      // The search starts at the button itself, so its own help context wins over those of its
      // parents; if none has one, the ordinary click follows.
      TWinControl* control = this;
      while (control && control->HelpContext() == 0) control = control->Parent();
      if (control && Application) {
        Application->HelpContext(control->HelpContext());
        return;
      }
      break;
    }
    default:
      break;
  }
  TButton::Click();
}

void TBitBtn::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  // The button type is a number in the low bits, not a set of flags, so the old type is cleared
  // before the new one is put in.
  Params.Style = (Params.Style & ~win::BS_TYPEMASK) | win::BS_OWNERDRAW;
}

void TBitBtn::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Keeping this message from the window preserves its owner-draw type. The style compared in
    // TButton::SetButtonStyle therefore never matches, and each focus change reports the look here
    // again.
    case win::BM_SETSTYLE:
      // The push button asks for the default or the plain look; the face
      // stays the button's own drawing.
      defaultLook_ = (Message.WParam & win::BS_TYPEMASK) == win::BS_DEFPUSHBUTTON;
      Invalidate();
      return;
    case CN_DRAWITEM:
      DrawItem(*reinterpret_cast<const win::DRAWITEMSTRUCT*>(Message.LParam));
      Message.Result = 1;
      return;
    case win::WM_LBUTTONDBLCLK:
      // A quick second click presses it again.
      Message.Msg = win::WM_LBUTTONDOWN;
      break;
    default:
      break;
  }
  TButton::Dispatch(Message);
}

void TBitBtn::DrawItem(const win::DRAWITEMSTRUCT& item) {
  TControlCanvas canvas(this);
  canvas.SetHandle(item.hDC);
  const bool isDown = item.itemState & win::ODS_SELECTED;
  const bool hasFocus = item.itemState & win::ODS_FOCUS;
  // Disabled wins over pressed.
  const TButtonState state = !Enabled() ? bsDisabled : isDown ? bsDown : bsUp;
  // The 3.1 look on this system: a rounded black frame, thicker when Enter presses it.
  const TButtonStyle look = style_ == bsNew ? bsNew : bsWin31;
  win::RECT r = DrawButtonFace(&canvas, ClientRect(), 1, look, look == bsWin31, isDown,
                               defaultLook_ || hasFocus);
  canvas.SetFont(Font());
  glyph_.Draw(&canvas, r, {0, 0}, Caption(), layout_, margin_, spacing_, state);
  if (hasFocus) {
    win::RECT focus = ClientRect();
    // Four pixels in from each edge: a 75 by 25 button gets a focus frame from 4, 4 to 71, 21.
    focus = {focus.left + 4, focus.top + 4, focus.right - 4, focus.bottom - 4};
    win::DrawFocusRect(item.hDC, &focus);
  }
  // The device context belongs to the draw request, so the canvas lets go of it before it is
  // destroyed.
  canvas.SetHandle(0);
}

void TBitBtn::CMFontChanged(TMessage& Message) {
  TButton::CMFontChanged(Message);
  Invalidate();
}

void TBitBtn::CMEnabledChanged(TMessage& Message) {
  TButton::CMEnabledChanged(Message);
  Invalidate();
}

void TBitBtn::CMTextChanged(TMessage& Message) {
  TButton::CMTextChanged(Message);
  Invalidate();
}

}  // namespace brevan
