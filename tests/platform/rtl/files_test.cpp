/*
 * Exercises the handle-based file calls on real files in a temporary directory: sharing between
 * opens, cutting, error codes, separators, renaming and deleting. Most tests make a file with
 * MakeFile, work on it through a handle from FileOpen, and check the bytes left on disk with
 * Contents. A handle is zero or more and a failure is negative, so tests stop early when an open
 * that they depend on fails. Sharing is tried both inside one process and against a forked child,
 * because the process's own table and the locks on the file each have to refuse a clash.
 */
#include "platform/rtl/files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/tempdir.h"

namespace brevan {
namespace {

// A mode joins an access value in the low hex digit with a sharing value in the high one: $22 is
// read-write access (2) with writing denied to others ($20).
constexpr unsigned kEdit = fmOpenReadWrite | fmShareDenyWrite;   // $22
constexpr unsigned kRun = fmOpenRead | fmShareDenyNone;          // $40
constexpr unsigned kExclusive = fmOpenReadWrite | fmShareExclusive;  // $12

class FilesTest : public testing::TempDirTest {
 protected:
  std::string MakeFile(const std::string& name, const std::string& contents) {
    // The stream is a temporary that is destroyed at the end of this statement, so the bytes are
    // flushed and the file is closed before a test opens it.
    std::ofstream(Path(name), std::ios::binary) << contents;
    return Path(name);
  }
  // Reads through the standard library, so the check does not lean on FileRead. A file that cannot
  // be opened gives an empty string, just as an empty file does.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(FilesTest, ShareModesBetweenTwoOpensInTheProcess) {
  const std::string file = MakeFile("form.bvx", "data");
  // The check runs both ways: each open's access must be allowed by the other's sharing. kRun then
  // kEdit works because kEdit denies writing and the first open only reads; kEdit twice fails
  // because each writes while the other denies it.
  const struct {
    unsigned first, second;
    bool secondSucceeds;
  } cases[] = {
      {kEdit, kEdit, false},           // a second editor of a file being edited
      {kEdit, kRun, true},             // running a form being edited
      {kEdit, kExclusive, false},
      {kRun, kRun, true},
      {kRun, kEdit, true},             // editing a form being run: the runner reads only
      {kRun, kExclusive, false},       // exclusive fails while the file is open anywhere
      {kExclusive, kRun, false},
      {kExclusive, kExclusive, false},
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
      {fmOpenRead | fmShareDenyRead, kRun, false},
      {fmOpenWrite | fmShareDenyRead, fmOpenWrite | fmShareDenyNone, true},
  };
  for (const auto& c : cases) {
    const int a = FileOpen(file, c.first);
    ASSERT_GE(a, 0);
    const int b = FileOpen(file, c.second);
    EXPECT_EQ(b >= 0, c.secondSucceeds) << std::hex << c.first << " then " << c.second;
    if (b >= 0) FileClose(b);
    else EXPECT_EQ(b, -32);
    // Both handles must be closed before the next row, or a leftover one would decide its result.
    FileClose(a);
  }
  // Once closed, the file is free again.
  const int h = FileOpen(file, kExclusive);
  EXPECT_GE(h, 0);
  FileClose(h);
}

// What a separate process gets for each open mode while the parent holds the file.
std::string ChildOpens(const std::string& file, int inheritedHandle) {
  // After the fork the child has its own memory, so it reports through a pipe: one "ok " or error
  // number with a trailing space for each of kEdit, kRun and kExclusive, in that order.
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    // The child's copy of the process table goes; only the locks the parent
    // holds on the shared file can stop it now.
    FileClose(inheritedHandle);
    std::string result;
    for (unsigned mode : {kEdit, kRun, kExclusive}) {
      const int h = FileOpen(file, mode);
      result += h >= 0 ? "ok " : std::to_string(h) + " ";
      // Closed before the next mode is tried, so the child never clashes with itself.
      if (h >= 0) FileClose(h);
    }
    (void)!write(pipeFds[1], result.data(), result.size());
    // Leaves without running the exit handlers copied from the parent, and keeps the child from
    // going on with the remaining tests.
    _exit(0);
  }
  // The parent must drop its own write end; while it stays open the read loop below never sees the
  // end of the pipe and hangs.
  close(pipeFds[1]);
  std::string result;
  char buf[64];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) result.append(buf, n);
  close(pipeFds[0]);
  int status = 0;
  // Waits until the child is gone, so nothing of it holds the file when the next case opens it.
  waitpid(pid, &status, 0);
  return result;
}

TEST_F(FilesTest, ShareModesBetweenTwoProcesses) {
  const std::string file = MakeFile("shared.bvx", "data");
  const struct {
    unsigned parentMode;
    const char* childResults;  // for $22, $40, $12
  } cases[] = {
      {kEdit, "-32 ok -32 "},
      {kRun, "ok ok -32 "},
      {kExclusive, "-32 -32 -32 "},
  };
  for (const auto& c : cases) {
    const int h = FileOpen(file, c.parentMode);
    ASSERT_GE(h, 0);
    EXPECT_EQ(ChildOpens(file, h), c.childResults) << std::hex << c.parentMode;
    FileClose(h);
  }
  // With no handle held by the parent, every mode succeeds, which shows that the refusals above
  // came from the parent's open.
  EXPECT_EQ(ChildOpens(file, -1), "ok ok ok ");
}

