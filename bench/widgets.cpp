// Control framework speed: a stored form of many controls (nested panels
// of labels and edits) read into live windows, shown and painted once; the
// largest real form file read into live objects and written back; a
// thousand of each visual class made and painted on one form.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/display/null_display.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "shell/formcheck.h"
#include "shell/headlesssession.h"

namespace brevan {

// A bevelled container, a text on its parent, and the system's edit: the
// kinds of control stored forms are made of.
class TBenchPanel : public TCustomControl {
  BREVAN_CLASS(TBenchPanel, TCustomControl)
  explicit TBenchPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // Lets the panel hold other controls, as the nested form text needs.
    ControlStyle.Include(csAcceptsControls);
    // Promises that Paint covers the whole client area, so nothing behind the panel has to be
    // drawn first. Paint must go on filling all of ClientRect for this to hold.
    ControlStyle.Include(csOpaque);
    SetParentColor(false);
    SetColor(clBtnFace);
  }

 protected:
  void Paint() override {
    win::RECT r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    Canvas()->Pen()->SetColor(clBtnShadow);
    // The shadow runs along the bottom and up the right side, one pixel inside the client area: in
    // a 200 x 70 panel through (0, 69), (199, 69) and (199, 0).
    Canvas()->Polyline({{0, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, 0}});
  }
};

class TBenchLabel : public TGraphicControl {
  BREVAN_CLASS(TBenchLabel, TGraphicControl)
  explicit TBenchLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

 protected:
  void Paint() override {
    // With a clear brush the text gets no background of its own, and the parent shows through
    // between the letters.
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextOut(0, 0, Caption());
  }
};

class TBenchEdit : public TWinControl {
  BREVAN_CLASS(TBenchEdit, TWinControl)
  explicit TBenchEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
  }

 protected:
  // The inherited call comes first because it fills in Params; the edit class and the extra styles
  // are then laid over its result.
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, win::EditClassName);
    Params.Style |= win::WS_BORDER | win::ES_AUTOHSCROLL;
  }
};

// The reader finds properties by their published names, so what FormText writes for these three
// classes beyond position and size has to be listed in these blocks.
BREVAN_PUBLISHED(TBenchPanel) {
  p.Property<&TBenchPanel::Caption, &TBenchPanel::SetCaption>("Caption").OfType(TypeInfoCaption);
  p.Property<&TBenchPanel::TabOrder, &TBenchPanel::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder);
}
BREVAN_PUBLISHED(TBenchLabel) {
  p.Property<&TBenchLabel::Caption, &TBenchLabel::SetCaption>("Caption").OfType(TypeInfoCaption);
}
BREVAN_PUBLISHED(TBenchEdit) {
  p.Property<&TBenchEdit::TabOrder, &TBenchEdit::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder);
  p.Property<&TBenchEdit::Text, &TBenchEdit::SetText>("Text").OfType(TypeInfoCaption);
}

namespace {

// Groups of 45 controls (a panel holding four panels of five labels and
// five edits each), gathered ten to a panel, and those ten to a panel, so
// that no container holds more than ten: the way large forms are made.
class FormText {
 public:
  // The number is a lower bound: Text adds whole groups until it is reached.
  explicit FormText(int controls) : wanted_(controls) {}

  // Makes groups until enough controls exist, then wraps them in panels, level by level, until at
  // most ten objects are left for the form itself. For 1000 wanted, 23 groups give 1035 controls;
  // three panels take 10, 10 and 3 of them, which makes 1038. It uses up the counters, so call it
  // once per object.
  std::string Text() {
    std::vector<std::string> level;
    while (made_ < wanted_) level.push_back(Group());
    // Each pass cuts the level to a tenth, rounded up: 10,000 wanted controls make 223 groups,
    // then 23 panels, then 3.
    while (level.size() > 10) {
      std::vector<std::string> up;
      for (size_t i = 0; i < level.size(); i += 10) {
        std::string body;
        for (size_t j = i; j < std::min(level.size(), i + 10); ++j) body += level[j];
        // The gathering panels all have the same place and size, so those with the same parent lie
        // on top of each other.
        up.push_back(Object("TBenchPanel", 0, 0, 1000, 700, "  TabOrder = 0\n", body));
      }
      level.swap(up);
    }
    // Visible = True has the form shown by reading it; the benchmark itself never calls Show.
    std::string text =
        "object BenchForm: TForm\n  Left = 0\n  Top = 0\n  Caption = 'Bench'\n"
        "  ClientHeight = 700\n  ClientWidth = 1000\n  Visible = True\n";
    for (const std::string& child : level) text += child;
    return text + "end\n";
  }

