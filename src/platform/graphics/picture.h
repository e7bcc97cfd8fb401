#pragma once
// TPicture: holds one graphic of any class (a bitmap or an icon) for a
// property such as an image's Picture. Its data is the graphic's class name
// as a short string, then the graphic's own data.
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"

namespace brevan {

class TPicture : public TPersistent {
  BREVAN_CLASS(TPicture, TPersistent)
  TPicture() = default;
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Null when the picture is empty.
  TGraphic* Graphic() const { return graphic_.get(); }
  // A copy of graphic (null empties the picture).
  void SetGraphic(const TGraphic* graphic);
  // The graphic as that class; what the picture held is replaced by an
  // empty one of the class when it was something else.
  TBitmap* Bitmap();
  TIcon* Icon();

  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // The class comes from the extension (.bmp, .ico, in any case); others
  // raise EInvalidGraphic "Unknown picture file extension (.%s)".
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  // After every change of the picture or its graphic, with the picture as Sender.
  TNotifyEvent OnChange;

  void Assign(const TPersistent* source) override;
  void DefineProperties(TFiler& filer) override;

 private:
  template <class G>
  G* Force();
  void Take(std::unique_ptr<TGraphic> graphic);
  void Changed();
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

  std::unique_ptr<TGraphic> graphic_;
};

// The graphic classes a picture can hold, by class name (case-insensitive);
// null for others.
TClass FindGraphicClass(std::string_view className);

}  // namespace brevan
