// Standard controls' speed: a form whose sorted list box, combo box and memo
// hold many items each, read into live windows, shown and written back.
// Reading grows linearly with the number of items.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/widgets/form.h"
#include "platform/widgets/standardclasses.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

std::string ListsForm(int items) {
  std::string text = "object Lists: TForm\n  Width = 600\n  Height = 400\n";
  auto list = [&](const char* object, const char* property, const char* extra, auto item) {
    text += std::string("  object ") + object + "\n" + extra + "    " + property + ".Strings = (\n";
    for (int i = 0; i < items; ++i) text += "      '" + item(i) + "'" + (i + 1 < items ? "\n" : ")\n");
    text += "  end\n";
  };
  // Scattered so that the sorted list really sorts.
  list("List: TListBox", "Items", "    Width = 200\n    Height = 300\n    Sorted = True\n",
       [&](int i) { return "Item " + std::to_string((i * 7919L) % items); });
  list("Combo: TComboBox", "Items", "    Left = 210\n    Width = 150\n",
       [](int i) { return "Choice " + std::to_string(i); });
  list("Memo: TMemo", "Lines", "    Left = 370\n    Width = 200\n    Height = 300\n",
       [](int i) { return "Line " + std::to_string(i) + " of the memo"; });
  return text + "end\n";
}

void BM_ReadShowAndWriteBackLists(benchmark::State& state) {
  RegisterStandardClasses();
  THeadlessSession session(win::SIZE{1024, 768});
  std::string binary;
  TextToBinary(ListsForm(static_cast<int>(state.range(0))), binary);
  for (auto _ : state) {
    auto* form = new TForm(session.App());
    TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
    form->ReadFrom(stream);
    form->Show();
    session.Settle();
    TMemoryStream written;
    {
      TWriter writer(written);
      writer.WriteRootComponent(form);
    }
    benchmark::DoNotOptimize(written.Size());
    state.PauseTiming();
    delete form;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_ReadShowAndWriteBackLists)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevan

BENCHMARK_MAIN();
