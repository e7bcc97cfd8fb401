// Control-class speed: a list box with a hundred thousand items filled,
// painted and scrolled; typing into a multi-line edit holding a megabyte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/display/null_display.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace {

using namespace brevan::win;

class Desktop {
 public:
  Desktop() {
    StartWindowSystem(brevan::CreateNullDisplay(SIZE{1024, 768}));
    WNDCLASS existing;
    if (!GetClassInfo(0, "BenchHost", &existing)) {
      WNDCLASS wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.hbrBackground = 15 + 1;
      wc.lpszClassName = "BenchHost";
      RegisterClass(wc);
    }
    host = CreateWindowEx(0, "BenchHost", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 640, 600, 0, 0, 0, nullptr);
  }
  ~Desktop() { StopWindowSystem(); }
  // A screenful: a list 400 pixels high, about thirty rows.
  HWND MakeList(DWORD style) const {
    return CreateWindowEx(0, ListBoxClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | style, 10, 10, 240,
                          400, host, 0, 0, nullptr);
  }
  HWND host = 0;
};

// Texts in a shuffled order, the same every run.
std::vector<std::string> ShuffledTexts(int count) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) texts.push_back("Item " + std::to_string(i));
  std::mt19937 random(1);
  std::shuffle(texts.begin(), texts.end(), random);
  return texts;
}

void Fill(HWND list, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void AddItems(benchmark::State& state, DWORD style) {
  Desktop desktop;
  const std::vector<std::string> texts = ShuffledTexts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    const HWND list = desktop.MakeList(style);
    state.ResumeTiming();
    Fill(list, texts);
    state.PauseTiming();
    DestroyWindow(list);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ListBoxAddUnsorted(benchmark::State& state) { AddItems(state, 0); }
BENCHMARK(BM_ListBoxAddUnsorted)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListBoxAddSorted(benchmark::State& state) { AddItems(state, LBS_SORT); }
BENCHMARK(BM_ListBoxAddSorted)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListBoxPaintScreenful(benchmark::State& state) {
  Desktop desktop;
  const HWND list = desktop.MakeList(LBS_SORT);
  Fill(list, ShuffledTexts(static_cast<int>(state.range(0))));
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(state.range(0) / 2), 0);
  UpdateWindow(list);
  for (auto _ : state) {
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
  }
}
BENCHMARK(BM_ListBoxPaintScreenful)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ListBoxScrollPage(benchmark::State& state) {
  Desktop desktop;
  const HWND list = desktop.MakeList(0);
  Fill(list, ShuffledTexts(static_cast<int>(state.range(0))));
  UpdateWindow(list);
  const LRESULT last = SendMessage(list, LB_GETCOUNT, 0, 0) - 1;
  for (auto _ : state) {
    // A page down and its repaint; back to the top at the end.
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    if (SendMessage(list, LB_GETTOPINDEX, 0, 0) == top || top == last) SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    UpdateWindow(list);
  }
}
BENCHMARK(BM_ListBoxScrollPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

// About a megabyte of text in lines of some sixty characters.
std::string MegabyteText() {
  std::string text;
  text.reserve(1 << 20);
  for (int line = 0; text.size() < (1u << 20); ++line)
    text += "Line " + std::to_string(line) + " of a long text, with words that wrap and a\ttab\r\n";
  return text;
}

// One typed character in the middle of a megabyte and the repaint it
// causes, as the user sees it. Words and blanks are typed in turn, so lines
// wrap and unwrap as they would.
void TypeInTheMiddle(benchmark::State& state, DWORD style) {
  Desktop desktop;
  const std::string text = MegabyteText();
  const HWND edit = CreateWindowEx(0, EditClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                                   ES_AUTOVSCROLL | style, 260, 10, 360, 400, desktop.host, 0, 0, nullptr);
  SendMessage(edit, EM_LIMITTEXT, 0, 0);
  SetWindowText(edit, text.c_str());
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, text.size() / 2, static_cast<LPARAM>(text.size() / 2));
  UpdateWindow(edit);
  const std::string typed = "quick brown fox ";
  size_t next = 0;
  for (auto _ : state) {
    SendMessage(edit, WM_CHAR, static_cast<unsigned char>(typed[next++ % typed.size()]), 1);
    UpdateWindow(edit);
  }
  state.counters["bytes"] = static_cast<double>(GetWindowTextLength(edit));
}

void BM_EditTypeInTheMiddleWrapped(benchmark::State& state) { TypeInTheMiddle(state, 0); }
BENCHMARK(BM_EditTypeInTheMiddleWrapped)->Unit(benchmark::kMicrosecond);

void BM_EditTypeInTheMiddleUnwrapped(benchmark::State& state) { TypeInTheMiddle(state, ES_AUTOHSCROLL | WS_HSCROLL); }
BENCHMARK(BM_EditTypeInTheMiddleUnwrapped)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
