/*
 * Holds a bitmap handle together with the file bytes it was loaded from, and loads, resizes,
 * converts, draws and saves it. Nearly every change of handle goes through Replace, which detaches
 * the canvas, deletes the old bitmap and records the new depth and file bytes; ReleaseHandle gives
 * the handle away instead. Loading from streams and resources meets in LoadFile, saving in
 * FileBytes. The canvas draws directly on the bitmap's pixels, so the kept file bytes may be out
 * of date and are checked before they are written again.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/publisher.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/imagefiles.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

BREVAN_CLASS_INFO(TBitmap)

namespace {

const Surface* PixelsOf(win::HBITMAP bitmap) { return bitmap ? gdi::BitmapSurface(bitmap) : nullptr; }

bool SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
  return true;
}

std::vector<uint8_t> ReadRest(TStream& stream) {
  // A position beyond the end counts as nothing left; a negative size would become a huge one in
  // the cast.
  const int64_t size = std::max<int64_t>(stream.Size() - stream.Position(), 0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  stream.ReadBuffer(bytes.data(), size);
  return bytes;
}

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

}  // namespace

// The canvas keeps a memory DC with the bitmap selected for as long as the
// bitmap keeps its handle; drawing the bitmap elsewhere copies from it.
class TBitmap::TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }

  // Takes the bitmap out of the memory DC before the owner deletes it or gives it away. The canvas
  // object itself stays, and CreateHandle can build a new DC for the next bitmap. A second call
  // does nothing.
  void FreeContext() {
    if (!dc_) return;
    SetHandle(0);
    if (previous_) gdi::SelectObject(dc_, previous_);
    gdi::DeleteDC(dc_);
    dc_ = 0;
    previous_ = 0;
  }

 protected:
  void CreateHandle() override {
    dc_ = gdi::CreateCompatibleDC(0);
    // With no bitmap yet, the DC keeps its own initial one and previous_ stays 0, so FreeContext
    // has nothing to put back.
    if (bitmap_.handle_) previous_ = gdi::SelectObject(dc_, bitmap_.handle_);
    SetHandle(dc_);
  }

 private:
  TBitmap& bitmap_;
  win::HDC dc_ = 0;
  win::HGDIOBJ previous_ = 0;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas refers to this object and has the bitmap selected, so it must go before the handle
  // is deleted.
  canvas_.reset();
  if (handle_) gdi::DeleteObject(handle_);
}

bool TBitmap::Empty() const { return Width() == 0 || Height() == 0; }

int TBitmap::Width() const {
  const Surface* s = PixelsOf(handle_);
  return s ? s->Width() : 0;
}

int TBitmap::Height() const {
  const Surface* s = PixelsOf(handle_);
  return s ? s->Height() : 0;
}

// Takes ownership of the bitmap; callers must be done with the old pixels, which are deleted here.
// With a handle of 0 monochrome_ keeps its value, so a later SetSize creates the same depth as
// before.
void TBitmap::Replace(win::HBITMAP bitmap, std::vector<uint8_t> file) {
  if (canvas_) canvas_->FreeContext();
  if (handle_ && handle_ != bitmap) gdi::DeleteObject(handle_);
  handle_ = bitmap;
  gdi::BITMAP info;
  if (bitmap && gdi::GetObject(bitmap, sizeof info, &info)) monochrome_ = info.bmBitsPixel == 1;
  file_ = std::move(file);
  Changed();
}

void TBitmap::SetSize(int width, int height) {
  width = std::clamp(width, 0, gdi::kMaxBitmapSide);
  height = std::clamp(height, 0, gdi::kMaxBitmapSide);
  if (width == Width() && height == Height()) return;
  if (width == 0 || height == 0) {
    Replace(0, {});
    return;
  }
  // The product is formed in long long, as two sides that each fit an int may overflow when
  // multiplied.
  if (static_cast<long long>(width) * height > gdi::kMaxBitmapPixels) InvalidBitmap();
  const win::HBITMAP bitmap = gdi::CreateBitmap(width, height, 1, monochrome_ ? 1 : 32, nullptr);
  if (!bitmap) InvalidBitmap();
  Surface& pixels = *gdi::BitmapSurface(bitmap);
  // Fills with white first, so that any area gained is white. Growing 10 x 10 to 15 x 6 copies
  // columns 0 to 9 of rows 0 to 5 and leaves columns 10 to 14 white.
  pixels.Fill(0xFFFFFF);
  if (const Surface* old = PixelsOf(handle_)) {
    for (int y = 0; y < std::min(height, old->Height()); ++y)
      std::copy_n(old->Row(y), std::min(width, old->Width()), pixels.Row(y));
  }
  Replace(bitmap, {});
}

void TBitmap::SetMonochrome(bool monochrome) {
  if (monochrome == monochrome_) return;
  // The flag is set even when there is no bitmap, where it decides the depth SetSize will create.
  monochrome_ = monochrome;
  const Surface* old = PixelsOf(handle_);
  if (!old) return;
  const int w = old->Width(), h = old->Height();
  const win::HBITMAP bitmap = gdi::CreateBitmap(w, h, 1, monochrome ? 1 : 32, nullptr);
  if (!bitmap) InvalidBitmap();
  Surface& pixels = *gdi::BitmapSurface(bitmap);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = old->At(x, y);
      // The weights add up to 100, so the result stays within 0 to 255. Pure green gives 150 and
      // turns white, pure red gives 76 and turns black. Going back to colour copies the pixels as
      // they are, so lost shades do not return.
      const int luminance = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
      pixels.Row(y)[x] = !monochrome ? p : luminance >= 128 ? 0xFFFFFF : 0;
    }
  }
  Replace(bitmap, {});
}

// The bitmap passed in belongs to this object from here on. Passing the current handle changes
// nothing and keeps the file bytes.
void TBitmap::SetHandle(win::HBITMAP bitmap) {
  if (bitmap == handle_) return;
  Replace(bitmap, {});
}

// The caller becomes the owner and has to delete the bitmap. It is deselected from the canvas
// first, and this object is left empty.
win::HBITMAP TBitmap::ReleaseHandle() {
  if (canvas_) canvas_->FreeContext();
  const win::HBITMAP bitmap = handle_;
  handle_ = 0;
  file_.clear();
  Changed();
  return bitmap;
}

// Created on first use and owned by the bitmap. The pointer stays valid when the handle changes,
// since Replace frees only the DC.
TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(*this);
  return canvas_.get();
}

// The bytes are decoded before anything is replaced, so a file that fails to decode leaves the
// current bitmap as it was.
void TBitmap::LoadFile(std::vector<uint8_t> file) {
  const win::HBITMAP bitmap = gdi::LoadBitmapFromDIB(file.data(), file.size());
  if (!bitmap) InvalidBitmap();
  Replace(bitmap, std::move(file));
}

void TBitmap::LoadFromStream(TStream& stream) { LoadFile(ReadRest(stream)); }

void TBitmap::LoadFromResourceName(std::string_view name) {
  const ResourceEntry* entry = FindResource(ResourceType::Bitmap, name);
  if (!entry) throw EResNotFound(Format("Resource %s not found", {name}));
  const uint32_t offset = DibBitsOffset(entry->data, entry->size);
  if (!offset) InvalidBitmap();
  // Given the file header it lacks, the resource saves as a .BMP file.
  std::vector<uint8_t> file{'B', 'M'};
  // The header is 14 bytes: "BM", then file size, a reserved zero and the offset of the pixels,
  // each 4 bytes with the low byte first. A resource of 1064 bytes with its pixels at 40 gets the
  // size 1078 and the offset 54.
  const uint32_t fields[] = {static_cast<uint32_t>(14 + entry->size), 0, 14 + offset};
  for (uint32_t v : fields)
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
  file.insert(file.end(), entry->data, entry->data + entry->size);
  LoadFile(std::move(file));
}

std::vector<uint8_t> TBitmap::FileBytes() const {
  const Surface* pixels = PixelsOf(handle_);
  if (!pixels) return {};
  if (!file_.empty()) {
    // Unchanged pixels keep the bytes they came from.
    const win::HBITMAP original = gdi::LoadBitmapFromDIB(file_.data(), file_.size());
    // Drawing on the canvas does not clear file_, so only decoding it and comparing the pixels
    // shows whether it still holds. If so, the original bytes go out unchanged instead of a new
    // encoding.
    const bool same = original && SamePixels(*gdi::BitmapSurface(original), *pixels);
    if (original) gdi::DeleteObject(original);
    if (same) return file_;
  }
  return EncodeBitmapFile(*pixels);
}

void TBitmap::SaveToStream(TStream& stream) const {
  const std::vector<uint8_t> bytes = FileBytes();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TBitmap::ReadData(TStream& stream) {
  uint32_t size = 0;
  stream.ReadBuffer(&size, 4);
  // The size is checked against what is left in the stream before memory is set aside for it.
  if (size > stream.Size() - stream.Position()) InvalidBitmap();
  std::vector<uint8_t> file(size);
  stream.ReadBuffer(file.data(), size);
  // WriteData stores an empty bitmap as a size of 0 and no data, so this is valid input, not an
  // error.
  if (size == 0) {
    Replace(0, {});
    return;
  }
  LoadFile(std::move(file));
}

void TBitmap::WriteData(TStream& stream) const {
  const std::vector<uint8_t> bytes = FileBytes();
  const auto size = static_cast<uint32_t>(bytes.size());
  stream.WriteBuffer(&size, 4);
  stream.WriteBuffer(bytes.data(), size);
}

void TBitmap::Draw(TCanvas* canvas, const win::RECT& rect) {
  // Getting the handle creates the memory DC if needed and leaves the bitmap selected in it. The
  // copy mode is that of the target canvas.
  const win::HDC source = Canvas()->Handle();
  gdi::StretchBlt(canvas->Handle(), rect.left, rect.top, rect.Width(), rect.Height(), source, 0, 0, Width(),
                  Height(), canvas->CopyMode);
}

void TBitmap::Assign(const TPersistent* source) {
  if (const auto* bitmap = As<TBitmap>(const_cast<TPersistent*>(source))) {
    if (bitmap == this) return;
    const Surface* pixels = PixelsOf(bitmap->handle_);
    if (!pixels) {
      Replace(0, {});
      // Replace leaves the flag alone for an empty bitmap, so it is copied here by hand.
      monochrome_ = bitmap->monochrome_;
      return;
    }
    const win::HBITMAP copy =
        gdi::CreateBitmap(pixels->Width(), pixels->Height(), 1, bitmap->monochrome_ ? 1 : 32, nullptr);
    if (!copy) InvalidBitmap();
    gdi::BitmapSurface(copy)->CopyFrom(*pixels);
    // The pixels are copied, so the two bitmaps can change independently. The file bytes go along,
    // and an unchanged copy saves just like its source.
    Replace(copy, bitmap->file_);
    return;
  }
  TGraphic::Assign(source);
}

}  // namespace brevan
