/*
 * Rebuilds a tree of components from a binary stream through a small buffer. The low-level calls
 * consume bytes, typed values and lists in stream order; ReadComponent uses them to create an
 * object, then read its properties and after them its children. References between components are
 * only noted by name in fixups_. FinishLoading resolves them once reading has ended and then calls
 * Loaded() on the components read.
 */
#include "platform/classes/reader.h"

#include <cstring>
#include <exception>
#include <limits>
#include <unordered_set>

#include "platform/classes/component.h"
#include "platform/classes/registry.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the streams' 10-byte extended reals are read straight into long double");

namespace {
constexpr size_t ReaderBufferSize = 4096;

[[noreturn]] void ReadError() { throw EReadError("Stream read error"); }
[[noreturn]] void FormatError() { throw EReadError("Invalid stream format"); }

void CheckDepth(int depth) {
  if (depth > MaxNestingDepth)
    throw EReadError(Format("Objects or lists are nested more than %d deep", {MaxNestingDepth}));
}
}  // namespace

TReader::TReader(TStream& stream) : stream_(stream), buffer_(ReaderBufferSize) {
  streamPos_ = stream_.Position();
  streamEnd_ = stream_.Size();
}

// The buffer may have run ahead of what was parsed; stepping back over the unused bytes leaves the
// stream just after the last byte consumed. With 4096 bytes buffered and 100 used, it seeks back
// 3996.
TReader::~TReader() {
  if (bufPos_ < bufEnd_) stream_.Seek(-static_cast<int64_t>(bufEnd_ - bufPos_), SeekOrigin::Current);
}

void TReader::PropertyValueError() { throw EReadError("Invalid property value"); }

int64_t TReader::Remaining() {
  return static_cast<int64_t>(bufEnd_ - bufPos_) + std::max<int64_t>(0, streamEnd_ - streamPos_);
}

void TReader::FillBuffer() {
  int64_t got = stream_.Read(buffer_.data(), static_cast<int64_t>(buffer_.size()));
  if (got <= 0) ReadError();
  streamPos_ += got;
  bufPos_ = 0;
  bufEnd_ = static_cast<size_t>(got);
}

uint8_t TReader::ReadByte() {
  if (bufPos_ == bufEnd_) FillBuffer();
  return buffer_[bufPos_++];
}

void TReader::Read(void* buffer, int64_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    if (bufPos_ == bufEnd_) FillBuffer();
    size_t n = std::min<size_t>(static_cast<size_t>(count), bufEnd_ - bufPos_);
    std::memcpy(out, buffer_.data() + bufPos_, n);
    bufPos_ += n;
    out += n;
    count -= static_cast<int64_t>(n);
  }
}

TValueType TReader::ReadValue() {
  uint8_t kind = ReadByte();
  if (kind > MaxValueType)
    throw EReadError(Format("Invalid stream format: value kind %d is not supported", {kind}));
  return static_cast<TValueType>(kind);
}

// ReadByte refills before it advances, so bufPos_ is at least 1 afterwards and stepping back by
// one works even right after a refill.
TValueType TReader::NextValue() {
  TValueType v = ReadValue();
  --bufPos_;  // the byte just read is still in the buffer
  return v;
}

// Looks at the raw byte instead of calling NextValue, because the next item may be a property or
// class name, which starts with its length and not with a value kind. Zero ends the list.
bool TReader::EndOfList() {
  uint8_t next = ReadByte();
  --bufPos_;
  return next == 0;
}

void TReader::ReadListBegin() {
  if (ReadValue() != TValueType::vaList) PropertyValueError();
}

void TReader::ReadListEnd() {
  if (ReadValue() != TValueType::vaNull) PropertyValueError();
}

std::string TReader::ReadStr() {
  uint8_t len = ReadByte();
  std::string s(len, '\0');
  Read(s.data(), len);
  return s;
}

void TReader::ReadSignature() {
  char sig[4];
  Read(sig, 4);
  if (std::memcmp(sig, FormSignature, 4) != 0) FormatError();
}

int32_t TReader::ReadInteger() {
  switch (ReadValue()) {
    case TValueType::vaInt8: {
      int8_t v;
      Read(&v, 1);
      return v;
    }
    case TValueType::vaInt16: {
      int16_t v;
      Read(&v, 2);
      return v;
    }
    case TValueType::vaInt32: {
      int32_t v;
      Read(&v, 4);
      return v;
    }
    default:
      PropertyValueError();
  }
}

