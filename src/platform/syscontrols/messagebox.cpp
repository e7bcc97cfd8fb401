// The message box: a dialog window holding a STATIC for its text and a
// BUTTON for each answer, run modally through the dialog manager.
#include "platform/syscontrols/messagebox.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/rtl/msgbox.h"
#include "platform/syscontrols/controls.h"
#include "platform/syscontrols/dialog.h"
#include "platform/user/nonclient.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

constexpr const char* BoxClassName = "#32770";
constexpr int ButtonWidth = 64;
constexpr int ButtonHeight = 24;
constexpr int Margin = 12;
constexpr int IconSize = 32;
// No button has this identifier, so the text can never be taken for an answer.
constexpr int TextId = 0xFFFF;

struct Button {
  int id;
  const char* label;
};

// Lives on the stack of MessageBox while the box is up. An answer of 0 means none yet, which works
// because no button has the identifier 0.
struct Box {
  HWND hwnd = 0;
  UINT type = 0;
  std::vector<Button> buttons;
  int answer = 0;
};

// The innermost box. MessageBox keeps the one before it in a local variable and puts it back, so
// boxes can nest.
Box* currentBox = nullptr;
MessageBoxHandler previousHandler;

// The order is both the order on the screen, left to right, and the one the default button is
// counted in. Unknown types get a single OK.
std::vector<Button> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

// Esc answers Cancel where there is one, and OK in a box with only OK.
int EscapeAnswer(const Box& box) {
  for (const Button& b : box.buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  // With several buttons and no Cancel, as in Yes and No, the result is 0 and Esc answers nothing.
  return box.buttons.size() == 1 ? box.buttons.front().id : 0;
}

}  // namespace

void DrawMessageBoxIcon(HDC dc, UINT icon, int x, int y) {
  const RECT r{x, y, x + IconSize, y + IconSize};
  COLORREF fill = RGB(255, 255, 255), ink = RGB(0, 0, 0);
  const char* glyph = "i";
  switch (icon) {
    case MB_ICONHAND: fill = RGB(255, 0, 0); ink = RGB(255, 255, 255); glyph = "X"; break;
    case MB_ICONQUESTION: glyph = "?"; break;
    case MB_ICONEXCLAMATION: fill = RGB(255, 255, 0); glyph = "!"; break;
    default: ink = RGB(0, 0, 255); break;
  }
  const HBRUSH brush = gdi::CreateSolidBrush(fill);
  const HGDIOBJ oldBrush = gdi::SelectObject(dc, brush);
  const HGDIOBJ oldPen = gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
  if (icon == MB_ICONEXCLAMATION) {
    // The right and bottom corners lie at 31, not 32, to stay within the icon's square.
    const POINT triangle[] = {{x + IconSize / 2, y}, {x + IconSize - 1, y + IconSize - 1}, {x, y + IconSize - 1}};
    gdi::Polygon(dc, triangle, 3);
  } else {
    gdi::Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
  // Both old objects go back before the brush is deleted, as a brush must not be deleted while
  // selected.
  gdi::SelectObject(dc, oldPen);
  gdi::SelectObject(dc, oldBrush);
  gdi::DeleteObject(brush);
  gdi::LOGFONT font;
  // A negative height asks for the height of the characters without the font's internal leading.
  font.lfHeight = -20;
  font.lfWeight = gdi::FW_BOLD;
  const HFONT big = gdi::CreateFontIndirect(font);
  const HGDIOBJ oldFont = gdi::SelectObject(dc, big);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, ink);
  RECT text = r;
  // Lowering the top by 6 moves the centred mark down by 3, toward the wider part of the triangle.
  if (icon == MB_ICONEXCLAMATION) text.top += 6;
  gdi::DrawText(dc, glyph, &text, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  gdi::SelectObject(dc, oldFont);
  gdi::DeleteObject(big);
}

namespace {

bool IsAnswer(const Box& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [id](const Button& b) { return b.id == id; });
}

// IDCANCEL is turned into what Esc means for this box: OK where OK is alone, nothing for Yes and
// No. An identifier without a button leaves the answer at 0 and the box up.
void Answer(Box& box, int id) {
  if (id == IDCANCEL) id = EscapeAnswer(box);
  if (IsAnswer(box, id)) box.answer = id;
}

// Climbs only while the window is a child, so a popup is its own top level even if it has an
// owner.
HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // While CreateWindowEx is still running, box.hwnd is not set and box is null here, so every use
  // below checks it.
  Box* box = currentBox && currentBox->hwnd == hwnd ? currentBox : nullptr;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      if (box && (box->type & MB_ICONMASK)) DrawMessageBoxIcon(dc, box->type & MB_ICONMASK, Margin, Margin);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_COMMAND:
      // BN_CLICKED is 0, so a command that carries just an identifier passes as well as a real
      // click.
      if (box && HIWORD(wParam) == BN_CLICKED) Answer(*box, LOWORD(wParam));
      return 0;
    default: return DefDlgProc(hwnd, msg, wParam, lParam);
  }
}

