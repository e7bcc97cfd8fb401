#pragma once
// TGraphic: the common base of pictures that a canvas draws (bitmaps,
// icons). A graphic loads and saves its file form; as a property of its own
// (a button's Glyph) it streams as the defined binary property "Data".
#include <string>
#include <string_view>

#include "platform/classes/persistent.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/wintypes.h"

namespace brevan {

class TCanvas;
class TPicture;

class TGraphic : public TPersistent {
  BREVAN_CLASS(TGraphic, TPersistent)
  TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The file form (.BMP, .ICO). Damaged data raises EInvalidGraphic and
  // leaves the graphic as it was.
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  // A resource of the executable by name; raises EResNotFound
  // "Resource %s not found" when there is none.
  virtual void LoadFromResourceName(std::string_view name) = 0;

  // After every change, with the graphic as Sender.
  TNotifyEvent OnChange;

  void DefineProperties(TFiler& filer) override;

 protected:
  friend class TCanvas;
  friend class TPicture;
  virtual void Draw(TCanvas* canvas, const win::RECT& rect) = 0;
  virtual void Changed();
  // The data of the binary property: the file form, unless a class says otherwise.
  virtual void ReadData(TStream& stream) { LoadFromStream(stream); }
  virtual void WriteData(TStream& stream) const { SaveToStream(stream); }
};

BREVAN_EXCEPTION_CLASS(EInvalidGraphic, Exception)

}  // namespace brevan
