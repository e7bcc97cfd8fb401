/*
 * Runs the small child windows that size the selected control. Each handle object creates its
 * window on demand, and the window keeps the handle's index and a pointer back to the object in
 * its extra bytes. A press on the window passes the position and index to the form's editor, which
 * then runs the sizing gesture. Object and window clear their links to each other when either goes
 * away.
 */
#include "designer/handles.h"

#include <cstdlib>

#include "designer/formeditor.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace brevan {

// Indexed by THandlePosition. Opposite handles share a cursor, so the second four repeat the
// first, and CursorKind relies on that.
const int16_t HandleCursorTable[8] = {crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE,
                                      crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE};

namespace {

constexpr win::UINT SizingCursors[4] = {win::IDC_SIZENS, win::IDC_SIZENESW, win::IDC_SIZEWE,
                                        win::IDC_SIZENWSE};
// The index word, then the handle object.
constexpr int IndexOffset = 0;
// The index is a 16-bit word at offset 0, so the pointer starts at byte 2.
constexpr int ObjectOffset = 2;
constexpr int HandleExtraBytes = ObjectOffset + static_cast<int>(sizeof(win::LPARAM));

// One flag per cursor kind for the whole program, since a window class name can be registered just
// once.
bool Registered[4] = {};

// Gives 0 to 3, the slot of the cursor among the first four; a cursor that is not in the table
// counts as 0.
int CursorKind(int16_t cursor) {
  for (int k = 0; k < 8; ++k)
    if (HandleCursorTable[k] == cursor) return k % 4;
  return 0;
}

TXControlHandle* HandleObject(win::HWND hwnd) {
  return reinterpret_cast<TXControlHandle*>(win::GetWindowLongPtr(hwnd, ObjectOffset));
}

// The editor of the designed form a handle window sits on, or null.
TFormEditor2* EditorOfWindow(win::HWND parent) {
  TWinControl* control = TWinControl::FindControl(parent);
  TCustomForm* form = As<TCustomForm>(control);
  if (!form || !form->ComponentState().Contains(csDesigning)) return nullptr;
  return EditorOf(form);
}

win::LRESULT HandleWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                              win::LPARAM lParam) {
  switch (msg) {
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      // A device context passed in wParam is used as it is. BeginPaint and EndPaint run as a pair
      // when there is none.
      const win::HDC dc = wParam ? static_cast<win::HDC>(wParam) : win::BeginPaint(hwnd, &ps);
      gdi::PatBlt(dc, 0, 0, HandleSize, HandleSize, gdi::BLACKNESS);
      if (!wParam) win::EndPaint(hwnd, &ps);
      return 0;
    }
    // The paint fills the whole handle, so erasing first would just flicker.
    case win::WM_ERASEBKGND: return 1;
    case win::WM_DESTROY:
      // A window made again starts hidden, as this one's shown state goes with it.
      if (TXControlHandle* handle = HandleObject(hwnd)) {
        handle->HandleWindow = 0;
        handle->HandleShown = 0;
      }
      return 0;
    case win::WM_LBUTTONDOWN: {
      TFormEditor2* editor = EditorOfWindow(win::GetParent(hwnd));
      if (!editor) return 0;
      // The casts keep the sign of the coordinates, which LOWORD and HIWORD would lose.
      win::POINT p{static_cast<int16_t>(win::LOWORD(lParam)), static_cast<int16_t>(win::HIWORD(lParam))};
      win::ClientToScreen(hwnd, &p);
      editor->MouseScreenPoint = p;
      // Position and index must be stored before StartSizing, which takes MousePoint as the origin
      // of the drag and HandleIndex as the edges to move.
      editor->MousePoint = editor->Form()->ScreenToClient(p);
      editor->HandleIndex = static_cast<uint8_t>(win::GetWindowWord(hwnd, IndexOffset));
      if (editor->PrimaryControl()) editor->StartSizing();
      return 0;
    }
    case win::WM_LBUTTONUP: {
      TFormEditor2* editor = EditorOfWindow(win::GetParent(hwnd));
      if (!editor) return 0;
      TMessage message{msg, wParam, lParam, 0};
      editor->IsDesignMsg(editor->Form(), message);
      return 0;
    }
    default: return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

BREVAN_ABSTRACT_CLASS_INFO(TXControlHandle)

std::string HandleClassName(int16_t Cursor) {
  return "TXControlhandle" + std::to_string(CursorKind(Cursor));
}

TXControlHandle::TXControlHandle(TComponent* Owner, uint8_t Index)
    : TComponent(Owner), HandleIndex(Index) {}

TXControlHandle::~TXControlHandle() {
  if (HandleWindow) {
    // DestroyWindow sends WM_DESTROY before it returns. With the pointer cleared, the window
    // procedure does not write to an object that is being destroyed.
    win::SetWindowLongPtr(HandleWindow, ObjectOffset, 0);
    win::DestroyWindow(HandleWindow);
  }
}

// Creates a window without checking for an existing one, so callers test HandleWindow first.
// HandleCursor must be set by then, as it picks the window class.
void TXControlHandle::EnsureWindow(win::HWND Parent) {
  ParentWindow = Parent;
  const int kind = CursorKind(HandleCursor);
  const std::string className = HandleClassName(HandleCursor);
  if (!Registered[kind]) {
    win::WNDCLASS wc;
    wc.cbWndExtra = HandleExtraBytes;
    wc.hCursor = win::LoadCursor(0, SizingCursors[kind]);
    wc.hbrBackground = gdi::GetStockObject(gdi::WHITE_BRUSH);
    wc.lpfnWndProc = &HandleWindowProc;
    wc.lpszClassName = className.c_str();
    // A class that cannot be registered ends the whole program.
    if (!win::RegisterClass(wc)) std::exit(255);
    Registered[kind] = true;
  }
  // Created without WS_VISIBLE, which matches HandleShown being 0.
  HandleWindow = win::CreateWindowEx(0, className.c_str(), "", win::WS_CHILD | win::WS_CLIPSIBLINGS,
                                     0, 0, HandleSize, HandleSize, ParentWindow, 0, 0, nullptr);
  if (!HandleWindow) return;
  win::SetWindowWord(HandleWindow, IndexOffset, HandleIndex);
  win::SetWindowLongPtr(HandleWindow, ObjectOffset, reinterpret_cast<win::LPARAM>(this));
  win::UpdateWindow(HandleWindow);
}

void TXControlHandle::SetHandleBounds(win::HWND Parent, bool Show, int X, int Y, int Width,
                                      int Height) {
  // A window made here (the form's window was made again and took the old
  // one) takes its place too, rather than showing at the form's corner.
  if (!HandleWindow) EnsureWindow(Parent);
  if (HandleWindow) win::SetWindowPos(HandleWindow, win::HWND_TOP, X, Y, Width, Height, win::SWP_NOACTIVATE);
  ShowHandle(Parent, Show);
}

void TXControlHandle::ShowHandle(win::HWND Parent, bool Show) {
  if (!HandleWindow) EnsureWindow(Parent);
  if (!HandleWindow || HandleShown == Show) return;
  if (Show) {
    win::ShowWindow(HandleWindow, win::SW_SHOWNA);
  } else {
    win::RECT r;
    win::GetWindowRect(HandleWindow, &r);
    // Hides without redrawing; the area the handle covered is then invalidated in the parent,
    // children included, so the controls beneath it repaint. The zeros are ignored because of the
    // no-move and no-size flags.
    win::SetWindowPos(HandleWindow, 0, 0, 0, 0, 0,
                      win::SWP_HIDEWINDOW | win::SWP_NOACTIVATE | win::SWP_NOREDRAW | win::SWP_NOMOVE |
                          win::SWP_NOSIZE | win::SWP_NOZORDER);
    win::POINT tl{r.left, r.top}, br{r.right, r.bottom};
    win::ScreenToClient(ParentWindow, &tl);
    win::ScreenToClient(ParentWindow, &br);
    const win::RECT covered{tl.x, tl.y, br.x, br.y};
    win::RedrawWindow(ParentWindow, &covered, 0,
                      win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN);
  }
  HandleShown = Show;
}

void TXControlHandle::RaiseHandle() {
  if (!HandleWindow) return;
  win::SetWindowPos(HandleWindow, win::HWND_TOP, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  win::UpdateWindow(HandleWindow);
}

}  // namespace brevan
