// Palette speed: the palette window made with every page of the shipped
// settings file (goal: under 5 ms), and turning from one page to another
// (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "palette/palette.h"
#include "platform/dialogs/dialogs.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

class TBenchHost : public TPaletteHost {
 public:
  TBenchHost() : settings_(BREVAN_SETTINGS_FILE) {}
  void OnComponentClick(TObject*) override {}
  const TIniFile* SettingsFile() const override { return &settings_; }

 private:
  TIniFile settings_;
};

// The registration list is set up before the startup components and the settings file's pages are
// registered. Both benchmarks need this done before they create a palette or ask for the page
// count.
void RegisterShippedPages(const TBenchHost& host) {
  RegisterDialogClasses();
  InitializeRegistrationList();
  RegisterStartupComponents();
  RegisterSettingsPalettePages(*host.SettingsFile());
}

void BM_CreatePaletteWithShippedPages(benchmark::State& state) {
  THeadlessSession session(win::SIZE{1024, 768});
  TBenchHost host;
  RegisterShippedPages(host);
  for (auto _ : state) {
    auto* palette = new TPalette(session.App(), &host);
    palette->Show();
    // Handles the messages that showing the window has left waiting, so their work counts as part
    // of creating the palette.
    session.Settle();
    // Freeing the window and the messages that follow are kept out of the time, and each pass
    // starts without an earlier palette.
    state.PauseTiming();
    delete palette;
    session.Settle();
    state.ResumeTiming();
  }
  state.counters["pages"] = RegistrationList->PageCount();
}
BENCHMARK(BM_CreatePaletteWithShippedPages)->Unit(benchmark::kMillisecond);

void BM_SwitchPalettePage(benchmark::State& state) {
  THeadlessSession session(win::SIZE{1024, 768});
  TBenchHost host;
  RegisterShippedPages(host);
  auto* palette = new TPalette(session.App(), &host);
  palette->Show();
  session.Settle();
  int page = 0;
  for (auto _ : state) {
    // Goes on by one page and from the last back to the first, so with two or more pages each pass
    // really changes the page.
    page = (page + 1) % RegistrationList->PageCount();
    palette->TabSet->SetItemIndex(page);
    // The click handler is called directly after the tab is set, which takes the place of a mouse
    // click on it.
    palette->TabSetClick(palette->TabSet);
    session.Settle();
  }
  delete palette;
}
BENCHMARK(BM_SwitchPalettePage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brevan

BENCHMARK_MAIN();
