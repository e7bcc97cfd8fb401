#pragma once
// Share-mode arbitration for DOS-style opens: a table of the opens of this
// process keyed by device and inode, and open file description locks for
// the opens of other processes.
#include <sys/types.h>

namespace brevan {

// What one open may do and what it denies others, decoded from an open mode.
struct ShareRequest {
  bool reads = false;
  bool writes = false;
  bool deniesRead = false;
  bool deniesWrite = false;
  static ShareRequest FromMode(unsigned mode);
  bool ConflictsWith(const ShareRequest& other) const;
};

// Records the open of fd for handle in the process table and announces it to
// other processes. Returns 0, or the DOS error (32, sharing violation).
int AcquireShare(int handle, int fd, const ShareRequest& request);
// Forgets the open of handle (its locks go with its descriptor).
void ReleaseShare(int handle);

}  // namespace brevan
