/*
 * Keeps a process-wide registry of data entries and opens an entry as a file handle by copying its
 * bytes into a memory file. Registration stores pointers, not copies, so the tables must outlive
 * every lookup and its result. A mutex guards the registry.
 */
#include "platform/rtl/resources.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/rtl/files.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

std::mutex tablesMutex;
std::vector<const ResourceEntry*>& Tables() {
  static std::vector<const ResourceEntry*> entries;
  return entries;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure, since retrying it could loop forever.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void RegisterResources(const ResourceEntry* entries, size_t count) {
  std::lock_guard lock(tablesMutex);
  for (size_t i = 0; i < count; ++i) Tables().push_back(&entries[i]);
}

const ResourceEntry* FindResource(ResourceType type, std::string_view name) {
  // Only the wanted name is upper-cased, so an entry must be registered in upper case to be found.
  const std::string wanted = UpperCase(name);
  std::lock_guard lock(tablesMutex);
  // Tables registered later replace earlier entries of the same name.
  const auto& entries = Tables();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if ((*it)->type == type && wanted == (*it)->name) return *it;
  return nullptr;
}

int OpenResourceHandle(const ResourceEntry& entry) {
  // A sealed memory file: readers get a real descriptor and nobody can change the bytes.
  const int fd = memfd_create(entry.name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  // The seals come last because they would block the writes, and the rewind lets readers start at
  // byte 0.
  const bool ready = WriteAll(fd, entry.data, entry.size) && lseek(fd, 0, SEEK_SET) == 0 &&
                     fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
  const int handle = ready ? FileAdoptDescriptor(fd) : -1;
  // The descriptor belongs to this function until adoption succeeds; closing it after that would
  // break the handle.
  if (handle < 0) close(fd);
  return handle < 0 ? -1 : handle;
}

}  // namespace brevan
