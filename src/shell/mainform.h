#pragma once
// The Design Centre: the application's main window, a bar with the menus,
// the speed buttons and the name of the current form. It owns the form
// documents (new, open, save, close), the run-time forms' bookkeeping, the
// Window menu and the options, and settles at start-up whether it stays
// visible.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/formeditor.h"
#include "designer/services.h"
#include "inspector/inspector.h"
#include "palette/palette.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rtl/inifiles.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/speedbutton.h"

namespace brevan {

// Registered at start-up with "WM_CLOSE_EDIT": the Design Centre settles
// its visibility (WParam: release the update lock; LParam: passes through
// the queue still to go).
extern win::UINT PWM_FIXDESIGNMODE;
void RegisterDesignCentreMessages();

class TBrevanMainForm_Vusk : public TForm, public TDesignCentreLink, public TPaletteHost, public TInspectorHost {
  BREVAN_CLASS(TBrevanMainForm_Vusk, TForm)
  explicit TBrevanMainForm_Vusk(TComponent* AOwner);
  ~TBrevanMainForm_Vusk() override;

  TPanel* Panel1 = nullptr;
  TSpeedButton* OpenBtn = nullptr;
  TSpeedButton* SaveButton = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* DelButton = nullptr;
  TSpeedButton* CutButton = nullptr;
  TSpeedButton* PasteButton = nullptr;
  TSpeedButton* CopyButton = nullptr;
  TSpeedButton* TutorButton = nullptr;
  TSpeedButton* HelpButton = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* EditForm = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem *FileItem = nullptr, *FileNewItem = nullptr, *FileOpenItem = nullptr, *FileCloseItem = nullptr,
            *FileSaveItem = nullptr, *FileSaveAsItem = nullptr, *BVXtoTXTItem = nullptr, *TXTtoBVXItem = nullptr,
            *FileExitItem = nullptr;
  TMenuItem *Edit1 = nullptr, *CutItem = nullptr, *CopyItem = nullptr, *PasteItem = nullptr, *DelItem = nullptr,
            *AlignToGridItem = nullptr, *BringToFrontItem = nullptr, *SendToBackItem = nullptr;
  TMenuItem *Options1 = nullptr, *LiveDragItem = nullptr, *FullIntersectItem = nullptr,
            *SetCaptiontoFilenameItem = nullptr, *SHowHints1 = nullptr;
  TMenuItem *Window1 = nullptr, *ShowControlCentre1 = nullptr, *ShowInspectorItem = nullptr, *ShowPalette1 = nullptr,
            *MinimizeAllItem = nullptr, *MinimizeallRuntimeItem = nullptr, *DesignBar = nullptr, *RunBar = nullptr;
  TMenuItem *Help1 = nullptr, *HelponHelp1 = nullptr, *HelpAboutItem = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;

  // The tool windows made at start-up; null until they are.
  TInspector* InspectorWindow = nullptr;
  TPalette* Palette = nullptr;
  // The About box shown by Help About.
  TForm* AboutWindow = nullptr;
  // Whether the program was asked to end (a signal) since the last call.
  std::function<bool()> TakeEndRequest;
  // The program's own arguments ("/d", "/rd", "/p DIR", form files).
  std::vector<std::string> Arguments;

  // Form documents.
  void NewForm();
  void OpenForEdit(const std::string& Name);
  void OpenStream(TStream* Stream, const std::string& Name, int Handle);
  bool SaveForm(TCustomForm* Form, bool SaveAs);
  bool CloseEditor(TCustomForm* Form, bool QueryEnd);
  bool PrepareClose(bool QueryEnd);
  TForm* FindPlainForm(bool SkipEdited) const;
  void SetCurrentForm(TForm* Form) override;
  TCustomForm* CurrentForm() const { return LabelForm; }
  std::string DisplayText(TCustomForm* Form, int Width) const;

  // Run-time forms.
  TForm* OpenForRun(const std::string& Name);
  void RunOpenLoop();
  void RunFormClose(TObject* Sender, TCloseAction& Action);
  void ScaleRunForm(TObject* Sender);

