#pragma once
// TIcon: an icon image with its mask. Its file form, and its data as a
// property (a form's Icon), is the .ICO file; the bytes it was read from are
// written back unchanged.
#include <cstdint>
#include <vector>

#include "platform/graphics/graphic.h"

namespace brevan {

class TIcon : public TGraphic {
  BREVAN_CLASS(TIcon, TGraphic)
  TIcon() = default;
  ~TIcon() override;

  bool Empty() const override { return handle_ == 0; }
  int Width() const override;
  int Height() const override;

  // The icon owns its handle; SetHandle takes one over (0 empties it) and
  // ReleaseHandle gives it away, leaving the icon empty.
  win::HICON Handle() const { return handle_; }
  void SetHandle(win::HICON icon);
  win::HICON ReleaseHandle();

  void LoadFromStream(TStream& stream) override;
  // An icon made from a handle alone is written as a one-image .ICO file.
  void SaveToStream(TStream& stream) const override;
  void LoadFromResourceName(std::string_view name) override;

  void Assign(const TPersistent* source) override;

 protected:
  // Icons are drawn at their own size at the rectangle's top-left corner.
  void Draw(TCanvas* canvas, const win::RECT& rect) override;

 private:
  void LoadFile(std::vector<uint8_t> file);
  void Replace(win::HICON icon, std::vector<uint8_t> file);
  std::vector<uint8_t> FileBytes() const;

  win::HICON handle_ = 0;
  std::vector<uint8_t> file_;
};

}  // namespace brevan
