// The palette window: its pages of buttons, hints, the pick handed to the
// Design Centre and released after a placement, and turning pages.
#include "palette/palette.h"

#include <filesystem>

#include "platform/display/png.h"
#include "platform/widgets/labels.h"
#include "palettetesting.h"
#include "support/golden.h"

namespace brevan::controlstest {
namespace {

// A palette made in the constructor, so a test starts with the window up. With the default empty
// settings it has just the start-up page.
class Palette : public PaletteTest {
 protected:
  explicit Palette(const std::string& settings = "") : PaletteTest(settings) { MakePalette(); }
};

TEST_F(Palette, TheBuiltInPageShowsItsRowsInOrder) {
  EXPECT_EQ(palette->Caption(), "Palette");
  EXPECT_EQ(palette->ClientWidth(), 167);
  EXPECT_EQ(palette->ClientHeight(), 381);
  ASSERT_EQ(palette->TabSet->Tabs()->Count(), 1);
  EXPECT_EQ(palette->TabSet->Tabs()->Get(0), "Graphical Controls");
  EXPECT_EQ(palette->TabSet->ItemIndex(), 0);
  EXPECT_EQ(palette->TabSet->Height(), 98) << "whole items of 16 plus 2";
  EXPECT_FALSE(palette->_PaletteArea->Visible());

  TPScrollBox* page = palette->CurrentPage;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Visible());
  EXPECT_EQ(page->Align(), alClient);
  EXPECT_EQ(page->BorderStyle(), bsNone);
  EXPECT_EQ(page->Color(), clWindow) << "the scroll box's own colour, not the area's button face";
  EXPECT_EQ(palette->_PaletteArea->Color(), clBtnFace);
  EXPECT_EQ(Pixel(page, 120, 250), Rgb(clWindow));
  auto* tab = As<TTabLabel>(page->Controls(0));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Caption(), "Graphical Controls");
  EXPECT_TRUE(tab->Down());
  EXPECT_EQ(tab->Width(), page->ClientWidth()) << "stretched by the alignment event";

  const std::vector<TRow> rows = Rows(page);
  const std::vector<std::string> captions{"Label", "Panel", "TabbedNotebook", "Image", "Bevel", "Header", "GroupBox"};
  ASSERT_EQ(rows.size(), captions.size());
  // Rows are stacked below the tab label without gaps: row i begins at the label's height plus 29
  // times i, so the third one starts 58 pixels under the label.
  int top = tab->Height();
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(rows[i].Caption, captions[i]);
    EXPECT_EQ(rows[i].Button->Left(), 0);
    EXPECT_EQ(rows[i].Button->Top(), top) << "a row of its own";
    EXPECT_EQ(rows[i].Button->Width(), 29);
    EXPECT_EQ(rows[i].Button->Height(), 29);
    // A shared group index lets one button of the page be down at a time, and AllowAllUp lets a
    // second click bring that button up again. The pick test below depends on both.
    EXPECT_EQ(rows[i].Button->GroupIndex(), 10);
    EXPECT_TRUE(rows[i].Button->AllowAllUp());
    EXPECT_TRUE(rows[i].Button->ShowHint());
    EXPECT_NE(rows[i].Button->Glyph(), nullptr);
    top += 29;
  }
}

class PaletteHints : public PaletteTest {
 protected:
  // Leaves making the palette to the test, so the hints are already in the settings when the
  // buttons are built.
  PaletteHints() : PaletteTest("[PaletteHints]\nTCustomLabel=From the ancestor\nTPanel=A panel\n") {}
};

// The lookup starts at the class and climbs to its ancestors. TLabel has no entry at first and
// takes that of TCustomLabel; TBevel finds none on the way up and gets an empty hint.
TEST_F(PaletteHints, AHintFromAnAncestorAndTheClassesOwnWinning) {
  MakePalette();
  EXPECT_EQ(palette->FindPaletteHint(TLabel::StaticClass()), "From the ancestor");
  EXPECT_EQ(palette->FindPaletteHint(TPanel::StaticClass()), "A panel");
  EXPECT_EQ(palette->FindPaletteHint(TBevel::StaticClass()), "");
  EXPECT_EQ(Rows(palette->CurrentPage)[0].Button->Hint(), "From the ancestor");
  // The host's settings are replaced under a living palette. FindPaletteHint asks the host anew at
  // each call, so the new entry counts at once, and the class's own entry wins over the
  // ancestor's.
  host.Settings = std::make_unique<TIniFile>(
      TIniFile::FromText("[PaletteHints]\nTCustomLabel=From the ancestor\nTLabel=Its own\n"));
  EXPECT_EQ(palette->FindPaletteHint(TLabel::StaticClass()), "Its own");
}

