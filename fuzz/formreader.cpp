// Reads arbitrary bytes as a form (behind a resource header or bare) into
// components of a few registered classes. What the writer makes of it must
// read back; after one more round (a control nested in a component that
// cannot be its parent moves up to the root) the bytes stand still.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/classes/reader.h"
#include "platform/classes/resheader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/exceptions.h"
#include "platform/classes/testclasses.h"

namespace {

using namespace brevan;

std::string Write(TComponent* root) {
  TMemoryStream out;
  {
    TWriter writer(out);
    writer.WriteRootComponent(root);
  }
  return {reinterpret_cast<char*>(out.Memory()), static_cast<size_t>(out.Size())};
}

std::unique_ptr<TComponent> Read(TStream& in) {
  TReader reader(in);
  return std::unique_ptr<TComponent>(reader.ReadRootComponent(nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (testing_classes::RegisterTestClasses(), true);
  (void)registered;
  TReadOnlyMemoryStream in(data, static_cast<int64_t>(size));
  SkipResourceHeader(in);
  std::unique_ptr<TComponent> root;
  try {
    root = Read(in);
  } catch (const Exception&) {
    return 0;
  }
  std::string written = Write(root.get());
  for (int round = 0; round < 2; ++round) {
    TReadOnlyMemoryStream again(written.data(), static_cast<int64_t>(written.size()));
    std::unique_ptr<TComponent> reread = Read(again);
    std::string rewritten = Write(reread.get());
    if (round == 1 && rewritten != written) __builtin_trap();
    written = std::move(rewritten);
  }
  return 0;
}
