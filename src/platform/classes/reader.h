#pragma once
// TReader: reads objects from the binary form stream into components.
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/classes/object.h"

namespace brevan {

struct TPropInfo;

class TReader : public TFiler {
 public:
  explicit TReader(TStream& stream);
  // Puts the stream just after the last byte read.
  ~TReader() override;
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // Reads the signature and one object into root (created from the stream's
  // class name when null) with everything in it; the root owns all the
  // components read. Raises EReadError, EClassNotFound or EComponentError;
  // a root made here is freed on failure.
  TComponent* ReadRootComponent(TComponent* root);
  // Reads a sequence of signature + object pairs up to the end of the stream
  // into components owned by owner inside parent, calling proc for each
  // (paste). Root is the owner. When one cannot be read, those read before
  // it are finished and handed to proc all the same, then the error goes on.
  void ReadComponents(TComponent* owner, TComponent* parent,
                      const std::function<void(TComponent*)>& proc);

  // Called with every component's name before it is given; may change it
  // (paste makes names unique with it).
  std::function<void(TReader&, TComponent*, std::string&)> OnSetName;

  // Values, for defined properties.
  TValueType ReadValue();
  TValueType NextValue();
  // Whether the next byte ends a list (of values, properties or objects).
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  int32_t ReadInteger();
  long double ReadFloat();
  std::string ReadString();
  std::string ReadIdent();
  bool ReadBoolean();
  char ReadChar();
  // A bare short string (names).
  std::string ReadStr();
  void ReadSignature();
  void SkipValue();
  void Read(void* buffer, int64_t count);

  void DefineProperty(const std::string& name, const TReaderProc& readData,
                      const TWriterProc& writeData, bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                            const TStreamProc& writeData, bool hasData) override;

 private:
  struct Fixup {
    TObject* instance;
    const TPropInfo* prop;
    std::string name;
    TComponent* component;  // the one read whose property it is
  };

  std::string ReadClassName();
  TComponent* ReadComponent(TComponent* parent);
  void ReadChildren(TComponent* parent);
  // Returns the property's name as the stream gives it.
  std::string ReadProperty(TComponent* component);
  void ReadPropValue(TObject* instance, const TPropInfo& prop, TComponent* component,
                     const std::string& path);
  int32_t ReadIntegerOf(const TTypeInfo& type);
  void NameRoot(TComponent* root, std::string name);
  void FinishLoading();
  void ResolveFixups();
  // Forgets what went with a component that failed: only the components
  // root owns, at any depth, are left to be finished.
  void DropFreed(std::vector<TComponent*>& read);
  int64_t Remaining();
  void FillBuffer();
  uint8_t ReadByte();
  [[noreturn]] static void PropertyValueError();

  TClass FindComponentClass(const std::string& className);

  TStream& stream_;
  std::vector<uint8_t> buffer_;
  // The class last looked up: neighbours in a stream are mostly of one class.
  std::string lastClassName_;
  TClass lastClass_ = nullptr;
  size_t bufPos_ = 0;
  size_t bufEnd_ = 0;
  int64_t streamEnd_ = 0;
  int64_t streamPos_ = 0;  // position of the stream after the buffered bytes
  TComponent* owner_ = nullptr;
  int depth_ = 0;
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;
  // The defined property being looked for, and whether it was found.
  std::string propName_;
  bool propFound_ = false;
};

}  // namespace brevan
