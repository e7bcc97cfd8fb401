/*
 * Exercises the stream classes on memory and on real files: how position and size move with seeks,
 * writes and truncation, and which exception and message a short transfer or a failed open raises.
 * In the file test each stage feeds the next: a memory stream saves the bytes, a file stream cuts
 * them, and a second memory stream loads what is left.
 */
#include "platform/rtl/streams.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "support/tempdir.h"

namespace brevan {
namespace {

class StreamsTest : public testing::TempDirTest {};

TEST_F(StreamsTest, MemoryStreamGrowsAndSeeks) {
  TMemoryStream m;
  m.WriteBuffer("hello", 5);
  EXPECT_EQ(m.Size(), 5);
  // The one-byte write at 8 gives a size of 9; bytes 5 to 7 are the gap.
  EXPECT_EQ(m.Seek(8, SeekOrigin::Beginning), 8);
  m.WriteBuffer("!", 1);  // writing past the end fills the gap with zeros
  EXPECT_EQ(m.Size(), 9);
  EXPECT_EQ(m.Bytes()[6], 0);
  // A seek to before the start returns -1 and leaves the position where it was.
  EXPECT_EQ(m.Seek(-1, SeekOrigin::Beginning), -1);
  EXPECT_EQ(m.Position(), 9);
  EXPECT_EQ(m.Seek(-4, SeekOrigin::End), 5);
  m.SetSize(3);
  EXPECT_EQ(m.Position(), 3);
  char buf[8];
  m.SetPosition(0);
  EXPECT_EQ(m.Read(buf, 8), 3);
}

TEST_F(StreamsTest, ShortReadsAndWritesRaise) {
  TMemoryStream m;
  m.WriteBuffer("abc", 3);
  m.SetPosition(1);
  char buf[4];
  try {
    m.ReadBuffer(buf, 4);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message, "Stream read error");
  }
  TReadOnlyMemoryStream ro("xyz", 3);
  try {
    ro.WriteBuffer("a", 1);
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message, "Stream write error");
  }
  EXPECT_THROW(ro.SetSize(1), EStreamError);
  ro.ReadBuffer(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "xyz");
}

TEST_F(StreamsTest, FilesThroughStreams) {
  const std::string file = Path("out.bin");
  TMemoryStream m;
  m.WriteBuffer("0123456789", 10);
  m.SaveToFile(file);
  {
    TFileStream f(file, fmOpenReadWrite | fmShareDenyWrite);
    EXPECT_EQ(f.Size(), 10);
    f.Seek(0, SeekOrigin::End);
    EXPECT_EQ(f.Write("", 0), 0);  // an empty stream write never cuts the file
    f.SetSize(4);
    EXPECT_EQ(f.Position(), 4);
    TMemoryStream copy;
    // A count of 0 copies the whole source, although its position is already at the end.
    copy.CopyFrom(f, 0);
    EXPECT_EQ(std::string(copy.Bytes().begin(), copy.Bytes().end()), "0123");
  }
  TMemoryStream back;
  back.LoadFromFile(file);
  EXPECT_EQ(back.Size(), 4);
  try {
    TFileStream missing(Path("missing.bin"), fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message, "Cannot open file " + Path("missing.bin"));
  }
  EXPECT_THROW(TFileStream(Path("no/dir/x.bin"), TFileStream::FileCreateMode), EFCreateError);
}

}  // namespace
}  // namespace brevan
