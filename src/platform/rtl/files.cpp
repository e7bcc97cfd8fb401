/*
 * Gives files small integer handles over POSIX descriptors, with DOS-style error codes returned as
 * negative numbers. Opening runs through OpenShared: it opens the descriptor, enters it in a table
 * guarded by a mutex, and then asks for the share, undoing the earlier steps when a later one
 * fails. Reads, writes and seeks look the handle up and work on the descriptor outside the lock.
 * FileClose undoes an open in reverse order.
 */
#include "platform/rtl/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/rtl/paths.h"
#include "platform/rtl/sharemodes.h"

namespace brevan {
namespace {

enum DosError { FileNotFound = 2, PathNotFound = 3, TooManyOpenFiles = 4, AccessDenied = 5, InvalidHandle = 6, FileExistsError = 80 };

// Handles 0 to 4 were the standard devices; files start after them.
constexpr int kFirstHandle = 5;

// An fd of -1 marks a free slot, and is also what Lookup returns for an unknown handle.
struct HandleEntry {
  int fd = -1;
  bool writable = false;
};

std::mutex handlesMutex;
std::vector<HandleEntry>& Handles() {
  static std::vector<HandleEntry> handles;
  return handles;
}

int DosErrorFromErrno(int error, const std::string& osName) {
  switch (error) {
    case ENOENT: {
      // DOS tells a missing directory from a missing file.
      struct stat st {};
      const std::string dir = ExtractFileDir(osName);
      // A name without a directory part can only be a missing file.
      return dir.empty() || stat(dir.c_str(), &st) == 0 ? FileNotFound : PathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      return PathNotFound;
    case EMFILE:
    case ENFILE:
      return TooManyOpenFiles;
    case EEXIST:
      return FileExistsError;
    default:
      return AccessDenied;
  }
}

int AllocateHandle(int fd, bool writable) {
  std::lock_guard lock(handlesMutex);
  auto& handles = Handles();
  // The lowest free slot is used again: with handles 5 and 6 open, closing 5 makes the next open
  // return 5.
  for (size_t i = 0; i < handles.size(); ++i)
    if (handles[i].fd < 0) {
      handles[i] = {fd, writable};
      return static_cast<int>(i) + kFirstHandle;
    }
  handles.push_back({fd, writable});
  return static_cast<int>(handles.size() - 1) + kFirstHandle;
}

// Returns a copy, so the entry can be used after the lock is released even if the table grows.
HandleEntry Lookup(int handle) {
  std::lock_guard lock(handlesMutex);
  const auto& handles = Handles();
  const long index = static_cast<long>(handle) - kFirstHandle;
  if (index < 0 || index >= static_cast<long>(handles.size())) return {};
  return handles[index];
}

// There is no range check, so the handle must have come from AllocateHandle.
void FreeHandle(int handle) {
  std::lock_guard lock(handlesMutex);
  Handles()[handle - kFirstHandle] = {};
}

// Opens with the given POSIX flags and registers the open under the share
// rules of mode; truncates only once the open is allowed.
int OpenShared(const std::string& fileName, int flags, unsigned mode, bool truncate) {
  const std::string osName = ToOsPath(fileName);
  // Not blocking, so that a name of a pipe fails instead of waiting for a writer.
  const int fd = open(osName.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return -DosErrorFromErrno(errno, osName);
  struct stat st {};
  // Only regular files pass; a directory, for one, can be opened read-only. Once that is known,
  // the descriptor is put back to blocking for later reads and writes.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return -AccessDenied;
  }
  const int handle = AllocateHandle(fd, (flags & O_ACCMODE) != O_RDONLY);
  // The share is registered under the handle, so the handle has to be allocated first and given
  // back on refusal.
  if (const int error = AcquireShare(handle, fd, ShareRequest::FromMode(mode))) {
    FreeHandle(handle);
    close(fd);
    return -error;
  }
  // From here the share is held as well, so FileClose does the whole clean-up.
  if (truncate && ftruncate(fd, 0) != 0) {
    FileClose(handle);
    return -AccessDenied;
  }
  return handle;
}

}  // namespace

int FileOpen(const std::string& fileName, unsigned mode) {
  const unsigned access = mode & 0x0F;
  // The low four bits hold the access, bits 4 to 6 the sharing.
  if (access > fmOpenReadWrite || (mode & 0x70) > fmShareDenyNone) return -12;  // invalid access code
  // Write-only opens use read/write descriptors so that they can carry the
  // share locks other processes look for.
  const int flags = access == fmOpenRead ? O_RDONLY : O_RDWR;
  return OpenShared(fileName, flags, mode, false);
}

int FileCreate(const std::string& fileName) {
  // O_TRUNC is left out on purpose: it would empty the file before the share is granted, even when
  // another user's share then refuses the open.
  return OpenShared(fileName, O_RDWR | O_CREAT, fmOpenReadWrite | fmShareDenyWrite, true);
}

int FileCreateNew(const std::string& fileName) {
  // O_EXCL makes an existing file fail with -80, and a file just made needs no truncating.
  return OpenShared(fileName, O_RDWR | O_CREAT | O_EXCL, fmOpenReadWrite | fmShareDenyWrite, false);
}

int FileRead(int handle, void* buffer, int64_t count) {
  const HandleEntry entry = Lookup(handle);
  if (entry.fd < 0 || count < 0) return -1;
  // The result is an int, so one call moves at most INT_MAX bytes.
  const int64_t wanted = std::min<int64_t>(count, INT_MAX);
  int64_t done = 0;
  while (done < wanted) {
    const ssize_t n = read(entry.fd, static_cast<char*>(buffer) + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes already read are reported rather than lost; -1 means that none were. The end of the
    // file gives a short count or 0.
    if (n < 0) return done > 0 ? static_cast<int>(done) : -1;
    if (n == 0) break;
    done += n;
  }
  return static_cast<int>(done);
}

int FileWrite(int handle, const void* buffer, int64_t count) {
  const HandleEntry entry = Lookup(handle);
  // Checked here because a handle adopted as read-only may stand on a descriptor that allows
  // writing.
  if (entry.fd < 0 || !entry.writable || count < 0) return -1;
  if (count == 0) {
    // Writing nothing sets the end of the file at the current position.
    const off_t here = lseek(entry.fd, 0, SEEK_CUR);
    return here >= 0 && ftruncate(entry.fd, here) == 0 ? 0 : -1;
  }
  const int64_t wanted = std::min<int64_t>(count, INT_MAX);
  int64_t done = 0;
  while (done < wanted) {
    const ssize_t n = write(entry.fd, static_cast<const char*>(buffer) + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<int>(done) : -1;
    done += n;
  }
  return static_cast<int>(done);
}

int64_t FileSeek(int handle, int64_t offset, int origin) {
  const HandleEntry entry = Lookup(handle);
  // Origin 0 counts from the start, 1 from the current position, 2 from the end.
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (entry.fd < 0 || origin < 0 || origin > 2) return -1;
  return lseek(entry.fd, offset, kWhence[origin]);
}

void FileClose(int handle) {
  const HandleEntry entry = Lookup(handle);
  if (entry.fd < 0) return;
  ReleaseShare(handle);
  // The slot is emptied before close, since the system may give the descriptor's number to another
  // open right after it.
  FreeHandle(handle);
  close(entry.fd);
}

bool DeleteFile(const std::string& fileName) { return unlink(ToOsPath(fileName).c_str()) == 0; }

bool RenameFile(const std::string& oldName, const std::string& newName) {
  // Renaming never replaces an existing file.
  const std::string from = ToOsPath(oldName), to = ToOsPath(newName);
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean the kernel or file system lacks the no-replace rename; others are real
  // failures.
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  // lstat does not follow links, so a link that points nowhere also counts as an existing name.
  return lstat(to.c_str(), &st) != 0 && std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileExists(const std::string& fileName) {
  struct stat st {};
  return stat(ToOsPath(fileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int FileDescriptor(int handle) { return Lookup(handle).fd; }

int FileAdoptDescriptor(int fd) {
  if (fd < 0) return -InvalidHandle;
  const int handle = AllocateHandle(fd, false);
  // On refusal the descriptor is left open and stays the caller's; on success FileClose will close
  // it.
  if (const int error = AcquireShare(handle, fd, ShareRequest::FromMode(fmOpenRead | fmShareDenyNone))) {
    FreeHandle(handle);
    return -error;
  }
  return handle;
}

}  // namespace brevan