TEST_F(Palette, EachPickPlacesOneComponentAndTheButtonPopsUp) {
  const std::vector<TRow> rows = Rows(palette->CurrentPage);
  TSpeedButton* label = rows[0].Button;
  TSpeedButton* panel = rows[1].Button;

  ClickOn(label);
  EXPECT_EQ(host.PickedComponentClass, TLabel::StaticClass());
  EXPECT_TRUE(label->Down());
  EXPECT_EQ(palette->DownButton, label);

  ClickOn(panel);
  EXPECT_FALSE(label->Down()) << "a second button puts the first up";
  EXPECT_TRUE(panel->Down());
  EXPECT_EQ(host.PickedComponentClass, TPanel::StaticClass());

  // The click handler runs for a button coming up too, so the pick stays although no button is
  // down.
  ClickOn(panel);
  EXPECT_FALSE(panel->Down()) << "the down button clicked again comes up";
  EXPECT_EQ(host.PickedComponentClass, TPanel::StaticClass()) << "its class stays picked";

  ClickOn(label);
  // Does what follows a placement: the host forgets the class and has the palette release its
  // button. The direct call further down then meets an empty DownButton and must leave it so.
  host.ClearComponentPick();
  EXPECT_EQ(host.PickedComponentClass, nullptr);
  EXPECT_EQ(palette->DownButton, nullptr);
  EXPECT_FALSE(label->Down());
  palette->ReleaseDownButton();
  EXPECT_EQ(palette->DownButton, nullptr) << "nothing to release";
}

TEST_F(Palette, TheSplitterSizesTheTabList) {
  TLofSplitter* splitter = palette->LofSplitter2;
  EXPECT_EQ(splitter->LeftTopControl(), palette->TabSet);
  EXPECT_EQ(splitter->RightBottomControl(), palette->_PaletteArea);
  EXPECT_EQ(splitter->Orientation(), soHorizontal);
  EXPECT_EQ(splitter->Align(), alTop);
  // One pixel down is inside the splitter's band, which is 4 pixels high.
  const win::POINT from = splitter->ClientToScreen({60, 1});
  // 300 pixels up is far more than the list's height of 98, so the lower limit decides where the
  // band stops, not the mouse.
  driver.Drag(from, {from.x, from.y - 300});
  Pump();
  EXPECT_EQ(palette->TabSet->Height(), 20) << "the band stops 20 pixels below the top";
  EXPECT_EQ(splitter->Top(), 20);
  EXPECT_EQ(palette->CurrentPage->Top(), 24) << "the page takes the rest";

  // The splitter has moved, so its place on the screen has to be worked out again; the old point
  // would miss it.
  const win::POINT again = splitter->ClientToScreen({60, 1});
  driver.Drag(again, {again.x, again.y + 600});
  Pump();
  // The client height of 381 less 4 for the splitter and 20 kept free below it gives 357.
  EXPECT_EQ(palette->TabSet->Height(), 381 - 4 - 20)
      << "the page area is never shown, so the window's client area is the limit";
}

TEST_F(Palette, ClosingMinimises) {
  palette->Close();
  Pump();
  EXPECT_TRUE(win::IsIconic(palette->Handle()));
  EXPECT_TRUE(win::IsWindow(palette->Handle())) << "never hidden or freed by its close box";
}

TEST_F(Palette, WithoutPagesOnlyTheEmptyTabList) {
  // The fixture has already made a palette from the start-up page. It goes, the registration list
  // is emptied, and MakePalette then points both the fixture and the host at the new window.
  delete palette;
  InitializeRegistrationList();
  MakePalette();
  EXPECT_EQ(palette->TabSet->Tabs()->Count(), 0);
  EXPECT_EQ(palette->CurrentPage, nullptr);
}

class ShippedPalette : public PaletteTest {
 protected:
  // The base constructor has registered the start-up page with empty settings, and the shipped
  // file's pages are added behind it. MakePalette comes last, as the window is built from the
  // pages registered by then.
  ShippedPalette() {
    host.Settings = std::make_unique<TIniFile>(std::string(BREVAN_SOURCE_DIR) + "/resources/Property.map");
    RegisterSettingsPalettePages(*host.Settings);
    MakePalette();
  }
  // A click on an item of the tab list.
  void ClickTab(int item) {
    const win::RECT r = palette->TabSet->ItemRect(item);
    // Eight pixels down is the middle of an item 16 high.
    const win::POINT p = palette->TabSet->ClientToScreen({r.left + 30, r.top + 8});
    driver.Click(p.x, p.y);
    Pump();
  }
};

