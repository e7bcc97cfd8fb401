#pragma once
// The binary form stream's value kinds and TFiler, the common base of
// TReader and TWriter with the defined-property interface.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/streams.h"

namespace brevan {

class TReader;
class TWriter;
class TComponent;

enum class TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
};
// Kinds above this one belong to other versions of the format.
constexpr uint8_t MaxValueType = 11;

// Objects and lists nest at most this deep in a stream or a text form.
constexpr int MaxNestingDepth = 100;

inline constexpr char FormSignature[4] = {'T', 'P', 'F', '0'};

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

class TFiler {
 public:
  virtual ~TFiler() = default;
  // A property the published list cannot hold. The reader calls the read
  // procedure when the stream names it; the writer writes it when hasData.
  virtual void DefineProperty(const std::string& name, const TReaderProc& readData,
                              const TWriterProc& writeData, bool hasData) = 0;
  // The same for binary data (kind 10), read from and written to a stream.
  virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                    const TStreamProc& writeData, bool hasData) = 0;

  TComponent* Root() const { return root_; }
  void SetRoot(TComponent* root) { root_ = root; }

 protected:
  TComponent* root_ = nullptr;
};

}  // namespace brevan
