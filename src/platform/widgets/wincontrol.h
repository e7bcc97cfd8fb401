#pragma once
// TWinControl: a control with a window of its own. Its window is made on
// demand and may be destroyed and made again (hidden pages give theirs
// up); it holds children, aligns them, takes the focus and the keyboard,
// and hands the notifications of its children's windows back to them.
#include <string>
#include <vector>

#include "platform/widgets/control.h"

namespace brevan {

struct TCreateParams {
  std::string Caption;
  win::DWORD Style = 0;
  win::DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  win::HWND WndParent = 0;
  void* Param = nullptr;
  win::WNDCLASS WindowClass;
  std::string WinClassName;
};

// The position among a parent's tab stops; -1 leaves the tab list.
extern const TTypeInfo TypeInfoTabOrder;

class TWinControl : public TControl {
  BREVAN_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* AOwner);
  // Frees the child controls whoever owns them (their owners are told).
  ~TWinControl() override;

  // The window, made (with the parent's) when first asked for.
  win::HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded() { Handle(); }
  // Gives the window up; it is made again when next needed or shown, with
  // the control's state.
  void DestroyHandle();
  void RecreateWnd();
  // The window a control without a parent control is made inside.
  win::HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(win::HWND value);
  // The object of a window this library made, or null.
  static TWinControl* FindControl(win::HWND hwnd);

  // Children: graphic controls first, then windowed ones, each in z-order
  // from the bottom.
  int ControlCount() const { return static_cast<int>(controls_.size() + winControls_.size()); }
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* control) const;
  // The child under a point of the client area: graphic controls first,
  // top of the z-order first.
  TControl* ControlAtPos(win::POINT pos, bool AllowDisabled, bool AllowInvisible = false) const;
  void Broadcast(TMessage& Message);
  void NotifyControls(win::UINT Msg);

  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();
  void Realign() { AlignControl(nullptr); }
  // Lays out the aligned children inside Rect in the classic order: top,
  // bottom, left, right, client; AControl goes first among its alignment.
  virtual void AlignControls(TControl* AControl, win::RECT& Rect);
  void AlignControl(TControl* AControl);

  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  void GetTabOrderList(std::vector<TWinControl*>& list);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Visible and enabled up to the form, and not being designed.
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // Its window is visible: it and all its parents are.
  bool Showing() const { return showing_; }

  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value);
  bool IsCtl3DStored() const { return !parentCtl3D_; }

  // Moves the children (and the window's pixels) by the deltas.
  void ScrollBy(int DeltaX, int DeltaY);
  // This control's size, every child's bounds and every font by M/D.
  void ScaleBy(int M, int D);
  void ChangeScale(int M, int D) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  win::RECT ClientRect() const override;
  win::POINT ClientOrigin() const override;
  void Invalidate() override;
  void Update() override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void Loaded() override;

  // The window procedure of every window this library makes.
  static win::LRESULT MainWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                 win::LPARAM lParam);

 protected:
  friend class TControl;

  virtual void CreateParams(TCreateParams& Params);
  // Makes the window of a class of the window system's (BUTTON, EDIT...),
  // whose procedure then does the default processing.
  void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
  virtual void CreateHandle();
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  // Saves what the window holds before it goes.
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  // Paints the window itself; graphic children are painted after it.
  virtual void PaintWindow(win::HDC DC);
  void PaintHandler(TWMPaint& Message);
  void PaintControls(win::HDC DC, TControl* First);
  virtual void KeyDown(win::WORD& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(win::WORD& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();
  void UpdateShowing();
  void UpdateControlState();
  // Sends a mouse message of the window to the graphic child under it.
  bool IsControlMouseMsg(TWMMouse& Message);
  std::string GetText() const override;
  void SetTextBuf(const std::string& value) override;
  void SetClientSize(int width, int height) override;
  void SetZOrder(bool TopMost) override;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // The window procedure the messages fall through to.
  win::WNDPROC DefWndProc() const { return defWndProc_; }
  // Takes the window's place and size into the bounds.
  void UpdateBounds();

  virtual void WMPaint(TWMPaint& Message);
  virtual void WMEraseBkgnd(TWMEraseBkgnd& Message);
  virtual void WMCommand(TWMCommand& Message);
  virtual void WMHScroll(TWMScroll& Message);
  virtual void WMVScroll(TWMScroll& Message);
  virtual void WMCtlColor(TWMCtlColor& Message);
  virtual void WMDrawItem(TWMDrawItem& Message);
  virtual void WMMeasureItem(TWMMeasureItem& Message);
  virtual void WMChildNotify(TMessage& Message);
  virtual void WMSetFocus(TWMSetFocus& Message);
  virtual void WMKillFocus(TWMKillFocus& Message);
  virtual void WMKeyDown(TWMKey& Message);
  virtual void WMSysKeyDown(TWMKey& Message);
  virtual void WMKeyUp(TWMKey& Message);
  virtual void WMSysKeyUp(TWMKey& Message);
  virtual void WMChar(TWMKey& Message);
  virtual void WMSize(TWMSize& Message);
  virtual void WMMove(TWMMove& Message);
  virtual void WMWindowPosChanged(TMessage& Message);
  virtual void WMNCHitTest(TWMNCHitTest& Message);
  virtual void WMSetCursor(TWMSetCursor& Message);
  virtual void WMNCDestroy(TMessage& Message);
  virtual void CNKeyDown(TWMKey& Message);
  virtual void CNChar(TWMKey& Message);
  virtual void CNSysChar(TWMKey& Message);
  virtual void CMEnter(TMessage& Message);
  virtual void CMExit(TMessage& Message);
  virtual void CMDialogKey(TWMKey& Message);
  virtual void CMDialogChar(TWMKey& Message);
  virtual void CMShowingChanged(TMessage& Message);
  virtual void CMCtl3DChanged(TMessage& Message);
  virtual void CMParentCtl3DChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

  win::HWND handle_ = 0;
  bool showing_ = false;
  // The background: the control's colour.
  TBrush brush_;

 private:
  // The first message of a window binds it to the control being made.
  static win::LRESULT InitWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyPress(TWMKey& Message);
  bool DoKeyUp(TWMKey& Message);
  void AlignAll(TControl* AControl);
  void UpdateTabOrder(int value);
  void FixupTabList();

  std::vector<TControl*> controls_;        // graphic children
  std::vector<TWinControl*> winControls_;  // windowed children
  std::vector<TWinControl*> tabList_;
  win::WNDPROC defWndProc_ = nullptr;
  win::HWND parentWindow_ = 0;
  int alignLevel_ = 0;
  bool tabStop_ = false;
  int readTabOrder_ = -1;
  // While the parent shows its children: the window each goes below.
  bool placingChildren_ = false;
  win::HWND windowAbove_ = 0;
  // While SetBounds moves the window: it asks the parent to align afterwards.
  bool settingBounds_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  int helpContext_ = 0;
};

}  // namespace brevan