TEST_F(FilesTest, ZeroLengthWriteCutsAtTheCurrentPosition) {
  const std::string file = MakeFile("cut.txt", "0123456789");
  const int h = FileOpen(file, kEdit);
  ASSERT_GE(h, 0);
  // FileSeek returns the new position. Origin 0 counts from the start and 2 from the end, so
  // seeking 0 from the end gives the length: 4 after the cut, where it was 10.
  EXPECT_EQ(FileSeek(h, 4, 0), 4);
  EXPECT_EQ(FileWrite(h, nullptr, 0), 0);
  EXPECT_EQ(FileSeek(h, 0, 2), 4);
  EXPECT_EQ(FileSeek(h, 0, 0), 0);
  // Zeroed and longer than the four bytes read, so the string built from it finds a terminator.
  char buf[16] = {};
  EXPECT_EQ(FileRead(h, buf, sizeof buf), 4);
  EXPECT_EQ(std::string(buf), "0123");
  FileClose(h);
  EXPECT_EQ(Contents(file), "0123");
}

TEST_F(FilesTest, ReadOnlyHandlesNeitherWriteNorCut) {
  const std::string file = MakeFile("ro.txt", "keep");
  const int h = FileOpen(file, kRun);
  ASSERT_GE(h, 0);
  EXPECT_EQ(FileWrite(h, "x", 1), -1);
  EXPECT_EQ(FileWrite(h, nullptr, 0), -1);
  FileClose(h);
  EXPECT_EQ(Contents(file), "keep");
}

// FileOpen and FileCreateNew give the DOS code with its sign turned: 2 file not found, 3 path not
// found, 5 access denied, 12 invalid access, 80 file exists. Reading or seeking on an unknown
// handle gives a plain -1.
TEST_F(FilesTest, ErrorsAreNegatedDosCodes) {
  EXPECT_EQ(FileOpen(Path("missing.bvx"), kRun), -2);
  EXPECT_EQ(FileOpen(Path("no/such/dir.bvx"), kRun), -3);
  EXPECT_EQ(FileOpen(Dir().string(), kRun), -5);
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_EQ(FileOpen(Path("pipe"), kRun), -5);  // refused, not waited on
  MakeFile("exists.txt", "x");
  EXPECT_EQ(FileCreateNew(Path("exists.txt")), -80);
  EXPECT_EQ(FileOpen(Path("exists.txt"), 0x03), -12);  // no such access
  EXPECT_EQ(FileOpen(Path("exists.txt"), 0x50), -12);  // no such sharing
  EXPECT_EQ(FileRead(12345, nullptr, 1), -1);
  EXPECT_EQ(FileSeek(-3, 0, 0), -1);
  FileClose(12345);  // an unknown handle is ignored
}

// On a POSIX system a backslash is an ordinary character in a name, so these calls find the file
// only if the separator is translated first.
TEST_F(FilesTest, BackslashesAreSeparators) {
  MakeFile("a.txt", "abc");
  const int h = FileOpen(Dir().string() + "\\a.txt", kRun);
  EXPECT_GE(h, 0);
  FileClose(h);
  EXPECT_TRUE(FileExists(Dir().string() + "\\a.txt"));
}

TEST_F(FilesTest, CreateRenameDelete) {
  const std::string a = Path("a.txt"), b = Path("b.txt");
  const int h = FileCreate(a);
  ASSERT_GE(h, 0);
  EXPECT_EQ(FileWrite(h, "hello", 5), 5);
  FileClose(h);
  EXPECT_TRUE(FileExists(a));
  EXPECT_FALSE(FileExists(Dir().string()));  // a directory is not a file
  EXPECT_TRUE(RenameFile(a, b));
  EXPECT_FALSE(FileExists(a));
  // The system's own rename would silently replace an existing target, so both the false result
  // and the untouched contents are checked.
  MakeFile("c.txt", "other");
  EXPECT_FALSE(RenameFile(b, Path("c.txt")));  // never replaces a file
  EXPECT_EQ(Contents(Path("c.txt")), "other");
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(DeleteFile(b));
}

TEST_F(FilesTest, CreateDoesNotTruncateAFileBeingEdited) {
  const std::string file = MakeFile("edited.bvx", "precious");
  const int h = FileOpen(file, kEdit);
  ASSERT_GE(h, 0);
  // The sharing check has to come before the file is emptied; otherwise the call could return -32
  // with the contents already lost.
  EXPECT_EQ(FileCreate(file), -32);
  FileClose(h);
  EXPECT_EQ(Contents(file), "precious");
}

TEST(FileAdoptDescriptor, GivesAReadOnlyHandle) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "xy", 2), 2);
  // The two bytes stay in the pipe after its write end is closed, so the read below still gets
  // them.
  close(fds[1]);
  const int h = FileAdoptDescriptor(fds[0]);
  ASSERT_GE(h, 0);
  // The handle wraps the very descriptor it was given, not a duplicate; once the handle is closed
  // the lookup gives -1.
  EXPECT_EQ(FileDescriptor(h), fds[0]);
  char buf[2];
  EXPECT_EQ(FileRead(h, buf, 2), 2);
  EXPECT_EQ(FileWrite(h, "z", 1), -1);
  FileClose(h);
  EXPECT_EQ(FileDescriptor(h), -1);
  EXPECT_LT(FileAdoptDescriptor(-1), 0);
}

}  // namespace
}  // namespace brevan
