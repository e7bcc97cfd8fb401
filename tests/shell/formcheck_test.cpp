/*
 * Checks stored forms by reading them, writing them again and comparing the bytes, and checks the
 * outline that ties stream bytes to a component and property. Forms are kept here as text; Binary
 * turns them into streams, and the fixture puts them into files, with a resource header where the
 * file is binary. The tests climb from the outline alone, through CheckFormStream on a stream and
 * CheckFormFile on a file, to CheckCommand with its printed lines and exit code. Tests that call
 * the stream or file check directly first make a headless session.
 */
#include "shell/formcheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/classes/resheader.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/customcontrol.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

// A container with a few kinds of published value, for forms built here.
class TCheckPanel : public TCustomControl {
  BREVAN_CLASS(TCheckPanel, TCustomControl)
  explicit TCheckPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // The forms below put a panel or a label inside a panel, so this class must accept child
    // controls.
    ControlStyle.Include(csAcceptsControls);
    // The size of a panel is written even when it equals this one: the 'Labels' form stores Width
    // 185 and Height 41 and must come back unchanged.
    SetBounds(0, 0, 185, 41);
  }
};

// What is published here decides which bytes a round trip writes. A value equal to its default is
// left out, so changing a default changes which of the forms below count as the same.
BREVAN_PUBLISHED(TCheckPanel) {
  p.Property<&TCheckPanel::Align, &TCheckPanel::SetAlign>("Align").Default(alNone);
  p.Property<&TCheckPanel::Caption, &TCheckPanel::SetCaption>("Caption").OfType(TypeInfoCaption);
  // Written only when IsFontStored says so. In kPanelsForm, Inner stores its own font with
  // ParentFont = False and must keep it, while Outer and Bottom store none and must not gain one.
  p.Property<&TCheckPanel::Font, &TCheckPanel::SetFont>("Font").Stored<&TCheckPanel::IsFontStored>();
  // Since True is the default, a stored ParentFont = True is not written again; the second case of
  // the difference test relies on this.
  p.Property<&TCheckPanel::ParentFont, &TCheckPanel::SetParentFont>("ParentFont").Default(true);
  // The default is -1, so the TabOrder = 0 of a first child differs from it and is written.
  p.Property<&TCheckPanel::TabOrder, &TCheckPanel::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder).Default(-1);
  // An event is stored as its handler's name. No handler is defined for the names in these forms,
  // yet the names must survive the round trip.
  p.Event<&TCheckPanel::OnClick>("OnClick");
}

// The constructor of this static object registers the class before the tests run, so that a reader
// can find TCheckPanel by the name in a stream.
const struct Registration {
  Registration() { RegisterClass(TCheckPanel::StaticClass()); }
} registration;

// Gives a bare stream that starts at its signature, without a resource header. Text that does not
// parse throws and so fails the calling test.
std::string Binary(const std::string& text) {
  std::string binary;
  TextToBinary(text, binary);
  return binary;
}

// Used only for failure messages. A written stream that cannot be turned into text must not hide
// the first failure behind an exception, so the error is added in brackets after whatever text
// there is.
std::string Text(std::string_view binary) {
  std::string text;
  try {
    BinaryToText(binary, text);
  } catch (const std::exception& e) {
    text += std::string("\n(") + e.what() + ")";
  }
  return text;
}

// A form of the kinds of value stored forms hold: client size, font, set,
// events with their handler names, children with their own font, nesting.
const char* const kPanelsForm =
    "object Settings: TSettingsDlg\n"
    "  Left = 212\n"
    "  Top = 104\n"
    "  BorderIcons = [biSystemMenu]\n"
    "  BorderStyle = bsDialog\n"
    "  Caption = 'Settings'\n"
    "  ClientHeight = 250\n"
    "  ClientWidth = 331\n"
    "  Font.Color = clBlack\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = [fsBold]\n"
    "  PixelsPerInch = 96\n"
    "  Position = poScreenCenter\n"
    "  OnCreate = FormCreate\n"
    "  OnDestroy = FormDestroy\n"
    "  TextHeight = 13\n"
    "  object Outer: TCheckPanel\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 313\n"
    "    Height = 193\n"
    "    Caption = 'Outer'\n"
    "    TabOrder = 0\n"
    "    object Inner: TCheckPanel\n"
    "      Left = 16\n"
    "      Top = 24\n"
    "      Width = 281\n"
    "      Height = 41\n"
    "      Caption = '\xC9t\xE9'\n"
    "      Font.Color = clRed\n"
    "      Font.Height = -13\n"
    "      Font.Name = 'Arial'\n"
    "      Font.Style = []\n"
    "      ParentFont = False\n"
    "      TabOrder = 0\n"
    "      OnClick = InnerClick\n"
    "    end\n"
    "  end\n"
    "  object Bottom: TCheckPanel\n"
    "    Left = 0\n"
    "    Top = 209\n"
    "    Width = 331\n"
    "    Height = 41\n"
    "    Align = alBottom\n"
    "    TabOrder = 1\n"
    "  end\n"
    "end\n";

