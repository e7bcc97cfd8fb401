#pragma once
// The dialog components: non-visual components a form holds, each showing
// its box when the program calls Execute. Their published properties are
// what the forms store.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/graphicsobjects.h"
#include "platform/widgets/control.h"

namespace brevan {

class TFindBox;

class TCommonDialog : public TComponent {
  BREVAN_CLASS(TCommonDialog, TComponent)
  explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value) { ctl3D_ = value; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

 private:
  bool ctl3D_ = false;
  int helpContext_ = 0;
};

// ------------------------------------------------------------- file boxes

enum TOpenOption : uint8_t {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
  ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
  ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate,
};
BREVAN_ENUM_TYPE(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
                 "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
                 "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
                 "ofNoReadOnlyReturn", "ofNoTestFileCreate")
BREVAN_SET_TYPE(TOpenOptions, TOpenOption)
enum TFileEditStyle : uint8_t { fsEdit, fsComboBox };
BREVAN_ENUM_TYPE(TFileEditStyle, "fsEdit", "fsComboBox")

class TOpenDialog : public TCommonDialog {
  BREVAN_CLASS(TOpenDialog, TCommonDialog)
  explicit TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  std::string DefaultExt;
  TFileEditStyle FileEditStyle = fsEdit;
  std::string FileName;
  // "Description|pattern[;pattern]|..." pairs.
  std::string Filter;
  // 1 for the first filter.
  int FilterIndex = 1;
  TPersistentStrings* HistoryList() const { return historyList_.get(); }
  void SetHistoryList(TPersistentStrings* value) { historyList_->Assign(value); }
  std::string InitialDir;
  TOpenOptions Options;
  std::string Title;
  // The files chosen, with ofAllowMultiSelect more than one.
  TPersistentStrings* Files() const { return files_.get(); }

  // Shows the file box; true when a file was chosen (FileName, FilterIndex
  // and Files then tell which).
  virtual bool Execute();

 protected:
  bool RunFileBox(bool save);

 private:
  std::string lastDirectory_;
  std::unique_ptr<TPersistentStrings> historyList_ = std::make_unique<TPersistentStrings>();
  std::unique_ptr<TPersistentStrings> files_ = std::make_unique<TPersistentStrings>();
};

class TSaveDialog : public TOpenDialog {
  BREVAN_CLASS(TSaveDialog, TOpenDialog)
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
  // The file box asking before it replaces a file (with ofOverwritePrompt).
  bool Execute() override;
};

// -------------------------------------------------------------- font box

enum TFontDialogDevice : uint8_t { fdScreen, fdPrinter, fdBoth };
BREVAN_ENUM_TYPE(TFontDialogDevice, "fdScreen", "fdPrinter", "fdBoth")
enum TFontDialogOption : uint8_t {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
  fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
  fdWysiwyg, fdLimitSize, fdScalableOnly,
};
BREVAN_ENUM_TYPE(TFontDialogOption, "fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly",
                 "fdForceFontExist", "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel",
                 "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg", "fdLimitSize",
                 "fdScalableOnly")
BREVAN_SET_TYPE(TFontDialogOptions, TFontDialogOption)

class TFontDialog : public TCommonDialog {
  BREVAN_CLASS(TFontDialog, TCommonDialog)
  explicit TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* value) { font_->Assign(value); }
  TFontDialogDevice Device = fdScreen;
  // Sizes in points; 0 for no limit (with fdLimitSize).
  int MinFontSize = 0;
  int MaxFontSize = 0;
  TFontDialogOptions Options{fdEffects};

  // Shows the font box; true (and Font the chosen one) on OK.
  bool Execute();

 private:
  std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
};

// ------------------------------------------------------------ colour box

enum TColorDialogOption : uint8_t { cdFullOpen, cdPreventFullOpen, cdShowHelp };
BREVAN_ENUM_TYPE(TColorDialogOption, "cdFullOpen", "cdPreventFullOpen", "cdShowHelp")
BREVAN_SET_TYPE(TColorDialogOptions, TColorDialogOption)

class TColorDialog : public TCommonDialog {
  BREVAN_CLASS(TColorDialog, TCommonDialog)
  explicit TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  TColor Color = clBlack;
  // "ColorA=808080" lines, A to P, for the custom colours.
  TPersistentStrings* CustomColors() const { return customColors_.get(); }
  void SetCustomColors(TPersistentStrings* value) { customColors_->Assign(value); }
  TColorDialogOptions Options;

  // Shows the colour box; true (and Color the chosen one) on OK.
  bool Execute();

 private:
  std::unique_ptr<TPersistentStrings> customColors_ = std::make_unique<TPersistentStrings>();
};

// ------------------------------------------------- find and replace boxes

enum TFindOption : uint8_t {
  frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase,
  frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord,
  frShowHelp,
};
BREVAN_ENUM_TYPE(TFindOption, "frDown", "frFindNext", "frHideMatchCase", "frHideWholeWord",
                 "frHideUpDown", "frMatchCase", "frDisableMatchCase", "frDisableUpDown",
                 "frDisableWholeWord", "frReplace", "frReplaceAll", "frWholeWord", "frShowHelp")
BREVAN_SET_TYPE(TFindOptions, TFindOption)

class TFindDialog : public TCommonDialog {
  BREVAN_CLASS(TFindDialog, TCommonDialog)
  explicit TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  ~TFindDialog() override;

  std::string FindText;
  TFindOptions Options{frDown};
  TNotifyEvent OnFind;

  // Shows the box without waiting: its buttons run OnFind (and
  // OnReplace) with FindText and Options set, until it is closed.
  bool Execute();
  void CloseDialog();
  // The box once shown (the application's form, freed with the component).
  TFindBox* Box() const;

 protected:
  virtual TFindBox* NewBox();

 private:
  TFindBox* box_ = nullptr;
  std::unique_ptr<TLifeGuard> boxLife_;
};

class TReplaceDialog : public TFindDialog {
  BREVAN_CLASS(TReplaceDialog, TFindDialog)
  explicit TReplaceDialog(TComponent* AOwner) : TFindDialog(AOwner) {}

  std::string ReplaceText;
  TNotifyEvent OnReplace;

 protected:
  TFindBox* NewBox() override;
};

// ----------------------------------------------------------- print boxes

enum TPrintRange : uint8_t { prAllPages, prSelection, prPageNums };
BREVAN_ENUM_TYPE(TPrintRange, "prAllPages", "prSelection", "prPageNums")
enum TPrintDialogOption : uint8_t { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
BREVAN_ENUM_TYPE(TPrintDialogOption, "poPrintToFile", "poPageNums", "poSelection", "poWarning", "poHelp",
                 "poDisablePrintToFile")
BREVAN_SET_TYPE(TPrintDialogOptions, TPrintDialogOption)

class TPrintDialog : public TCommonDialog {
  BREVAN_CLASS(TPrintDialog, TCommonDialog)
  explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  bool Collate = false;
  int Copies = 0;
  int FromPage = 0;
  int MinPage = 0;
  int MaxPage = 0;
  TPrintDialogOptions Options;
  bool PrintToFile = false;
  TPrintRange PrintRange = prAllPages;
  int ToPage = 0;

  // Shows the print box; true (and Copies set) on OK. Nothing is printed.
  bool Execute();
};

class TPrinterSetupDialog : public TCommonDialog {
  BREVAN_CLASS(TPrinterSetupDialog, TCommonDialog)
  explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  // Shows the print setup box; true on OK.
  bool Execute();
};

// Registers the dialog components for streaming.
void RegisterDialogClasses();

}  // namespace brevan