// A real may also be stored as an integer, so other kinds go to ReadInteger, which rejects what is
// not one. Only ten bytes of v are read; zeroing it first leaves its padding defined.
long double TReader::ReadFloat() {
  if (NextValue() != TValueType::vaExtended) return ReadInteger();
  ReadValue();
  long double v = 0;
  Read(&v, 10);
  return v;
}

std::string TReader::ReadString() {
  if (ReadValue() != TValueType::vaString) PropertyValueError();
  return ReadStr();
}

std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case TValueType::vaIdent: return ReadStr();
    case TValueType::vaFalse: return "False";
    case TValueType::vaTrue: return "True";
    default: PropertyValueError();
  }
}

bool TReader::ReadBoolean() {
  switch (ReadValue()) {
    case TValueType::vaFalse: return false;
    case TValueType::vaTrue: return true;
    default: PropertyValueError();
  }
}

char TReader::ReadChar() {
  std::string s = ReadString();
  if (s.size() != 1) PropertyValueError();
  return s[0];
}

// Consumes one value without keeping it, so the next read starts at the right place. Lists recurse
// and share depth_ with nested components, which bounds the recursion.
void TReader::SkipValue() {
  switch (ReadValue()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue: break;
    case TValueType::vaList:
      CheckDepth(++depth_);
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      --depth_;
      break;
    case TValueType::vaInt8: ReadByte(); break;
    case TValueType::vaInt16: ReadByte(), ReadByte(); break;
    case TValueType::vaInt32: for (int i = 0; i < 4; ++i) ReadByte(); break;
    case TValueType::vaExtended: for (int i = 0; i < 10; ++i) ReadByte(); break;
    case TValueType::vaString:
    case TValueType::vaIdent: ReadStr(); break;
    case TValueType::vaBinary: {
      uint32_t len;
      Read(&len, 4);
      // The length comes from the stream, so it is checked against the bytes left before that much
      // memory is allocated.
      if (len > Remaining()) ReadError();
      std::vector<uint8_t> skip(len);
      Read(skip.data(), len);
      break;
    }
    case TValueType::vaSet:
      while (!ReadStr().empty()) {}
      break;
  }
}

// Runs as a callback: ReadProperty sets propName_, the object's DefineProperties offers its names,
// and the first match, ignoring case, reads the value. Other names return without touching the
// stream.
void TReader::DefineProperty(const std::string& name, const TReaderProc& readData,
                             const TWriterProc&, bool) {
  if (propFound_ || !SameText(name, propName_)) return;
  propFound_ = true;
  if (readData)
    readData(*this);
  else
    SkipValue();
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                   const TStreamProc&, bool) {
  if (propFound_ || !SameText(name, propName_)) return;
  propFound_ = true;
  if (ReadValue() != TValueType::vaBinary) PropertyValueError();
  uint32_t len;
  Read(&len, 4);
  if (len > Remaining()) ReadError();
  TMemoryStream data;
  data.SetSize(len);
  Read(data.Memory(), len);
  if (readData) readData(data);
}

int32_t TReader::ReadIntegerOf(const TTypeInfo& type) {
  int32_t value;
  if (type.Idents && NextValue() == TValueType::vaIdent) {
    if (!IdentToInt(ReadIdent(), value, type.Idents)) PropertyValueError();
  } else {
    value = ReadInteger();
  }
  if (!InOrdRange(type, value)) PropertyValueError();
  return value;
}

