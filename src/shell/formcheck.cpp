/*
 * Tests whether a form survives a round trip: its bytes are read into a live TForm, written back,
 * and the two byte strings compared. CheckCommand takes each file through CheckFormFile, which
 * gets the bare stream from FormFileStream and hands it to CheckFormStream; CheckLine then words
 * the result. A difference is at first only an offset; FormStreamOutliner, which walks the format
 * without creating components, turns it into a component and property. The live form needs an
 * Application, so CheckCommand sets up its THeadlessSession before the first file.
 */
#include "shell/formcheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/classes/filer.h"
#include "platform/classes/resheader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/form.h"
#include "shell/formfiles.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

// Reads a form stream as the writer laid it out, one run at a time.
class FormStreamOutliner {
 public:
  // Keeps a pointer into the stream without copying it, so the bytes must outlive the outliner.
  explicit FormStreamOutliner(std::string_view stream)
      : p_(reinterpret_cast<const uint8_t*>(stream.data())), size_(stream.size()) {}

  // Works once per object: positions are not reset and entries_ is moved out. start_ is still 0
  // after the signature, so the root's first run takes it in: signature 4, class TForm 6 and name
  // F 2 bytes give the run 0 to 12.
  std::vector<TStreamEntry> Run(bool* complete) {
    if (complete) *complete = false;
    try {
      Need(4);
      if (std::memcmp(p_, FormSignature, 4) != 0) throw Stop{};
      Skip(4);
      Object();
      if (complete) *complete = true;
    } catch (const Stop&) {
      // The run being read when the stream gave out reaches to its end.
      if (size_ > start_) entries_.push_back({open_, {}, depth_, start_, size_});
    }
    return std::move(entries_);
  }

 private:
  struct Stop {};