// A sizeable form with a value stored at its default, which is not written again.
const char* const kSmallForm =
    "object F: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n  Caption = 'x'\n"
    "  Visible = False\n  TextHeight = 16\nend\n";

// Gives each test a scratch directory of its own, removed with its contents when the test ends.
class FormCheck : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time, in one process or
    // several, out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("formcheck_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Binary mode keeps the bytes as given. The temporary stream is closed at the end of the
  // statement, so the file is complete before a check opens it.
  static void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The form as a binary form file: resource header, then the stream.
  static std::string BinaryFile(const std::string& stream) {
    TMemoryStream file;
    // The order matters: the header is begun first, the stream's bytes follow, and Finish comes
    // after the last of them.
    TResourceHeaderWriter header(file, "TFORM");
    file.WriteBuffer(stream.data(), static_cast<int64_t>(stream.size()));
    header.Finish();
    // Copies the bytes out, since the memory stream that holds them ends with this function.
    return {reinterpret_cast<const char*>(file.Memory()), static_cast<size_t>(file.Size())};
  }

  fs::path dir_;
};

TEST_F(FormCheck, TheOutlineNamesTheComponentAndPropertyOfEveryByte) {
  const std::string stream = Binary(kPanelsForm);
  // Finds the first occurrence, so a text must appear first at the place the case means. "Outer"
  // is met as the component's name before it is met as its caption, which is why that case expects
  // no property.
  const auto at = [&](const char* text) { return stream.find(text); };
  struct Case {
    size_t offset;
    const char* component;
    const char* property;
  } cases[] = {
      {0, "Settings", ""},                      // the signature belongs to the root
      {at("TSettingsDlg"), "Settings", ""},
      {at("Left"), "Settings", "Left"},
      {at("fsBold"), "Settings", "Font.Style"},  // inside a set value
      {at("FormDestroy") + 3, "Settings", "OnDestroy"},
      {at("TextHeight") - 1, "Settings", "TextHeight"},  // the name's length byte
      {at("Outer"), "Outer", ""},
      {at("\xC9t\xE9"), "Inner", "Caption"},
      {at("InnerClick"), "Inner", "OnClick"},
      {at("alBottom") - 2, "Bottom", "Align"},   // the value kind
      {stream.size() - 1, "Settings", ""},       // the root's last end of list
      {stream.size(), "", ""},                   // past the end: nothing
  };
  for (const Case& c : cases) {
    const TStreamPlace place = StreamPlaceAt(stream, c.offset);
    EXPECT_EQ(place.Component, c.component) << c.offset;
    EXPECT_EQ(place.Property, c.property) << c.offset;
  }
  // The runs cover the stream without a gap, in order, with their depths.
  const std::vector<TStreamEntry> outline = FormStreamOutline(stream);
  // Stops the test here, as front and back may not be called on an empty vector.
  ASSERT_FALSE(outline.empty());
  EXPECT_EQ(outline.front().Start, 0u);
  EXPECT_EQ(outline.back().End, stream.size());
  std::vector<std::string> objects;
  for (size_t i = 0; i < outline.size(); ++i) {
    if (i) {
      // Each run starts where the one before ends; with the checks on the first start and the last
      // end, no byte is left out or counted twice.
      EXPECT_EQ(outline[i].Start, outline[i - 1].End);
    }
    // Only the run that opens an object carries a class name. Depth counts from the root at 0, so
    // Inner, inside Outer, is at 2 and Bottom is back at 1.
    if (!outline[i].ClassName.empty())
      objects.push_back(outline[i].ClassName + "@" + std::to_string(outline[i].Depth));
  }
  EXPECT_EQ(objects, (std::vector<std::string>{"TSettingsDlg@0", "TCheckPanel@1", "TCheckPanel@2",
                                                "TCheckPanel@1"}));
}