void TReader::ReadPropValue(TObject* instance, const TPropInfo& prop, TComponent* component,
                            const std::string& path) {
  const TTypeInfo& type = *prop.PropType;
  auto setOrd = [&](int64_t v) {
    if (prop.SetOrd) prop.SetOrd(instance, v);
  };
  switch (type.Kind) {
    case TTypeKind::Integer: setOrd(ReadIntegerOf(type)); break;
    case TTypeKind::Char: setOrd(static_cast<uint8_t>(ReadChar())); break;
    case TTypeKind::Enumeration: {
      int v = &type == &TypeInfoBoolean ? ReadBoolean() : GetEnumValue(type, ReadIdent());
      if (v < 0) PropertyValueError();
      setOrd(v);
      break;
    }
    case TTypeKind::Set: {
      if (ReadValue() != TValueType::vaSet) PropertyValueError();
      uint32_t bits = 0;
      // An empty name ends the set. Members with ordinals 0 and 2 give 1 | 4 = 5; ordinals above
      // 31 are refused because the bits are held in 32.
      for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) {
        int v = GetEnumValue(*type.CompType, name);
        if (v < 0 || v > 31) PropertyValueError();
        bits |= 1u << v;
      }
      setOrd(bits);
      break;
    }
    case TTypeKind::Float: {
      long double v = ReadFloat();
      if (prop.SetFloat) prop.SetFloat(instance, v);
      break;
    }
    case TTypeKind::String: {
      std::string s = ReadString();
      if (s.size() > type.MaxLength) s.resize(type.MaxLength);
      if (prop.SetStr) prop.SetStr(instance, s);
      break;
    }
    case TTypeKind::Class:
      if (!type.ClassType->InheritsFrom(TComponent::StaticClass()) || !prop.SetObj)
        PropertyValueError();
      // The named component may come later in the stream, so the assignment waits for
      // ResolveFixups. The component is kept beside instance because instance may be a sub-object,
      // which DropFreed would not find among the owned components.
      fixups_.push_back({instance, &prop, ReadIdent(), component});
      break;
    case TTypeKind::Method: {
      const std::string ident = ReadIdent();
      component->SetEventName(path, ident);
      // Our own windows have handlers; an edited form's names stay names.
      if (prop.BindMethod) {
        if (const TMethodInfo* method = root_->ClassType()->FindMethod(ident))
          prop.BindMethod(instance, root_, *method);
      }
      break;
    }
  }
}

// Follows a dotted path through sub-objects: for "Font.Size" the dot at 4 selects Font, start
// becomes 5, and Size is looked up on that object. A name that is not published is offered to
// DefineProperties, and one not taken there raises an error. The full path is returned for the
// streamed property order.
std::string TReader::ReadProperty(TComponent* component) {
  std::string path = ReadStr();
  TObject* instance = component;
  size_t start = 0;
  for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
    const TPropInfo* sub =
        instance->ClassType()->FindProperty(std::string_view(path).substr(start, dot - start));
    TObject* object = sub && sub->GetObj ? sub->GetObj(instance) : nullptr;
    if (!object) throw EReadError(Format("Property %s does not exist", {path}));
    instance = object;
    start = dot + 1;
  }
  const std::string_view name = std::string_view(path).substr(start);
  if (const TPropInfo* prop = instance->ClassType()->FindProperty(name)) {
    ReadPropValue(instance, *prop, component, path);
    return path;
  }
  auto* persistent = As<TPersistent>(instance);
  propName_ = name;
  propFound_ = false;
  if (persistent) persistent->DefineProperties(*this);
  if (!propFound_) throw EReadError(Format("Property %s does not exist", {path}));
  return path;
}

// Children are owned by the parent's GetChildOwner(), or by the root if that is null. The old
// owner_ is put back on failure too, so the outer level does not keep the inner owner.
void TReader::ReadChildren(TComponent* parent) {
  TComponent* const outer = owner_;
  TComponent* const childOwner = parent->GetChildOwner();
  owner_ = childOwner ? childOwner : root_;
  try {
    while (!EndOfList()) ReadComponent(parent);
  } catch (...) {
    owner_ = outer;
    throw;
  }
  owner_ = outer;
  ReadListEnd();
}

std::string TReader::ReadClassName() {
  // The high nibble $F marks inherited and positioned objects of later
  // versions of the format; their flags come before the class name.
  if ((ReadByte() & 0xF0) == 0xF0)
    throw EReadError("Invalid stream format: inherited or positioned objects are not supported");
  --bufPos_;
  return ReadStr();
}

// Name and parent are set before the properties are read, and csReading stays set until the
// children are done. On failure the half-read component is deleted here and the exception passed
// on.
TComponent* TReader::ReadComponent(TComponent* parent) {
  CheckDepth(++depth_);
  const std::string className = ReadClassName();
  std::string name = ReadStr();
  auto* component = static_cast<TComponent*>(FindComponentClass(className)->Create(owner_));
  try {
    component->SetState(csLoading, true);
    component->SetState(csReading, true);
    if (OnSetName) OnSetName(*this, component, name);
    component->SetName(name);
    if (parent) component->SetParentComponent(parent);
    std::vector<std::string> order;
    while (!EndOfList()) order.push_back(ReadProperty(component));
    ReadListEnd();
    component->SetStreamedPropertyOrder(std::move(order));
    ReadChildren(component);
    component->ReadDone();
    component->SetState(csReading, false);
  } catch (...) {
    delete component;
    throw;
  }
  loaded_.push_back(component);
  --depth_;
  return component;
}

