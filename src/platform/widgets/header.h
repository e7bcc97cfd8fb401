#pragma once
// THeader: a row of captioned sections above columns of data, each section
// sized by dragging its right edge.
#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"
#include "platform/widgets/notifyingstrings.h"

namespace brevan {

// The captions with their widths. The files hold each section as one
// string: a zero character, the width in digits, a zero, the caption.
class THeaderSections : public TNotifyingStrings {
  BREVAN_CLASS(THeaderSections, TNotifyingStrings)
  // A section added or inserted starts at the usual width.
  int Add(const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  int Width(int index) const;
  void SetWidth(int index, int value);
  void DefineProperties(TFiler& filer) override;

  static constexpr int DefaultWidth = 100;
};

using TSectionEvent = std::function<void(TObject* Sender, int ASection, int AWidth)>;
extern const TTypeInfo TypeInfoSectionEvent;

class THeader : public TCustomControl {
  BREVAN_CLASS(THeader, TCustomControl)
  explicit THeader(TComponent* AOwner);
  ~THeader() override;

  TPersistentStrings* Sections() const { return sections_.get(); }
  void SetSections(TPersistentStrings* value) { sections_->Assign(value); }
  int SectionWidth(int index) const { return sections_->Width(index); }
  void SetSectionWidth(int index, int value);
  bool AllowResize() const { return allowResize_; }
  void SetAllowResize(bool value) { allowResize_ = value; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  // The section whose right edge is under X (within a few pixels), or -1.
  int SizingEdgeAt(int X) const;

  // While an edge is dragged, and once when it is let go.
  TSectionEvent OnSizing;
  TSectionEvent OnSized;

  static constexpr int EdgeGrip = 2;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMSetCursor(TWMSetCursor& Message) override;

 private:
  int SectionLeft(int index) const;

  std::unique_ptr<THeaderSections> sections_;
  bool allowResize_ = true;
  TFormBorderStyle borderStyle_ = bsSingle;
  int sizing_ = -1;  // the section being sized
};

}  // namespace brevan