 private:
  // Writes one object, with its children after its own properties as the text format demands. Each
  // line in extra must end in a line break. The children's text is built before this call, so a
  // container gets a higher number than its contents: in the first group the leaves of the first
  // inner panel are C1 to C10, that panel is C11 and the group's outer panel C45.
  std::string Object(const std::string& cls, int left, int top, int width, int height,
                     const std::string& extra, const std::string& children = {}) {
    ++made_;
    return "object C" + std::to_string(made_) + ": " + cls + "\n  Left = " + std::to_string(left) +
           "\n  Top = " + std::to_string(top) + "\n  Width = " + std::to_string(width) +
           "\n  Height = " + std::to_string(height) + "\n" + extra + children + "end\n";
  }

  std::string Group() {
    const int group = groups_++;
    std::string inners;
    for (int inner = 0; inner < 4; ++inner) {
      std::string leaves;
      for (int leaf = 0; leaf < 10; ++leaf) {
        // Five columns of 20 by two rows of 17 fill the 100 x 35 inner panel; leaf 7 lands at left
        // 40, top 17.
        const int left = (leaf % 5) * 20, top = (leaf / 5) * 17;
        // Even leaves are labels and odd ones edits, so leaf / 2 numbers the edits 0 to 4 without
        // gaps.
        leaves += leaf % 2 == 0 ? Object("TBenchLabel", left, top, 20, 16, "  Caption = 'Label'\n")
                                : Object("TBenchEdit", left, top, 20, 16,
                                         "  Text = 'Edit'\n  TabOrder = " + std::to_string(leaf / 2) + "\n");
      }
      inners += Object("TBenchPanel", (inner % 2) * 100, (inner / 2) * 35, 100, 35,
                       "  TabOrder = " + std::to_string(inner) + "\n", leaves);
    }
    // Groups stand five to a row, and the place repeats after 50. Group 12 gets left 400, top 140
    // and TabOrder 2. The remainder by ten matches Text, which puts ten groups in a panel, so tab
    // orders do not repeat within one.
    return Object("TBenchPanel", (group % 5) * 200, (group / 5) % 10 * 70, 200, 70,
                  "  TabOrder = " + std::to_string(group % 10) + "\n", inners);
  }

