// Drawing speed: solid fills and copies of a 1280 x 1024 surface next to
// pixman doing the same work in the same run, cached monochrome text, and
// composing and presenting a whole desktop frame without a screen.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/display/null_display.h"
#include "platform/display/sdl_display.h"
#include "platform/gdi/gdi.h"

namespace {

using namespace brevan;
using namespace brevan::gdi;

constexpr int kWidth = 1280, kHeight = 1024;
// The braces make the first factor 64 bits wide, so the whole product is computed in 64 bits: 1280
// * 1024 * 4 = 5,242,880 bytes a frame.
constexpr int64_t kFrameBytes = int64_t{kWidth} * kHeight * 4;

// The surface is declared before the DC because the DC is made from its address. At the end the
// destructor body deletes the DC while the surface still exists.
struct SurfaceDC {
  SurfaceDC() : surface(kWidth, kHeight), dc(CreateSurfaceDC(&surface, {0, 0}, Region(RECT{0, 0, kWidth, kHeight}))) {}
  ~SurfaceDC() { DeleteDC(dc); }
  Surface surface;
  HDC dc;
};

void Fill(benchmark::State& state) {
  SurfaceDC target;
  // RGB puts red in the lowest byte, while the pixman case passes 0x123456 with red in the highest
  // of the three. Both stand for the same colour.
  HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
  RECT all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    FillRect(target.dc, &all, brush);
    benchmark::DoNotOptimize(target.surface.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
  DeleteObject(brush);
}
BENCHMARK(Fill);

void PixmanFill(benchmark::State& state) {
  Surface surface(kWidth, kHeight);
  for (auto _ : state) {
    // Pixman takes the stride in 32-bit units, not in bytes, and the colour as a ready pixel
    // value.
    pixman_fill(surface.Pixels(), surface.Pitch(), 32, 0, 0, kWidth, kHeight, 0x123456);
    benchmark::DoNotOptimize(surface.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(PixmanFill);

void Copy(benchmark::State& state) {
  SurfaceDC target;
  HDC memory = CreateCompatibleDC(target.dc);
  // Nothing is drawn into the bitmap first; a plain SRCCOPY moves the whole frame whatever it
  // holds.
  HBITMAP bitmap = CreateCompatibleBitmap(target.dc, kWidth, kHeight);
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (auto _ : state) {
    BitBlt(target.dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(target.surface.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
  // A bitmap should not be deleted while it is selected into a DC, so the old one goes back in
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
BENCHMARK(Copy);

void PixmanCopy(benchmark::State& state) {
  Surface source(kWidth, kHeight), target(kWidth, kHeight);
  for (auto _ : state) {
    pixman_blt(source.Pixels(), target.Pixels(), source.Pitch(), target.Pitch(), 32, 32, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(target.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(PixmanCopy);

// Cached glyphs: a line of 64 characters in the dialog font, transparent.
void Text(benchmark::State& state) {
  SurfaceDC target;
  LOGFONT font;
  // A negative height asks for the height of the characters, without the internal leading that a
  // positive cell height takes in.
  font.lfHeight = -13;
  std::strcpy(font.lfFaceName, "Arial");
  HFONT handle = CreateFontIndirect(font);
  SelectObject(target.dc, handle);
  SetBkMode(target.dc, TRANSPARENT);
  const std::string line = "The quick brown fox jumps over the lazy dog, 0123456789 times!!";
  int y = 0;
  for (auto _ : state) {
    TextOut(target.dc, 4, y, line);
    // Lines move down by 16 and wrap at 1,004: after 992 comes 1,008 % 1,004 = 4. The start thus
    // stays at least 20 pixels above the bottom edge and the text is not cut off there.
    y = (y + 16) % (kHeight - 20);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
  // The count over all passes, which kIsRate divides by the elapsed time.
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * line.size()), benchmark::Counter::kIsRate);
  // The stock font replaces the made one in the DC, so that the made one is no longer selected
  // when it is deleted.
  SelectObject(target.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(handle);
}
BENCHMARK(Text);

// A whole desktop: background and three overlapping windows, every pixel
// dirty, composed and handed to the headless display.
void ComposeFrame(benchmark::State& state) {
  auto display = CreateNullDisplay({kWidth, kHeight});
  Compositor compositor(*display);
  Surface desktop(kWidth, kHeight), a(800, 600), b(640, 480), c(400, 300);
  desktop.Fill(0x008080);
  a.Fill(0xC0C0C0);
  b.Fill(0xFFFFFF);
  c.Fill(0x000080);
  // Each rectangle has the size of its surface, for example 30 to 830 for the 800 pixels of the
  // first window.
  std::vector<Layer> layers = {{&desktop, {0, 0, kWidth, kHeight}},
                               {&a, {30, 40, 830, 640}},
                               {&b, {300, 200, 940, 680}},
                               {&c, {700, 500, 1100, 800}}};
  for (auto _ : state) {
    // Needed before each Compose: with nothing marked dirty, later passes would not measure a full
    // frame.
    compositor.InvalidateAll();
    compositor.Compose(layers);
  }
  // Counts the screen's bytes once; pixels covered by several windows are not added again.
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(ComposeFrame)->Unit(benchmark::kMillisecond);

// The same frame through SDL's window surface: on the dummy driver, or on
// the driver SDL_VIDEODRIVER names (x11 under an X server).
void PresentSdl(benchmark::State& state) {
  // The last argument, 0, keeps a driver already named in the environment. This has to come before
  // the display is made, since SDL picks its video driver when it starts up.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlOptions options;
  options.screen = {kWidth, kHeight};
  std::unique_ptr<DisplayBackend> display;
  try {
    display = CreateSdlDisplay(options);
  } catch (const DisplayUnavailable& e) {
    // Without a usable display this case alone is reported as skipped, and the rest of the run
    // goes on.
    state.SkipWithError(e.what());
    return;
  }
  Surface desktop(kWidth, kHeight);
  desktop.Fill(0x008080);
  std::vector<RECT> all = {{0, 0, kWidth, kHeight}};
  for (auto _ : state) display->Present(desktop, all);
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(PresentSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