  // The Window menu.
  void AddWindowEntry(TCustomForm* Form, const std::string& Text, bool Design);
  void UpdateWindowEntry(TCustomForm* Form, const std::string& Text);
  void RemoveWindowEntry(TCustomForm* Form);
  void MinimizeForms(bool Designed);

  void ProcessCommandLine();
  uint8_t DesignMode = 0;
  uint8_t RunFormOpened = 0;

  // The Design Centre as the designer and the palette see it.
  bool HasComponentPick() override { return PickedComponentClass_ != nullptr; }
  TClass PickedComponentClass() override { return PickedComponentClass_; }
  void ClearComponentPick() override;
  void UpdateCommands() override;
  std::string SettingsFileName() override { return SettingsFileName_; }
  win::HWND MainWindowHandle() override { return Handle(); }
  void ShowToolWindows(bool Visible) override;
  // The palette over the inspector in a column at the screen's left edge,
  // below the bar, sharing the height left; edited forms go to its right.
  void ArrangeToolWindows();
  void OnComponentClick(TObject* Sender) override;
  const TIniFile* SettingsFile() const override { return SettingsFile_.get(); }

  // Handlers bound by the stored layout.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, win::WORD& Key, TShiftState Shift);
  void FileNewItemClick(TObject* Sender);
  void FileOpenItemClick(TObject* Sender);
  void FileCloseItemClick(TObject* Sender);
  void FileSaveItemClick(TObject* Sender);
  void FileSaveAsItemClick(TObject* Sender);
  void BVXtoTXTItemClick(TObject* Sender);
  void TXTtoBVXItemClick(TObject* Sender);
  void FileExitItemClick(TObject* Sender);
  void CutItemClick(TObject* Sender);
  void CopyItemClick(TObject* Sender);
  void PasteItemClick(TObject* Sender);
  void DelItemClick(TObject* Sender);
  void DelButtonClick(TObject* Sender);
  void AlignToGridItemClick(TObject* Sender);
  void BringToFrontItemClick(TObject* Sender);
  void SendToBackItemClick(TObject* Sender);
  void LiveDragItemClick(TObject* Sender);
  void FullIntersectItemClick(TObject* Sender);
  void SetCaptiontoFilenameItemClick(TObject* Sender);
  void SHowHints1Click(TObject* Sender);
  void ShowControlCentre1Click(TObject* Sender);
  void ShowInspectorItemClick(TObject* Sender);
  void ShowPalette1Click(TObject* Sender);
  void MinimizeAllItemClick(TObject* Sender);
  void MinimizeallRuntimeItemClick(TObject* Sender);
  void HelpButtonClick(TObject* Sender);
  void TutorButtonClick(TObject* Sender);
  void HelponHelp1Click(TObject* Sender);
  void HelpAboutItemClick(TObject* Sender);
  void WindowEntryClick(TObject* Sender);

  void WndProc(TMessage& Message) override;

 private:
  void AppIdle(TObject* Sender, bool& Done);
  void AppShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
  void ActiveFormChanged(TObject* Sender);
  void FixDesignMode(TMessage& Message);
  TFormEditor2* CurrentEditor() const;
  // Brings the current form to the front; null when there is none.
  TFormEditor2* FrontEditor();
  void Convert(bool ToText);
  TForm* BuildRunForm(TStream& Stream);
  bool OnScreen(TCustomForm* Form) const;

  std::unique_ptr<TIniFile> SettingsFile_;
  std::string SettingsFileName_;
  uint8_t Shown = 0;
  std::string LabelCaption;
  std::string LabelFileName;
  TCustomForm* LabelForm = nullptr;
  TFormEditor2* LabelEditor = nullptr;
  TClass PickedComponentClass_ = nullptr;
  uint16_t NoNameCounter = 1;
  bool loading_ = true;
};

extern TBrevanMainForm_Vusk* BrevanMainForm_Vusk;

}  // namespace brevan