TEST_F(FormCheck, ACutOrMalformedStreamNamesWhereItStops) {
  const std::string stream = Binary(kPanelsForm);
  // Inner's caption is three bytes long, and the cut below keeps just the first of them.
  const size_t caption = stream.find("\xC9t\xE9");
  // Cut inside Inner's caption: the open run reaches to the end.
  const std::string cut = stream.substr(0, caption + 1);
  const std::vector<TStreamEntry> outline = FormStreamOutline(cut);
  ASSERT_FALSE(outline.empty());
  EXPECT_EQ(outline.back().Place.Component, "Inner");
  EXPECT_EQ(outline.back().Place.Property, "Caption");
  EXPECT_EQ(outline.back().End, cut.size());
  // A value kind of another version stops the walk at that property.
  std::string other = stream;
  // Two bytes before the handler's name lies the value kind, followed by the name's length byte.
  other[stream.find("InnerClick") - 2] = 14;
  const TStreamPlace place = StreamPlaceAt(other, other.size() - 1);
  // The byte asked for is the stream's last, far beyond OnClick and after Bottom. It still belongs
  // to Inner's OnClick, because the run where the walk stopped stays open to the end.
  EXPECT_EQ(place.Component, "Inner");
  EXPECT_EQ(place.Property, "OnClick");
  // Nothing at all, or garbage, names nothing and never fails.
  for (std::string_view bad : {std::string_view(), std::string_view("TPF"), std::string_view("TPF0\xFF", 5)})
    for (size_t offset = 0; offset <= bad.size(); ++offset) (void)StreamPlaceAt(bad, offset);
}

TEST_F(FormCheck, FormsBuiltOfRegisteredClassesAreTheSameAfterARoundTrip) {
  THeadlessSession session(win::SIZE{640, 480});
  const char* const forms[] = {
      kPanelsForm,
      "object Form1: TForm1\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n  Caption = 'Empty'\n"
      "  Font.Color = clWindowText\n  Font.Height = -13\n  Font.Name = 'System'\n"
      "  Font.Style = []\n  PixelsPerInch = 96\n  TextHeight = 16\nend\n",
      // A child reaching past both edges gives the read form scroll bars; its
      // client size is still the one it stores.
      "object Form1: TForm1\n  Left = 0\n  Top = 0\n  BorderStyle = bsSingle\n  Caption = 'Wide'\n"
      "  ClientHeight = 94\n  ClientWidth = 193\n  Font.Color = clWindowText\n  Font.Height = -13\n"
      "  Font.Name = 'System'\n  Font.Style = []\n  PixelsPerInch = 96\n  TextHeight = 16\n"
      "  object Strip: TCheckPanel\n    Left = 0\n    Top = 0\n    Width = 201\n    Height = 100\n"
      "    TabOrder = 0\n  end\nend\n",
      // An auto-sized label keeps its stored size when its container's font
      // reaches it as the form finishes loading.
      "object Form1: TForm1\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n  Caption = 'Labels'\n"
      "  Font.Color = clWindowText\n  Font.Height = -13\n  Font.Name = 'System'\n  Font.Style = []\n"
      "  PixelsPerInch = 96\n  TextHeight = 16\n  object Outer: TCheckPanel\n    Left = 0\n    Top = 0\n"
      "    Width = 185\n    Height = 41\n    TabOrder = 0\n    object Label1: TLabel\n      Left = 8\n"
      "      Top = 8\n      Width = 150\n      Height = 30\n      Caption = 'abc'\n    end\n  end\nend\n",
      // Centred and visible, as every form File New makes: checking shows no
      // window, so nothing centres it anew.
      "object Form1: TForm1\n  Left = 9\n  Top = 11\n  Width = 200\n  Height = 100\n  Caption = 'Centred'\n"
      "  Font.Color = clWindowText\n  Font.Height = -13\n  Font.Name = 'System'\n  Font.Style = []\n"
      "  PixelsPerInch = 96\n  Position = poScreenCenter\n  Visible = True\n  TextHeight = 16\nend\n",
  };
  // The outcome and the bytes are both compared, so a check that reported Same without writing the
  // same stream would fail too. The written form is shown as text only on failure.
  for (const char* text : forms) {
    const std::string stream = Binary(text);
    const TFormCheck check = CheckFormStream(stream);
    EXPECT_EQ(check.Outcome, TCheckOutcome::Same)
        << CheckLine("form", check) << "\nwritten:\n" << Text(check.Written);
    EXPECT_EQ(check.Written, stream);
  }
}

// The offset is that of the first differing byte, here the length byte before a property's name.
// In the second case the stored stream has 10, the length of ParentFont, where the written one
// already has the 0 that ends P's properties.
TEST_F(FormCheck, ADifferenceIsNamedByItsByteComponentAndProperty) {
  THeadlessSession session(win::SIZE{640, 480});
  struct Case {
    const char* text;
    const char* before;  // the differing byte is the first of this
    const char* component;
    const char* property;
  } cases[] = {
      {kSmallForm, "\x07Visible", "F", "Visible"},
      // The same inside a child.
      {"object F: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n  Font.Color = clWindowText\n"
       "  Font.Height = -13\n  Font.Name = 'System'\n  Font.Style = []\n  PixelsPerInch = 96\n  TextHeight = 16\n"
       "  object P: TCheckPanel\n    Left = 0\n    Top = 0\n    Width = 185\n    Height = 41\n    TabOrder = 0\n"
       "    ParentFont = True\n  end\nend\n",
       "\x0AParentFont", "P", "ParentFont"},
  };
  for (const Case& c : cases) {
    const std::string stream = Binary(c.text);
    const TFormCheck check = CheckFormStream(stream);
    // The offset and place mean something only for a difference, so any other outcome ends the
    // test.
    ASSERT_EQ(check.Outcome, TCheckOutcome::Differs) << c.text;
    EXPECT_EQ(check.Offset, stream.find(c.before)) << c.text;
    EXPECT_EQ(check.Place.Component, c.component);
    EXPECT_EQ(check.Place.Property, c.property);
  }
}

