/*
 * Runs the open and save boxes over the real file system. TFileBox keeps a current directory and a
 * set of masks, and its lists are refilled from those two whenever either changes. OK and a double
 * click on a file both end in Accept, which goes to a directory, applies new masks or checks a
 * file name, and closes the box only in the last case. RunFileBox shows the box modally and copies
 * the result to the component, remembering the directory for the next run.
 */
#include "platform/dialogs/filebox.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/classes/publisher.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/msgdlg.h"
#include "platform/rtl/files.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"

namespace brevan {

// The constructor connects no handlers, so the stored layout refers to them by the method names
// given here; renaming one means changing the layout too.
BREVAN_ABSTRACT_PUBLISHED(TFileBox) {
  p.Property<&TFileBox::FileNameEdit>("FileNameEdit").Stored(false);
  p.Property<&TFileBox::FileList>("FileList").Stored(false);
  p.Property<&TFileBox::DirLabel>("DirLabel").Stored(false);
  p.Property<&TFileBox::DirList>("DirList").Stored(false);
  p.Property<&TFileBox::FilterCombo>("FilterCombo").Stored(false);
  p.Property<&TFileBox::OKButton>("OKButton").Stored(false);
  p.Property<&TFileBox::CancelButton>("CancelButton").Stored(false);
  p.Method<&TFileBox::FileListClick>("FileListClick");
  p.Method<&TFileBox::FileListDblClick>("FileListDblClick");
  p.Method<&TFileBox::DirListDblClick>("DirListDblClick");
  p.Method<&TFileBox::FilterComboChange>("FilterComboChange");
  p.Method<&TFileBox::OKButtonClick>("OKButtonClick");
}

namespace {

namespace fs = std::filesystem;

bool IsDirectory(const std::string& path) {
  std::error_code error;
  // With the error code, a missing or unreadable path gives false instead of an exception.
  return fs::is_directory(ToOsPath(path), error);
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// A directory as the forms name it: a drive's root ("c:\") is the user's
// home; the rest is made absolute.
std::string LocalDirectory(std::string_view dir) {
  // The drive letter itself is dropped, so "c:\data" and "d:\data" lead to the same directory. The
  // cast is needed because isalpha is undefined for negative char values.
  if (dir.size() >= 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':') {
    dir.remove_prefix(2);
    while (!dir.empty() && IsPathDelimiter(dir.front())) dir.remove_prefix(1);
    return WithSlash(ExpandFileName(HomeDir() + std::string(dir)));
  }
  return WithSlash(ExpandFileName(dir.empty() ? std::string(".") : std::string(dir)));
}

// An existing file of the name's directory whose name differs only in the
// case of its letters stands for it.
std::string ExistingCase(const std::string& name) {
  // An exact match wins, so the directory is scanned only when there is none.
  if (FileExists(name)) return name;
  const std::string dir = ExtractFilePath(name), file = ExtractFileName(name);
  std::error_code error;
  // A directory that cannot be read ends the loop through the error code, and the name comes back
  // as typed. Entries arrive in no fixed order, so among several names differing only in case the
  // one found first is taken.
  for (fs::directory_iterator it(ToOsPath(dir), error); !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string candidate = FromOsPath(it->path().filename().string());
    if (SameText(candidate, file)) return dir + candidate;
  }
  return name;
}

// An absolute name ignores the directory. Otherwise the two are simply joined, which relies on the
// directory ending in '/'.
std::string FullName(const std::string& directory, const std::string& typed) {
  const std::string name = NormalizePath(typed);
  if (!name.empty() && name.front() == '/') return ExpandFileName(name);
  return ExpandFileName(directory + name);
}

}  // namespace

TFileBox::TFileBox(TComponent* AOwner, TOpenDialog* Dialog, bool Save, const std::string& StartDir)
    : TForm(AOwner), dialog_(Dialog), save_(Save) {
  ReadLayout();
  SetCaption(!Dialog->Title.empty() ? Dialog->Title : Save ? "Save As" : "Open");
  filters_ = ParseFilter(Dialog->Filter);
  for (const TFileFilter& filter : filters_) FilterCombo->Items()->Add(filter.Description);
  if (!filters_.empty()) {
    // Brings the 1-based FilterIndex into range and makes it 0-based: with three filters, 0 gives
    // item 0 and 5 gives item 2.
    const int index = std::clamp(Dialog->FilterIndex, 1, static_cast<int>(filters_.size())) - 1;
    FilterCombo->SetItemIndex(index);
    masks_ = filters_[index].Masks;
  } else {
    masks_ = {"*.*"};
  }
  // The component's file name may carry a directory, and wildcards that list by themselves.
  std::string name = NormalizePath(Dialog->FileName);
  std::string start = StartDir;
  // A directory in the component's file name takes precedence over StartDir.
  if (const std::string path = ExtractFilePath(name); !path.empty()) {
    start = path;
    name = ExtractFileName(name);
  }
  // Wildcards in the file name replace the masks of the selected filter until another type is
  // picked or other masks are typed.
  if (HasWildcards(name)) masks_ = {name};
  if (name.empty() || HasWildcards(name)) ShowMasks();
  else FileNameEdit->SetText(name);
  // Comes after the masks are settled, because it fills the lists by them.
  ChangeDirectory(LocalDirectory(start));
  SetActiveControl(FileNameEdit);
}

// Gives 0 when no type is selected, which RunFileBox checks for.
int TFileBox::FilterIndex() const { return FilterCombo->ItemIndex() + 1; }

void TFileBox::ChangeDirectory(const std::string& dir) {
  // Keeps directory_ absolute and ending in '/'; FullName and DirListDblClick append names to it
  // directly.
  directory_ = WithSlash(ExpandFileName(dir));
  DirLabel->SetCaption(directory_);
  const TDirectoryListing listing = ListDirectory(directory_, masks_);
  DirList->Items()->Clear();
  for (const std::string& name : listing.Directories) DirList->Items()->Add(name);
  ListFiles();
}

// Called alone when only the masks have changed, so the directory list keeps its items and
// selection.
void TFileBox::ListFiles() {
  const TDirectoryListing listing = ListDirectory(directory_, masks_);
  FileList->Items()->Clear();
  for (const std::string& name : listing.Files) FileList->Items()->Add(name);
}

void TFileBox::ShowMasks() {
  std::string text;
  // The separator goes before each mask but the first: {"*.c", "*.h"} shows as "*.c;*.h".
  for (const std::string& mask : masks_) text += (text.empty() ? "" : ";") + mask;
  FileNameEdit->SetText(text);
  // Typing replaces it.
  FileNameEdit->SelectAll();
}

void TFileBox::FileListClick(TObject*) {
  if (FileList->ItemIndex() >= 0) FileNameEdit->SetText(FileList->Items()->Get(FileList->ItemIndex()));
}

void TFileBox::FileListDblClick(TObject*) {
  if (FileList->ItemIndex() < 0) return;
  // Puts the selected name in the edit first, so Accept works on the list's file and applies the
  // same checks as OK.
  FileListClick(FileList);
  Accept(FileNameEdit->Text());
}

void TFileBox::DirListDblClick(TObject*) {
  if (DirList->ItemIndex() >= 0) ChangeDirectory(directory_ + DirList->Items()->Get(DirList->ItemIndex()));
}

void TFileBox::FilterComboChange(TObject*) {
  const int index = FilterCombo->ItemIndex();
  if (index < 0 || index >= static_cast<int>(filters_.size())) return;
  masks_ = filters_[index].Masks;
  // Masks or an empty edit are replaced by the new type's masks, while a file name already typed
  // is kept.
  if (HasWildcards(FileNameEdit->Text()) || FileNameEdit->Text().empty()) ShowMasks();
  ListFiles();
}

// Trimming turns a name of blanks into an empty one, which Accept ignores.
void TFileBox::OKButtonClick(TObject*) { Accept(Trim(FileNameEdit->Text())); }

// The order of the tests decides the meaning: an existing directory first, then wildcards, then a
// file. A refusal returns without a modal result, so the box stays open for another try.
void TFileBox::Accept(const std::string& typed) {
  if (typed.empty()) return;
  const std::string full = FullName(directory_, typed);
  if (IsDirectory(full)) {
    ChangeDirectory(full);
    ShowMasks();
    return;
  }
  if (HasWildcards(typed)) {
    const std::string path = ExtractFilePath(typed);
    const std::vector<TFileFilter> typedMasks = ParseFilter("|" + ExtractFileName(typed));
    if (!typedMasks.empty()) masks_ = typedMasks.front().Masks;
    // The masks are already set, so either branch lists by them. If the typed path is no
    // directory, the box stays where it is and only the masks change.
    if (!path.empty() && IsDirectory(FullName(directory_, path))) ChangeDirectory(FullName(directory_, path));
    else ListFiles();
    ShowMasks();
    return;
  }
  // The extension is added before the case lookup, which compares whole file names. The checks
  // below then see the existing file, so saving under another case still asks before replacing it.
  const std::string name = ExistingCase(AddDefaultExt(full, dialog_->DefaultExt));
  const TOpenOptions options = dialog_->Options;
  const std::string dir = ExtractFilePath(name);
  // ofFileMustExist checks the directory too, so a wrong path is reported as such and not as a
  // missing file.
  if ((options.Contains(ofPathMustExist) || options.Contains(ofFileMustExist)) && !IsDirectory(dir)) {
    MessageDlg(dir + "\nPath does not exist.\nPlease verify the correct path was given.", mtWarning,
               TMsgDlgButtons{mbOK}, 0);
    FileNameEdit->SelectAll();
    return;
  }
  const bool exists = FileExists(name);
  if (options.Contains(ofFileMustExist) && !exists) {
    MessageDlg(ExtractFileName(name) + "\nFile not found.\nPlease verify the correct filename was given.",
               mtWarning, TMsgDlgButtons{mbOK}, 0);
    FileNameEdit->SelectAll();
    return;
  }
  // The question comes up only when the first three conditions hold, and an answer other than Yes
  // keeps the box open.
  if (save_ && exists && options.Contains(ofOverwritePrompt) &&
      MessageDlg(name + " already exists.\nDo you want to replace it?", mtWarning, TMsgDlgButtons{mbYes, mbNo},
                 0) != mrYes) {
    // The name stays, ready to be typed over.
    FileNameEdit->SelectAll();
    return;
  }
  // Set only once the checks have passed, so FileName stays empty after a cancelled box.
  fileName_ = name;
  SetModalResult(mrOk);
}

bool TOpenDialog::Execute() { return RunFileBox(false); }

bool TSaveDialog::Execute() { return RunFileBox(true); }

bool TOpenDialog::RunFileBox(bool save) {
  // The last directory used is where the next box starts.
  std::unique_ptr<TFileBox> box(
      new TFileBox(Application, this, save, lastDirectory_.empty() ? InitialDir : lastDirectory_));
  box->SetHelpContext(HelpContext());
  const bool chosen = box->ShowModal() == mrOk;
  // Recorded even after Cancel, so InitialDir counts only until the component has shown its first
  // box.
  lastDirectory_ = box->Directory();
  if (!chosen) return false;
  FileName = box->FileName();
  // Without a selected type the component keeps its own FilterIndex instead of taking 0.
  FilterIndex = box->FilterIndex() > 0 ? box->FilterIndex() : FilterIndex;
  Files()->Clear();
  Files()->Add(FileName);
  return true;
}

}  // namespace brevan
