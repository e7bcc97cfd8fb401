/*
 * Turns a component tree into tagged binary values, gathered in buffer_ and passed to the stream
 * in large pieces. WriteRootComponent sets root_ and writes the signature, then WriteComponent
 * calls itself for the children. Each component becomes class name, name, properties, an end mark,
 * children and a second end mark. path_ holds the prefix for sub-object properties and is restored
 * after use. When a component remembers the order it was read in, its properties are collected
 * first and then rearranged, so buffer_ must not be flushed until that is done.
 */
#include "platform/classes/writer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/classes/component.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

namespace {
// A threshold, not a limit: Write tests it after appending, so the buffer can grow past 65536
// bytes.
constexpr size_t WriterFlushSize = 1 << 16;
}

TWriter::TWriter(TStream& stream) : stream_(stream) {}

TWriter::~TWriter() {
  // A failing flush has nowhere to go from a destructor; callers that need
  // to know flush first.
  try {
    FlushBuffer();
  } catch (const Exception&) {
  }
}

void TWriter::FlushBuffer() {
  if (buffer_.empty()) return;
  // The buffer is cleared only after this returns, so an exception leaves the bytes in place.
  stream_.WriteBuffer(buffer_.data(), static_cast<int64_t>(buffer_.size()));
  buffer_.clear();
}

void TWriter::Write(const void* data, size_t count) {
  buffer_.append(static_cast<const char*>(data), count);
  // While collecting, propStarts_ holds offsets into buffer_, and a flush would make them point at
  // the wrong bytes.
  if (buffer_.size() >= WriterFlushSize && !collecting_) FlushBuffer();
}

void TWriter::WriteValue(TValueType value) { buffer_.push_back(static_cast<char>(value)); }

// With its tag, 127 takes two bytes, 128 takes three and 40000 takes five.
void TWriter::WriteInteger(int32_t value) {
  if (value >= -128 && value <= 127) {
    WriteValue(TValueType::vaInt8);
    int8_t v = static_cast<int8_t>(value);
    Write(&v, 1);
  } else if (value >= -32768 && value <= 32767) {
    WriteValue(TValueType::vaInt16);
    int16_t v = static_cast<int16_t>(value);
    Write(&v, 2);
  } else {
    WriteValue(TValueType::vaInt32);
    Write(&value, 4);
  }
}

void TWriter::WriteFloat(long double value) {
  WriteValue(TValueType::vaExtended);
  // Ten bytes are the whole value where long double is the x87 80-bit format; the padding behind
  // them is left out.
  Write(&value, 10);
}

void TWriter::WriteStr(std::string_view s) {
  if (s.size() > ShortStringMax) s = s.substr(0, ShortStringMax);
  // Empty text becomes a lone zero byte, which WriteProperty uses to end a set.
  buffer_.push_back(static_cast<char>(s.size()));
  Write(s.data(), s.size());
}

void TWriter::WriteString(std::string_view value) {
  WriteValue(TValueType::vaString);
  WriteStr(value);
}

void TWriter::WriteIdent(std::string_view ident) {
  if (SameText(ident, "False")) {
    WriteValue(TValueType::vaFalse);
  } else if (SameText(ident, "True")) {
    WriteValue(TValueType::vaTrue);
  } else {
    WriteValue(TValueType::vaIdent);
    WriteStr(ident);
  }
}

