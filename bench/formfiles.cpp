// Form file speeds: binary <-> text conversion of a generated form of about
// 20 MB (100,000 objects, every value kind), against copying the same bytes,
// and reading and writing a form of 10,000 components.
//
// Floats are rare in real forms (none of the real files at hand has one) and
// each costs the runtime library's FloatToStr about half a microsecond, so
// the main form has one in every hundred objects; the FloatEveryObject cases
// show the rate with one in each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/classes/converters.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/classes/testclasses.h"

namespace {

using namespace brevan;

// Builds binary form streams byte by byte.
class StreamBuilder {
 public:
  std::string bytes = "TPF0";
  // The length goes out as one byte before the characters, so a string may have at most 255 of
  // them: "TForm" becomes 5 and then five letters. An empty string is a single zero byte, the same
  // byte Kind(0) writes.
  void Str(std::string_view s) {
    bytes.push_back(static_cast<char>(s.size()));
    bytes.append(s);
  }
  void Kind(int kind) { bytes.push_back(static_cast<char>(kind)); }
  // Copies the value's bytes in the machine's own order. Callers name the type because its size
  // must fit the kind written before it: a plain 8 would deduce int and append four bytes where
  // kind 2 takes one.
  template <class T>
  void Raw(T v) {
    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // Writes only the name and the kind. The caller must append the value right after it, except for
  // kinds 8 and 9, which carry none.
  void Prop(std::string_view name, int kind) {
    Str(name);
    Kind(kind);
  }
};

// 100,000 objects in panels of 100, each with every value kind but the
// float, which one in floatEvery objects has.
std::string MakeLargeBinaryForm(int floatEvery) {
    StreamBuilder b;
    b.Str("TForm");
    b.Str("BigForm");
    b.Prop("Caption", 6);
    b.Str("A form of many objects");
    // This zero ends the form's own properties. Child objects follow until a second zero ends the
    // form, and nested objects are closed by the same pair.
    b.Kind(0);
    // 1,000 panels with 99 edits each, the panel itself being the hundredth object: 1,000 + 99,000
    // = 100,000.
    for (int panel = 0; panel < 1000; ++panel) {
      b.Str("TPanel");
      b.Str("Panel" + std::to_string(panel));
      b.Prop("Left", 2), b.Raw<int8_t>(8);
      b.Kind(0);
      for (int i = 0; i < 99; ++i) {
        // Stepping by 100 for 99 edits skips one number per panel (panel 0 has 0 to 98, panel 1
        // starts at 100), so names stay unique. The highest n is 99,998, so n * 1000 below fits 32
        // bits, and the remainders keep Left and Top within 8 and 16 bits.
        const int n = panel * 100 + i;
        b.Str("TEdit");
        b.Str("Edit" + std::to_string(n));
        b.Prop("Left", 2), b.Raw<int8_t>(static_cast<int8_t>(n % 100));
        b.Prop("Top", 3), b.Raw<int16_t>(static_cast<int16_t>(n % 30000));
        b.Prop("Tag", 4), b.Raw<int32_t>(n * 1000);
        // With 100 only the first edit of a panel passes, which makes 1,000 floats in the form.
        // With 1 each edit gets one.
        if (n % floatEvery == 0) {
          b.Prop("Ratio", 5);
          const long double ratio = n / 7.0L;
          // Only the ten bytes of an x87 extended value are written. sizeof would also take in the
          // padding that long double commonly carries there, and the reader would lose its place
          // in the stream.
          b.bytes.append(reinterpret_cast<const char*>(&ratio), 10);
        }
        // The apostrophe and the line break cannot stand as they are inside a quoted string of the
        // text form, so both conversions have to go through their escaping code.
        b.Prop("Hint", 6), b.Str("It's item #" + std::to_string(n) + "\r\nsecond line");
        b.Prop("Cursor", 7), b.Str("crIBeam");
        b.Prop("Enabled", 8);
        b.Prop("Visible", 9);
        // Binary data has a 32-bit count in front of it, and the count must match the 40 bytes
        // appended by the loop below.
        b.Prop("Glyph.Data", 10), b.Raw<uint32_t>(40);
        for (int k = 0; k < 40; ++k) b.bytes.push_back(static_cast<char>(n + k));
        // A set is a run of names with no count. The empty string's zero byte ends it, and without
        // it the next property name would be read as another member.
        b.Prop("Font.Style", 11), b.Str("fsBold"), b.Str("fsItalic"), b.Str("");
        // List items each carry their own kind, here two strings and an 8-bit integer, and a zero
        // kind closes the list.
        b.Prop("Items.Strings", 1), b.Kind(6), b.Str("first"), b.Kind(6), b.Str("second"),
            b.Kind(2), b.Raw<int8_t>(3), b.Kind(0);
        // The first zero ends the edit's properties, the second its empty list of children.
        b.Kind(0);
        b.Kind(0);
      }
      b.Kind(0);
    }
    b.Kind(0);
    return b.bytes;
}

// Builds a form at the first request for a floatEvery and hands out the stored one afterwards. Map
// nodes do not move when others are added, so a returned reference stays good while further forms
// are made.
const std::string& LargeBinaryForm(int floatEvery) {
  static std::map<int, std::string> forms;
  auto [it, added] = forms.try_emplace(floatEvery);
  if (added) it->second = MakeLargeBinaryForm(floatEvery);
  return it->second;
}

// Converts the cached binary form once, so the text cases start from the same objects as the
// binary ones. Callers fetch it before their timed loop, which keeps this conversion out of their
// figures.
const std::string& LargeTextForm(int floatEvery) {
  static std::map<int, std::string> texts;
  auto [it, added] = texts.try_emplace(floatEvery);
  if (added) BinaryToText(LargeBinaryForm(floatEvery), it->second);
  return it->second;
}

constexpr int FloatsRare = 100, FloatEveryObject = 1;

void BinaryToTextCase(benchmark::State& state, int floatEvery) {
  const std::string& binary = LargeBinaryForm(floatEvery);
  std::string text;
  for (auto _ : state) {
    // The string lives outside the loop and is only emptied, so later passes can reuse the memory
    // the first one had to allocate.
    text.clear();
    BinaryToText(binary, text);
    benchmark::DoNotOptimize(text.data());
  }
  // The rate counts the bytes read, not those produced. TextToBinaryCase does the same with the
  // text's size, so the two rates have different bases.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * binary.size()));
  state.counters["MB"] = static_cast<double>(binary.size()) / 1e6;
}
void BM_BinaryToText(benchmark::State& state) { BinaryToTextCase(state, FloatsRare); }
void BM_BinaryToTextFloatEveryObject(benchmark::State& state) {
  BinaryToTextCase(state, FloatEveryObject);
}

void TextToBinaryCase(benchmark::State& state, int floatEvery) {
  const std::string& text = LargeTextForm(floatEvery);
  std::string binary;
  for (auto _ : state) {
    binary.clear();
    TextToBinary(text, binary, nullptr, true);
    benchmark::DoNotOptimize(binary.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
void BM_TextToBinary(benchmark::State& state) { TextToBinaryCase(state, FloatsRare); }
void BM_TextToBinaryFloatEveryObject(benchmark::State& state) {
  TextToBinaryCase(state, FloatEveryObject);
}

void Memcpy(benchmark::State& state, const std::string& source) {
  std::string copy(source.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.data());
    // Makes the compiler assume the copied bytes are read, so that it cannot drop the memcpy as
    // having no effect.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}
void BM_MemcpyBinaryForm(benchmark::State& state) { Memcpy(state, LargeBinaryForm(FloatsRare)); }
void BM_MemcpyTextForm(benchmark::State& state) { Memcpy(state, LargeTextForm(FloatsRare)); }

// A form of 10,000 components: 100 panels of 99 controls, and a menu.
std::unique_ptr<testing_classes::TTestForm> ComponentForm() {
  using namespace testing_classes;
  // Three benchmarks build this form in one process, so the registration has to stand being
  // repeated.
  testing_classes::RegisterTestClasses();
  auto form = std::make_unique<TTestForm>(nullptr);
  form->SetName("Form1");
  auto* menu = new TTestMenu(form.get());
  menu->SetName("Menu1");
  for (int p = 0; p < 100; ++p) {
    // The form owns panels and controls alike, which is why plain new is enough here. A panel is
    // only the parent of its controls.
    auto* panel = new TTestControl(form.get());
    panel->SetName("Panel" + std::to_string(p));
    panel->SetParentComponent(form.get());
    panel->Align = alTop;
    for (int i = 0; i < 99; ++i) {
      auto* c = new TTestControl(form.get());
      c->SetName("Control" + std::to_string(p * 100 + i));
      c->SetParentComponent(panel);
      c->Left = i * 8;
      c->Top = p * 20;
      c->Width = 75;
      c->Caption = "Caption " + std::to_string(i);
      c->Enabled = i % 2 == 0;
      c->Font()->Color = clRed;
      c->PopupMenu = menu;
      c->SetEventName("OnClick", "ControlClick");
    }
  }
  return form;
}

std::string WriteForm(TComponent* root) {
  TMemoryStream out;
  {
    // The inner block destroys the writer before Memory and Size are read, so that anything it
    // writes out at its end is part of the result.
    TWriter writer(out);
    writer.WriteRootComponent(root);
  }
  return {reinterpret_cast<char*>(out.Memory()), static_cast<size_t>(out.Size())};
}

void BM_ReadComponents10000(benchmark::State& state) {
  const std::string bytes = WriteForm(ComponentForm().get());
  for (auto _ : state) {
    TReadOnlyMemoryStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Only making the reader, reading and ending the reader lie between the two clock readings.
    // Deleting the 10,001 components comes after them and is not counted.
    auto start = std::chrono::steady_clock::now();
    TComponent* root;
    {
      TReader reader(in);
      root = reader.ReadRootComponent(nullptr);
    }
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    delete root;
  }
  // 100 panels, 9,900 controls and the menu; the form itself is not in the figure.
  state.counters["components"] = 10001;
}

void BM_WriteComponents10000(benchmark::State& state) {
  auto form = ComponentForm();
  // The time includes growing the memory stream and copying it into the returned string, not just
  // the writer's work.
  for (auto _ : state) benchmark::DoNotOptimize(WriteForm(form.get()).size());
  state.counters["components"] = 10001;
}

// Components read from a stream are written in the order it held their
// properties.
void BM_WriteBackReadComponents10000(benchmark::State& state) {
  const std::string bytes = WriteForm(ComponentForm().get());
  TReadOnlyMemoryStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
  std::unique_ptr<TComponent> root;
  {
    TReader reader(in);
    root.reset(reader.ReadRootComponent(nullptr));
  }
  for (auto _ : state) benchmark::DoNotOptimize(WriteForm(root.get()).size());
  state.counters["components"] = 10001;
}

}  // namespace

BENCHMARK(BM_BinaryToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBinaryForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextToBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryToTextFloatEveryObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextToBinaryFloatEveryObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyTextForm)->Unit(benchmark::kMillisecond);
// Without UseManualTime the times set in the loop would be ignored and the deletion would count.
BENCHMARK(BM_ReadComponents10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteComponents10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBackReadComponents10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