// A child window takes its identifier in the place of the menu handle.
HWND AddControl(HWND box, const char* className, const char* text, DWORD style, const RECT& r, int id) {
  return CreateWindowEx(0, className, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(), box,
                        static_cast<HMENU>(id), 0, nullptr);
}

// Sizes the box to its text, its icon, its caption and its buttons, and
// makes it with its controls; answers the button that starts with the focus.
HWND LayOutBox(Box& box, const std::string& text, const std::string& caption, HWND owner) {
  const RECT screen{0, 0, gdi::GetSystemMetrics(gdi::SM_CXSCREEN), gdi::GetSystemMetrics(gdi::SM_CYSCREEN)};
  // The text is measured in a memory context because the window's size has to be known before the
  // window is made.
  const HDC dc = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  // Text wraps at two thirds of the screen, 682 pixels of 1024, but never below 200; measuring
  // then sets the real width and height.
  RECT extent{0, 0, std::max<LONG>(screen.Width() * 2 / 3, 200), 0};
  gdi::DrawText(dc, text, &extent, gdi::DT_CALCRECT | gdi::DT_WORDBREAK | gdi::DT_EXPANDTABS | gdi::DT_NOPREFIX);
  RECT captionText{0, 0, 0, 0};
  gdi::DrawText(dc, caption, &captionText, gdi::DT_CALCRECT | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  gdi::DeleteDC(dc);
  const bool icon = box.type & MB_ICONMASK;
  const int textLeft = Margin + (icon ? IconSize + Margin : 0);
  const int textHeight = std::max<int>(extent.Height(), icon ? IconSize : 0);
  // Three buttons take 3 * (64 + 12) - 12 = 216 pixels, as there is no gap after the last.
  const int buttonsWidth = static_cast<int>(box.buttons.size()) * (ButtonWidth + Margin) - Margin;
  const int clientWidth = std::max({textLeft + static_cast<int>(extent.Width()) + Margin, buttonsWidth + 2 * Margin,
                                    static_cast<int>(captionText.Width()) + 3 * Margin});
  const int clientHeight = Margin + textHeight + Margin + ButtonHeight + Margin;
  // Text lower than the icon is centred beside it: 16 pixels of text start (32 - 16) / 2 = 8 below
  // the margin.
  const int textTop = Margin + (icon && extent.Height() < IconSize ? (IconSize - extent.Height()) / 2 : 0);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  const SIZE frame = FrameSize(style, WS_EX_DLGMODALFRAME);
  const int width = clientWidth + 2 * frame.cx;
  const int height = clientHeight + 2 * frame.cy + CaptionRows();
  const UINT exStyle = WS_EX_DLGMODALFRAME | ((box.type & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
  // A third of the spare height goes above the box, which places it a little over the middle.
  box.hwnd = CreateWindowEx(exStyle, BoxClassName, caption.c_str(), style, (screen.Width() - width) / 2,
                            (screen.Height() - height) / 3, width, height, owner, 0, 0, nullptr);
  // With no window, the loop in MessageBox does not run and its result is 0.
  if (!box.hwnd) return 0;
  AddControl(box.hwnd, StaticClassName, text.c_str(), SS_LEFT | SS_NOPREFIX,
             RECT{textLeft, textTop, textLeft + extent.Width(), textTop + extent.Height()}, TextId);

  // The default button is stored in bits 8 to 11, so MB_DEFBUTTON2, 0x100, gives index 1. A number
  // past the last button falls back to the first.
  const size_t defaultButton = (box.type & MB_DEFMASK) >> 8;
  const size_t focused = defaultButton < box.buttons.size() ? defaultButton : 0;
  HWND first = 0;
  int x = (clientWidth - buttonsWidth) / 2;
  const int y = clientHeight - Margin - ButtonHeight;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    // Only the first button opens a group, so the arrow keys move among all the buttons.
    const DWORD kind = (i == focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    const HWND b = AddControl(box.hwnd, ButtonClassName, box.buttons[i].label, kind,
                              RECT{x, y, x + ButtonWidth, y + ButtonHeight}, box.buttons[i].id);
    if (i == focused) first = b;
    x += ButtonWidth + Margin;
  }
  // Tells the dialog manager which button Enter presses.
  SendMessage(box.hwnd, DM_SETDEFID, static_cast<WPARAM>(box.buttons[focused].id), 0);
  return first;
}

void RegisterBoxClass() {
  WNDCLASS existing;
  // The class outlives a box, so later calls find it and leave it as it is.
  if (GetClassInfo(0, BoxClassName, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = BoxProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = gdi::COLOR_WINDOW + 1;
  wc.lpszClassName = BoxClassName;
  RegisterClass(wc);
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  RegisterBoxClass();
  Box box;
  box.type = type;
  box.buttons = ButtonsFor(type);

  // The windows the box stands in front of take no input while it is up.
  std::vector<HWND> disabled;
  const HWND ownerTop = owner && IsWindow(owner) ? TopLevelOf(owner) : 0;
  EnumWindows([&](HWND top) {
    const bool affected = (type & MB_SYSTEMMODAL) || top == ownerTop;
    // Only windows that were enabled are noted, so one disabled before, perhaps by an outer box,
    // is not enabled when this box closes.
    if (affected && IsWindowEnabled(top)) disabled.push_back(top);
    return TRUE;
  });
  for (HWND h : disabled) EnableWindow(h, FALSE);

  Box* outer = currentBox;
  currentBox = &box;
  const HWND focus = LayOutBox(box, text ? text : "", caption ? caption : "Error", ownerTop);
  const HWND hwnd = box.hwnd;
  ShowWindow(hwnd, SW_SHOW);
  SetActiveWindow(hwnd);
  SetFocus(focus);
  MSG msg;
  bool quit = false;
  int quitCode = 0;
  // Also ends if the window is destroyed without an answer; the result is then 0.
  while (!box.answer && IsWindow(hwnd)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      // Asked to quit: the way out, or else the focused button.
      const int focused = GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
      // Tries the Esc answer first, then the focused button, then the first one, so quitting
      // always yields an answer the caller knows.
      box.answer = EscapeAnswer(box) ? EscapeAnswer(box) : IsAnswer(box, focused) ? focused : box.buttons.front().id;
      break;
    }
    if (!IsDialogMessage(hwnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  currentBox = outer;
  // The owner is enabled before the box is destroyed, since a disabled window could not take the
  // activation back.
  for (HWND h : disabled) EnableWindow(h, TRUE);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  if (ownerTop && IsWindow(ownerTop)) SetActiveWindow(ownerTop);
  // This loop has used up the quit message, so it is posted again for the loop outside.
  if (quit) PostQuitMessage(quitCode);
  return box.answer;
}

HWND ActiveMessageBox() { return currentBox ? currentBox->hwnd : 0; }

void InstallMessageBox() {
  // The owner is whichever window is active when the message is asked for, not when the handler is
  // installed.
  previousHandler = SetPlatformMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned flags) {
    return MessageBox(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
  });
}

// Puts back what InstallMessageBox saved, so it belongs after that call.
void RemoveMessageBox() { SetPlatformMessageBoxHandler(previousHandler); }

}  // namespace brevan::win
