// The message box window and its modal loop.
#include "platform/user/messagebox.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/display/keys.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/rtl/msgbox.h"
#include "platform/user/desktop.h"
#include "platform/user/focus.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/menuobject.h"
#include "platform/user/message.h"
#include "platform/user/messagequeue.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/pointparam.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// Shows a modal message box in a window of its own and answers the id of the chosen button.
// MessageBox keeps the state in a Box on its stack, points currentBox at it, lays it out and runs
// a message loop until answer is nonzero or the window is gone. Paint, mouse and close messages
// reach that Box through BoxProc, while key messages are picked out of the loop for HandleBoxKey.
// Both only record an answer; the clean-up is done after the loop. A nested box saves the outer
// currentBox and puts it back.
constexpr const char* BoxClassName = "#32770";
constexpr int ButtonWidth = 64;
constexpr int ButtonHeight = 24;
constexpr int Margin = 12;
constexpr int IconSize = 32;

struct Button {
  int id;
  const char* label;
  RECT rect;
};

// focused and pressed are indexes into buttons, with -1 for no button held down. answer stays 0
// until a choice is made, and any other value ends the loop, so a button must not have the id 0.
struct Box {
  HWND hwnd = 0;
  std::string text;
  UINT type = 0;
  std::vector<Button> buttons;
  int focused = 0;
  int pressed = -1;
  int answer = 0;
  RECT textRect;
};

// The innermost box, or null. It points into the stack frame of a running MessageBox call, so it
// has to be put back before that call returns.
Box* currentBox = nullptr;
MessageBoxHandler previousHandler;

// The order is the one on screen and the one the default button index counts in. An unknown type
// falls to a lone OK, so the list is never empty; the modulo in HandleBoxKey and the index focused
// rely on that. LayOutBox fills in the rectangles.
std::vector<Button> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort", {}}, {IDRETRY, "&Retry", {}}, {IDIGNORE, "&Ignore", {}}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}, {IDCANCEL, "Cancel", {}}};
    case MB_YESNO: return {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry", {}}, {IDCANCEL, "Cancel", {}}};
    default: return {{IDOK, "OK", {}}};
  }
}

