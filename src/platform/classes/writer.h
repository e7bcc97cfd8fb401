#pragma once
// TWriter: writes components to the binary form stream, with the writer's
// rules: stored and non-default properties only, sub-objects as dotted
// names, defined properties after the published ones, children inside their
// parent.
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/classes/object.h"

namespace brevan {

struct TPropInfo;

class TWriter : public TFiler {
 public:
  explicit TWriter(TStream& stream);
  ~TWriter() override;  // flushes
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  // The signature and the root object with everything it holds.
  void WriteRootComponent(TComponent* root);
  // One object; its references are named relative to Root().
  void WriteComponent(TComponent* component);

  // Values, for defined properties.
  void WriteValue(TValueType value);
  void WriteInteger(int32_t value);  // in the smallest kind that holds it
  void WriteFloat(long double value);
  void WriteString(std::string_view value);
  void WriteIdent(std::string_view ident);
  void WriteBoolean(bool value);
  void WriteChar(char value);
  void WriteListBegin() { WriteValue(TValueType::vaList); }
  void WriteListEnd() { WriteValue(TValueType::vaNull); }
  void WriteStr(std::string_view s);  // a bare short string, cut to 255
  void WriteSignature();
  void WriteBinary(const void* data, uint32_t size);
  void Write(const void* data, size_t count);
  void FlushBuffer();

  void DefineProperty(const std::string& name, const TReaderProc& readData,
                      const TWriterProc& writeData, bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                            const TStreamProc& writeData, bool hasData) override;

 private:
  void WriteProperties(TObject* instance, TComponent* component);
  // Puts the component's properties written from start on in the order the
  // stream it was read from held them.
  void FollowStreamedOrder(size_t start, const std::vector<std::string>& order);
  void WriteProperty(TObject* instance, const TPropInfo& prop, TComponent* component);
  // The property's name behind the path of the sub-object it is in.
  void WritePropName(std::string_view name);
  std::string ReferenceName(TComponent* target) const;

  TStream& stream_;
  std::string buffer_;
  // The dotted path of the sub-object whose properties are being written
  // ("Font."), empty at the component itself.
  std::string path_;
  // Where each property of the component being written begins in buffer_,
  // while they are collected to be put in order; no flush meanwhile.
  std::vector<size_t> propStarts_;
  bool collecting_ = false;
};

}  // namespace brevan
