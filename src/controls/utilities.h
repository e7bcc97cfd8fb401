#pragma once
// Shared helpers: measuring text in global memory blocks, short-string
// helpers, creating and truncating files, and raw data resources.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/wintypes.h"

namespace brevan {

// Length of the zero-terminated text in a global memory block, scanned one
// 64 KiB segment at a time; the block size when the block holds no zero, 0
// when the block cannot be locked.
uint32_t MyStrLen(win::HGLOBAL block);

// A class name without its leading run of capitals but the last: TLabel gives Label.
std::string ShortClassName(std::string_view className);

// Splits text at the first separator; head and tail are cut to their maximum lengths.
void SplitAtSeparator(char separator, std::string_view text, std::string& head, size_t headMax,
                      std::string& tail, size_t tailMax);

// The directory with a final separator; an empty text gives "./".
std::string IncludeTrailingBackslash(std::string_view dir);

// Creates a file that must not exist yet: its handle, or the negated DOS error.
int CreateNewFile(const std::string& fileName);
// Opens the file with mode, creating it when missing, and empties it: the
// handle, negative when the open failed.
int CreateTruncated(const std::string& fileName, unsigned mode);

// A handle positioned at the raw data resource name; its size goes to *size
// when asked. Raises EResNotFound "<name> not found".
int OpenResourceData(std::string_view name, int64_t* size = nullptr);

}  // namespace brevan