// Remembers the last class found, which spares the lookup for runs of the same class. The callers'
// static_cast to TComponent relies on the InheritsFrom test.
TClass TReader::FindComponentClass(const std::string& className) {
  if (lastClass_ && className == lastClassName_) return lastClass_;
  TClass cls = FindClass(className);
  if (!cls->Create || !cls->InheritsFrom(TComponent::StaticClass()))
    ClassNotFound(className);
  lastClassName_ = className;
  lastClass_ = cls;
  return cls;
}

void TReader::NameRoot(TComponent* root, std::string name) {
  if (OnSetName) OnSetName(*this, root, name);
  // The stored name is kept as it is: a file edited and run at once gives
  // two forms of one name, which their owner (the application) accepts.
  root->SetName(name);
}

// With a null root the object is made from the stored class name; with a given one that name is
// read but not used, and the properties go into the caller's object.
TComponent* TReader::ReadRootComponent(TComponent* root) {
  ReadSignature();
  const std::string className = ReadClassName();
  std::string name = ReadStr();
  const bool created = !root;
  if (created) root = static_cast<TComponent*>(FindComponentClass(className)->Create(nullptr));
  root_ = owner_ = root;
  loaded_.clear();
  fixups_.clear();
  try {
    root->SetState(csLoading, true);
    root->SetState(csReading, true);
    NameRoot(root, name);
    std::vector<std::string> order;
    while (!EndOfList()) order.push_back(ReadProperty(root));
    ReadListEnd();
    root->SetStreamedPropertyOrder(std::move(order));
    ReadChildren(root);
    root->SetState(csReading, false);
  } catch (...) {
    // Only a root made here is deleted; the caller keeps its own, with both state flags cleared.
    if (created) {
      delete root;
    } else {
      root->SetState(csReading, false);
      root->SetState(csLoading, false);
    }
    throw;
  }
  // The root goes to the front, so its Loaded() runs first. The others were added as each one
  // finished, so a child still precedes its parent.
  loaded_.insert(loaded_.begin(), root);
  FinishLoading();
  return root;
}

// Reads components until the stream is used up, each with its own signature. If one fails, those
// before it are still finished and passed to proc, and only then is the error raised again: when
// the third is bad, proc gets the first two.
void TReader::ReadComponents(TComponent* owner, TComponent* parent,
                             const std::function<void(TComponent*)>& proc) {
  root_ = owner_ = owner;
  loaded_.clear();
  fixups_.clear();
  std::vector<TComponent*> read;
  std::exception_ptr error;
  try {
    while (Remaining() > 0) {
      ReadSignature();
      read.push_back(ReadComponent(parent));
    }
  } catch (...) {
    error = std::current_exception();
    DropFreed(read);
  }
  FinishLoading();
  for (TComponent* c : read) proc(c);
  if (error) std::rethrow_exception(error);
}

// Deleting a failed component can free others already noted in the lists. Walking the ownership
// tree down from root_ finds the live ones; the noted pointers are only compared with that set,
// never dereferenced, as they may be stale.
void TReader::DropFreed(std::vector<TComponent*>& read) {
  std::unordered_set<const TComponent*> alive;
  std::vector<const TComponent*> owners{root_};
  while (!owners.empty()) {
    const TComponent* owner = owners.back();
    owners.pop_back();
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      alive.insert(owner->Components(i));
      owners.push_back(owner->Components(i));
    }
  }
  const auto freed = [&](const TComponent* c) { return !alive.contains(c); };
  std::erase_if(read, freed);
  std::erase_if(loaded_, freed);
  std::erase_if(fixups_, [&](const Fixup& f) { return freed(f.component); });
}

void TReader::ResolveFixups() {
  for (const Fixup& f : fixups_) {
    // A component the root owns comes first: one may bear the root's name
    // in another case.
    TComponent* target = root_->FindComponent(f.name);
    if (!target && SameText(root_->Name(), f.name)) target = root_;
    if (target) f.prop->SetObj(f.instance, target);
  }
  fixups_.clear();
}

// References are resolved first, so Loaded() finds them in place. The list is moved to a local
// beforehand, which keeps the loop steady if a Loaded() leads to changes in loaded_.
void TReader::FinishLoading() {
  ResolveFixups();
  std::vector<TComponent*> loaded;
  loaded.swap(loaded_);
  for (TComponent* c : loaded) c->Loaded();
}

}  // namespace brevan
