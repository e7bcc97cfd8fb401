#include "platform/rtl/sharemodes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include "platform/rtl/files.h"

namespace brevan {

ShareRequest ShareRequest::FromMode(unsigned mode) {
  ShareRequest r;
  const unsigned access = mode & 0x0F;
  r.reads = access == fmOpenRead || access == fmOpenReadWrite;
  r.writes = access == fmOpenWrite || access == fmOpenReadWrite;
  switch (mode & 0x70) {
    case fmShareExclusive:
      r.deniesRead = r.deniesWrite = true;
      break;
    case fmShareDenyWrite:
      r.deniesWrite = true;
      break;
    case fmShareDenyRead:
      r.deniesRead = true;
      break;
    default:  // compatibility and deny-none deny nothing
      break;
  }
  return r;
}

bool ShareRequest::ConflictsWith(const ShareRequest& other) const {
  return (reads && other.deniesRead) || (writes && other.deniesWrite) ||
         (other.reads && deniesRead) || (other.writes && deniesWrite);
}

namespace {

// Other processes see an open through shared locks on four marker bytes far
// beyond any real data: one per access kind it has and one per kind it denies.
// A new open tests for markers of others with F_OFD_GETLK; an flock held for
// the test-and-mark step keeps two processes from passing it at once.
constexpr off_t kMarkerBase = 0x7FFFFFFFFFFFF000;
enum Marker : off_t { ReadAccess = 0, WriteAccess = 1, DenyRead = 2, DenyWrite = 3 };

bool MarkerTaken(int fd, Marker marker, bool& supported) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = kMarkerBase + marker;
  probe.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &probe) != 0) {
    supported = false;
    return false;
  }
  return probe.l_type != F_UNLCK;
}

void TakeMarker(int fd, Marker marker) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kMarkerBase + marker;
  lock.l_len = 1;
  // Only a probe ever asks for a write lock, and probes take nothing, so this
  // shared lock cannot be refused.
  fcntl(fd, F_OFD_SETLK, &lock);
}

// The test-and-mark step of another process takes microseconds; a file that
// stays flocked for this long is held by something else, and the open fails
// rather than hangs.
constexpr int kGuardAttempts = 2000;
constexpr useconds_t kGuardPause = 500;

// Returns 0 or 32; a file system without these locks lets the open pass.
int AcquireProcessShare(int fd, const ShareRequest& r) {
  int attempts = 0;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return 0;
    if (++attempts == kGuardAttempts) return 32;
    usleep(kGuardPause);
  }
  bool supported = true;
  const bool conflict = (r.reads && MarkerTaken(fd, DenyRead, supported)) ||
                        (r.writes && MarkerTaken(fd, DenyWrite, supported)) ||
                        (r.deniesRead && MarkerTaken(fd, ReadAccess, supported)) ||
                        (r.deniesWrite && MarkerTaken(fd, WriteAccess, supported));
  if (!conflict && supported) {
    if (r.reads) TakeMarker(fd, ReadAccess);
    if (r.writes) TakeMarker(fd, WriteAccess);
    if (r.deniesRead) TakeMarker(fd, DenyRead);
    if (r.deniesWrite) TakeMarker(fd, DenyWrite);
  }
  flock(fd, LOCK_UN);
  return conflict ? 32 : 0;
}

struct OpenFile {
  dev_t device;
  ino_t inode;
  ShareRequest request;
};

std::mutex tableMutex;
std::map<int, OpenFile>& OpenFiles() {
  static std::map<int, OpenFile> files;
  return files;
}

}  // namespace

int AcquireShare(int handle, int fd, const ShareRequest& request) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return 6;
  std::lock_guard lock(tableMutex);
  for (const auto& [otherHandle, open] : OpenFiles())
    if (open.device == st.st_dev && open.inode == st.st_ino && request.ConflictsWith(open.request)) return 32;
  if (const int error = AcquireProcessShare(fd, request)) return error;
  OpenFiles()[handle] = OpenFile{st.st_dev, st.st_ino, request};
  return 0;
}

void ReleaseShare(int handle) {
  std::lock_guard lock(tableMutex);
  OpenFiles().erase(handle);
}

}  // namespace brevan
