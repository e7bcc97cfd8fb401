#pragma once
// The file box of the open and save components, in the classic style: a
// file name over the list of matching files, the directories of the
// current one, and the list of file types; over the real file system.
#include <string>
#include <vector>

#include "platform/dialogs/filefilter.h"
#include "platform/widgets/form.h"

namespace brevan {

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TOpenDialog;

class TFileBox : public TForm {
  BREVAN_CLASS(TFileBox, TForm)
  // Built from its stored layout, set up from the component, listing
  // StartDir (or the component's file name's directory); Save asks before
  // replacing a file when the component says so.
  TFileBox(TComponent* AOwner, TOpenDialog* Dialog, bool Save, const std::string& StartDir);

  // The directory listed, with its final '/'.
  const std::string& Directory() const { return directory_; }
  // The file chosen (after OK), its full name.
  const std::string& FileName() const { return fileName_; }
  // 1 for the first file type.
  int FilterIndex() const;

  TEdit* FileNameEdit = nullptr;
  TListBox* FileList = nullptr;
  TLabel* DirLabel = nullptr;
  TListBox* DirList = nullptr;
  TComboBox* FilterCombo = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;

  void FileListClick(TObject* Sender);
  void FileListDblClick(TObject* Sender);
  void DirListDblClick(TObject* Sender);
  void FilterComboChange(TObject* Sender);
  void OKButtonClick(TObject* Sender);

 private:
  void ChangeDirectory(const std::string& dir);
  void ListFiles();
  // The masks listed by, in the file name.
  void ShowMasks();
  // What the typed name means: a directory to go to, masks to list by, or a file.
  void Accept(const std::string& typed);

  TOpenDialog* dialog_;
  bool save_;
  std::vector<TFileFilter> filters_;
  std::vector<std::string> masks_;
  std::string directory_;
  std::string fileName_;
};

}  // namespace brevan
