/*
 * TCustomEdit keeps the settings in fields, so they outlast a window that may be destroyed and
 * made again; the CreateParams, CreateWnd and DestroyWnd overrides carry them between fields and
 * window. TCustomMemo adds the settings for many lines and owns a TMemoStrings, which points back
 * to it and reads and writes its text. TEdit and TMemo add no behaviour and are the classes whose
 * properties are published.
 */
#pragma once
// Edits and memos: the window system's edit control as a component, one
// line or many, with the memo's text also seen as a list of lines.
#include <memory>

#include "platform/classes/persistent.h"
#include "platform/widgets/form.h"

namespace brevan {

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
// The names stand in the order of the enumerators; a new value must go in at the same place in
// both.
BREVAN_ENUM_TYPE(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

class TCustomEdit : public TWinControl {
  BREVAN_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* AOwner);

  bool AutoSelect() const { return autoSelect_; }
  // Needs no message to the window: CMEnter reads it when the focus arrives.
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool value);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);

  // Whether the user changed the text since the flag was last cleared.
  bool Modified() const;
  void SetModified(bool value);
  // Not const, unlike SelText: this goes through Handle(), while SelText answers with an empty
  // string when there is no window.
  int SelStart();
  void SetSelStart(int value);
  int SelLength();
  void SetSelLength(int value);
  std::string SelText() const;
  void SetSelText(const std::string& value);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(""); }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // Called when the window reports changed text, but not while it is being created. An override
  // must call the base for OnChange to fire.
  virtual void Change();
  void Dispatch(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  void AdjustHeight();
  void CNCommand(TWMCommand& Message);
  // Stores a changed value in the field and makes the window again; an equal value does nothing.
  void SetStyleFlag(bool& field, bool value);

  bool autoSelect_ = true;
  bool autoSize_ = true;
  TFormBorderStyle borderStyle_ = bsSingle;
  TEditCharCase charCase_ = ecNormal;
  bool hideSelection_ = true;
  // Not negative, as SetMaxLength raises lower values to 0.
  int maxLength_ = 0;
  bool oemConvert_ = false;
  // '\0' shows the text as it is.
  char passwordChar_ = '\0';
  bool readOnly_ = false;
  // Stands in for the window's flag while there is no window; with one, Modified asks the window.
  bool modified_ = false;
  // True while the base makes the window in CreateWnd; holds back OnChange.
  bool creating_ = false;
};

class TEdit : public TCustomEdit {
  BREVAN_CLASS(TEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;
};

class TCustomMemo;

// A memo's text as lines. Reading a form sets them all at once; each other
// change writes the memo's text again.
class TMemoStrings : public TPersistentStrings {
  BREVAN_CLASS(TMemoStrings, TPersistentStrings)
  explicit TMemoStrings(TCustomMemo* memo = nullptr) : memo_(memo) {}

  int Count() const override;
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  // Lines carry no objects: one given to PutObject is dropped.
  void* GetObject(int) const override { return nullptr; }
  void PutObject(int, void*) override {}
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const std::string& s) override;
  int IndexOf(std::string_view s) const override { return TStrings::IndexOf(s); }
  void BeginUpdate() override;
  void EndUpdate() override;

  // The memo's text changed; the lines are split from it again when asked.
  void TextChanged() { valid_ = false; }

 private:
  // Const because Count and Get call it; it changes only the cache.
  void Split() const;
  void Store();

  // Not owned. It may be null, and the lines are then a plain list with no text behind them.
  TCustomMemo* memo_;
  // Whether the list matches the memo's text; mutable so that Split can set it.
  mutable bool valid_ = false;
  // How many BeginUpdate calls are open; above 0 neither Split nor Store does its work.
  int updating_ = 0;
};

class TCustomMemo : public TCustomEdit {
  BREVAN_CLASS(TCustomMemo, TCustomEdit)
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TMemoStrings* Lines() const { return lines_.get(); }
  // Copies the lines into the memo's own list; the memo doesn't take over the object given.
  void SetLines(TMemoStrings* value) { lines_->Assign(value); }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value);
  bool WantTabs() const { return wantTabs_; }
  // Read at each WM_GETDLGCODE, so the window needn't be made again, as it must for WantReturns.
  void SetWantTabs(bool value) { wantTabs_ = value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void SetTextBuf(const std::string& value) override;
  void Change() override;
  void Dispatch(TMessage& Message) override;

 private:
  std::unique_ptr<TMemoStrings> lines_;
  TAlignment alignment_ = taLeftJustify;
  TScrollStyle scrollBars_ = ssNone;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
};

class TMemo : public TCustomMemo {
  BREVAN_CLASS(TMemo, TCustomMemo)
  using TCustomMemo::TCustomMemo;
};

}  // namespace brevan