  // pos_ never passes size_, so the subtraction cannot wrap, and a huge length from the stream
  // fails here before pos_ moves.
  void Need(size_t n) {
    if (size_ - pos_ < n) throw Stop{};
  }
  uint8_t Peek() {
    Need(1);
    return p_[pos_];
  }
  uint8_t Byte() {
    Need(1);
    return p_[pos_++];
  }
  void Skip(size_t n) {
    Need(n);
    pos_ += n;
  }
  uint32_t Word32() {
    Need(4);
    uint32_t v;
    // Copied because the word may lie at an unaligned address.
    std::memcpy(&v, p_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  std::string ShortString() {
    const size_t length = Byte();
    Need(length);
    std::string s(reinterpret_cast<const char*>(p_ + pos_), length);
    pos_ += length;
    return s;
  }
  // Objects and value lists share this count, as both recurse and a deeply nested stream would
  // otherwise use up the stack.
  void Enter() {
    if (++nesting_ > MaxNestingDepth) throw Stop{};
  }
  // Each run starts where the last one ended, so the entries follow one another without gaps.
  void Close(std::string className = {}) {
    entries_.push_back({open_, std::move(className), depth_, start_, pos_});
    start_ = pos_;
  }

  // The stream holds class, name, properties, a zero byte, children, a zero byte. Zero can serve
  // as the end mark because it would otherwise be an empty property or class name. open_ is put
  // back at the end so that the parent's closing run carries the parent's name and not the last
  // child's.
  void Object() {
    Enter();
    const TStreamPlace parent = open_;
    const std::string parentClass = openClass_;
    openClass_ = ShortString();
    const std::string name = ShortString();
    open_ = {name.empty() ? openClass_ : name, {}};
    Close(openClass_);
    while (Peek() != 0) {
      open_.Property = ShortString();
      Value();
      Close();
    }
    open_.Property.clear();
    Skip(1);
    Close();
    ++depth_;
    while (Peek() != 0) Object();
    --depth_;
    Skip(1);
    Close();
    open_ = parent;
    openClass_ = parentClass;
    --nesting_;
  }

  // Steps over one value by its kind byte without decoding it; a wrong size here would shift the
  // runs after it. A vaString with length byte 5 takes 7 bytes: kind, length and 5 characters.
  void Value() {
    switch (static_cast<TValueType>(Byte())) {
      case TValueType::vaList:
        Enter();
        while (Peek() != 0) Value();
        Skip(1);
        --nesting_;
        break;
      case TValueType::vaInt8: Skip(1); break;
      case TValueType::vaInt16: Skip(2); break;
      case TValueType::vaInt32: Skip(4); break;
      case TValueType::vaExtended: Skip(10); break;
      case TValueType::vaString:
      case TValueType::vaIdent: Skip(Byte()); break;
      case TValueType::vaNull:
      case TValueType::vaFalse:
      case TValueType::vaTrue: break;
      case TValueType::vaBinary: Skip(Word32()); break;
      case TValueType::vaSet:
        while (!ShortString().empty()) {
        }
        break;
      default: throw Stop{};  // a kind of another version of the format
    }
  }

  const uint8_t* p_;
  size_t size_;
  size_t pos_ = 0;
  size_t start_ = 0;
  int depth_ = 0;
  int nesting_ = 0;
  TStreamPlace open_;
  std::string openClass_;
  std::vector<TStreamEntry> entries_;
};

// A text from a file kept to one printable line: control bytes (a broken
// file's names may hold any) become '?'.
std::string OneLine(std::string text) {
  // The cast keeps bytes from 0x80 up, which may be negative as char, out of the control range.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

// The view points into the stream's own memory and holds only until that is written to or freed;
// CheckFormStream copies it at once.
std::string_view Bytes(TMemoryStream& stream) {
  return {reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size())};
}

}  // namespace

std::vector<TStreamEntry> FormStreamOutline(std::string_view stream, bool* complete) {
  return FormStreamOutliner(stream).Run(complete);
}

TStreamPlace StreamPlaceAt(std::string_view stream, size_t offset) {
  // Runs are half open: with runs 0 to 12 and 12 to 20, offset 12 belongs to the second.
  for (const TStreamEntry& entry : FormStreamOutline(stream))
    if (offset >= entry.Start && offset < entry.End) return entry.Place;
  return {};
}

TFormCheck CheckFormStream(std::string_view stream) {
  TFormCheck check;
  TMemoryStream written;
  // A run-time form owned by the application, as a form file run is read,
  // but never shown: showing places a centred form anew, and what the check
  // writes back must be what the file said.
  std::unique_ptr<TForm> form(new TForm(Application));
  form->ControlState.Include(csReadingState);
  try {
    TReadOnlyMemoryStream input(stream.data(), static_cast<int64_t>(stream.size()));
    form->ReadFrom(input);
    TWriter writer(written);
    writer.WriteRootComponent(form.get());
  } catch (const std::exception& e) {
    check.Outcome = TCheckOutcome::Unreadable;
    check.Message = e.what();
    return check;
  }
  form.reset();
  check.Written = Bytes(written);
  const std::string_view out = check.Written;
  // The comparison stops at the shorter end, so a mere prefix counts as a difference: 100 bytes
  // read and 104 written, equal so far, give offset 100, which only the written stream's outline
  // can place.
  const auto [a, b] = std::mismatch(stream.begin(), stream.end(), out.begin(), out.end());
  if (a == stream.end() && b == out.end()) return check;
  check.Outcome = TCheckOutcome::Differs;
  check.Offset = static_cast<size_t>(a - stream.begin());
  // The original names what the file holds there; past its end, what was added.
  check.Place = StreamPlaceAt(stream, check.Offset);
  if (check.Place.Component.empty()) check.Place = StreamPlaceAt(out, check.Offset);
  return check;
}

std::string FormFileStream(const std::string& fileName, size_t* headerSize) {
  std::unique_ptr<TStream> stream = OpenFormFile(fileName, nullptr, FormRunMode);
  stream->SetPosition(0);
  SkipResourceHeader(*stream);
  // With the position set to 0 first, this equals the size of the skipped header.
  const int64_t start = stream->Position();
  std::string bytes(static_cast<size_t>(stream->Size() - start), '\0');
  stream->ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // A text file's stream was made in memory behind a header of its own.
  if (headerSize) *headerSize = IsTextFormFile(fileName) ? 0 : static_cast<size_t>(start);
  return bytes;
}

TFormCheck CheckFormFile(const std::string& fileName) {
  std::string stream;
  size_t header = 0;
  try {
    stream = FormFileStream(fileName, &header);
  } catch (const std::exception& e) {
    TFormCheck check;
    check.Outcome = TCheckOutcome::Unreadable;
    check.Message = e.what();
    return check;
  }
  TFormCheck check = CheckFormStream(stream);
  // Place was already found in the bare stream, so only the reported offset moves: 12 behind a
  // header of 30 bytes becomes 42.
  if (check.Outcome == TCheckOutcome::Differs) check.Offset += header;
  return check;
}

std::string CheckLine(const std::string& fileName, const TFormCheck& check) {
  switch (check.Outcome) {
    case TCheckOutcome::Same: return fileName + ": same";
    case TCheckOutcome::Unreadable: return fileName + ": cannot be read: " + OneLine(check.Message);
    case TCheckOutcome::Differs: break;
  }
  std::string line = fileName + ": differs at byte " + std::to_string(check.Offset);
  // Only bytes behind the root object (which nothing writes back) have no place.
  if (check.Place.Component.empty()) return line + " (after the form)";
  line += " (component " + OneLine(check.Place.Component);
  if (!check.Place.Property.empty()) line += ", property " + OneLine(check.Place.Property);
  return line + ")";
}

int CheckCommand(const std::vector<std::string>& files) {
  THeadlessSession session(win::SIZE{640, 480});
  bool allSame = true;
  for (const std::string& file : files) {
    const TFormCheck check = CheckFormFile(file);
    // The check has run before this line, so an earlier difference does not keep later files from
    // being checked. An empty list gives 0.
    allSame = allSame && check.Outcome == TCheckOutcome::Same;
    const std::string line = CheckLine(file, check) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushed per file so that finished results are out even if a later file ends the program.
    std::fflush(stdout);
  }
  return allSame ? 0 : 1;
}

}  // namespace brevan
