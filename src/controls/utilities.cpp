/*
 * Small stateless helpers over the platform's global memory, file and resource calls. Failure is
 * reported in two ways: file helpers return a negative handle for the caller to test, while a
 * resource that cannot be opened raises an exception. Text helpers return new strings, and the
 * form editor builds its unique component names on the shortened class name.
 */
#include "controls/utilities.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/globalmem.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

constexpr uint32_t kSegmentSize = 0x10000;

// Unlocks the block however the scan ends.
struct BlockLock {
  explicit BlockLock(win::HGLOBAL h) : handle(h), memory(static_cast<const uint8_t*>(win::GlobalLock(h))) {}
  ~BlockLock() {
    if (memory) win::GlobalUnlock(handle);
  }
  // A copy would unlock the same block a second time.
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;
  win::HGLOBAL handle;
  const uint8_t* memory;
};

}  // namespace

uint32_t MyStrLen(win::HGLOBAL block) {
  const uint32_t size = win::GlobalSize(block);
  const BlockLock lock(block);
  if (!lock.memory) return 0;
  // Each segment is scanned to its last byte; the block's end stops the scan
  // early, and a block without a zero measures as its size.
  for (uint32_t base = 0; base < size; base += kSegmentSize) {
    const uint32_t scanned = std::min(kSegmentSize, size - base);
    const void* zero = std::memchr(lock.memory + base, 0, scanned);
    // The offset counts from the block's start, not the segment's: a zero at byte 5 of the second
    // segment gives 65541.
    if (zero) return static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - lock.memory);
    if (scanned != kSegmentSize && base + scanned != size) throw Exception("MyStrLen stopped in middle of segment");
  }
  return size;
}

std::string ShortClassName(std::string_view className) {
  size_t i = 1;  // one-based, as the name's characters are counted
  while (i <= className.size()) {
    const char c = className[i - 1];
    if (c == '_') {
      // Skips the underscore and one more, since the cut below steps back by one: T_Foo stops at 4
      // and gives Foo.
      i += 2;
      break;
    }
    if (c < 'A' || c > 'Z') break;
    ++i;
  }
  // Position i - 1 of a one-based name; position 0 reads as the whole name.
  if (i < className.size()) return CutShort(className.substr(i >= 2 ? i - 2 : 0));
  return CutShort(className);
}

// Without a separator the whole text goes to head and tail is emptied; a=b=c split at = gives a
// and b=c. Text must not view head's own storage, because head is written before tail is read.
void SplitAtSeparator(char separator, std::string_view text, std::string& head, size_t headMax,
                      std::string& tail, size_t tailMax) {
  const size_t pos = text.find(separator);
  head = std::string(text.substr(0, std::min(pos, text.size())).substr(0, headMax));
  tail = pos == std::string_view::npos ? std::string() : std::string(text.substr(pos + 1).substr(0, tailMax));
}

std::string IncludeTrailingBackslash(std::string_view dir) {
  if (dir.empty()) return std::string(".") + PathDelim;
  if (IsPathDelimiter(dir.back())) return std::string(dir);
  return std::string(dir) + PathDelim;
}

int CreateNewFile(const std::string& fileName) { return FileCreateNew(fileName); }

int CreateTruncated(const std::string& fileName, unsigned mode) {
  const int created = CreateNewFile(fileName);
  // Creation fails when the file exists, which is fine here; a new file is closed so that the open
  // below applies the caller's mode.
  if (created >= 0) FileClose(created);
  const int handle = FileOpen(fileName, mode);
  if (handle >= 0) {
    // The empty write cuts the file at the current position, so the seek must come first.
    FileSeek(handle, 0, 0);
    FileWrite(handle, nullptr, 0);
  }
  return handle;
}

int OpenResourceData(std::string_view name, int64_t* size) {
  const std::string resourceName = CutShort(name, ResourceNameMax);
  const ResourceEntry* entry = FindResource(ResourceType::RCData, resourceName);
  const int handle = entry ? OpenResourceHandle(*entry) : -1;
  // A missing entry and a failed open both end here, so entry is not null below and *size stays
  // untouched on failure.
  if (handle < 0) throw EResNotFound(resourceName + " not found");
  if (size) *size = static_cast<int64_t>(entry->size);
  return handle;
}

}  // namespace brevan
