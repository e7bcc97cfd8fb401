#pragma once
// TControl: a component with a place on its parent, a look (colour, font,
// caption) and mouse behaviour. Messages reach it through WndProc, where a
// designing control's designer sees them first, then through Dispatch to
// one typed handler each.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/component.h"
#include "platform/classes/identtypes.h"
#include "platform/graphics/graphicsobjects.h"
#include "platform/widgets/messages.h"

namespace brevan {

class TWinControl;
class TCustomForm;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
BREVAN_ENUM_TYPE(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient")

// How text lines up in its box; check boxes and radio buttons take only the
// left-or-right part of it.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
BREVAN_ENUM_TYPE(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
extern const TTypeInfo TypeInfoLeftRight;

// Which scroll bars a memo or a grid shows.
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
BREVAN_ENUM_TYPE(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

enum TControlStyleItem : uint8_t {
  csAcceptsControls,    // children may be placed on it (also while designing)
  csCaptureMouse,       // holds the mouse from press to release
  csDesignInteractive,  // right clicks while designing become left clicks inside it
  csClickEvents,        // a press and release on it is a click
  csFramed,
  csSetCaption,         // the caption follows the name while they are equal
  csOpaque,             // paints its whole area, so the parent need not
  csDoubleClicks,       // double clicks arrive as such, not as a second press
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,    // hidden also while designing
  csReplicatable,
  csNoStdEvents,
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem : uint8_t {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
};
using TControlState = TSet<TControlStateItem>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
BREVAN_ENUM_TYPE(TMouseButton, "mbLeft", "mbRight", "mbMiddle")
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
BREVAN_ENUM_TYPE(TShiftStateItem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
                 "ssDouble")
BREVAN_SET_TYPE(TShiftState, TShiftStateItem)
enum TDragMode : uint8_t { dmManual, dmAutomatic };
BREVAN_ENUM_TYPE(TDragMode, "dmManual", "dmAutomatic")

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, win::WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
extern const TTypeInfo TypeInfoMouseEvent;
extern const TTypeInfo TypeInfoMouseMoveEvent;
extern const TTypeInfo TypeInfoKeyEvent;
extern const TTypeInfo TypeInfoKeyPressEvent;
extern const TTypeInfo TypeInfoDragDropEvent;
extern const TTypeInfo TypeInfoDragOverEvent;
extern const TTypeInfo TypeInfoEndDragEvent;
// A control's caption and text: a string property of its own type.
extern const TTypeInfo TypeInfoCaption;

// The shift state of mouse key flags, and of the keyboard now.
TShiftState KeysToShiftState(win::WPARAM keys);
TShiftState KeyboardShiftState();

// Whether the object is still alive: taken before calling out to a handler
// that may free it, asked afterwards.
class TLifeGuard {
 public:
  explicit TLifeGuard(const std::shared_ptr<char>& life) : life_(life) {}
  bool Gone() const { return life_.expired(); }

 private:
  std::weak_ptr<char> life_;
};

class TControl : public TComponent {
  BREVAN_CLASS(TControl, TComponent)
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Bounds, in the parent's client coordinates (a form's on the screen).
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  win::RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const win::RECT& r) { SetBounds(r.left, r.top, r.Width(), r.Height()); }
  // The client area in the control's own coordinates.
  virtual win::RECT ClientRect() const;
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }
  void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
  void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
  // Screen position of the client area's top-left corner.
  virtual win::POINT ClientOrigin() const;
  win::POINT ClientToScreen(win::POINT p) const;
  win::POINT ScreenToClient(win::POINT p) const;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* AParent);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  bool IsColorStored() const { return !parentColor_; }
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* value) { font_->Assign(value); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  bool IsFontStored() const { return !parentFont_; }

  // Caption and Text are one text: the window's while it has one.
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& value) { SetText(value); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& value);

  // "Short|Long": the part before the bar shows in the hint window, the
  // part after it goes to the application's hint event.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  bool IsShowHintStored() const { return !parentShowHint_; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  TComponent* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TComponent* value);
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }

  TControlStyle ControlStyle;
  TControlState ControlState;

  // Visible, or shown anyway because it is being designed.
  bool DesignVisible() const;
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  // Graphic controls move among the graphic controls of their parent,
  // windowed ones in the window z-order.
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }

  win::LRESULT Perform(win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam);
  // The designer hook, then Dispatch. A class may replace it whole.
  virtual void WndProc(TMessage& Message);
  // One typed handler per message, DefaultHandler for the rest.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // Positions, sizes and font heights by M/D, rounded as MulDiv rounds.
  virtual void ChangeScale(int M, int D);
  // Whether Width and Height are written (a form writes its client size instead).
  virtual bool IsSizeStored() const { return true; }
  // Left and Top are published; a control has no design position of its
  // own. IsControl is kept as read, so files that carry it write it again.
  void DefineProperties(TFiler& filer) override;
  bool IsControl() const { return isControl_; }
  void SetIsControl(bool value) { isControl_ = value; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  // Streaming: a control is written inside its parent and read into it.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* value) override;
  void SetName(const std::string& newName) override;
  void ReadDone() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Life of this object, for code that calls out to handlers.
  TLifeGuard Guard() const { return TLifeGuard(life_); }

 protected:
  friend class TWinControl;

  virtual std::string GetText() const { return text_; }
  // Stores the text (the window's, when there is one) without notifying.
  virtual void SetTextBuf(const std::string& value);
  virtual void SetClientSize(int width, int height);
  virtual void SetZOrder(bool TopMost);
  virtual void RequestAlign();
  // Tells the parent this control's look or place changed.
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  void UpdateBoundsRect(const win::RECT& r);
  virtual void VisibleChanging() {}
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  virtual void WMLButtonDown(TWMMouse& Message);
  virtual void WMRButtonDown(TWMMouse& Message);
  virtual void WMMButtonDown(TWMMouse& Message);
  virtual void WMLButtonDblClk(TWMMouse& Message);
  virtual void WMRButtonDblClk(TWMMouse& Message);
  virtual void WMMButtonDblClk(TWMMouse& Message);
  virtual void WMMouseMove(TWMMouse& Message);
  virtual void WMLButtonUp(TWMMouse& Message);
  virtual void WMRButtonUp(TWMMouse& Message);
  virtual void WMMButtonUp(TWMMouse& Message);
  virtual void WMCancelMode(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

 private:
  void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TWMMouse& Message, TMouseButton Button);
  void FontChanged();

  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool settingParentFont_ = false;
  std::string text_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TComponent* popupMenu_ = nullptr;
  TDragMode dragMode_ = dmManual;
  TCursor dragCursor_ = crDrag;
  bool isControl_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

// The graphic (windowless) control holding the mouse, with its parent's
// window holding the system capture; null when none does.
TControl* CaptureControl();
void SetCaptureControl(TControl* control);

// Whether Key is the letter a caption underlines ("&x"; "&&" is a plain "&").
bool IsAccel(win::WORD Key, std::string_view Caption);

// The form a control is on (walking up the parents), or null.
TCustomForm* GetParentForm(const TControl* control);
// The same, raising EInvalidOperation "Control '%s' has no parent form" when none.
TCustomForm* ValidParentForm(const TControl* control);

}  // namespace brevan
