#pragma once
// Controls that paint themselves on a canvas: TGraphicControl (no window,
// drawn on its parent's) and TCustomControl (a window of its own), and the
// canvas of a control.
#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/widgets/wincontrol.h"

namespace brevan {

// A canvas over a control's device context, got when drawing starts and
// given back by FreeHandle. A windowed control's canvas draws over its
// child windows; a graphic control's draws on its part of the parent.
class TControlCanvas : public TCanvas {
  BREVAN_CLASS(TControlCanvas, TCanvas)
  explicit TControlCanvas(TControl* control = nullptr) : control_(control) {}
  ~TControlCanvas() override;

  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  // Gives the device context back (it is got again when next drawn on).
  void FreeHandle();
  // Every canvas gives its device context back: when the program idles, and
  // before windows go.
  static void FreeDeviceContexts();

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  win::HWND window_ = 0;
  win::HDC dc_ = 0;
};

class TGraphicControl : public TControl {
  BREVAN_CLASS(TGraphicControl, TControl)
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  TControlCanvas* Canvas() const { return canvas_.get(); }

 protected:
  virtual void Paint() {}
  void Dispatch(TMessage& Message) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

class TCustomControl : public TWinControl {
  BREVAN_CLASS(TCustomControl, TWinControl)
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  TControlCanvas* Canvas() const { return canvas_.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(win::HDC DC) override;
  void WMPaint(TWMPaint& Message) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

}  // namespace brevan
