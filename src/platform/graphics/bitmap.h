#pragma once
// TBitmap: a picture of pixels with a canvas of its own. Its file form is a
// .BMP file; as a property (a button's Glyph) its data is the file's length
// then the file. The bytes it was read from are written back as long as the
// pixels are unchanged, so a form keeps its glyphs byte for byte.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/graphic.h"

namespace brevan {

class TBitmap : public TGraphic {
  BREVAN_CLASS(TBitmap, TGraphic)
  TBitmap();
  ~TBitmap() override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // Pixels that stay keep their colour; new ones are white.
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  void SetSize(int width, int height);
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool monochrome);

  // The bitmap owns its handle; SetHandle takes one over (0 empties it) and
  // ReleaseHandle gives it away, leaving the bitmap empty.
  win::HBITMAP Handle() const { return handle_; }
  void SetHandle(win::HBITMAP bitmap);
  win::HBITMAP ReleaseHandle();

  // Draws into the bitmap.
  TCanvas* Canvas();

  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  // A bitmap resource (a DIB without its file header).
  void LoadFromResourceName(std::string_view name) override;

  void Assign(const TPersistent* source) override;

 protected:
  void Draw(TCanvas* canvas, const win::RECT& rect) override;
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) const override;

 private:
  class TBitmapCanvas;
  // Replaces the image; file is the bytes it came from (empty when made here).
  void Replace(win::HBITMAP bitmap, std::vector<uint8_t> file);
  void LoadFile(std::vector<uint8_t> file);
  std::vector<uint8_t> FileBytes() const;

  win::HBITMAP handle_ = 0;
  bool monochrome_ = false;
  std::vector<uint8_t> file_;
  std::unique_ptr<TBitmapCanvas> canvas_;
};

}  // namespace brevan