TEST_F(ShippedPalette, TurningPages) {
  // The built-in page and the three of the shipped file. A page added to that file changes this
  // number and may shift the indices clicked below.
  ASSERT_EQ(palette->TabSet->Tabs()->Count(), 4);
  TPScrollBox* first = palette->CurrentPage;
  ClickTab(2);
  EXPECT_EQ(palette->TabSet->ItemIndex(), 2);
  TPScrollBox* additional = palette->CurrentPage;
  ASSERT_NE(additional, first);
  EXPECT_TRUE(additional->Visible());
  EXPECT_FALSE(first->Visible());
  EXPECT_FALSE(first->HandleAllocated()) << "a page not on show holds no window";
  auto* tab = As<TTabLabel>(additional->Controls(0));
  EXPECT_TRUE(tab->Down());
  // Records that the row was met at all; without it a missing Image row would pass unnoticed,
  // because the loop would check nothing.
  bool image = false;
  for (const TRow& row : Rows(additional))
    if (row.Caption == "Image") {
      image = true;
      EXPECT_EQ(row.Button->Hint(), "Image: shows a bitmap, icon or metafile");
    }
  EXPECT_TRUE(image);

  // Going back shows the same page object again, so pages are kept and only their windows come and
  // go.
  ClickTab(0);
  EXPECT_EQ(palette->CurrentPage, first);
  EXPECT_FALSE(additional->HandleAllocated());
}

TEST_F(ShippedPalette, ATabLabelClickedSelectsItsItem) {
  ClickTab(1);
  TPScrollBox* page = palette->CurrentPage;
  // Scrolls the label out of view, so that the last check has something to prove.
  page->VertScrollBar()->SetPosition(60);
  auto* tab = As<TTabLabel>(page->Controls(0));
  // Moves the selection away without turning the page, so the label's click has to bring item 1
  // back.
  palette->TabSet->SetItemIndex(3);
  tab->Click();
  Pump();
  EXPECT_EQ(palette->TabSet->ItemIndex(), 1);
  EXPECT_EQ(palette->CurrentPage, page) << "setting the item does not turn the page";
  EXPECT_EQ(tab->Top(), 0) << "the label is brought into view";
}

// Speed button groups work among buttons of one parent, and each page is a parent of its own. The
// group index alone could not raise the first button; the palette's DownButton, which spans the
// pages, is needed for that.
TEST_F(ShippedPalette, APickOnAnotherPagePutsTheFirstButtonUp) {
  TSpeedButton* first = Rows(palette->CurrentPage)[0].Button;
  ClickOn(first);
  ClickTab(3);
  TSpeedButton* dialog = Rows(palette->CurrentPage)[0].Button;
  ClickOn(dialog);
  EXPECT_FALSE(first->Down()) << "one palette button down over all pages";
  EXPECT_TRUE(dialog->Down());
  EXPECT_EQ(palette->DownButton, dialog);
}

// Pages of classes that stay as they are, so that the picture does not
// change as more of the shipped classes come.
class PalettePicture : public PaletteTest {
 protected:
  // These pages come behind the built-in one, which the base constructor registers first, so the
  // picture shows the built-in page with the other two in the tab list.
  PalettePicture()
      : PaletteTest("[Palette]\nStandard=TLabel, TEdit, TMemo, TPanel\n"
                    "Dialogs=TOpenDialog, TSaveDialog, TFontDialog\n"
                    "[PaletteHints]\nTLabel=Label: text the user cannot edit\n") {
    MakePalette();
  }
};

// Compared with tests/golden/palette.png pixel for pixel.
TEST_F(PalettePicture, LooksAsItDid) {
  const std::string shot = std::string(BREVAN_BINARY_DIR) + "/tests/palette.png";
  // Puts the second button, Panel, down, so that the picture covers a pressed button as well.
  ClickOn(Rows(palette->CurrentPage)[1].Button);
  ASSERT_TRUE(driver.SnapshotWindow(palette->Handle(), shot));
  Surface picture;
  std::string error;
  ASSERT_TRUE(LoadPng(shot, picture, &error)) << error;
  std::filesystem::remove(shot);
  testing::ExpectGolden(picture, "palette");
}

}  // namespace
}  // namespace brevan::controlstest
