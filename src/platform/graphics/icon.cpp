/*
 * Keeps an icon as a system handle together with the .ICO bytes it was read from. Loads from a
 * stream or a resource meet in LoadFile, which makes the new handle and gives it with the bytes to
 * Replace, where the old handle is destroyed and the change reported. Saving and assigning go
 * through FileBytes, which returns the kept bytes or, for an icon set by handle alone, rebuilds a
 * file from its drawn pixels.
 */
#include "platform/graphics/icon.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/imagefiles.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

BREVAN_CLASS_INFO(TIcon)

namespace {

[[noreturn]] void InvalidIcon() { throw EInvalidGraphic("Icon image is not valid"); }

// The icon drawn on black gives its image; on white, the image xor its mask.
void ImageAndMask(win::HICON icon, Surface& image, Surface& mask) {
  const win::SIZE size = gdi::GetIconSize(icon);
  Surface white(size.cx, size.cy);
  image.Resize(size.cx, size.cy);
  image.Fill(0);
  white.Fill(0xFFFFFF);
  const gdi::Region all(win::RECT{0, 0, size.cx, size.cy});
  for (Surface* s : {&image, &white}) {
    const win::HDC dc = gdi::CreateSurfaceDC(s, {0, 0}, all);
    gdi::DrawIcon(dc, 0, 0, icon);
    gdi::DeleteDC(dc);
  }
  mask.Resize(size.cx, size.cy);
  // An opaque red pixel is 0xFF0000 on both surfaces, so its mask is 0; an untouched one is 0 on
  // black and 0xFFFFFF on white, so its mask is 0xFFFFFF.
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) mask.Row(y)[x] = (white.At(x, y) ^ image.At(x, y)) & 0xFFFFFF;
}

}  // namespace

TIcon::~TIcon() {
  if (handle_) gdi::DestroyIcon(handle_);
}

int TIcon::Width() const { return gdi::GetIconSize(handle_).cx; }
int TIcon::Height() const { return gdi::GetIconSize(handle_).cy; }

void TIcon::Replace(win::HICON icon, std::vector<uint8_t> file) {
  if (handle_ && handle_ != icon) gdi::DestroyIcon(handle_);
  handle_ = icon;
  file_ = std::move(file);
  Changed();
}

void TIcon::SetHandle(win::HICON icon) {
  if (icon == handle_) return;
  Replace(icon, {});
}

win::HICON TIcon::ReleaseHandle() {
  const win::HICON icon = handle_;
  // Cleared without destroying: the handle is now the caller's, and the destructor must not free
  // it.
  handle_ = 0;
  file_.clear();
  Changed();
  return icon;
}

void TIcon::LoadFile(std::vector<uint8_t> file) {
  // Made before anything is replaced, so bad data raises EInvalidGraphic and leaves the current
  // icon as it was.
  const win::HICON icon = gdi::CreateIconFromFile(file.data(), file.size());
  if (!icon) InvalidIcon();
  Replace(icon, std::move(file));
}

void TIcon::LoadFromStream(TStream& stream) {
  const int64_t size = std::max<int64_t>(stream.Size() - stream.Position(), 0);
  std::vector<uint8_t> file(static_cast<size_t>(size));
  stream.ReadBuffer(file.data(), size);
  LoadFile(std::move(file));
}

void TIcon::LoadFromResourceName(std::string_view name) {
  const ResourceEntry* entry = FindResource(ResourceType::Icon, name);
  if (!entry) throw EResNotFound(Format("Resource %s not found", {name}));
  LoadFile(std::vector<uint8_t>(entry->data, entry->data + entry->size));
}

std::vector<uint8_t> TIcon::FileBytes() const {
  if (!file_.empty() || !handle_) return file_;
  Surface image, mask;
  ImageAndMask(handle_, image, mask);
  return EncodeIconFile(image, mask);
}

void TIcon::SaveToStream(TStream& stream) const {
  const std::vector<uint8_t> bytes = FileBytes();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TIcon::Draw(TCanvas* canvas, const win::RECT& rect) {
  gdi::DrawIcon(canvas->Handle(), rect.left, rect.top, handle_);
}

void TIcon::Assign(const TPersistent* source) {
  if (const auto* icon = As<TIcon>(const_cast<TPersistent*>(source))) {
    if (icon == this) return;
    if (icon->Empty()) {
      Replace(0, {});
      return;
    }
    // Going through the file form gives this icon a handle of its own; a shared one would be
    // destroyed twice.
    LoadFile(icon->FileBytes());
    return;
  }
  TGraphic::Assign(source);
}

}  // namespace brevan
