// Reads arbitrary bytes as a form (behind a resource header or bare) into
// components of a few registered classes. Whatever reads must write, and
// what is written must read back and write to the same bytes.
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
  const std::string written = Write(root.get());
  TReadOnlyMemoryStream again(written.data(), static_cast<int64_t>(written.size()));
  std::unique_ptr<TComponent> reread = Read(again);
  if (Write(reread.get()) != written) __builtin_trap();
  return 0;
}
