/*
 * Holds one graphic and passes its change events on as the picture's own. Files, streams and
 * copies each build a complete new graphic first and then hand it to Take, the one place that
 * swaps the held graphic, hooks its OnChange and reports the change. A failed load therefore
 * leaves the old graphic in place, and a successful one is reported once.
 */
#include "platform/graphics/picture.h"

#include "platform/classes/filer.h"
#include "platform/classes/publisher.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

BREVAN_CLASS_INFO(TPicture)

namespace {

struct GraphicFormat {
  const char* extension;
  TClass (*cls)();
};
// One table serves both lookups, by extension when loading a file and by class name when reading a
// stream.
constexpr GraphicFormat kFormats[] = {{"bmp", &TBitmap::StaticClass}, {"ico", &TIcon::StaticClass}};

// The cast is unchecked, so cls must be a TGraphic class.
std::unique_ptr<TGraphic> MakeGraphic(TClass cls) {
  return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(cls->Create(nullptr)));
}

}  // namespace

TClass FindGraphicClass(std::string_view className) {
  for (const GraphicFormat& f : kFormats)
    if (SameText(f.cls()->Name, className)) return f.cls();
  return nullptr;
}

TPicture::~TPicture() {
  // Unhooked first, so that nothing the graphic does while being destroyed calls back into this
  // picture.
  if (graphic_) graphic_->OnChange = nullptr;
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
  // Destroys the graphic held before, so pointers got earlier from Graphic, Bitmap or Icon are
  // dead after this.
  graphic_ = std::move(graphic);
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  if (!graphic) {
    Take(nullptr);
    return;
  }
  if (graphic == graphic_.get()) return;
  std::unique_ptr<TGraphic> copy = MakeGraphic(graphic->ClassType());
  copy->Assign(graphic);
  Take(std::move(copy));
}

template <class G>
G* TPicture::Force() {
  // A graphic of another class is lost here, even when the caller only meant to look: calling
  // Bitmap on a picture holding an icon discards the icon and reports a change.
  if (!Is<G>(graphic_.get())) Take(std::make_unique<G>());
  return static_cast<G*>(graphic_.get());
}

TBitmap* TPicture::Bitmap() { return Force<TBitmap>(); }
TIcon* TPicture::Icon() { return Force<TIcon>(); }

void TPicture::LoadFromFile(const std::string& fileName) {
  std::string extension = ExtractFileExt(fileName);
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  for (const GraphicFormat& f : kFormats) {
    if (!SameText(extension, f.extension)) continue;
    std::unique_ptr<TGraphic> graphic = MakeGraphic(f.cls());
    graphic->LoadFromFile(fileName);
    Take(std::move(graphic));
    return;
  }
  throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", {extension}));
}

void TPicture::SaveToFile(const std::string& fileName) const {
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (const auto* picture = As<TPicture>(const_cast<TPersistent*>(source))) {
    SetGraphic(picture->Graphic());
  } else if (const auto* graphic = As<TGraphic>(const_cast<TPersistent*>(source))) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}

void TPicture::DefineProperties(TFiler& filer) {
  // The last argument is false for an empty picture; WriteData relies on it, as it uses graphic_
  // without a check.
  filer.DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, graphic_ != nullptr);
}

void TPicture::ReadData(TStream& stream) {
  uint8_t length = 0;
  stream.ReadBuffer(&length, 1);
  std::string name(length, '\0');
  stream.ReadBuffer(name.data(), length);
  const TClass cls = FindGraphicClass(name);
  if (!cls) throw EInvalidGraphic(Format("Unknown picture format %s", {name}));
  std::unique_ptr<TGraphic> graphic = MakeGraphic(cls);
  graphic->ReadData(stream);
  Take(std::move(graphic));
}

void TPicture::WriteData(TStream& stream) const {
  const std::string name = CutShort(graphic_->ClassName());
  // The length must fit one byte, hence the cut name; a name of 5 letters is written as the byte 5
  // and those letters.
  const auto length = static_cast<uint8_t>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(name.data(), length);
  graphic_->WriteData(stream);
}

}  // namespace brevan