// Esc answers Cancel where there is one, and OK in a box with only OK.
int EscapeAnswer(const Box& box) {
  for (const Button& b : box.buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  // With several buttons and no Cancel, as in Yes/No, the 0 leaves answer unset, so Esc and
  // closing do nothing.
  return box.buttons.size() == 1 ? box.buttons.front().id : 0;
}

void DrawIcon(HDC dc, UINT icon, int x, int y) {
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
    const POINT triangle[] = {{x + IconSize / 2, y}, {x + IconSize - 1, y + IconSize - 1}, {x, y + IconSize - 1}};
    gdi::Polygon(dc, triangle, 3);
  } else {
    gdi::Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
  // The old objects go back into the DC before the brush is deleted, because an object must not be
  // deleted while it is selected. The font below follows the same order.
  gdi::SelectObject(dc, oldPen);
  gdi::SelectObject(dc, oldBrush);
  gdi::DeleteObject(brush);
  gdi::LOGFONT font;
  font.lfHeight = -20;
  font.lfWeight = gdi::FW_BOLD;
  const HFONT big = gdi::CreateFontIndirect(font);
  const HGDIOBJ oldFont = gdi::SelectObject(dc, big);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, ink);
  RECT text = r;
  // The triangle is narrow at its top, so the mark is centred in the lower 26 rows, which moves it
  // down by 3.
  if (icon == MB_ICONEXCLAMATION) text.top += 6;
  gdi::DrawText(dc, glyph, &text, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  gdi::SelectObject(dc, oldFont);
  gdi::DeleteObject(big);
}

void DrawButton(HDC dc, const Button& b, bool focused, bool pressed) {
  RECT r = b.rect;
  gdi::FillRect(dc, &r, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
  gdi::FrameRect(dc, &r, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  if (focused) {
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    gdi::FrameRect(dc, &inner, gdi::GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
    r = inner;
  }
  RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  gdi::DrawEdge(dc, &face, pressed ? gdi::BDR_SUNKENINNER : gdi::BDR_RAISEDINNER, gdi::BF_RECT);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, gdi::GetSysColor(gdi::COLOR_BTNTEXT));
  RECT label = b.rect;
  if (pressed) label = RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
  // Without DT_NOPREFIX the & in a label such as &Yes marks the mnemonic instead of being drawn.
  gdi::DrawText(dc, b.label, &label, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
}

int ButtonAtPoint(const Box& box, POINT client) {
  for (size_t i = 0; i < box.buttons.size(); ++i)
    if (box.buttons[i].rect.Contains(client)) return static_cast<int>(i);
  return -1;
}

void PaintBox(Box& box, HDC dc) {
  RECT all;
  GetClientRect(box.hwnd, &all);
  gdi::FillRect(dc, &all, gdi::GetSysColorBrush(gdi::COLOR_WINDOW));
  const UINT icon = box.type & MB_ICONMASK;
  if (icon) DrawIcon(dc, icon, Margin, Margin);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, gdi::GetSysColor(gdi::COLOR_WINDOWTEXT));
  // Font and break flags match those LayOutBox measured with, so the text wraps the same way and
  // fits textRect.
  const HGDIOBJ oldFont = gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  RECT text = box.textRect;
  gdi::DrawText(dc, box.text, &text, gdi::DT_LEFT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
  for (size_t i = 0; i < box.buttons.size(); ++i)
    DrawButton(dc, box.buttons[i], static_cast<int>(i) == box.focused, static_cast<int>(i) == box.pressed);
  gdi::SelectObject(dc, oldFont);
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null while CreateWindowEx is still running, since box.hwnd is set from its result, and for any
  // box but the innermost; each case tests it before use.
  Box* box = currentBox && currentBox->hwnd == hwnd ? currentBox : nullptr;
  const POINT p = UnpackPoint(lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      if (box) PaintBox(*box, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Answering 1 says the background is done; PaintBox fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      // The assignment also sets pressed to -1 for a press beside the buttons, so the release that
      // follows does nothing.
      if (box && (box->pressed = ButtonAtPoint(*box, p)) >= 0) {
        box->focused = box->pressed;
        // With the capture the release arrives here even when the pointer has left the box, so
        // pressed does not stay set.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (box && box->pressed >= 0) {
        if (GetCapture() == hwnd) ReleaseCapture();
        // Only a release over the button that was pressed counts; dragging off it first takes the
        // press back.
        if (ButtonAtPoint(*box, p) == box->pressed) box->answer = box->buttons[box->pressed].id;
        box->pressed = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_CLOSE:
      // The window is not destroyed here; the loop in MessageBox sees the answer and does that.
      if (box) box->answer = EscapeAnswer(*box);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// The loop calls this in place of dispatching the key. It either sets answer or moves the focus
// and repaints; other keys are dropped.
void HandleBoxKey(Box& box, const MSG& msg) {
  const int count = static_cast<int>(box.buttons.size());
  if (msg.message == WM_KEYDOWN) {
    switch (msg.wParam) {
      case VK_RETURN:
      case VK_SPACE: box.answer = box.buttons[box.focused].id; return;
      case VK_ESCAPE: box.answer = EscapeAnswer(box); return;
      case VK_TAB:
      case VK_RIGHT:
      case VK_DOWN:
      case VK_LEFT:
      case VK_UP: {
        const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP ||
                          (msg.wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
        // Going back adds count - 1 rather than taking 1 away, so the value cannot turn negative:
        // with 3 buttons and the first focused, (0 + 2) % 3 gives 2, the last.
        box.focused = (box.focused + (back ? count - 1 : 1)) % count;
        InvalidateRect(box.hwnd, nullptr, FALSE);
        return;
      }
      default: return;
    }
  }
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(msg.wParam)));
    for (const Button& b : box.buttons)
      if (key && MnemonicOf(b.label) == key) box.answer = b.id;
  }
}

// Measures in a memory DC because the window does not exist yet, then creates it around the
// result. text, type and buttons must be set before; textRect, the button rectangles and hwnd are
// set here.
void LayOutBox(Box& box, const std::string& caption, HWND owner) {
  const RECT screen = DesktopWindow()->rect;
  const HDC dc = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  RECT text{0, 0, std::max<LONG>(screen.Width() * 2 / 3, 200), 0};
  gdi::DrawText(dc, box.text, &text, gdi::DT_CALCRECT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
  RECT captionText{0, 0, 0, 0};
  gdi::DrawText(dc, caption, &captionText, gdi::DT_CALCRECT | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  gdi::DeleteDC(dc);
  const bool icon = box.type & MB_ICONMASK;
  const int textLeft = Margin + (icon ? IconSize + Margin : 0);
  const int textHeight = std::max<int>(text.Height(), icon ? IconSize : 0);
  // Each button counts with a gap and the last gap is taken off again: three buttons need 3 * 76 -
  // 12 = 216.
  const int buttonsWidth = static_cast<int>(box.buttons.size()) * (ButtonWidth + Margin) - Margin;
  const int clientWidth =
      std::max({textLeft + static_cast<int>(text.Width()) + Margin, buttonsWidth + 2 * Margin,
                static_cast<int>(captionText.Width()) + 3 * Margin});
  const int clientHeight = Margin + textHeight + Margin + ButtonHeight + Margin;
  // Text lower than the icon is centred beside it: 16 rows of text begin at 12 + (32 - 16) / 2 =
  // 20.
  const int textTop = Margin + (icon && text.Height() < IconSize ? (IconSize - text.Height()) / 2 : 0);
  box.textRect = RECT{textLeft, textTop, textLeft + text.Width(), textTop + text.Height()};
  int x = (clientWidth - buttonsWidth) / 2;
  const int y = clientHeight - Margin - ButtonHeight;
  for (Button& b : box.buttons) {
    b.rect = RECT{x, y, x + ButtonWidth, y + ButtonHeight};
    x += ButtonWidth + Margin;
  }
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  const SIZE frame = FrameSize(style, WS_EX_DLGMODALFRAME);
  const int width = clientWidth + 2 * frame.cx;
  const int height = clientHeight + 2 * frame.cy + gdi::GetSystemMetrics(gdi::SM_CYCAPTION);
  const UINT exStyle = WS_EX_DLGMODALFRAME | ((box.type & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
  // A third of the spare height goes above the box, so it stands higher than the middle: 120 rows
  // on a screen of 480 start at row 120.
  box.hwnd = CreateWindowEx(exStyle, BoxClassName, caption.c_str(), style, (screen.Width() - width) / 2,
                            (screen.Height() - height) / 3, width, height, owner, 0, 0, nullptr);
}

void RegisterBoxClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, BoxClassName, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = BoxProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = BoxClassName;
  RegisterClass(wc);
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  RegisterBoxClass();
  Box box;
  box.text = text ? text : "";
  box.type = type;
  box.buttons = ButtonsFor(type);
  // The default button is stored from bit 8 up, so $100 gives index 1 and $200 index 2. An index
  // past the last button falls back to the first.
  const size_t defaultButton = (type & MB_DEFMASK) >> 8;
  box.focused = defaultButton < box.buttons.size() ? static_cast<int>(defaultButton) : 0;

  // The windows the box stands in front of take no input while it is up.
  std::vector<HWND> disabled;
  const Window* ownerWindow = owner ? FindWindowObject(owner) : nullptr;
  const HWND ownerTop = ownerWindow ? TopLevelOf(const_cast<Window*>(ownerWindow))->handle : 0;
  for (Window* top : DesktopWindow()->children) {
    const bool affected = (type & MB_SYSTEMMODAL) || top->handle == ownerTop;
    // Windows that were already disabled stay off the list; otherwise an inner box would enable,
    // on closing, what an outer box still holds disabled.
    if (affected && !(top->style & WS_DISABLED)) disabled.push_back(top->handle);
  }
  for (HWND h : disabled) EnableWindow(h, FALSE);

  Box* outer = currentBox;
  currentBox = &box;
  LayOutBox(box, caption ? caption : "Error", ownerTop);
  const HWND hwnd = box.hwnd;
  ShowWindow(hwnd, SW_SHOW);
  SetActiveWindow(hwnd);
  SetFocus(hwnd);
  MSG msg;
  bool quit = false;
  int quitCode = 0;
  while (!box.answer && IsWindow(hwnd)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      // WM_QUIT closes the box as Esc would, or with the focused button where Esc has no answer,
      // so the caller still gets the id of a button.
      box.answer = EscapeAnswer(box) ? EscapeAnswer(box) : box.buttons[box.focused].id;
      break;
    }
    if ((msg.message == WM_KEYDOWN || msg.message == WM_CHAR || msg.message == WM_SYSCHAR) &&
        (msg.hwnd == hwnd || IsChild(hwnd, msg.hwnd))) {
      TranslateMessage(&msg);
      HandleBoxKey(box, msg);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  currentBox = outer;
  // The owner is enabled before the box is destroyed, so that it can take the activation; a
  // disabled window would be passed over for another one.
  for (HWND h : disabled) EnableWindow(h, TRUE);
  DestroyWindow(hwnd);
  if (ownerTop && IsWindow(ownerTop)) SetActiveWindow(ownerTop);
  // The loop has used up the WM_QUIT, so it is posted again for the loops further out.
  if (quit) PostQuitMessage(quitCode);
  return box.answer;
}

HWND ActiveMessageBox() { return currentBox ? currentBox->hwnd : 0; }

void InstallMessageBox() {
  // The replaced handler is kept for RemoveMessageBox. The two calls go in pairs: a second install
  // would store this handler as the previous one.
  previousHandler = SetPlatformMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned flags) {
    return MessageBox(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
  });
}

void RemoveMessageBox() { SetPlatformMessageBoxHandler(previousHandler); }

}  // namespace brevan::win
