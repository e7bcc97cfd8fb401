// Inspector speed for a selection with 40 shown properties, headless:
// the first row within 20 ms of the selection change, all rows within
// 150 ms, no loader turn between two switch points over 4 ms, and a refresh
// of the 40 rows within 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "inspector/inspector.h"
#include "inspector/loader.h"
#include "inspector/peedit2.h"
#include "platform/classes/publisher.h"
#include "platform/widgets/grids.h"
#include "shell/headlesssession.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

namespace brevan {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Answers the designer's questions with empty values and does nothing when notified, so a load or
// refresh spends no time on a real designer's work.
class TBenchDesigner : public TFormDesigner {
 public:
  bool IsDesignMsg(TControl*, TMessage&) override { return false; }
  void Modified() override {}
  void Notification(TComponent*, TOperation) override {}
  void PaintGrid() override {}
  void ValidateRename(TComponent*, const std::string&, const std::string&) override {}
  TMethod CreateMethod(const std::string&, const TTypeInfo*) override { return {}; }
  std::string GetMethodName(const TMethod&) override { return {}; }
  void GetMethods(const TTypeInfo*, const TGetStrProc&) override {}
  std::string GetPrivateDirectory() override { return {}; }
  bool MethodExists(const std::string&) override { return false; }
  void RenameMethod(const std::string&, const std::string&) override {}
  void ShowMethod(const std::string&) override {}
};

// SettingsFile answers null until settings is filled, so Scene writes and opens the file before it
// creates the inspector.
class TBenchHost : public TInspectorHost {
 public:
  void SetCurrentForm(TForm*) override {}
  const TIniFile* SettingsFile() const override { return settings.get(); }
  std::unique_ptr<TIniFile> settings;
};

constexpr int ShownProperties = 40;

// The largest standard component offers fewer than 40 properties; three
// more make up the figure the goals speak of.
class TBenchGrid : public TStringGrid {
  BREVAN_CLASS(TBenchGrid, TStringGrid)
  using TStringGrid::TStringGrid;
  int32_t Extra1 = 0;
  int32_t Extra2 = 0;
  int32_t Extra3 = 0;
};

}  // namespace

// Published under their names, the three fields turn up in the property enumeration that Scene
// runs.
BREVAN_PUBLISHED(TBenchGrid) {
  p.Property<&TBenchGrid::Extra1>("Extra1");
  p.Property<&TBenchGrid::Extra2>("Extra2");
  p.Property<&TBenchGrid::Extra3>("Extra3");
}

namespace {

// A grid on a designed form, its first 40 properties shown over four tabs.
struct Scene {
  // The order matters: the grid must exist before its property names can be listed, the settings
  // file is made from those names, and the inspector is created with the host that holds the file.
  Scene() : session(win::SIZE{1024, 768}) {
    StartThreadLibrary();
    SetRootStackTop(RootStackBottom() - 17000 * StackScale);
    form = new TForm(session.App());
    form->SetBounds(200, 30, 400, 300);
    form->SetDesigner(&designer);
    form->SetName("Form1");
    grid = new TBenchGrid(form);
    grid->SetName("StringGrid1");
    grid->SetParent(form);
    form->Show();
    TComponentList list;
    list.Add(grid);
    std::vector<std::string> names;
    // Only the name is kept; each property editor is freed as soon as the callback returns.
    GetComponentProperties(list, tkProperties, &designer,
                           [&](std::unique_ptr<TPropertyEditor> e) { names.push_back(e->GetName()); });
    const char* tabs[] = {"Text", "Layout", "Look", "Behaviour"};
    std::string text = "[TComponent]\n";
    // The first 40 names go round the four tabs, ten to each: number 5 gets tabs[5 % 4], "Layout".
    // Names from number 40 on get "-" in place of a tab.
    for (size_t i = 0; i < names.size(); ++i)
      text += names[i] + "=" + (i < ShownProperties ? tabs[i % 4] : "-") + ",A hint\n";
    // The process id in the name keeps two runs at the same time from writing the same file.
    path = (std::filesystem::temp_directory_path() / ("brevan-bench-inspector-" + std::to_string(::getpid()))).string();
    // The unnamed stream is closed at the end of this statement, so the file is complete when
    // TIniFile opens it on the next line.
    std::ofstream(path) << text;
    host.settings = std::make_unique<TIniFile>(path);
    inspector = new TInspector(session.App(), &host);
    inspector->Show();
    session.Settle();
    available = static_cast<int>(names.size());
  }
  ~Scene() {
    // Deleted by hand although the application was given as owner: the inspector holds a pointer
    // to host, which is destroyed right after this body.
    delete inspector;
    std::filesystem::remove(path);
  }
  // SelectionChanged takes the list over, so each call makes a new one. It holds the same grid
  // each time, which gives every pass the same load.
  void Select() {
    auto list = std::make_unique<TComponentList>();
    list->Add(grid);
    inspector->SelectionChanged(std::move(list), &designer);
  }
  // Counts the row objects among the inspector's components by their type, walking through all of
  // them on each call.
  int Rows() const {
    int n = 0;
    for (int i = 0; i < inspector->ComponentCount(); ++i) n += dynamic_cast<TVpe*>(inspector->Components(i)) != nullptr;
    return n;
  }

  // Declared first, so the session exists before anything made from it and is destroyed after the
  // other members.
  THeadlessSession session;
  TBenchDesigner designer;
  TBenchHost host;
  TForm* form;
  TBenchGrid* grid;
  TInspector* inspector;
  std::string path;
  int available = 0;
};

// Times a load from the selection change until the loader stops running. Each Yield lets the
// loader take a turn, and the time until it returns is that turn's length. The counters keep the
// worst pass rather than an average, since the goals are upper limits.
void BM_InspectorLoad(benchmark::State& state) {
  Scene scene;
  double firstRow = 0, longestTurn = 0, allRows = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point turn = start;
    scene.Select();
    // The selection call itself counts as the first turn, as it too holds up the program until it
    // returns.
    double worst = Ms(Clock::now() - turn);
    double first = -1;
    while (TheLoader->Running) {
      turn = Clock::now();
      Yield();
      const Clock::time_point now = Clock::now();
      worst = std::max(worst, Ms(now - turn));
      // -1 means that no row has been seen yet. The test on first comes before Rows(), so the walk
      // through the components stops being made once a row has appeared.
      if (first < 0 && scene.Rows() > 0) first = Ms(now - start);
    }
    const double all = Ms(Clock::now() - start);
    firstRow = std::max(firstRow, first);
    longestTurn = std::max(longestTurn, worst);
    allRows = std::max(allRows, all);
    // The library takes seconds, and all is in milliseconds.
    state.SetIterationTime(all / 1000);
  }
  state.counters["rows"] = scene.Rows();
  state.counters["first_row_ms"] = firstRow;
  state.counters["all_rows_ms"] = allRows;
  state.counters["longest_turn_ms"] = longestTurn;
}
BENCHMARK(BM_InspectorLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InspectorRefresh(benchmark::State& state) {
  Scene scene;
  // This first load runs to its end before the timing starts, so the loop measures refreshing rows
  // that already exist.
  scene.Select();
  while (TheLoader->Running) Yield();
  double longest = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // Tells the inspector of a change to the same selection; the pass ends when the loader has
    // come to rest again.
    scene.inspector->DesignerModified(&scene.designer);
    while (TheLoader->Running) Yield();
    const double all = Ms(Clock::now() - start);
    longest = std::max(longest, all);
    state.SetIterationTime(all / 1000);
  }
  state.counters["rows"] = scene.Rows();
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_InspectorRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevan

BENCHMARK_MAIN();