void TWriter::WriteBoolean(bool value) {
  WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteChar(char value) { WriteString(std::string_view(&value, 1)); }

void TWriter::WriteSignature() { Write(FormSignature, 4); }

void TWriter::WriteBinary(const void* data, uint32_t size) {
  WriteValue(TValueType::vaBinary);
  Write(&size, 4);
  Write(data, size);
}

// Without data not even the name is written. Otherwise writeData must write the value itself,
// since only the name stands before it.
void TWriter::DefineProperty(const std::string& name, const TReaderProc&,
                             const TWriterProc& writeData, bool hasData) {
  if (!hasData || !writeData) return;
  WritePropName(name);
  writeData(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&,
                                   const TStreamProc& writeData, bool hasData) {
  if (!hasData || !writeData) return;
  WritePropName(name);
  // The size goes in front of the bytes, so the data is gathered here first to learn it.
  TMemoryStream data;
  writeData(data);
  WriteBinary(data.Memory(), static_cast<uint32_t>(data.Size()));
}

// Something owned by another owner gets that owner's name in front, as in "Data1.Table1". Only one
// level of owner is named.
std::string TWriter::ReferenceName(TComponent* target) const {
  if (target == root_ || target->Owner() == root_ || !target->Owner()) return target->Name();
  return target->Owner()->Name() + "." + target->Name();
}

void TWriter::WritePropName(std::string_view name) {
  // The offset is that of the length byte, from which FollowStreamedOrder reads the name back.
  if (collecting_) propStarts_.push_back(buffer_.size());
  const size_t length = std::min(path_.size() + name.size(), ShortStringMax);
  buffer_.push_back(static_cast<char>(length));
  buffer_.append(path_, 0, std::min(path_.size(), length));
  // The path takes its room first and the name gets what is left: "Font." and "Size" give length 9
  // and "Font.Size".
  buffer_.append(name.substr(0, length - std::min(path_.size(), length)));
}

// Each case settles whether there is something to store before it calls writeName, because a name
// without a value would throw off everything behind it.
void TWriter::WriteProperty(TObject* instance, const TPropInfo& prop, TComponent* component) {
  const TTypeInfo& type = *prop.PropType;
  auto writeName = [&] { WritePropName(prop.Name); };
  switch (type.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::Enumeration:
    case TTypeKind::Set: {
      if (!prop.GetOrd) return;
      int64_t v = prop.GetOrd(instance);
      // A property with no declared default is written even when it is zero.
      if (prop.HasDefault && v == prop.Default) return;
      writeName();
      std::string ident;
      if (type.Kind == TTypeKind::Char) {
        WriteChar(static_cast<char>(v));
      } else if (type.Kind == TTypeKind::Set) {
        WriteValue(TValueType::vaSet);
        // Each set bit is written as its element's name: value 5 gives elements 0 and 2, then the
        // empty string that ends the set.
        for (int e = 0; e < 32; ++e)
          if (v & (int64_t{1} << e)) WriteStr(GetEnumName(*type.CompType, e));
        WriteStr({});
      } else if (&type == &TypeInfoBoolean) {
        WriteBoolean(v != 0);
      } else if (type.Kind == TTypeKind::Enumeration) {
        WriteIdent(GetEnumName(type, static_cast<int>(v)));
      } else if (type.WritesIdents && IntToIdent(static_cast<int32_t>(v), ident, type.Idents)) {
        // A number without an identifier in the type's table falls to WriteInteger instead.
        WriteIdent(ident);
      } else {
        WriteInteger(static_cast<int32_t>(v));
      }
      break;
    }
    case TTypeKind::Float: {
      if (!prop.GetFloat) return;
      long double v = prop.GetFloat(instance);
      if (v == 0) return;
      writeName();
      WriteFloat(v);
      break;
    }
    case TTypeKind::String: {
      if (!prop.GetStr) return;
      std::string s = prop.GetStr(instance);
      if (s.empty()) return;
      writeName();
      WriteString(s);
      break;
    }
    case TTypeKind::Class: {
      TObject* object = prop.GetObj ? prop.GetObj(instance) : nullptr;
      if (!object) return;
      if (auto* target = As<TComponent>(object)) {
        // References are stored by name, so an unnamed component cannot be referred to.
        if (target->Name().empty()) return;
        writeName();
        WriteIdent(ReferenceName(target));
      } else {
        // The sub-object gets no entry of its own; only its properties appear, under the longer
        // path. If it has none to store, nothing is written.
        const size_t pathLength = path_.size();
        path_.append(prop.Name).push_back('.');
        WriteProperties(object, component);
        path_.resize(pathLength);
      }
      break;
    }
    case TTypeKind::Method: {
      const size_t pathLength = path_.size();
      // Handlers are looked up on the component by full dotted path. The path is cut back before
      // writeName, which would otherwise put the property's name in twice.
      path_.append(prop.Name);
      std::string_view ident = component->EventName(path_);
      path_.resize(pathLength);
      if (ident.empty()) return;
      writeName();
      WriteIdent(ident);
      break;
    }
  }
}

void TWriter::WriteProperties(TObject* instance, TComponent* component) {
  for (const TPropInfo& prop : instance->ClassType()->Properties())
    if (prop.Stored(instance)) WriteProperty(instance, prop, component);
  // path_ still applies here, so properties a sub-object defines get its prefix too.
  if (auto* persistent = As<TPersistent>(instance)) persistent->DefineProperties(*this);
}

// The properties the stream named come in its order; one it did not name
// stays behind the property it follows in the class's order (or first, when
// none comes before it), so a property set since reading lands where the
// class puts it.
void TWriter::FollowStreamedOrder(size_t start, const std::vector<std::string>& order) {
  // Ranks count from 1; 0 is for the properties before the first named one.
  constexpr size_t Unranked = 0;
  // Mostly the properties come as the stream held them, one after the other;
  // names are looked up only when that breaks.
  std::unordered_map<std::string, size_t> ranks;
  // Counts as the rank last matched and as the index of the name expected next.
  size_t next = 0;
  const auto rankOf = [&](std::string_view name) {
    if (next < order.size() && SameText(order[next], name)) return ++next;
    if (ranks.empty())
      for (size_t i = 0; i < order.size(); ++i) ranks.emplace(UpperCase(order[i]), i + 1);
    const auto it = ranks.find(UpperCase(name));
    if (it == ranks.end()) return Unranked;
    return next = it->second;
  };
  // A named property together with the unnamed ones written after it, moved as one block.
  struct Run {
    size_t rank;  // of the named property leading it
    size_t begin;
    size_t end;
  };
  // This first run starts empty and takes the unnamed properties that come before the first named
  // one.
  std::vector<Run> runs{{Unranked, start, start}};
  for (size_t i = 0; i < propStarts_.size(); ++i) {
    const size_t begin = propStarts_[i];
    // The last property reaches to the end of the buffer, so this must run before WriteComponent
    // writes the end mark.
    const size_t end = i + 1 < propStarts_.size() ? propStarts_[i + 1] : buffer_.size();
    // Unsigned, or lengths above 127 would come out negative.
    const auto length = static_cast<uint8_t>(buffer_[begin]);
    const size_t rank = rankOf(std::string_view(buffer_).substr(begin + 1, length));
    if (rank != Unranked)
      runs.push_back({rank, begin, end});
    else
      runs.back().end = end;
  }
  const auto byRank = [](const Run& a, const Run& b) { return a.rank < b.rank; };
  if (std::is_sorted(runs.begin(), runs.end(), byRank)) return;
  // With order Left, Top, Caption and written Caption, Color, Left, Top, the runs rank 3, 1, 2 and
  // come out as Left, Top, Caption, Color.
  std::stable_sort(runs.begin(), runs.end(), byRank);
  std::string ordered;
  ordered.reserve(buffer_.size() - start);
  for (const Run& run : runs) ordered.append(buffer_, run.begin, run.end - run.begin);
  buffer_.replace(start, std::string::npos, ordered);
}

void TWriter::WriteComponent(TComponent* component) {
  component->SetState(csWriting, true);
  WriteStr(component->StreamClassName());
  WriteStr(component->Name());
  path_.clear();
  const std::vector<std::string>& order = component->StreamedPropertyOrder();
  if (!order.empty()) {
    const size_t start = buffer_.size();
    collecting_ = true;
    propStarts_.clear();
    WriteProperties(component, component);
    // Must be off before the children are written, as a child may use propStarts_ for itself.
    collecting_ = false;
    FollowStreamedOrder(start, order);
  } else {
    WriteProperties(component, component);
  }
  WriteListEnd();
  component->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
  WriteListEnd();
  component->SetState(csWriting, false);
  // Catches up on flushes held back while collecting.
  if (buffer_.size() >= WriterFlushSize) FlushBuffer();
}

void TWriter::WriteRootComponent(TComponent* root) {
  // Set first, because ReferenceName and GetChildren depend on it. The tail of the data stays in
  // buffer_ until FlushBuffer or the destructor.
  root_ = root;
  WriteSignature();
  WriteComponent(root);
}

}  // namespace brevan
