// Form designer speed, headless, each step presented: mouse moves of live
// and outline drags of 100 selected controls on a form of 1,000, a rubber
// band changing the selection by a few items, selecting all 1,000 by one
// band move and deleting them, and pasting 1,000 copied components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "designer/formeditor.h"
#include "designer/services.h"
#include "platform/classes/converters.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

// Takes each published selection as an inspector does, and lets it go.
struct BenchInspector : TInspectorLink {
  void SelectionChanged(std::unique_ptr<TComponentList> List, TFormDesigner* Designer) override {
    current = List ? Designer : nullptr;
    held = std::move(List);
  }
  void DesignerModified(TFormDesigner*) override {}
  void FinishEditing(TFormDesigner*, bool) override {}
  TFormDesigner* CurrentDesigner() override { return current; }
  TFormDesigner* current = nullptr;
  std::unique_ptr<TComponentList> held;
};

// 100 panels in a 10 by 10 grid, each with five labels and four edits:
// 1,000 components, with room below them for a rubber band to start.
std::string ThousandComponents() {
  std::string text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 1010\n  Height = 760\n";
  for (int p = 0; p < 100; ++p) {
    const int px = 4 + (p % 10) * 100, py = 4 + (p / 10) * 68;
    text += "  object Panel" + std::to_string(p + 1) + ": TPanel\n    Left = " + std::to_string(px) +
            "\n    Top = " + std::to_string(py) + "\n    Width = 96\n    Height = 64\n";
    for (int c = 0; c < 9; ++c) {
      const bool label = c < 5;
      const int n = p * 9 + c + 1;
      text += std::string("    object ") + (label ? "Label" : "Edit") + std::to_string(n) +
              (label ? ": TLabel\n" : ": TEdit\n") + "      Left = " + std::to_string(4 + (c % 3) * 30) +
              "\n      Top = " + std::to_string(4 + (c / 3) * 20) + "\n      Width = 28\n      Height = 16\n"
              "    end\n";
    }
    text += "  end\n";
  }
  return text + "end\n";
}

class DesignerBench {
 public:
  DesignerBench() : session_(win::SIZE{1024, 768}) {
    Inspector = &inspector_;
    static const std::string text = ThousandComponents();
    static std::string binary;
    if (binary.empty()) TextToBinary(text, binary);
    TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
    editor_ = std::make_unique<TFormEditor2>();
    editor_->LoadForm(&stream, "bench.bvx", -1);
    form_ = editor_->EditedForm();
    session_.Settle();
  }
  ~DesignerBench() {
    editor_.reset();
    session_.Settle();
    Inspector = nullptr;
  }

  TFormEditor2& Editor() { return *editor_; }
  TForm* Form() { return form_; }
  // One label of each panel.
  void SelectHundred() {
    for (int p = 0; p < 100; ++p) {
      auto* label = As<TControl>(form_->FindComponent("Label" + std::to_string(p * 9 + 1)));
      editor_->AddToSelection(label);
    }
    session_.Settle();
  }
  void Mouse(DisplayEventKind kind, int x, int y, int button = ButtonNone) {
    DisplayEvent e;
    e.kind = kind;
    e.pos = form_->ClientToScreen({x, y});
    e.button = button;
    e.time = session_.Display().TickCount();
    session_.Display().PushEvent(e);
    session_.Settle();
  }
  void MoveTo(int x, int y) { Mouse(DisplayEventKind::MouseMove, x, y); }
  void Press(int x, int y) {
    session_.Display().AdvanceTime(1000);
    MoveTo(x, y);
    Mouse(DisplayEventKind::MouseDown, x, y, ButtonLeft);
  }
  void Release(int x, int y) { Mouse(DisplayEventKind::MouseUp, x, y, ButtonLeft); }
  void Settle() { session_.Settle(); }

 private:
  THeadlessSession session_;
  BenchInspector inspector_;
  std::unique_ptr<TFormEditor2> editor_;
  TForm* form_ = nullptr;
};

void DragMoves(benchmark::State& state, bool live) {
  LiveDrag = live;
  DesignerBench bench;
  bench.SelectHundred();
  // The first label sits at (8, 8) of the form; its middle is free of handles.
  bench.Press(20, 14);
  bench.MoveTo(28, 14);
  bench.MoveTo(36, 14);
  if (bench.Editor().MouseState != msMoving) state.SkipWithError("no move started");
  int step = 0;
  for (auto _ : state) {
    bench.MoveTo(step % 2 ? 36 : 44, 14);
    ++step;
  }
  const int left = As<TControl>(bench.Form()->FindComponent("Label1"))->Left();
  bench.Release(36, 14);
  if (live && left == 8) state.SkipWithError("nothing moved");
  LiveDrag = 0;
}

void BM_LiveDragMove(benchmark::State& state) { DragMoves(state, true); }
void BM_OutlineDragMove(benchmark::State& state) { DragMoves(state, false); }

void BM_BandMove(benchmark::State& state) {
  DesignerBench bench;
  // From below the panels up into the last row: each move takes in or
  // gives back one row of panels' bottom labels and edits.
  bench.Press(990, 710);
  bench.MoveTo(900, 660);
  const size_t before = bench.Editor().Selection().size();
  bench.MoveTo(900, 650);
  if (bench.Editor().Selection().size() == before) state.SkipWithError("the band changed nothing");
  int step = 0;
  for (auto _ : state) {
    bench.MoveTo(900, step % 2 ? 660 : 650);
    ++step;
  }
  bench.Release(900, 660);
}

void BM_BandAllAndDelete(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<DesignerBench>();
    bench->Press(1000, 720);
    state.ResumeTiming();
    bench->MoveTo(0, 0);
    bench->Release(0, 0);
    bench->Editor().DeleteSelection();
    bench->Settle();
    state.PauseTiming();
    if (bench->Form()->ComponentCount() != 0) state.SkipWithError("not all deleted");
    bench.reset();
    state.ResumeTiming();
  }
}

void BM_PasteThousand(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<DesignerBench>();
    for (int i = 0; i < bench->Form()->ComponentCount(); ++i)
      bench->Editor().AddToSelection(As<TControl>(bench->Form()->Components(i)));
    bench->Editor().CopySelection();
    bench->Editor().DeleteSelection();
    bench->Settle();
    state.ResumeTiming();
    bench->Editor().PasteClipboard();
    bench->Settle();
    state.PauseTiming();
    if (bench->Form()->ComponentCount() != 1000) state.SkipWithError("not all pasted");
    bench.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_LiveDragMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineDragMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandAllAndDelete)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace brevan

BENCHMARK_MAIN();
