// The dialog components as forms store them: read into live objects and
// written back byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/standardclasses.h"
#include "support/driver.h"

namespace brevan {
namespace {

// Registers the dialog classes besides the standard ones, since reading a form creates its
// components from the class names in the stream.
class Dialogs : public ::testing::Test {
 protected:
  Dialogs() {
    RegisterStandardClasses();
    RegisterDialogClasses();
    app = new TApplication(nullptr);
  }
  ~Dialogs() override { delete app; }

  testing::Driver driver;
  TApplication* app;
};

// Takes the text through the binary form into live objects and back to binary, then compares the
// two binaries. A property that is lost, added, reordered or changed in value on the way makes the
// bytes differ.
TEST_F(Dialogs, FormsHoldingThemAreWrittenBackByteForByte) {
  // The text must list properties in the order the writer emits them and leave out those the
  // writer would skip as defaults. Options = [] is therefore spelled out where an empty set
  // differs from the default, and SaveDialog has a Left but no Top. TSampleForm and handlers such
  // as ReplaceFind name nothing the test defines, yet they must survive in a plain TForm.
  const std::string source =
      "object Sample: TSampleForm\n"
      "  Left = 10\n"
      "  Top = 20\n"
      "  BorderStyle = bsDialog\n"
      "  Caption = 'Sample'\n"
      "  ClientHeight = 100\n"
      "  ClientWidth = 200\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 16\n"
      "  object OpenDlg: TOpenDialog\n"
      "    DefaultExt = 'gol'\n"
      "    Filter = 'Game of Life (*.gol)|*.gol|All files (*.*)|*.*'\n"
      "    Options = [ofOverwritePrompt, ofHideReadOnly, ofShowHelp, ofPathMustExist, ofFileMustExist]\n"
      "    Title = 'Open Game'\n"
      "    Left = 40\n"
      "    Top = 184\n"
      "  end\n"
      "  object SaveDialog: TSaveDialog\n"
      "    HelpContext = 12\n"
      "    FileName = '*.BVX'\n"
      "    FilterIndex = 2\n"
      "    HistoryList.Strings = (\n"
      "      'one.bvx'\n"
      "      'two.bvx')\n"
      "    InitialDir = 'c:\\'\n"
      "    Options = [ofOverwritePrompt, ofNoTestFileCreate]\n"
      "    Left = 104\n"
      "  end\n"
      "  object ColorDialog: TColorDialog\n"
      "    Ctl3D = True\n"
      "    Color = clRed\n"
      "    CustomColors.Strings = (\n"
      "      'ColorA=808080')\n"
      "    Left = 4\n"
      "    Top = 342\n"
      "  end\n"
      "  object FontDialog: TFontDialog\n"
      "    Font.Color = clWindowText\n"
      "    Font.Height = -13\n"
      "    Font.Name = 'System'\n"
      "    Font.Style = []\n"
      "    MinFontSize = 0\n"
      "    MaxFontSize = 0\n"
      "    Options = []\n"
      "    Left = 36\n"
      "    Top = 342\n"
      "  end\n"
      "  object ReplaceDialog1: TReplaceDialog\n"
      "    FindText = 'old'\n"
      "    Options = [frDown, frMatchCase]\n"
      "    OnFind = ReplaceFind\n"
      "    ReplaceText = 'new'\n"
      "    OnReplace = ReplaceReplace\n"
      "  end\n"
      "  object PrintDialog1: TPrintDialog\n"
      "    Copies = 2\n"
      "    MaxPage = 9\n"
      "    Options = [poPageNums]\n"
      "    PrintRange = prPageNums\n"
      "  end\n"
      "  object PrinterSetupDialog1: TPrinterSetupDialog\n"
      "    Left = 8\n"
      "  end\n"
      "  object FindDialog1: TFindDialog\n"
      "    Options = []\n"
      "  end\n"
      "end\n";
  std::string binary;
  TextToBinary(source, binary);
  auto* form = new TForm(app);
  // The stream reads from binary, which must stay unchanged because it is also the expected result
  // at the end.
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  form->ReadFrom(stream);
  // The components are looked up by the names they were stored under. A missing name or a wrong
  // class has to stop the test here, before the pointer is used.
  auto* save = As<TSaveDialog>(form->FindComponent("SaveDialog"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->FilterIndex, 2);
  EXPECT_EQ(save->HistoryList()->Count(), 2);
  EXPECT_TRUE(save->Options.Contains(ofNoTestFileCreate));
  auto* font = As<TFontDialog>(form->FindComponent("FontDialog"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Font()->Name(), "System");
  // An empty set in the stream must replace the default options, not be taken for a value that was
  // left out.
  EXPECT_TRUE(font->Options.Empty());
  EXPECT_EQ(As<TFindDialog>(form->FindComponent("FindDialog1"))->Options, TFindOptions{});
  TMemoryStream written;
  {
    // The writer gets its own block so that it is destroyed before the stream's memory is read and
    // compared.
    TWriter writer(written);
    writer.WriteRootComponent(form);
  }
  // The string is built from pointer and size because the binary form contains zero bytes, which
  // would cut a C string short.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.Memory()), static_cast<size_t>(written.Size())),
            binary);
  delete form;
}

// Creates one component of each listed class and writes it untouched. A property whose declared
// default disagrees with what the constructor sets would be stored and make the output longer.
// TFontDialog is not in the list.
TEST_F(Dialogs, NewComponentsStoreOnlyWhatDiffersFromTheirDefaults) {
  auto* form = new TForm(app);
  form->SetName("Empty");
  for (TClass cls : {TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TColorDialog::StaticClass(),
                     TFindDialog::StaticClass(), TReplaceDialog::StaticClass(), TPrintDialog::StaticClass(),
                     TPrinterSetupDialog::StaticClass()}) {
    // Create works from the class reference, so the result is cast to the common base. The
    // component belongs to the form and is deleted at the end of its round.
    auto* dialog = static_cast<TComponent*>(cls->Create(form));
    TMemoryStream written;
    {
      TWriter writer(written);
      // WriteComponent writes the component alone. For TOpenDialog that is a length byte, 11
      // letters, a zero length for the empty name and two zero bytes that end the property and
      // child lists: 1 + 11 + 1 + 2 = 15.
      writer.WriteComponent(dialog);
    }
    // The class name, the (empty) name and two list ends.
    EXPECT_EQ(written.Size(), static_cast<int64_t>(1 + std::string(cls->Name).size() + 1 + 2)) << cls->Name;
    delete dialog;
  }
  delete form;
}

}  // namespace
}  // namespace brevan