TEST_F(FormCheck, FilesAreCheckedInTheirOwnFormatAndReportedOnALine) {
  THeadlessSession session(win::SIZE{640, 480});
  const std::string same = Binary(kPanelsForm);
  const std::string differs = Binary(kSmallForm);
  WriteFile(Path("same.BVX"), BinaryFile(same));
  WriteFile(Path("same.txt"), kPanelsForm);  // LF line ends and lower case still read
  WriteFile(Path("differs.BVX"), BinaryFile(differs));
  WriteFile(Path("differs.TXT"), kSmallForm);
  WriteFile(Path("unknown.TXT"), "object F: TForm\n  object B: TNoSuchButton\n  end\nend\n");
  WriteFile(Path("broken.TXT"), "object F: TForm\n  Caption = \n");
  WriteFile(Path("broken.BVX"), BinaryFile(same.substr(0, same.size() / 2)));
  // Three bytes follow a complete form. The form itself is unchanged, so the difference is
  // reported at the first byte after it, with no component to name.
  WriteFile(Path("trailing.BVX"), BinaryFile(same + std::string(3, '\0')));
  // A child whose class name holds a line break and a NUL.
  WriteFile(Path("names.BVX"), BinaryFile(std::string("TPF0\x05TForm\x01" "F\x00\x04T\n\x00Z\x01" "B\x00\x00\x00", 23)));
  const size_t visible = differs.find("\x07Visible");
  // The header's length is the file's size less the stream's, which avoids a fixed number here.
  // Added to an offset in the stream, it gives the offset in the file.
  const size_t header = BinaryFile(differs).size() - differs.size();
  struct Case {
    const char* file;
    std::string line;
  } cases[] = {
      {"same.BVX", "same"},
      {"same.txt", "same"},
      // A binary file's byte counts from the start of the file, a text file's in its binary form.
      {"differs.BVX", "differs at byte " + std::to_string(header + visible) + " (component F, property Visible)"},
      {"differs.TXT", "differs at byte " + std::to_string(visible) + " (component F, property Visible)"},
      {"unknown.TXT", "cannot be read: Class TNoSuchButton not found"},
      {"broken.TXT", "cannot be read: "},
      {"broken.BVX", "cannot be read: Stream read error"},
      {"names.BVX", "cannot be read: Class T#10#0Z not found"},
      {"trailing.BVX", "differs at byte " + std::to_string(header + same.size()) + " (after the form)"},
      {"missing.BVX", "cannot be read: Cannot open file " + Path("missing.BVX")},
  };
  for (const Case& c : cases) {
    const std::string line = CheckLine(Path(c.file), CheckFormFile(Path(c.file)));
    // Only the start of the line is compared, since rfind at position 0 matches a prefix. That
    // lets broken.TXT leave the parser's own message open.
    EXPECT_EQ(line.rfind(Path(c.file) + ": " + c.line, 0), 0u) << line;
    // The length 3 makes the NUL part of the searched set. Each report must stay on one line, so
    // the line break and NUL in the class name of names.BVX come out as #10 and #0.
    EXPECT_EQ(line.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << line;
  }
}

// Unlike the tests above, this one makes no session before it calls the check.
TEST_F(FormCheck, TheCommandPrintsALinePerFileAndFailsUnlessAllAreTheSame) {
  WriteFile(Path("a.TXT"), kPanelsForm);
  WriteFile(Path("b.TXT"), kPanelsForm);
  WriteFile(Path("c.TXT"), "object F: TForm\n  object B: TNoSuchButton\n  end\nend\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(CheckCommand({Path("a.TXT"), Path("b.TXT")}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            Path("a.TXT") + ": same\n" + Path("b.TXT") + ": same\n");
  testing::internal::CaptureStdout();
  // The unreadable file comes first, to show that the files after it are still checked and that a
  // later success does not reset the exit code.
  EXPECT_EQ(CheckCommand({Path("c.TXT"), Path("a.TXT")}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), Path("c.TXT") +
                                                        ": cannot be read: Class TNoSuchButton not found\n" +
                                                        Path("a.TXT") + ": same\n");
}

}  // namespace
}  // namespace brevan
