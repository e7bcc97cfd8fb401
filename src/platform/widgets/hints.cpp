/*
 * Splits hint texts at the bar and shows them in a small popup window. The caller measures a text
 * with CalcHintRect, places the resulting rectangle on the screen and passes it to ActivateHint,
 * which shows the window and has Paint draw the caption.
 */
#include "platform/widgets/hints.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/colors.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/screen.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(THintWindow)

std::string GetShortHint(std::string_view hint) {
  const size_t bar = hint.find('|');
  return std::string(bar == std::string_view::npos ? hint : hint.substr(0, bar));
}

std::string GetLongHint(std::string_view hint) {
  const size_t bar = hint.find('|');
  // The first bar divides the text, so "a|b|c" gives "b|c" here and "a" as the short part.
  return std::string(bar == std::string_view::npos ? hint : hint.substr(bar + 1));
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  SetColor(Application ? Application->HintColor : TColor(0x80FFFF));
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // The style is replaced, not extended: a popup without the child style can lie outside its
  // owner's area.
  Params.Style = win::WS_POPUP | win::WS_BORDER;
  Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW;
  Params.WndParent = Application ? Application->Handle() : 0;
  Params.WindowClass.style |= win::CS_SAVEBITS;
}

win::RECT THintWindow::CalcHintRect(int maxWidth, const std::string& hint) {
  win::RECT r{0, 0, maxWidth, 0};
  Canvas()->Font()->Assign(Font());
  // DT_CALCRECT measures without drawing. Text of 80 by 13 returns as 86 by 15 after the margins
  // are added.
  gdi::DrawText(Canvas()->Handle(), hint, &r,
                gdi::DT_CALCRECT | gdi::DT_LEFT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
  Canvas()->FreeHandle();
  r.right += 6;
  r.bottom += 2;
  return r;
}

void THintWindow::ActivateHint(const win::RECT& rect, const std::string& hint) {
  SetCaption(hint);
  win::RECT r = rect;
  // Kept on the screen.
  const int screenWidth = Screen ? Screen->Width() : r.right;
  if (r.right > screenWidth) {
    // On a screen 800 wide, 760 to 850 becomes 710 to 800.
    r.left -= r.right - screenWidth;
    r.right = screenWidth;
  }
  // Tested last, so a hint wider than the screen starts at 0. Subtracting the negative left keeps
  // the width: -20 to 700 becomes 0 to 720.
  if (r.left < 0) r.right -= r.left, r.left = 0;
  SetBounds(r.left, r.top, r.Width(), r.Height());
  win::SetWindowPos(Handle(), win::HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(),
                    win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::Paint() {
  win::RECT r = ClientRect();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(r);
  r.left += 2;
  r.top += 1;
  Canvas()->Brush()->SetStyle(bsClear);
  gdi::SetTextColor(Canvas()->Handle(), ColorToRGB(clBlack));
  // DT_NOPREFIX, as in the measuring, shows an ampersand as it is written.
  gdi::DrawText(Canvas()->Handle(), Caption(), &r, gdi::DT_LEFT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
}

void THintWindow::Dispatch(TMessage& Message) {
  // The hint never takes the mouse: it goes to the window below.
  if (Message.Msg == win::WM_NCHITTEST) {
    // Windows then offers the point to the windows of the same thread beneath.
    Message.Result = win::HTTRANSPARENT;
    return;
  }
  TCustomControl::Dispatch(Message);
}

}  // namespace brevan
