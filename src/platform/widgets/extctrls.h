#pragma once
// The additional controls that draw themselves: panels (and the custom
// panel the system derives its splitter from), bevels, shapes, paint boxes,
// images, scroll boxes, and the timer.
#include <cstdint>
#include <memory>

#include "platform/graphics/picture.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"
#include "platform/widgets/scrolling.h"

namespace brevan {

// Registers the additional components for streaming.
void RegisterAdditionalClasses();

// A raised or sunken frame of Width lines, top and left in TopColor, bottom
// and right in BottomColor; Rect shrinks by the frame.
void Frame3D(TCanvas* Canvas, win::RECT& Rect, TColor TopColor, TColor BottomColor, int Width);

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };
BREVAN_ENUM_TYPE(TBevelCut, "bvNone", "bvLowered", "bvRaised")

class TCustomPanel : public TCustomControl {
  BREVAN_CLASS(TCustomPanel, TCustomControl)
  explicit TCustomPanel(TComponent* AOwner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  // Repaints the whole panel when it is resized (its caption is centred).
  bool FullRepaint() const { return fullRepaint_; }
  void SetFullRepaint(bool value) { fullRepaint_ = value; }
  // Kept for the files that carry it; a locked panel stays in place when
  // an embedded object takes over its form.
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }

  TNotifyEvent OnResize;

  // Children go inside the bevels and the border.
  void AlignControls(TControl* AControl, win::RECT& Rect) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WMSize(TWMSize& Message) override;
  void CMTextChanged(TMessage& Message) override;
  virtual void Resize();

 private:
  int BevelSize() const;
  void Changed();

  TAlignment alignment_ = taCenter;
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TFormBorderStyle borderStyle_ = bsNone;
  bool fullRepaint_ = true;
  bool locked_ = false;
};

class TPanel : public TCustomPanel {
  BREVAN_CLASS(TPanel, TCustomPanel)
  using TCustomPanel::TCustomPanel;
};

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
BREVAN_ENUM_TYPE(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                 "bsRightLine")
enum TBevelStyle : uint8_t { bsLowered, bsRaised };
BREVAN_ENUM_TYPE(TBevelStyle, "bsLowered", "bsRaised")

class TBevel : public TGraphicControl {
  BREVAN_CLASS(TBevel, TGraphicControl)
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

enum TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
BREVAN_ENUM_TYPE(TShapeType, "stRectangle", "stSquare", "stRoundRect", "stRoundSquare",
                 "stEllipse", "stCircle")

class TShape : public TGraphicControl {
  BREVAN_CLASS(TShape, TGraphicControl)
  explicit TShape(TComponent* AOwner);

  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* value) { brush_->Assign(value); }
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* value) { pen_->Assign(value); }
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType value);

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  TShapeType shape_ = stRectangle;
};

// A place to draw on from OnPaint.
class TPaintBox : public TGraphicControl {
  BREVAN_CLASS(TPaintBox, TGraphicControl)
  explicit TPaintBox(TComponent* AOwner);

  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

class TImage : public TGraphicControl {
  BREVAN_CLASS(TImage, TGraphicControl)
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* value) { picture_->Assign(value); }
  // Takes the picture's size whenever the picture changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);

 protected:
  void Paint() override;

 private:
  void PictureChanged();
  win::RECT DestRect() const;

  std::unique_ptr<TPicture> picture_;
  bool autoSize_ = false;
  bool center_ = false;
  bool stretch_ = false;
};

class TScrollBox : public TScrollingWinControl {
  BREVAN_CLASS(TScrollBox, TScrollingWinControl)
  explicit TScrollBox(TComponent* AOwner);

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  TFormBorderStyle borderStyle_ = bsSingle;
};

// Calls OnTimer every Interval milliseconds while enabled; a designed timer
// holds no system timer.
class TTimer : public TComponent {
  BREVAN_CLASS(TTimer, TComponent)
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t value);
  // The system timer's id while one runs, else 0.
  win::WPARAM TimerId() const { return id_; }

  TNotifyEvent OnTimer;

  void Loaded() override;

 protected:
  virtual void Timer();

 private:
  static void TimerProc(win::HWND hwnd, win::UINT msg, win::WPARAM id, win::DWORD time);
  void UpdateTimer();

  bool enabled_ = true;
  int32_t interval_ = 1000;
  win::WPARAM id_ = 0;
};

}  // namespace brevan
