// Window-system speed: the message path, finding the window under a point
// among many children, and repainting many children.
#include <benchmark/benchmark.h>

#include "platform/display/null_display.h"
#include "platform/user/user.h"

namespace {

using namespace brevan::win;

// Swallows WM_USER and leaves the rest to DefWindowProc, so the cost measured is that of the
// message path. DoNotOptimize keeps the count from being dropped.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static int64_t seen = 0;
  if (msg == WM_USER) {
    benchmark::DoNotOptimize(++seen);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Draws nothing itself, but the BeginPaint and EndPaint pair must stay: it validates the window,
// which would otherwise keep asking for WM_PAINT.
LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A class already found under this name is kept with the procedure it has, so one name must always
// go with the same proc.
void RegisterOnce(const char* name, WNDPROC proc) {
  WNDCLASS existing;
  if (GetClassInfo(0, name, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = 5 + 1;
  wc.lpszClassName = name;
  RegisterClass(wc);
}

// The window system runs as long as this object lives, so a benchmark declares it before making
// any window.
class Desktop {
 public:
  Desktop() { StartWindowSystem(brevan::CreateNullDisplay(SIZE{1280, 1024})); }
  ~Desktop() { StopWindowSystem(); }
};

void BM_PostAndDispatch(benchmark::State& state) {
  Desktop desktop;
  RegisterOnce("BenchCounting", CountingProc);
  const HWND w = CreateWindowEx(0, "BenchCounting", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  MSG msg;
  // Each round posts one message and takes one out, so the queue does not grow with the number of
  // iterations.
  for (auto _ : state) {
    PostMessage(w, WM_USER, 1, 2);
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    DispatchMessage(&msg);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostAndDispatch);

// 10,000 children in a 100 x 100 grid; the point lies in the bottom-most one.
struct Grid {
  HWND parent = 0;
  Grid(int columns, int rows, int cell, WNDPROC proc, const char* cls) {
    RegisterOnce(cls, proc);
    parent = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, columns * cell, rows * cell, 0, 0, 0, nullptr);
    // Row by row, so the child at the bottom right is made last.
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE, x * cell, y * cell, cell, cell, parent, 0, 0, nullptr);
  }
};

void BM_WindowFromPoint10000Children(benchmark::State& state) {
  Desktop desktop;
  Grid grid(100, 100, 10, CountingProc, "BenchCounting");
  // 995 / 10 is 99 both ways: column 99, row 99, the last of the 10,000 children.
  const POINT last{995, 995};
  for (auto _ : state) benchmark::DoNotOptimize(WindowFromPoint(last));
}
BENCHMARK(BM_WindowFromPoint10000Children)->Unit(benchmark::kMicrosecond);

void BM_HitTest10000Children(benchmark::State& state) {
  Desktop desktop;
  Grid grid(100, 100, 10, CountingProc, "BenchCounting");
  const POINT last{995, 995};
  for (auto _ : state) {
    const HWND hit = WindowFromPoint(last);
    // WM_NCHITTEST takes screen coordinates, so the point goes in unconverted.
    benchmark::DoNotOptimize(SendMessage(hit, WM_NCHITTEST, 0, MAKELPARAM(last.x, last.y)));
  }
}
BENCHMARK(BM_HitTest10000Children)->Unit(benchmark::kMicrosecond);

void BM_InvalidateAndRepaint1000Children(benchmark::State& state) {
  Desktop desktop;
  Grid grid(40, 25, 24, PaintingProc, "BenchPainting");
  // Does the first painting here, before the clock starts.
  UpdateWindow(grid.parent);
  for (auto _ : state) {
    // RDW_UPDATENOW makes the repaint happen inside the call, so its time falls in this iteration;
    // RDW_ALLCHILDREN takes in the 40 x 25 = 1000 children.
    RedrawWindow(grid.parent, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}
BENCHMARK(BM_InvalidateAndRepaint1000Children)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