  int wanted_;
  int made_ = 0;
  int groups_ = 0;
};

void BM_ReadShowAndPaintForm(benchmark::State& state) {
  // The stream names classes as text, so they must be registered before the form is read.
  RegisterClasses({TForm::StaticClass(), TBenchPanel::StaticClass(), TBenchLabel::StaticClass(),
                   TBenchEdit::StaticClass()});
  win::StartWindowSystem(CreateNullDisplay(win::SIZE{1024, 768}));
  {
    // The inner block destroys the application before the window system is stopped.
    TApplication application(nullptr);
    std::string binary;
    // Converted once, ahead of the loop, so that only reading the binary form is timed.
    TextToBinary(FormText(static_cast<int>(state.range(0))).Text(), binary);
    for (auto _ : state) {
      auto* form = new TForm(&application);
      TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
      form->ReadFrom(stream);
      win::UpdateWindow(form->Handle());
      benchmark::DoNotOptimize(form->ComponentCount());
      // Destroying the form is left out of the time, but done every round so that live forms do
      // not pile up.
      state.PauseTiming();
      delete form;
      state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
  win::StopWindowSystem();
}
BENCHMARK(BM_ReadShowAndPaintForm)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The stream of the largest corpus file that reads into the registered
// classes, and its name; empty when there is none.
std::pair<std::string, std::string> LargestReadableCorpusForm() {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> streams;
  const fs::path corpus = BREVAN_CORPUS_DIR;
  for (const char* dir : {"binary", "text"}) {
    // Given an error code, the iterator treats a directory it cannot open as empty instead of
    // throwing.
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(corpus / dir, missing)) {
      std::string stream;
      try {
        stream = FormFileStream(entry.path().string());
      } catch (const std::exception&) {
        // A file that cannot be turned into a form stream is passed over, and the search goes on.
        continue;
      }
      streams.emplace_back(std::move(stream), entry.path().filename().string());
    }
  }
  // Largest first, so the search below can stop at the first stream that reads.
  std::sort(streams.begin(), streams.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  for (auto& [stream, name] : streams)
    if (CheckFormStream(stream).Outcome != TCheckOutcome::Unreadable) return {stream, name};
  return {};
}

void BM_ReadAndWriteBackLargestCorpusForm(benchmark::State& state) {
  THeadlessSession session(win::SIZE{1024, 768});
  const auto [stream, name] = LargestReadableCorpusForm();
  // An empty stream means that nothing was found; the benchmark is then reported as skipped with
  // this message, and the others still run.
  if (stream.empty()) {
    state.SkipWithError("no corpus form reads into the registered classes (is ../shared/corpus there?)");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CheckFormStream(stream).Outcome);
  state.SetLabel(name + ", " + std::to_string(stream.size()) + " bytes");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReadAndWriteBackLargestCorpusForm)->Unit(benchmark::kMicrosecond);

// Every visual class forms are made of.
const char* const kVisualClasses[] = {
    "TButton",  "TCheckBox", "TRadioButton", "TGroupBox", "TRadioGroup", "TLabel",          "TEdit",
    "TMemo",    "TListBox",  "TComboBox",    "TScrollBar", "TBitBtn",    "TSpeedButton",    "TPanel",
    "TBevel",   "TShape",    "TImage",       "TPaintBox", "TScrollBox",  "TMaskEdit",       "TSpinEdit",
    "TColorGrid", "TNotebook", "TTabbedNotebook", "TTabSet", "THeader",  "TOutline",        "TDrawGrid",
    "TStringGrid"};

// A thousand instances of one class made on a form, forty to a row, as a
// form is read: then the form is shown and painted with them.
void BM_CreateAndPaintThousand(benchmark::State& state, const char* className) {
  THeadlessSession session(win::SIZE{1024, 768});
  const TClass cls = GetClass(className);
  // The static_cast to TControl below relies on this check; an unknown name gives a null class and
  // is caught here too.
  if (!cls || !cls->InheritsFrom(TControl::StaticClass())) {
    state.SkipWithError((std::string(className) + " is not registered as a control").c_str());
    return;
  }
  for (auto _ : state) {
    auto* form = new TForm(session.App());
    form->SetBounds(0, 0, 1024, 768);
    for (int i = 0; i < state.range(0); ++i) {
      auto* control = static_cast<TControl*>(cls->Create(form));
      // Cells of 25 x 28 leave a one-pixel gap around each control: number 45 goes to left 125,
      // top 28. A thousand take 25 rows, 1000 x 700 in all, and so fit the form.
      control->SetBounds((i % 40) * 25, (i / 40) * 28, 24, 27);
      control->SetParent(form);
    }
    form->Show();
    win::UpdateWindow(form->Handle());
    state.PauseTiming();
    delete form;
    // Settling after the deletion is untimed too, which keeps it out of the next round.
    session.Settle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The initialiser runs before main, so the benchmarks are registered by the time the library looks
// for them; the bool only gives it something to initialise. Each class gets two runs, such as
// BM_CreateAndPaintThousand/TButton/250 and the same with 1000. The name pointers are kept until
// then, which is fine for string literals.
const bool visualClassBenchmarks = [] {
  for (const char* name : kVisualClasses)
    benchmark::RegisterBenchmark((std::string("BM_CreateAndPaintThousand/") + name).c_str(),
                                 BM_CreateAndPaintThousand, name)
        ->Arg(250)->Arg(1000)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace brevan

BENCHMARK_MAIN();
