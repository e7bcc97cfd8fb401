// One window holding every control class in its telling states, in the
// plain look (left, on the window colour) and the grey 3D look (right),
// compared with tests/golden/controls.png pixel for pixel. Run with
// BREVAN_UPDATE_GOLDEN=1 to write the picture again after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/syscolors.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"
#include "support/driver.h"
#include "support/golden.h"

namespace brevan::win {
namespace {


// Window classes outlast a single test, so a second run in the same process finds the class and
// leaves it. A background given as a system colour is its index plus one, which keeps index 0
// apart from having no brush.
void RegisterPanel(const char* name, int color) {
  WNDCLASS existing;
  if (GetClassInfo(0, name, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = static_cast<HBRUSH>(color + 1);
  wc.lpszClassName = name;
  RegisterClass(wc);
}

// The extended style is handed to each child added, so one and the same Fill yields the plain and
// the 3D look.
struct Panel {
  HWND hwnd;
  DWORD exStyle;
  HWND Add(const char* cls, const char* text, DWORD style, RECT r, int id = 0) const {
    return CreateWindowEx(exStyle, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(), hwnd,
                          static_cast<HMENU>(id), 0, nullptr);
  }
};

// Positions are relative to the panel, so both halves have the same layout. They differ in the
// combo box and in what happens last: one panel opens its list, the other gives the focus to
// Cancel.
void Fill(const Panel& p, bool dropDown) {
  p.Add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{8, 8, 72, 32}, IDOK);
  const HWND cancel = p.Add("BUTTON", "&Cancel", BS_PUSHBUTTON | WS_TABSTOP, RECT{80, 8, 144, 32}, IDCANCEL);
  p.Add("BUTTON", "Off", BS_PUSHBUTTON | WS_DISABLED, RECT{152, 8, 216, 32}, 3);
  // BM_SETCHECK puts the state in directly, without a click that would move the focus or leave a
  // pressed look in the picture.
  SendMessage(p.Add("BUTTON", "&Visible Grid", BS_AUTOCHECKBOX, RECT{8, 40, 136, 58}, 4), BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(p.Add("BUTTON", "Snap to Grid", BS_AUTO3STATE, RECT{144, 40, 284, 58}, 5), BM_SETCHECK,
              BST_INDETERMINATE, 0);
  SendMessage(p.Add("BUTTON", "Disabled", BS_AUTOCHECKBOX | WS_DISABLED, RECT{8, 62, 136, 80}, 6), BM_SETCHECK,
              BST_CHECKED, 0);
  p.Add("BUTTON", "Unchecked", BS_AUTOCHECKBOX, RECT{144, 62, 284, 80}, 7);
  p.Add("BUTTON", "Grid Spacing", BS_GROUPBOX, RECT{8, 86, 140, 156}, 8);
  // WS_GROUP opens the radio group here and the one on the first label below closes it, so "Large"
  // belongs with "Small".
  SendMessage(p.Add("BUTTON", "&Small", BS_AUTORADIOBUTTON | WS_GROUP, RECT{16, 104, 132, 122}, 9), BM_SETCHECK,
              BST_CHECKED, 0);
  p.Add("BUTTON", "Large", BS_AUTORADIOBUTTON, RECT{16, 128, 132, 146}, 10);
  p.Add("STATIC", "&Left", SS_LEFT | WS_GROUP, RECT{150, 90, 284, 106}, 11);
  p.Add("STATIC", "Centre", SS_CENTER, RECT{150, 108, 284, 124}, 12);
  p.Add("STATIC", "Right", SS_RIGHT, RECT{150, 126, 284, 142}, 13);
  p.Add("STATIC", "Greyed", SS_LEFT | WS_DISABLED, RECT{150, 142, 284, 158}, 14);
  p.Add("STATIC", "", SS_BLACKFRAME, RECT{8, 162, 44, 182});
  p.Add("STATIC", "", SS_GRAYRECT, RECT{52, 162, 88, 182});
  p.Add("STATIC", "", SS_WHITERECT, RECT{96, 162, 132, 182});
  p.Add("STATIC", "", SS_BLACKRECT, RECT{140, 162, 176, 182});
  p.Add("EDIT", "Form1", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, RECT{8, 188, 140, 210}, 20);
  p.Add("EDIT", "Disabled", WS_BORDER | WS_DISABLED, RECT{150, 188, 284, 210}, 21);
  const HWND memo = p.Add("EDIT",
                          "Line 1\r\nLine 2\r\nLine 3\r\nLine 4\r\nLine 5\r\nLine 6\r\nLine 7\r\nLine 8\r\nLine 9",
                          WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, RECT{8, 216, 140, 290}, 22);
  SendMessage(memo, EM_LINESCROLL, 0, 3);
  const HWND list = p.Add("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, RECT{150, 216, 284, 290}, 23);
  for (const char* item : {"TButton", "TCheckBox", "TComboBox", "TEdit", "TGroupBox", "TLabel", "TListBox", "TMemo"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // Indexes count from 0, so this selects "TComboBox".
  SendMessage(list, LB_SETCURSEL, 2, 0);
  const HWND bar = p.Add(ScrollBarClassName, "", SBS_HORZ, RECT{8, 296, 140, 313}, 24);
  SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
  SetScrollPos(bar, SB_CTL, 40, TRUE);
  const HWND vbar = p.Add(ScrollBarClassName, "", SBS_VERT, RECT{192, 296, 209, 380}, 25);
  SetScrollRange(vbar, SB_CTL, 0, 10, TRUE);
  SetScrollPos(vbar, SB_CTL, 7, TRUE);
  // The height of 100 covers the opened list as well; closed, the combo box takes up just its
  // field. The vertical scroll bar starts at 192, right of the combo's edge at 180, so the open
  // list does not cover it.
  const HWND combo = p.Add("COMBOBOX", "", (dropDown ? CBS_DROPDOWNLIST : CBS_DROPDOWN) | WS_TABSTOP,
                           RECT{8, 320, 180, 420}, 26);
  for (const char* item : {"Arial", "Courier New", "MS Sans Serif", "Times New Roman"})
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  if (dropDown) SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  else SetFocus(cancel);
}

TEST(GoldenControls, MatchTheStoredImageExactly) {
  // The display size is fixed because the whole frame is compared. The window below leaves a
  // margin of 8 on each side: 8 + 624 = 632, and 640 - 632 = 8.
  testing::Driver driver(SIZE{640, 480});
  RegisterPanel("GoldenPlainPanel", gdi::COLOR_WINDOW);
  RegisterPanel("Golden3DPanel", gdi::COLOR_BTNFACE);
  const HWND top = CreateWindow("GoldenPlainPanel", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 8, 8, 624, 464, 0, 0,
                                0, nullptr);
  ASSERT_NE(top, 0u);
  RECT client;
  GetClientRect(top, &client);
  const int half = client.Width() / 2;
  const Panel plain{CreateWindowEx(0, "GoldenPlainPanel", "", WS_CHILD | WS_VISIBLE, 0, 0, half, client.bottom, top, 0,
                                   0, nullptr),
                    0};
  // The right panel takes what is left of the width, so an odd client width leaves no uncovered
  // column.
  const Panel look3d{CreateWindowEx(WS_EX_CTL3D, "Golden3DPanel", "", WS_CHILD | WS_VISIBLE, half, 0,
                                    client.Width() - half, client.bottom, top, 0, 0, nullptr),
                     WS_EX_CTL3D};
  Fill(plain, false);
  // This half is filled second, because a dropped list closes when the focus moves, and filling
  // the plain half sets the focus.
  Fill(look3d, true);
  // Painting must be finished before the frame is taken, or the picture would depend on how far it
  // had got.
  driver.RunUntilIdle();
  brevan::testing::ExpectGolden(driver.Frame(), "controls");
  DestroyWindow(top);
}

}  // namespace
}  // namespace brevan::win
