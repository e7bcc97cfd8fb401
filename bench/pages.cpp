// Pages, outlines and grids at size: a notebook of many unnamed pages read
// and freed, an outline of many lines read, opened and painted, a string
// grid of many rows filled and scrolled through. Each grows linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/classes/converters.h"
#include "platform/user/user.h"
#include "platform/widgets/form.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/outline.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

// The body must hold whole child objects in text form, each with its own end, because only the
// form's header and final end are added here.
std::string FormStream(const std::string& body) {
  std::string binary;
  TextToBinary("object F: TForm\n  Left = 0\n  Top = 0\n  Width = 800\n  Height = 600\n" + body + "end\n",
               binary);
  return binary;
}

// The application is the form's owner, but callers delete the form themselves in each pass so that
// forms do not pile up. The stream is gone on return, so ReadFrom has to finish with it.
TForm* ReadForm(THeadlessSession& session, const std::string& binary) {
  auto* form = new TForm(session.App());
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  form->ReadFrom(stream);
  return form;
}

void BM_ReadAndFreeNotebookPages(benchmark::State& state) {
  THeadlessSession session(win::SIZE{1024, 768});
  std::string body = "  object N: TNotebook\n    Align = alClient\n";
  for (int i = 0; i < state.range(0); ++i)
    body += "    object TPage\n      Left = 0\n      Top = 0\n      Caption = 'Page " + std::to_string(i) + "'\n    end\n";
  body += "  end\n";
  // Made once before the loop, so converting the text is not part of the time.
  const std::string binary = FormStream(body);
  for (auto _ : state) {
    TForm* form = ReadForm(session, binary);
    form->Show();
    // Paints at once instead of leaving the paint message in the queue, where the form would be
    // deleted before it was handled.
    win::UpdateWindow(form->Handle());
    delete form;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// With linear growth 4,000 pages take about four times as long as 1,000, and the items per second
// stay level.
BENCHMARK(BM_ReadAndFreeNotebookPages)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ReadOpenAndPaintOutline(benchmark::State& state) {
  THeadlessSession session(win::SIZE{1024, 768});
  std::string body = "  object O: TOutline\n    Align = alClient\n    Lines.Strings = (\n";
  // Three lines out of four start with a blank, which an outline reads as one level deeper. Item 0
  // is thus a top line with items 1 to 3 below it, and 1,000 lines give 250 such groups.
  for (int i = 0; i < state.range(0); ++i) body += std::string("      '") + (i % 4 ? " " : "") + "Item " + std::to_string(i) + "'\n";
  body += "    )\n  end\n";
  const std::string binary = FormStream(body);
  for (auto _ : state) {
    TForm* form = ReadForm(session, binary);
    auto* outline = static_cast<TOutline*>(form->FindComponent("O"));
    // Checks that the lines really arrived, so that an empty outline cannot pass for a fast one.
    // The form is deleted here because the early return skips the delete below.
    if (outline->ItemCount() != state.range(0)) {
      state.SkipWithError("the outline's lines were not read");
      delete form;
      return;
    }
    // Opened before it is shown, so the first painting already has the expanded lines.
    outline->FullExpand();
    form->Show();
    win::UpdateWindow(form->Handle());
    delete form;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadOpenAndPaintOutline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FillAndScrollStringGrid(benchmark::State& state) {
  THeadlessSession session(win::SIZE{1024, 768});
  for (auto _ : state) {
    auto* form = new TForm(session.App());
    form->SetBounds(0, 0, 800, 600);
    auto* grid = new TStringGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetRowCount(static_cast<int>(state.range(0)));
    // Starts below row 0, which a string grid keeps as its fixed heading row by default; 1,000
    // rows mean 999 cells set.
    for (int row = 1; row < grid->RowCount(); ++row) grid->SetCells(1, row, std::to_string(row));
    form->Show();
    // Always 20 pages, whatever the row count, so only the filling grows with the argument.
    // Updating after each scroll paints every page; otherwise the steps could merge into one
    // painting.
    for (int page = 0; page < 20; ++page) {
      grid->Perform(win::WM_VSCROLL, win::SB_PAGEDOWN, 0);
      win::UpdateWindow(grid->Handle());
    }
    delete form;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillAndScrollStringGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevan

BENCHMARK_MAIN();
