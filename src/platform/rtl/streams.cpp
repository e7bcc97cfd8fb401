/*
 * Moves bytes between a caller's buffer and either a DOS-style file handle or a block of memory.
 * Read and Write may move fewer bytes than asked; ReadBuffer and WriteBuffer call them and turn a
 * short count into an exception. Copying, loading and saving go through that pair, so a transfer
 * that falls short throws. Reads, writes and seeks on one stream share a single position, kept by
 * the handle or in pos_.
 */
#include "platform/rtl/streams.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace brevan {

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::Size() {
  const int64_t here = Seek(0, SeekOrigin::Current);
  const int64_t size = Seek(0, SeekOrigin::End);
  Seek(here, SeekOrigin::Beginning);
  return size;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // Size puts the position back where it found it, so after SetPosition(0) the copy starts at the
  // first byte.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr int64_t kChunk = 64 * 1024;
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(count, kChunk)));
  // Works in pieces so the buffer stays at 64 KiB at most: 150000 bytes go as 65536, 65536 and
  // 18928. Pieces written before a failure stay written.
  for (int64_t left = count; left > 0;) {
    const int64_t n = std::min(left, kChunk);
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

int64_t THandleStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // A negative result becomes 0 bytes, which ReadBuffer reports as a read error.
  return std::max(FileRead(handle_, buffer, count), 0);
}

int64_t THandleStream::Write(const void* buffer, int64_t count) {
  // A zero-length FileWrite would cut the file, which a stream write must not do.
  if (count <= 0) return 0;
  return std::max(FileWrite(handle_, buffer, count), 0);
}

int64_t THandleStream::Seek(int64_t offset, SeekOrigin origin) {
  return FileSeek(handle_, offset, static_cast<int>(origin));
}

void THandleStream::SetSize(int64_t size) {
  // ftruncate leaves the file position alone, so one past the new end is pulled back: at 100, a
  // cut to 40 moves it to 40.
  const int64_t here = Position();
  if (size < 0 || ftruncate(FileDescriptor(handle_), size) != 0) throw EStreamError("Stream size cannot be changed");
  if (here > size) Seek(size, SeekOrigin::Beginning);
}

TFileStream::TFileStream(const std::string& fileName, unsigned mode)
    : THandleStream(mode == FileCreateMode ? FileCreate(fileName) : FileOpen(fileName, mode)) {
  if (handle_ < 0) {
    if (mode == FileCreateMode) throw EFCreateError("Cannot create file " + fileName);
    throw EFOpenError("Cannot open file " + fileName);
  }
}

TFileStream::~TFileStream() { FileClose(handle_); }

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t size = Size();
  // Seek may leave pos_ past the end; this test keeps size - pos_ above zero for the copy below.
  if (count <= 0 || pos_ >= size) return 0;
  const int64_t n = std::min(count, size - pos_);
  std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Writing past the end fills the gap with zeros: size 4, position 10 and 2 bytes give size 12.
  // Growth can move the storage, so pointers from Memory() must be fetched again.
  if (pos_ + count > Size()) data_.resize(static_cast<size_t>(pos_ + count));
  std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
  pos_ += count;
  return count;
}

namespace {

// New position for a seek in a stream of size bytes, or -1 before the start.
int64_t SeekTarget(int64_t pos, int64_t size, int64_t offset, SeekOrigin origin) {
  const int64_t base = origin == SeekOrigin::Beginning ? 0 : origin == SeekOrigin::Current ? pos : size;
  // End with offset -10 in 100 bytes gives 90. There is no upper limit, and callers leave the
  // position alone on -1.
  const int64_t target = base + offset;
  return target < 0 ? -1 : target;
}

}  // namespace

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t target = SeekTarget(pos_, Size(), offset, origin);
  if (target >= 0) pos_ = target;
  return target;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError("Stream size cannot be changed");
  data_.resize(static_cast<size_t>(size));
  pos_ = std::min(pos_, size);
}

void TMemoryStream::Clear() {
  data_.clear();
  pos_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  const int64_t size = source.Size();
  // The old contents are given up here, before the read, so a failed read does not bring them
  // back.
  SetSize(size);
  pos_ = 0;
  source.ReadBuffer(data_.data(), size);
}

// Writes the whole buffer whatever pos_ is, and leaves pos_ unchanged.
void TMemoryStream::SaveToStream(TStream& dest) { dest.WriteBuffer(data_.data(), Size()); }

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, TFileStream::FileCreateMode);
  SaveToStream(file);
}

int64_t TReadOnlyMemoryStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || pos_ >= size_) return 0;
  const int64_t n = std::min(count, size_ - pos_);
  std::memcpy(buffer, data_ + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int64_t TReadOnlyMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t target = SeekTarget(pos_, size_, offset, origin);
  if (target >= 0) pos_ = target;
  return target;
}

}  // namespace brevan
