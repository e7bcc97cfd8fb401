/*
 * Shows the desktop in an SDL window, drawing each desktop pixel as a square block of scale_ by
 * scale_ host pixels. Present clips the dirty rectangles and copies them to the window surface;
 * Translate goes the other way, turning SDL events into display events and dividing positions and
 * sizes by the same scale. A window resize changes screen_ inside Translate, before the Resize
 * event reaches the caller. Construction either ends with an open window or throws
 * DisplayUnavailable. The parsers at the end hold option text to the same limits used here.
 */
#include "platform/display/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/display/sdl_keys.h"
#include "platform/display/wake.h"
#include "platform/display/x11_errors.h"

namespace brevan {

namespace {

// Largest desktop side, in desktop pixels, taken from option text or from a window resize.
constexpr int kMaxSide = 16384;
constexpr int kMaxScale = 8;

// Each SDL mask covers both the left and the right key; lock keys are not reported.
uint8_t Modifiers(SDL_Keymod mod) {
  uint8_t m = 0;
  if (mod & KMOD_SHIFT) m |= ModShift;
  if (mod & KMOD_CTRL) m |= ModCtrl;
  if (mod & KMOD_ALT) m |= ModAlt;
  return m;
}

// Further buttons, such as the side buttons of a mouse, give ButtonNone, and Translate then drops
// the event.
int ButtonFor(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return ButtonLeft;
    case SDL_BUTTON_RIGHT: return ButtonRight;
    case SDL_BUTTON_MIDDLE: return ButtonMiddle;
    default: return ButtonNone;
  }
}

// The split cursors share the system's resize arrows. UpArrow and Custom would end in the default
// arrow, but SetCursorShape handles both before it calls this.
SDL_SystemCursor SystemCursorFor(CursorShape shape) {
  switch (shape) {
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::SizeNS:
    case CursorShape::HSplit: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeWE:
    case CursorShape::VSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The desktop has no upward arrow among its cursors: a black arrow with a
// white edge, its hot spot at the tip.
CursorImage UpArrowImage() {
  CursorImage image;
  image.width = 15;
  image.height = 16;
  image.hotSpot = {7, 0};
  image.argb.assign(15 * 16, 0);
  // Rows 0 to 7 form a head that widens by one pixel on each side, from x 7 alone to x 0 through
  // 14; rows 8 to 15 are a shaft at x 6 through 8.
  auto inside = [](int x, int y) {
    int d = x < 7 ? 7 - x : x - 7;
    return y < 8 ? d <= y : d <= 1 && y < 16;
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 15; ++x) {
      if (!inside(x, y)) continue;
      // The test of the pixel below whitens the underside of the head: at row 7, x 5 has filled
      // neighbours on both sides but nothing beneath it.
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || y == 0 || y == 15 || !inside(x, y + 1);
      image.argb[y * 15 + x] = edge ? 0xFFFFFFFFu : 0xFF000000u;
    }
  return image;
}

class SdlDisplay final : public DisplayBackend {
 public:
  explicit SdlDisplay(const SdlOptions& options) : scale_(std::clamp(options.scale, 1, kMaxScale)) {
    // The window surface is the framebuffer path: with acceleration off it is
    // shared memory on X11, where routing it through software GL costs three
    // times as much per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // By default SDL asks an X11 compositor to step aside for its window, which can switch off
    // compositing for the rest of the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw DisplayUnavailable(std::string("No display to show the desktop on (") + SDL_GetError() +
                               "); run on a desktop session or set DISPLAY");
    // Without a screen SDL falls back on drivers that show nothing; those
    // are only for runs that ask for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER set to "dummy" the dummy driver is accepted; if SDL picked it without
    // that exact name being requested, construction fails.
    if (invisible && !(requested && std::strcmp(requested, driver) == 0)) {
      // A constructor that throws does not get its destructor run, so SDL is shut down by hand
      // here and when the window cannot be opened.
      SDL_Quit();
      throw DisplayUnavailable("No display to show the desktop on; run on a desktop session or set DISPLAY");
    }
    if (driver && std::strcmp(driver, "x11") == 0) SurviveVanishedClipboardRequestors();
    screen_ = options.screen;
    if (screen_.cx <= 0 || screen_.cy <= 0) {
      // These bounds stand if the query fails. A usable area of 1920 x 1040 at scale 2 gives a
      // desktop of 952 x 496, shown in a window of 1904 x 992. The minimums of 320 and 240 are
      // host pixels, applied before the division.
      SDL_Rect usable{0, 0, 1024, 768};
      SDL_GetDisplayUsableBounds(0, &usable);
      // Leave room for the window's own frame and title bar.
      screen_ = {std::max(320, usable.w - 16) / scale_, std::max(240, usable.h - 48) / scale_};
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               screen_.cx * scale_, screen_.cy * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      // The message lives in SDL's own buffer, so it is copied before SDL_Quit.
      std::string error = SDL_GetError();
      SDL_Quit();
      throw DisplayUnavailable("Cannot open the desktop window: " + error);
    }
    SDL_StartTextInput();
    start_ = SDL_GetTicks();
  }

  ~SdlDisplay() override {
    // Cursors and the window belong to SDL's video system and must go before SDL_Quit. Entries for
    // shapes that were not used are still null.
    for (SDL_Cursor* c : systemCursors_)
      if (c) SDL_FreeCursor(c);
    if (customCursor_) SDL_FreeCursor(customCursor_);
    if (upArrow_) SDL_FreeCursor(upArrow_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  win::SIZE ScreenSize() const override { return screen_; }

  void Present(const Surface& desktop, const std::vector<win::RECT>& dirty) override {
    // Fetched anew for each frame, because a window resize invalidates the surface SDL returned
    // earlier.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(dirty.size());
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (const win::RECT& d : dirty) {
      // The window and the desktop frame can differ in size around a resize, so the rectangle is
      // clipped to both. The division leaves out a partial block at the edge: a window 1001 pixels
      // wide at scale 2 shows 500 desktop columns.
      win::RECT r{std::max<win::LONG>(d.left, 0), std::max<win::LONG>(d.top, 0),
                  std::min<win::LONG>({d.right, desktop.Width(), target->w / scale_}),
                  std::min<win::LONG>({d.bottom, desktop.Height(), target->h / scale_})};
      if (r.IsEmpty()) continue;
      CopyRect(desktop, r, target);
      // SDL wants host pixels, so the clipped rectangle is scaled up.
      rects.push_back({r.left * scale_, r.top * scale_, r.Width() * scale_, r.Height() * scale_});
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }

  bool PollEvent(DisplayEvent& event) override {
    SDL_Event e;
    // Events that Translate rejects are skipped, so false means that SDL's queue ran empty.
    while (SDL_PollEvent(&e))
      if (Translate(e, event)) return true;
    return false;
  }

  bool WaitEvent(DisplayEvent& event, int timeoutMs) override {
    // In slices, so that a signal's wake ends the wait at once.
    return WaitInSlices(
        timeoutMs,
        [&](int ms) {
          // A rejected event ends this slice early with false; WaitInSlices then goes on against
          // the clock, so such events do not restart the timeout.
          SDL_Event e;
          return SDL_WaitEventTimeout(&e, ms) && Translate(e, event);
        },
        [] { return SDL_GetTicks(); });
  }

  // Cursors are made on first use and kept until destruction. If one cannot be made, or Custom is
  // asked for before an image was set, the current cursor stays.
  void SetCursorShape(CursorShape shape) override {
    if (shape == CursorShape::Custom) {
      if (customCursor_) SDL_SetCursor(customCursor_);
      return;
    }
    if (shape == CursorShape::UpArrow) {
      if (!upArrow_) upArrow_ = MakeCursor(UpArrowImage());
      if (upArrow_) SDL_SetCursor(upArrow_);
      return;
    }
    // Indexing by SDL's cursor number lets shapes with the same system cursor, such as SizeNS and
    // HSplit, share one entry.
    auto index = static_cast<size_t>(SystemCursorFor(shape));
    if (!systemCursors_[index]) systemCursors_[index] = SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(index));
    if (systemCursors_[index]) SDL_SetCursor(systemCursors_[index]);
  }

  void SetCustomCursor(const CursorImage& image) override {
    // Made before the old one is freed, so a bad image leaves the present custom cursor in place.
    SDL_Cursor* cursor = MakeCursor(image);
    if (!cursor) return;
    if (customCursor_) SDL_FreeCursor(customCursor_);
    customCursor_ = cursor;
    SDL_SetCursor(customCursor_);
  }

  std::string ClipboardText() override {
    // The returned string belongs to the caller and must be released with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }

  void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

  // A short flash of the window stands for the speaker's beep.
  void Beep() override { SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY); }

  // Unsigned subtraction keeps the difference right even when SDL's 32-bit counter wraps.
  uint32_t TickCount() const override { return SDL_GetTicks() - start_; }

 private:
  // A cursor from an image, scaled like the desktop; nullptr for a bad image.
  SDL_Cursor* MakeCursor(const CursorImage& image) const {
    // Too few pixels for the stated size would make the loop below read past the end; surplus
    // pixels are ignored.
    if (image.width <= 0 || image.height <= 0 || image.argb.size() < static_cast<size_t>(image.width) * image.height)
      return nullptr;
    int w = image.width * scale_, h = image.height * scale_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      // Each host pixel takes the image pixel whose block it lies in: at scale 3, host column 7
      // reads image column 2.
      for (int x = 0; x < w; ++x) row[x] = image.argb[(y / scale_) * image.width + x / scale_];
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(s, image.hotSpot.x * scale_, image.hotSpot.y * scale_);
    // The cursor keeps its own copy of the pixels, so the surface can go.
    SDL_FreeSurface(s);
    return cursor;
  }

  void CopyRect(const Surface& desktop, const win::RECT& r, SDL_Surface* target) {
    // Both formats keep red, green and blue in the same bits as the desktop's pixels, so rows can
    // be copied without conversion.
    bool native = target->format->format == SDL_PIXELFORMAT_RGB888 || target->format->format == SDL_PIXELFORMAT_ARGB8888;
    auto* base = static_cast<uint8_t*>(target->pixels);
    if (scale_ == 1 && native) {
      for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(base + static_cast<ptrdiff_t>(y) * target->pitch + r.left * 4, desktop.Row(y) + r.left,
                    static_cast<size_t>(r.Width()) * 4);
      return;
    }
    if (scale_ == 1) {
      // Surface::Pitch counts pixels while SDL expects bytes, hence the factor 4.
      SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, desktop.Row(r.top) + r.left,
                        desktop.Pitch() * 4, target->format->format,
                        base + static_cast<ptrdiff_t>(r.top) * target->pitch + r.left * target->format->BytesPerPixel,
                        target->pitch);
      return;
    }
    // Whole host pixels per desktop pixel: each row widened once, then repeated.
    std::vector<uint32_t> wide(static_cast<size_t>(r.Width()) * scale_);
    // At scale 2, desktop pixels A B widen to A A B B, and desktop row 5 fills host rows 10 and
    // 11.
    for (int y = r.top; y < r.bottom; ++y) {
      const uint32_t* src = desktop.Row(y) + r.left;
      for (int x = 0; x < r.Width(); ++x) std::fill_n(wide.begin() + x * scale_, scale_, src[x]);
      for (int k = 0; k < scale_; ++k) {
        uint8_t* dst = base + static_cast<ptrdiff_t>(y * scale_ + k) * target->pitch + r.left * scale_ * target->format->BytesPerPixel;
        if (native) std::memcpy(dst, wide.data(), wide.size() * 4);
        else SDL_ConvertPixels(static_cast<int>(wide.size()), 1, SDL_PIXELFORMAT_RGB888, wide.data(), static_cast<int>(wide.size()) * 4, target->format->format, dst, target->pitch);
      }
    }
  }

  // Every host pixel of a block maps to the same desktop pixel: at scale 2, x 10 and 11 both give
  // 5.
  win::POINT Desktop(int x, int y) const { return {x / scale_, y / scale_}; }

  // Returns false for events the window system has no use for. The output is reset first, so it is
  // overwritten in that case too.
  bool Translate(const SDL_Event& e, DisplayEvent& out) {
    out = DisplayEvent{};
    out.time = TickCount();
    out.modifiers = Modifiers(SDL_GetModState());
    switch (e.type) {
      case SDL_MOUSEMOTION:
        out.kind = DisplayEventKind::MouseMove;
        out.pos = Desktop(e.motion.x, e.motion.y);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? DisplayEventKind::MouseDown : DisplayEventKind::MouseUp;
        out.pos = Desktop(e.button.x, e.button.y);
        out.button = ButtonFor(e.button.button);
        return out.button != ButtonNone;
      case SDL_MOUSEWHEEL: {
        out.kind = DisplayEventKind::MouseWheel;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        out.pos = Desktop(x, y);
        // SDL marks reversed scrolling as flipped; negating it keeps positive away from the user.
        // A flipped y of -2 becomes 2 notches, a delta of 240. Purely sideways scrolling has y 0
        // and is dropped.
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        out.wheelDelta = notches * 120;
        return notches != 0;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? DisplayEventKind::KeyDown : DisplayEventKind::KeyUp;
        out.key = VirtualKeyFor(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        // Uses the modifiers recorded with the key event, since the current state read above may
        // already have moved on.
        out.modifiers = Modifiers(static_cast<SDL_Keymod>(e.key.keysym.mod));
        return out.key != 0;
      case SDL_TEXTINPUT:
        out.kind = DisplayEventKind::Text;
        out.text = e.text.text;
        return !out.text.empty();
      case SDL_QUIT:
        out.kind = DisplayEventKind::Quit;
        return true;
      case SDL_CLIPBOARDUPDATE:
        out.kind = DisplayEventKind::ClipboardChanged;
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The lower bound keeps a window narrower than one block from giving a desktop of size
          // 0.
          win::SIZE size{std::clamp(e.window.data1 / scale_, 1, kMaxSide), std::clamp(e.window.data2 / scale_, 1, kMaxSide)};
          // A change smaller than a block may leave the desktop as it was: at scale 2, widths 1366
          // and 1367 both give 683.
          if (size == screen_) return false;
          screen_ = size;
          out.kind = DisplayEventKind::Resize;
          out.size = size;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          // The window surface still holds the last frame: show it again at once.
          SDL_UpdateWindowSurface(window_);
          out.kind = DisplayEventKind::Expose;
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  SDL_Window* window_ = nullptr;
  win::SIZE screen_;
  // Host pixels per desktop pixel, held between 1 and kMaxScale by the constructor and not changed
  // afterwards.
  int scale_;
  uint32_t start_ = 0;
  SDL_Cursor* systemCursors_[SDL_NUM_SYSTEM_CURSORS] = {};
  SDL_Cursor* customCursor_ = nullptr;
  SDL_Cursor* upArrow_ = nullptr;
};

// The whole text must be a decimal number from 1 to limit: "2x", an empty text, a leading space
// and an overflowing number all fail, leaving value untouched.
bool ParsePositive(std::string_view text, int limit, int& value) {
  int v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || v < 1 || v > limit) return false;
  value = v;
  return true;
}

}  // namespace

std::unique_ptr<DisplayBackend> CreateSdlDisplay(const SdlOptions& options) {
  return std::make_unique<SdlDisplay>(options);
}

// Splits at the first x, so "800x600x2" fails on its second part, "600x2". The size is written
// only when both sides are valid.
bool ParseScreenSize(std::string_view text, win::SIZE& size) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ParsePositive(text.substr(0, x), kMaxSide, w) || !ParsePositive(text.substr(x + 1), kMaxSide, h)) return false;
  size = {w, h};
  return true;
}

bool ParseScale(std::string_view text, int& scale) { return ParsePositive(text, kMaxScale, scale); }

}  // namespace brevan
