#pragma once
// DOS-style file handles over POSIX descriptors, with the Windows open and
// share modes honoured inside the process and between processes.
#include <cstdint>
#include <string>

namespace brevan {

// Open modes: access in the low nibble, sharing in the high nibble.
constexpr unsigned fmOpenRead = 0x00;
constexpr unsigned fmOpenWrite = 0x01;
constexpr unsigned fmOpenReadWrite = 0x02;
constexpr unsigned fmShareCompat = 0x00;
constexpr unsigned fmShareExclusive = 0x10;
constexpr unsigned fmShareDenyWrite = 0x20;
constexpr unsigned fmShareDenyRead = 0x30;
constexpr unsigned fmShareDenyNone = 0x40;

// Handles are small non-negative integers; a negative result is -(DOS error code):
// 2 file not found, 3 path not found, 4 too many open files, 5 access denied,
// 6 invalid handle, 12 invalid access code, 32 sharing violation, 80 file exists.
int FileOpen(const std::string& fileName, unsigned mode);
int FileCreate(const std::string& fileName);  // creates or truncates, read/write
// Creates a file that must not exist yet (-80 when it does), read/write.
int FileCreateNew(const std::string& fileName);
int FileRead(int handle, void* buffer, int64_t count);        // bytes read, -1 on error
int FileWrite(int handle, const void* buffer, int64_t count); // a count of 0 cuts the file here
int64_t FileSeek(int handle, int64_t offset, int origin);     // origin 0, 1, 2; -1 on error
void FileClose(int handle);
bool DeleteFile(const std::string& fileName);
bool RenameFile(const std::string& oldName, const std::string& newName);
bool FileExists(const std::string& fileName);
// The POSIX descriptor behind a handle, or -1.
int FileDescriptor(int handle);
// Registers an already open descriptor (memory-backed data, for one) as a
// read-only handle with all sharing.
int FileAdoptDescriptor(int fd);

}  // namespace brevan
