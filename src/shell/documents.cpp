// The Design Centre's form documents and its commands.
#include <sys/stat.h>

#include <cstdlib>

#include "controls/utilities.h"
#include "platform/dialogs/msgdlg.h"
#include "platform/display/keys.h"
#include "platform/rtl/files.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/screen.h"
#include "inspector/loader.h"
#include "shell/formfiles.h"
#include "shell/mainform.h"

namespace brevan {

namespace {

// Where a new form's Save dialog opens.
std::string HomeDirectory() {
  // An unset or empty HOME falls back to the root. The result ends in a slash either way:
  // "/home/dev" becomes "/home/dev/".
  const char* home = std::getenv("HOME");
  if (!home || !*home) return "/";
  const std::string directory = home;
  return directory.back() == '/' ? directory : directory + "/";
}

// The file gets the form's own help context, not the one editing shows.
void WriteEditedForm(TCustomForm* form, TFormEditor2* editor) {
  const int shown = form->HelpContext();
  const int stored = editor->HelpContextToStore();
  // WriteFormFile takes the form itself, so the stored context has to be on the form while it
  // runs. Both ways out put the shown one back, or the designer would go on with the wrong context
  // after a failed write.
  form->SetHelpContext(stored);
  try {
    WriteFormFile(form, editor->FileName, editor->FileHandle);
  } catch (...) {
    form->SetHelpContext(shown);
    throw;
  }
  form->SetHelpContext(shown);
  // Reached after a successful write, so a failed one leaves the record of what the file holds
  // unchanged.
  editor->FileHelpContext = stored;
}

// The editor of the file, also when it is named another way (a relative
// path, a link): the same device and inode are the same file.
TFormEditor2* FindEditedFile(const std::string& name) {
  // The name is tried first, which also finds an editor that has no file on disk yet; stat could
  // not match that one.
  if (TFormEditor2* editor = FindEditorByFile(name)) return editor;
  struct stat wanted {};
  // A name that can't be looked up matches no open file. The caller then goes on to open it and
  // meets the error there.
  if (stat(name.c_str(), &wanted) != 0) return nullptr;
  for (TFormEditor2* editor : FormEditors) {
    struct stat edited {};
    // A form that was never saved has handle -1 and just a made-up name. Looking that name up
    // could hit an unrelated file in the current directory, so such editors are passed over.
    if (editor->FileHandle >= 0 && stat(editor->FileName.c_str(), &edited) == 0 && edited.st_dev == wanted.st_dev &&
        edited.st_ino == wanted.st_ino)
      return editor;
  }
  return nullptr;
}

}  // namespace

// The number wraps after 99: NoName99 is followed by NoName1. The resource handle stays with this
// method, which closes it whether or not loading works.
void TBrevanMainForm_Vusk::NewForm() {
  const std::string name = "NoName" + std::to_string(NoNameCounter);
  if (++NoNameCounter > 99) NoNameCounter = 1;
  int64_t size = 0;
  const int handle = OpenResourceData("NEW.BVX", &size);
  try {
    THandleStream stream(handle);
    // The -1 says that the form has no file of its own, which makes the first SaveForm ask for a
    // name.
    OpenStream(&stream, name, -1);
  } catch (...) {
    FileClose(handle);
    throw;
  }
  FileClose(handle);
}

// Takes over Handle: a failed load closes it here, and after a good one it belongs to the editor,
// so callers must not close it in either case. With -1 there is nothing to close.
void TBrevanMainForm_Vusk::OpenStream(TStream* Stream, const std::string& Name, int Handle) {
  SetVisible(true);
  auto editor = std::make_unique<TFormEditor2>();
  try {
    editor->LoadForm(Stream, Name, Handle);
  } catch (...) {
    if (Handle >= 0) FileClose(Handle);
    throw;
  }
  editor.release();  // FormEditors holds it until the form is closed
  UpdateCommands();
}

// Opening a file twice would give two editors writing to the same file, so a second request brings
// the form already open to the front.
void TBrevanMainForm_Vusk::OpenForEdit(const std::string& Name) {
  const std::string name = Name.substr(0, FileNameLimit);
  if (TFormEditor2* editor = FindEditedFile(name)) {
    MessageDlg("File " + name + " is already being edited", mtInformation, {mbOK}, 0);
    if (TForm* form = editor->EditedForm()) form->BringToFront();
    return;
  }
  int handle = -1;
  std::unique_ptr<TStream> stream;
  try {
    // OpenFormFile may have set the handle before it throws, hence the check in the catch.
    stream = OpenFormFile(name, &handle, FormEditMode);
  } catch (...) {
    if (handle >= 0) FileClose(handle);
    throw;
  }
  // Outside the try on purpose: OpenStream closes the handle itself when it fails, and a catch
  // around it would close it a second time.
  OpenStream(stream.get(), name, handle);
}

// Returns false when the user cancels the dialog. A failed write to a newly chosen file is shown
// and the dialog opens again, while a failed write to the current file leaves as an exception for
// the caller to handle.
bool TBrevanMainForm_Vusk::SaveForm(TCustomForm* Form, bool SaveAs) {
  Form->BringToFront();
  TFormEditor2* editor = EditorOf(Form);
  if (!editor) throw Exception("Can only save editing forms.  This Error Shouldn't happen!");
  if (editor->FileHandle < 0 || SaveAs) {
    for (;;) {
      const std::string directory = ExtractFilePath(editor->FileName);
      SaveDialog->InitialDir = directory.empty() ? HomeDirectory() : directory;
      SaveDialog->FileName = ExtractFileName(editor->FileName);
      if (!SaveDialog->Execute()) {
        UpdateCommands();
        return false;
      }
      const std::string chosen = SaveDialog->FileName;
      // Choosing the current name again leaves the loop for the plain write at the end, so the
      // file is not created anew.
      if (chosen == editor->FileName) break;
      const int handle = CreateTruncated(chosen, FormEditMode);
      try {
        if (handle < 0) throw EFCreateError("Cannot create file " + chosen);
        const int oldHandle = editor->FileHandle;
        const std::string oldName = editor->FileName;
        // WriteEditedForm takes the name and handle from the editor, so both are switched before
        // the write and must be switched back if it fails.
        editor->FileHandle = handle;
        editor->RenameFile(chosen);
        try {
          WriteEditedForm(Form, editor);
        } catch (...) {
          // Back on the old file; the new one goes.
          editor->FileHandle = oldHandle;
          editor->RenameFile(oldName);
          FileClose(handle);
          DeleteFile(chosen);
          throw;
        }
        // The old file stays open until the new one is completely written; until then the editor
        // can still return to it.
        if (oldHandle >= 0) FileClose(oldHandle);
        editor->FormChanged = 0;
        UpdateCommands();
        return true;
      } catch (const std::exception& e) {
        // No return here: the loop goes round, and the dialog starts again from the editor's
        // restored name.
        Application->ShowException(e);
      }
    }
  }
  WriteEditedForm(Form, editor);
  editor->FormChanged = 0;
  UpdateCommands();
  return true;
}

// With QueryEnd true this just asks about unsaved changes and leaves the form open; with false it
// also takes the editor down. False means the user chose Cancel, and nothing has been taken down
// then.
bool TBrevanMainForm_Vusk::CloseEditor(TCustomForm* Form, bool QueryEnd) {
  bool result = true;
  if (TFormEditor2* editor = EditorOf(Form)) {
    try {
      // Runs before FormChanged is read, so a change made by finishing the inspector's edit still
      // counts. If it fails, the form is marked changed so that the user is asked before anything
      // is dropped.
      if (Inspector) Inspector->FinishEditing(editor, true);
    } catch (const std::exception& e) {
      editor->FormChanged = 1;
      Application->ShowException(e);
    }
    bool close = !editor->FormChanged;
    while (!close) {
      Form->BringToFront();
      const int answer = MessageDlg("Save changes to form '" + editor->FileName + "' before close?", mtConfirmation,
                                    mbYesNoCancel, 0);
      // Yes followed by a cancelled Save dialog leaves close false, so the question comes again
      // instead of the form closing unsaved.
      if (answer == mrYes) close = SaveForm(Form, false);
      else if (answer == mrNo) close = true;
      else if (answer == mrCancel) {
        UpdateCommands();
        return false;
      }
    }
    if (!QueryEnd) {
      RemoveWindowEntry(Form);
      if (editor->FileHandle >= 0) FileClose(editor->FileHandle);
      // The handle is cleared once closed, so that no later code sees a number the system may have
      // given to another file.
      editor->FileHandle = -1;
      // The label must let go of the form before its editor is deleted.
      if (LabelForm == Form) SetCurrentForm(nullptr);
      editor->DetachForm();
      delete editor;
    }
  } else if (!QueryEnd) {
    Form->Close();
  }
  UpdateCommands();
  return result;
}

// Stops at the first form the user refuses to close. With QueryEnd false, the forms handled before
// that one are already closed and stay so.
bool TBrevanMainForm_Vusk::PrepareClose(bool QueryEnd) {
  try {
    // The forms are copied out first because closing one changes Screen's list, and indexing it
    // meanwhile would skip entries.
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Designer()) forms.push_back(Screen->Forms(i));
    for (TCustomForm* form : forms) {
      // A save question runs a modal loop, in which a form may go.
      if (!OnScreen(form) || !EditorOf(form)) continue;
      try {
        if (!CloseEditor(form, QueryEnd)) return false;
      } catch (const std::exception& e) {
        // A failed save keeps the program open, so nothing is lost.
        Application->ShowException(e);
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return false;
  }
}

void TBrevanMainForm_Vusk::FormClose(TObject*, TCloseAction& Action) {
  // caNone keeps the main window open after a Cancel or a failed save.
  if (!PrepareClose(false)) Action = caNone;
}

void TBrevanMainForm_Vusk::FormDestroy(TObject*) {
  // Cleared first, so that taking the editors down can't call back into this form while it is
  // being destroyed.
  Screen->OnActiveFormChange = nullptr;
  // A copy, so the loop holds even if deleting an editor changes FormEditors.
  const std::vector<TFormEditor2*> editors = FormEditors;
  for (TFormEditor2* editor : editors) delete editor;
  // The inspector's loader ends its job before the inspector goes.
  if (TheLoader) TheLoader->Stop("Design Centre closing");
}

void TBrevanMainForm_Vusk::FormKeyDown(TObject*, win::WORD& Key, TShiftState) {
  if (Key != win::VK_F1 || Screen->FormCount() == 0) return;
  const int context = Screen->Forms(0)->HelpContext();
  if (!context) return;
  // Zero marks the key as handled. A form with context 0 returned earlier, leaving F1 to the usual
  // processing.
  Key = 0;
  Application->HelpContext(context);
}

void TBrevanMainForm_Vusk::FileNewItemClick(TObject*) { NewForm(); }

void TBrevanMainForm_Vusk::FileOpenItemClick(TObject*) {
  // The directory has to be taken before the next line cuts FileName down to its last part.
  OpenDialog->InitialDir = ExtractFilePath(OpenDialog->FileName);
  OpenDialog->FileName = ExtractFileName(OpenDialog->FileName);
  OpenDialog->FilterIndex = 1;
  if (OpenDialog->Execute()) OpenForEdit(OpenDialog->FileName);
}

void TBrevanMainForm_Vusk::FileCloseItemClick(TObject*) {
  if (TForm* form = FindPlainForm(false)) CloseEditor(form, false);
}

void TBrevanMainForm_Vusk::FileSaveItemClick(TObject*) {
  // A form without a file yet still gets the Save dialog, even though SaveAs is false.
  if (LabelForm) SaveForm(LabelForm, false);
  UpdateCommands();
}

void TBrevanMainForm_Vusk::FileSaveAsItemClick(TObject*) {
  if (LabelForm) SaveForm(LabelForm, true);
}

// The two dialogs use opposite filters: 1 is the binary form, 2 the text. Converting MAIN.BVX to
// text proposes MAIN.TXT in the source's directory. Cancelling either dialog ends the command
// before anything is converted.
void TBrevanMainForm_Vusk::Convert(bool ToText) {
  OpenDialog->FilterIndex = ToText ? 1 : 2;
  OpenDialog->FileName = ToText ? "*.BVX" : "*.TXT";
  if (!OpenDialog->Execute()) return;
  const std::string source = OpenDialog->FileName;
  SaveDialog->InitialDir = ExtractFilePath(source);
  SaveDialog->FileName = ChangeFileExt(ExtractFileName(source), ToText ? ".TXT" : ".BVX");
  SaveDialog->FilterIndex = ToText ? 2 : 1;
  if (!SaveDialog->Execute()) return;
  const TConversion conversion = ToText ? TConversion::BinaryToText : TConversion::TextToBinary;
  ConvertFormFile(source, SaveDialog->FileName, conversion);
  MessageDlg(ConversionMessage(source, SaveDialog->FileName, conversion), mtInformation, {mbOK}, 0);
}

void TBrevanMainForm_Vusk::BVXtoTXTItemClick(TObject*) { Convert(true); }
void TBrevanMainForm_Vusk::TXTtoBVXItemClick(TObject*) { Convert(false); }
void TBrevanMainForm_Vusk::FileExitItemClick(TObject*) { Close(); }

void TBrevanMainForm_Vusk::CutItemClick(TObject*) {
  // This and the editing commands below act on FrontEditor's form and do nothing when there is
  // none.
  if (TFormEditor2* editor = FrontEditor()) editor->CutSelection();
}

void TBrevanMainForm_Vusk::CopyItemClick(TObject*) {
  if (TFormEditor2* editor = FrontEditor()) editor->CopySelection();
}

void TBrevanMainForm_Vusk::PasteItemClick(TObject*) {
  if (TFormEditor2* editor = FrontEditor()) editor->PasteClipboard();
}

void TBrevanMainForm_Vusk::DelItemClick(TObject*) {
  if (TFormEditor2* editor = FrontEditor()) editor->DeleteSelection();
}

void TBrevanMainForm_Vusk::DelButtonClick(TObject* Sender) { DelItemClick(Sender); }

void TBrevanMainForm_Vusk::AlignToGridItemClick(TObject*) {
  if (TFormEditor2* editor = FrontEditor()) editor->AlignSelectionToGrid();
}

void TBrevanMainForm_Vusk::BringToFrontItemClick(TObject*) {
  if (TFormEditor2* editor = FrontEditor()) editor->BringSelectionToFront();
}

void TBrevanMainForm_Vusk::SendToBackItemClick(TObject*) {
  if (TFormEditor2* editor = FrontEditor()) editor->SendSelectionToBack();
}

void TBrevanMainForm_Vusk::LiveDragItemClick(TObject*) {
  // The menu's check mark is flipped first and the setting copied from it, so the two can't drift
  // apart.
  LiveDragItem->SetChecked(!LiveDragItem->Checked());
  LiveDrag = LiveDragItem->Checked();
}

void TBrevanMainForm_Vusk::FullIntersectItemClick(TObject*) {
  FullIntersectItem->SetChecked(!FullIntersectItem->Checked());
  FullIntersect = FullIntersectItem->Checked();
}

void TBrevanMainForm_Vusk::SetCaptiontoFilenameItemClick(TObject*) {
  TFormEditor2* editor = FrontEditor();
  if (!editor) return;
  LabelForm->SetCaption(editor->FileName);
  // The caption is part of the form, so the editor is told about the change as for any other edit.
  editor->Modified();
}

void TBrevanMainForm_Vusk::SHowHints1Click(TObject*) {
  SHowHints1->SetChecked(!SHowHints1->Checked());
  Application->SetShowHint(SHowHints1->Checked());
}

void TBrevanMainForm_Vusk::ShowControlCentre1Click(TObject*) { BringToFront(); }

// Switches between the inspector and the form named by the label. A minimized inspector is just
// restored, and without such a form it simply comes to the front.
void TBrevanMainForm_Vusk::ShowInspectorItemClick(TObject*) {
  if (!InspectorWindow || !InspectorWindow->Visible()) return;
  if (InspectorWindow->WindowState() == wsMinimized) {
    InspectorWindow->SetWindowState(wsNormal);
    return;
  }
  if (!LabelForm) {
    InspectorWindow->BringToFront();
    return;
  }
  // Whichever of the two comes first in Screen's list counts as the one in front, and the other is
  // raised. With the inspector at 0 and the form at 2, the form comes up; the next click brings
  // the inspector back.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form == InspectorWindow) {
      LabelForm->BringToFront();
      return;
    }
    if (form == LabelForm) {
      InspectorWindow->BringToFront();
      return;
    }
  }
}

void TBrevanMainForm_Vusk::ShowPalette1Click(TObject*) {
  if (!Palette) return;
  // A minimized palette is restored rather than raised.
  if (Palette->WindowState() == wsMinimized) Palette->SetWindowState(wsNormal);
  else Palette->BringToFront();
}

void TBrevanMainForm_Vusk::MinimizeAllItemClick(TObject*) { MinimizeForms(true); }
void TBrevanMainForm_Vusk::MinimizeallRuntimeItemClick(TObject*) { MinimizeForms(false); }
void TBrevanMainForm_Vusk::HelpButtonClick(TObject*) { Application->HelpContext(10); }
void TBrevanMainForm_Vusk::TutorButtonClick(TObject*) { Application->HelpContext(140); }
void TBrevanMainForm_Vusk::HelponHelp1Click(TObject*) { Application->HelpOnHelp(); }

void TBrevanMainForm_Vusk::HelpAboutItemClick(TObject*) {
  if (AboutWindow) AboutWindow->ShowModal();
}

}  // namespace brevan
