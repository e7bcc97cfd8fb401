/*
 * Turns a form file into a PNG of its window: the form is read as a run-time form, shown on a
 * headless desktop, and cut out of the last presented frame. RenderCommand wraps this for the
 * command line and turns exceptions into exit code 1.
 */
#include "shell/formrender.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/display/png.h"
#include "platform/rtl/exceptions.h"
#include "platform/classes/resheader.h"
#include "platform/widgets/form.h"
#include "shell/formfiles.h"
#include "shell/headlesssession.h"

namespace brevan {

Surface WindowPicture(const Surface& frame, win::HWND hwnd) {
  win::RECT r;
  if (!win::GetWindowRect(hwnd, &r)) return {};
  // Right and bottom are exclusive. A window from -10 to 300 on a frame 800 wide gives columns 0
  // to 299.
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right, frame.Width()), bottom = std::min(r.bottom, frame.Height());
  if (right <= left || bottom <= top) return {};
  Surface picture(right - left, bottom - top);
  for (int y = top; y < bottom; ++y) std::copy(frame.Row(y) + left, frame.Row(y) + right, picture.Row(y - top));
  return picture;
}

void RenderFormFile(const std::string& formFile, const std::string& pngFile, win::SIZE desktop) {
  // Declared first so that it goes last: the form must be freed while the application and the
  // window system still exist.
  THeadlessSession session(desktop);
  std::unique_ptr<TStream> stream = OpenFormFile(formFile, nullptr, FormRunMode);
  std::unique_ptr<TForm> form(new TForm(session.App()));
  SkipResourceHeader(*stream);
  form->ReadFrom(*stream);
  form->Show();
  // Without this the frame taken below need not hold the window yet.
  session.Settle();
  const Surface picture = WindowPicture(session.Display().LastFrame(), form->Handle());
  if (picture.Width() == 0) throw EWriteError("The form " + formFile + " is not on the desktop");
  std::string error;
  if (!SavePng(picture, pngFile, &error)) throw EWriteError("Cannot write " + pngFile + ": " + error);
}

int RenderCommand(const std::string& formFile, const std::string& pngFile, win::SIZE desktop) {
  try {
    RenderFormFile(formFile, pngFile, desktop);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brevan: %s\n", e.what());
    return 1;
  }
}

}  // namespace brevan
