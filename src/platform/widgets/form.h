#pragma once
// TCustomForm and TForm: top-level windows with a frame, a caption, an
// active control and the keyboard handling of a dialog; shown, hidden,
// shown modally, closed with a close action, released after the current
// message; designed through a TDesigner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/classes/filer.h"
#include "platform/graphics/icon.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/designer.h"
#include "platform/widgets/scrolling.h"

namespace brevan {

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
BREVAN_ENUM_TYPE(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog")
// The border of a control: the none-or-single part of the form's.
extern const TTypeInfo TypeInfoBorderStyle;
// Sets a control's border of that kind: anything but bsNone counts as
// bsSingle, and a new window shows a change.
void SetControlBorder(TWinControl* Control, TFormBorderStyle& Border, TFormBorderStyle Value);
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize };
BREVAN_ENUM_TYPE(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize")
BREVAN_SET_TYPE(TBorderIcons, TBorderIcon)
enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
BREVAN_ENUM_TYPE(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
enum TPosition : uint8_t { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
BREVAN_ENUM_TYPE(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                 "poScreenCenter")
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
BREVAN_ENUM_TYPE(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
enum TPrintScale : uint8_t { poNone, poProportional, poPrintToFit };
BREVAN_ENUM_TYPE(TPrintScale, "poNone", "poProportional", "poPrintToFit")
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
BREVAN_ENUM_TYPE(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
extern const TTypeInfo TypeInfoCloseEvent;
extern const TTypeInfo TypeInfoCloseQueryEvent;

// What a form asks of the menu components it names (its Menu, a control's
// PopupMenu); they implement it.
class TMenuHooks {
 public:
  virtual ~TMenuHooks() = default;
  // Runs the item whose short cut the key is; true when there was one.
  virtual bool IsShortCut(const TWMKey& Message) = 0;
  // The menu bar's handle for a form's window (0 for none).
  virtual win::HMENU MenuHandle() = 0;
  // A popup menu at a screen point.
  virtual void Popup(int X, int Y) = 0;
  // Whether a right click on a control that names it shows it.
  virtual bool AutoPopup() const { return true; }
  // Runs the item of a chosen command; true when it was one of this menu's.
  virtual bool DispatchCommand(win::WORD) { return false; }
  // One of this menu's popups is opening; true when it was one of this menu's.
  virtual bool DispatchPopup(win::HMENU) { return false; }
};

enum TFormStateItem : uint8_t { fsCreating, fsVisible, fsShowing, fsModal, fsReleased };
using TFormState = TSet<TFormStateItem>;

class TCustomForm : public TScrollingWinControl {
  BREVAN_CLASS(TCustomForm, TScrollingWinControl)
  explicit TCustomForm(TComponent* AOwner);
  // Runs OnHide when it is showing, then OnDestroy.
  ~TCustomForm() override;

  void Show();
  void Hide() { SetVisible(false); }
  // Runs its own message loop until ModalResult is set, with the other
  // windows of the program disabled; answers ModalResult.
  int ShowModal();
  // Asks OnCloseQuery, then acts on OnClose's close action.
  void Close();
  bool CloseQuery();
  // Frees the form once the current message has been handled; asking
  // again does nothing more.
  void Release();

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  TFormState FormState() const { return formState_; }

  TDesigner* Designer() const { return designer_; }
  // Hooks the designer in (and out with null): the designer sees every
  // message of the form and its controls while they are designing.
  void SetDesigner(TDesigner* value);

  bool Active() const { return active_; }
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* value);
  void FocusControl(TWinControl* control);
  // Called with a control going away or losing its right to the focus.
  void DefocusControl(TWinControl* control, bool Removing);
  // A child's window got the focus; false when the change was overtaken.
  bool SetFocusedControl(TWinControl* control);
  void SetFocus() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  // The form's icon, stored with it (the icon file's bytes).
  TIcon* Icon() const { return icon_.get(); }
  void SetIcon(TIcon* value) { icon_->Assign(value); }
  TComponent* Menu() const { return menu_; }
  void SetMenu(TComponent* value);
  TComponent* WindowMenu() const { return windowMenu_; }
  void SetWindowMenu(TComponent* value) { windowMenu_ = value; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value) { scaled_ = value; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  TPrintScale PrintScale() const { return printScale_; }
  void SetPrintScale(TPrintScale value) { printScale_ = value; }
  int TextHeight() const { return textHeight_; }
  // The form's canvas: what Paint draws on, and what a designer draws its
  // outlines with (over the child windows).
  TControlCanvas* Canvas() const { return canvas_.get(); }

  // Keyboard of the form.
  bool IsShortCut(const TWMKey& Message);
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyPress(TWMKey& Message);
  bool DoKeyUp(TWMKey& Message);

  // Reads a stored form into this one (not designing: the controls are
  // live; designing: everything read is designing too). The class name
  // the stream gives is kept and written back.
  void ReadFrom(TStream& stream);
  std::string StreamClassName() const override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  // Offered each key a short cut may take, before the menu's: a handler
  // that sets Key to 0 takes it. The main form's is offered the keys of
  // the program's other forms too.
  TKeyEvent OnShortCut;

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ValidateRename(TComponent* AComponent, const std::string& CurName,
                      const std::string& NewName) override;
  void Loaded() override;
  void DefineProperties(TFiler& filer) override;
  win::RECT ClientRect() const override;
  bool IsSizeStored() const override;
  bool IsClientSizeStored() const { return !IsSizeStored(); }
  // A form stores the client size it has without the scroll bars it shows,
  // so one whose children reach past its edge keeps its size when read.
  int StoredClientWidth() const { return ClientWidth() + ScrollBarRoom().cx; }
  int StoredClientHeight() const { return ClientHeight() + ScrollBarRoom().cy; }
  void SetStoredClientWidth(int value);
  void SetStoredClientHeight(int value);
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

 protected:
  // Builds this form from the stored layout named after its class in upper
  // case, then runs OnCreate. Program forms call it in their constructor.
  // Events are bound to the published methods they name; a field is a
  // class-typed published property, not stored, named like its component:
  //   p.Property<&TMainForm::OpenBtn>("OpenBtn").Stored(false);
  void ReadLayout();
  // The width of the vertical and the height of the horizontal bar the window shows.
  win::SIZE ScrollBarRoom() const;
  virtual void Paint();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  virtual void Resize();

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void PaintWindow(win::HDC DC) override;
  void Dispatch(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void CMDialogKey(TWMKey& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void WMSize(TWMSize& Message) override;
  void WMPaint(TWMPaint& Message) override;
  // The size limits; a window of the program answers them its own way.
  virtual void WMGetMinMaxInfo(TWMGetMinMaxInfo& Message);
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMCommand(TWMCommand& Message) override;

 private:
  void WMClose(TMessage& Message);
  void WMInitMenuPopup(TMessage& Message);
  void WMActivate(TWMActivate& Message);
  void CMActivate(TMessage& Message);
  void CMDeactivate(TMessage& Message);
  void CMRelease(TMessage& Message);
  void SetActive(bool value);
  void SetWindowFocus();
  void CloseModal();
  bool SendFocusMessage(win::HWND window, win::UINT msg);
  void ReadTextHeight(TReader& reader);

  TDesigner* designer_ = nullptr;
  bool active_ = false;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  int focusCount_ = 0;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  std::unique_ptr<TIcon> icon_ = std::make_unique<TIcon>();
  bool keyPreview_ = false;
  TComponent* menu_ = nullptr;
  TComponent* windowMenu_ = nullptr;
  bool scaled_ = true;
  int pixelsPerInch_ = ScreenPixelsPerInch;
  TPrintScale printScale_ = poProportional;
  int textHeight_ = 0;
  // The client size a form being read asked for, before any frame held it
  // to its limits; -1 until read.
  win::SIZE readClient_{-1, -1};
  TModalResult modalResult_ = mrNone;
  TFormState formState_;
  std::unique_ptr<TControlCanvas> canvas_;
  std::string streamClassName_;
};

// The plain form: the published properties in the order stored forms hold them.
class TForm : public TCustomForm {
  BREVAN_CLASS(TForm, TCustomForm)
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

}  // namespace brevan
