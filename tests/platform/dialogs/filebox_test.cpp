// The file box over a temporary directory: listing through a filter, and
// files chosen, refused and replaced by keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/filebox.h"
#include "platform/display/keys.h"
#include "platform/widgets/application.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/standardclasses.h"
#include "support/driver.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory with a known set of files, and an open dialog that starts
// there with three filters. The mixed case of the names lets the tests check that masks ignore
// case while results keep the spelling on disk.
class FileBox : public ::testing::Test {
 protected:
  FileBox() {
    RegisterStandardClasses();
    app = new TApplication(nullptr);
    // The process id keeps test processes running at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("brevan-filebox-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same id may have left, which would otherwise show up
    // in the listings.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // The sub directory must exist by now, because opening a stream does not create directories.
    for (const char* name : {"Form1.BVX", "form2.bvx", "notes.txt", "sub/inner.BVX"}) std::ofstream(dir / name) << "x";
    dialog = new TOpenDialog(app);
    dialog->Filter = "Brevan Form|*.BVX|Ascii TXT|*.TXT|All files|*.*";
    dialog->DefaultExt = "BVX";
    dialog->InitialDir = dir.string();
  }
  ~FileBox() override {
    delete app;
    fs::remove_all(dir);
  }

  // Copies the list into a vector so that one comparison covers its contents, order and length.
  static std::vector<std::string> Items(TListBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->Items()->Count(); ++i) items.push_back(list->Items()->Get(i));
    return items;
  }
  std::string In(const std::string& name) const { return (dir / name).string(); }

  testing::Driver driver;
  TApplication* app;
  fs::path dir;
  TOpenDialog* dialog;
};

TEST_F(FileBox, ListsTheDirectoryThroughTheChosenFilter) {
  // The box is a local, so it is destroyed before the fixture deletes the application that owns
  // it.
  std::unique_ptr<TFileBox> box(new TFileBox(app, dialog, false, dialog->InitialDir));
  EXPECT_EQ(box->Caption(), "Open");
  EXPECT_EQ(box->Directory(), dir.string() + "/");
  EXPECT_EQ(Items(box->FileList), (std::vector<std::string>{"Form1.BVX", "form2.bvx"}));
  EXPECT_EQ(Items(box->DirList), (std::vector<std::string>{"..", "sub"}));
  // With no file name set, the edit shows the mask of the chosen filter.
  EXPECT_EQ(box->FileNameEdit->Text(), "*.BVX");
  box->FilterCombo->SetItemIndex(2);
  // The handler is called directly, so the test does not depend on whether setting the index from
  // code fires it.
  box->FilterComboChange(box->FilterCombo);
  EXPECT_EQ(Items(box->FileList), (std::vector<std::string>{"Form1.BVX", "form2.bvx", "notes.txt"}));
  // FilterIndex counts from 1 while the combo counts from 0, so item 2 is filter 3.
  EXPECT_EQ(box->FilterIndex(), 3);
}

TEST_F(FileBox, AFileIsChosenByKeyboardWithTheDefaultExtension) {
  dialog->Options = {ofFileMustExist};
  dialog->Title = "Load Form";
  // "form2" becomes "form2.BVX", which is then matched to form2.bvx on disk, and that spelling is
  // returned.
  driver.Type("form2");
  driver.PressKey(win::VK_RETURN);
  ASSERT_TRUE(dialog->Execute());
  // The name with its default extension finds the file whatever the case of its letters.
  EXPECT_EQ(dialog->FileName, In("form2.bvx"));
  EXPECT_EQ(dialog->FilterIndex, 1);
  // A name that is not there is refused with a box, and the file box stays.
  driver.Type("missing");
  // Three keys answer two boxes. Without the second Return the warning would take the Escape and
  // the file box would stay open.
  driver.PressKey(win::VK_RETURN);  // the file box's OK
  driver.PressKey(win::VK_RETURN);  // the warning's OK
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(dialog->Execute());
}

TEST_F(FileBox, DirectoriesAreEnteredAndTheLastOneIsRemembered) {
  // A directory name followed by Return enters it and keeps the box open, so the next name typed
  // is looked up inside sub.
  driver.Type("sub");
  driver.PressKey(win::VK_RETURN);
  driver.Type("inner.bvx");
  driver.PressKey(win::VK_RETURN);
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName, In("sub/inner.BVX"));
  driver.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(dialog->Execute());
  // The last argument is the directory to list.
  std::unique_ptr<TFileBox> box(new TFileBox(app, dialog, false, In("sub")));
  EXPECT_EQ(Items(box->FileList), (std::vector<std::string>{"inner.BVX"}));
}

TEST_F(FileBox, ADrivesRootIsTheUsersHome) {
  const char* previous = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards previous
  // only tells whether HOME was set at all, so an unset variable is not restored as an empty one.
  const std::string saved = previous ? previous : "";
  ::setenv("HOME", dir.c_str(), 1);
  // A drive root has no counterpart here and is mapped to HOME, which points at the test directory
  // for the moment.
  dialog->InitialDir = "c:\\";
  std::unique_ptr<TFileBox> box(new TFileBox(app, dialog, true, dialog->InitialDir));
  EXPECT_EQ(box->Directory(), dir.string() + "/");
  EXPECT_EQ(box->Caption(), "Save As");
  // EXPECT does not leave the test on failure, so HOME is put back even when a check above fails.
  if (previous) ::setenv("HOME", saved.c_str(), 1);
  else ::unsetenv("HOME");
}

TEST_F(FileBox, SavingOverAFileAsksFirst) {
  auto* save = new TSaveDialog(app);
  save->Filter = dialog->Filter;
  save->DefaultExt = "BVX";
  save->InitialDir = dir.string();
  save->Options = {ofOverwritePrompt, ofNoTestFileCreate};
  // Form1.BVX exists, so Return raises the question. Escape answers No, and Form3, which does not
  // exist, is then accepted without one.
  driver.Type("Form1");
  driver.PressKey(win::VK_RETURN);
  driver.PressKey(win::VK_ESCAPE);  // No: the file box stays
  driver.Type("Form3");
  driver.PressKey(win::VK_RETURN);
  ASSERT_TRUE(save->Execute());
  EXPECT_EQ(save->FileName, In("Form3.BVX"));
  driver.Type("Form1");
  driver.PressKey(win::VK_RETURN);
  driver.PressKey(win::VK_RETURN);  // Yes, the default
  ASSERT_TRUE(save->Execute());
  EXPECT_EQ(save->FileName, In("Form1.BVX"));
}

}  // namespace
}  // namespace brevan
