// Menus: short cut texts, items added and taken out at run time, the bar
// of a form chosen by mouse and by short cut, popup menus, and forms with
// menus read and written back byte for byte.
#include <string>
#include <vector>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/display/keys.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Checks menu behaviour by comparing three views of it: the component tree, the window-system menu
// behind a handle, and a log of clicks. The Menus fixture makes items that append their caption to
// a log and reads a handle back as a list of texts; MenuBar adds a form with a File and Edit bar.
// Keys and clicks from the driver take effect when messages are pumped or a menu runs, so a test
// sends input, pumps, then compares the whole log, which catches wrong order and extra clicks
// alike. The streaming tests turn form text into binary, read it, write it again and compare the
// bytes.
TEST(ShortCuts, TextsAndCodesBothWays) {
  struct Case {
    const char* text;
    TShortCut code;
  } cases[] = {
      {"Ctrl+S", scCtrl | 'S'},
      {"Ctrl+Del", scCtrl | win::VK_DELETE},
      {"F12", win::VK_F12},
      {"F1", win::VK_F1},
      {"Shift+Ins", scShift | win::VK_INSERT},
      {"Alt+Enter", scAlt | win::VK_RETURN},
      {"Shift+Ctrl+Alt+X", scShift | scCtrl | scAlt | 'X'},
      {"Enter", win::VK_RETURN},
      {"Space", win::VK_SPACE},
      {"+", win::VK_ADD},
      {"-", win::VK_SUBTRACT},
      {"Ctrl+*", scCtrl | win::VK_MULTIPLY},
      {"Ctrl+1", scCtrl | '1'},
  };
  for (const Case& c : cases) {
    // Both directions use the same row, so a text in the table must be spelled as ShortCutToText
    // writes it, with Shift before Ctrl before Alt. Other spellings that are merely accepted
    // belong below the loop.
    EXPECT_EQ(TextToShortCut(c.text), c.code) << c.text;
    EXPECT_EQ(ShortCutToText(c.code), c.text) << c.text;
  }
  // Case does not matter, nor the order of the shift keys; what names no key gives none.
  EXPECT_EQ(TextToShortCut("ctrl+s"), scCtrl | 'S');
  EXPECT_EQ(TextToShortCut("Alt+Shift+F4"), scShift | scAlt | win::VK_F4);
  // Function keys end at F12, and the long digit string does not fit a 32-bit int, so it must be
  // refused rather than wrap round to some valid key. A modifier with no key after it is no short
  // cut either.
  for (const char* bad : {"", "Ctrl+", "Foo", "F13", "F0", "Ctrl+Foo", "F123456789012"})
    EXPECT_EQ(TextToShortCut(bad), scNone) << bad;
  // A key code without a name gives an empty text, not a dangling "Ctrl+".
  EXPECT_EQ(ShortCutToText(scCtrl | 0xE8), "");
  EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl, ssShift}), scCtrl | scShift | 'S');
  EXPECT_EQ(StripHotkey("Save &As..."), "Save As...");
  // A doubled ampersand stands for one literal ampersand, while a single one is dropped, even at
  // the end where no letter follows it.
  EXPECT_EQ(StripHotkey("Fish && &Chips&"), "Fish & Chips");
}

class Menus : public WidgetsTest {
 protected:
  // The streaming tests name classes such as TMainMenu in text, so the classes are registered
  // before a test body runs.
  Menus() { RegisterStandardClasses(); }

  // The item returned has an owner but no place in a menu yet; the caller adds it. The log is kept
  // as a pointer, so it must outlive any click on the item.
  TMenuItem* Item(TComponent* owner, const std::string& caption, std::vector<std::string>* log = nullptr) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    if (log) item->OnClick = [log, caption](TObject*) { log->push_back(caption); };
    return item;
  }

  // The texts of a window-system menu's entries, "---" for separators.
  static std::vector<std::string> Entries(win::HMENU menu) {
    std::vector<std::string> texts;
    // Entries are addressed by position, because a separator or sub-menu has to be listed in its
    // place too. Invisible items do not appear, as they are not in the window-system menu.
    for (int i = 0; i < win::GetMenuItemCount(menu); ++i)
      texts.push_back((win::GetMenuState(menu, i, win::MF_BYPOSITION) & win::MF_SEPARATOR)
                          ? "---"
                          : win::GetMenuString(menu, i, win::MF_BYPOSITION));
    return texts;
  }
};

TEST_F(Menus, ItemsInsertedFoundMovedAndDeletedAtRunTime) {
  auto* menu = new TPopupMenu(app);
  // The root is itself a TMenuItem, so top-level entries and sub-items are handled by the same
  // Add, Insert and Delete.
  TMenuItem* root = menu->Items();
  TMenuItem* open = Item(app, "&Open");
  TMenuItem* save = Item(app, "&Save");
  root->Add(open);
  root->Add(save);
  root->Insert(1, Item(app, "-"));
  save->SetShortCut(scCtrl | 'S');
  // A tab parts the caption from the short cut text within one menu string.
  EXPECT_EQ(Entries(menu->Handle()), (std::vector<std::string>{"&Open", "---", "&Save\tCtrl+S"}));

  // Find ignores case and the ampersand, so "save" matches "&Save".
  EXPECT_EQ(root->Find("save"), save);
  EXPECT_EQ(root->Find("&Open"), open);
  EXPECT_EQ(root->Find("Close"), nullptr);
  EXPECT_EQ(menu->FindItem(scCtrl | 'S', fkShortCut), save);
  EXPECT_EQ(menu->FindItem(save->Command(), fkCommand), save);

  // The handle follows every change, also to items made sub-menus later.
  save->SetMenuIndex(0);
  open->SetEnabled(false);
  open->SetVisible(false);
  TMenuItem* recent = Item(app, "&Recent");
  root->Add(recent);
  recent->Add(Item(app, "one.bvx"));
  // The root now holds Save, Open, the separator and Recent. Open is hidden, so Recent is at
  // position 2 in the window-system menu although its index among the items is 3.
  EXPECT_EQ(Entries(menu->Handle()), (std::vector<std::string>{"&Save\tCtrl+S", "---", "&Recent"}));
  EXPECT_EQ(win::GetSubMenu(menu->Handle(), 2), recent->Handle());
  EXPECT_EQ(Entries(recent->Handle()), (std::vector<std::string>{"one.bvx"}));
  EXPECT_EQ(menu->FindItem(recent->Handle(), fkHandle), recent);

  // An item is in one place only, and indexes are checked.
  EXPECT_THROW(recent->Add(save), EMenuError);
  // Putting the root under its own descendant would close a loop in the tree.
  EXPECT_THROW(recent->Add(root), EMenuError);
  EXPECT_THROW(root->Items(7), EMenuError);
  // The refused item still belongs to app, so it must be made before the component count is taken
  // below.
  EXPECT_THROW(root->Insert(9, Item(app, "x")), EMenuError);

  // Freeing an item frees its sub-items, whoever owns them, and takes it off the menu.
  const win::HMENU recentMenu = recent->Handle();
  const int owned = app->ComponentCount();
  root->Delete(root->IndexOf(recent));
  // Two components go: Recent and its sub-item "one.bvx", both owned by app. The menu handle was
  // saved beforehand because the item can no longer be asked for it.
  EXPECT_EQ(app->ComponentCount(), owned - 2);
  EXPECT_FALSE(win::IsMenu(recentMenu));
  EXPECT_EQ(Entries(menu->Handle()), (std::vector<std::string>{"&Save\tCtrl+S", "---"}));
  // Remove, unlike Delete, only detaches the item. It stays alive without a parent, a second
  // Remove is an error, and the test frees it itself.
  root->Remove(save);
  EXPECT_EQ(save->Parent(), nullptr);
  EXPECT_THROW(root->Remove(save), EMenuError);
  delete save;
  delete menu;
}

TEST_F(Menus, RadioItemsOfAGroupAreExclusive) {
  auto* menu = new TPopupMenu(app);
  std::vector<TMenuItem*> items;
  for (const char* caption : {"Arial", "Courier", "Times", "Bold"}) {
    items.push_back(Item(app, caption));
    menu->Items()->Add(items.back());
  }
  // "Bold" is left out of the loop, so it keeps its default group and stays an ordinary check
  // item.
  for (int i = 0; i < 3; ++i) {
    items[i]->SetGroupIndex(1);
    items[i]->SetRadioItem(true);
  }
  items[3]->SetChecked(true);
  items[0]->SetChecked(true);
  // Checking "Times" clears "Arial" in the same group but must leave "Bold" checked.
  items[2]->SetChecked(true);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_TRUE(items[2]->Checked());
  EXPECT_TRUE(items[3]->Checked());  // not a radio item
  EXPECT_TRUE(win::GetMenuState(menu->Handle(), 2, win::MF_BYPOSITION) & win::MF_CHECKED);
  delete menu;
}

class MenuBar : public Menus {
 protected:
  // The form owns the menu and its items, so they go with it. The menu is filled before it is
  // attached, and the pump lets the form settle before a test sends input.
  MenuBar() {
    form = MakeForm(300, 150);
    menu = new TMainMenu(form);
    file = Item(form, "&File", &log);
    TMenuItem* edit = Item(form, "&Edit", &log);
    menu->Items()->Add(file);
    menu->Items()->Add(edit);
    file->Add(Item(form, "&New", &log));
    save = Item(form, "&Save", &log);
    save->SetShortCut(TextToShortCut("Ctrl+S"));
    file->Add(save);
    del = Item(form, "&Delete", &log);
    del->SetShortCut(TextToShortCut("Ctrl+Del"));
    edit->Add(del);
    form->SetMenu(menu);
    Pump();
  }

  TForm* form;
  TMainMenu* menu;
  TMenuItem* file;
  TMenuItem* save;
  TMenuItem* del;
  std::vector<std::string> log;
};

TEST_F(MenuBar, TheBarIsChosenByMouseAndTheTopItemClicksAsItOpens) {
  EXPECT_EQ(win::GetMenu(form->Handle()), menu->Handle());
  // The bar lies outside the client area, so it is reached by a negative offset from the client
  // origin: 9 pixels above it.
  const win::POINT client = form->ClientToScreen({0, 0});
  // "File" on the bar just above the client area, then "New", the first item under it.
  driver.Click(client.x + 14, client.y - 9);
  driver.MoveTo(client.x + 30, client.y + 8);
  driver.Click(client.x + 30, client.y + 8);
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"&File", "&New"}));
}

TEST_F(MenuBar, F10WithoutAShortCutOpensTheBarForTheKeyboard) {
  driver.PressKey(win::VK_F10);
  // Down opens File, which logs its click, with New already selected for Enter to choose.
  driver.PressKey(win::VK_DOWN);
  driver.PressKey(win::VK_RETURN);
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"&File", "&New"}));
}

TEST_F(MenuBar, ShortCutsRunTheirItemsFromTheFormsKeyboard) {
  driver.PressKey('S', ModCtrl);
  driver.PressKey(win::VK_DELETE, ModCtrl);
  driver.PressKey('S');  // no short cut
  // The shift state must match exactly: with Shift added, Ctrl+S is a different short cut and Save
  // does not run.
  driver.PressKey('S', ModCtrl | ModShift);
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"&Save", "&Delete"}));
  // A disabled item does not run; a changed short cut works at once.
  log.clear();
  save->SetEnabled(false);
  del->SetShortCut(win::VK_F12);
  driver.PressKey('S', ModCtrl);
  // The old short cut must be dead once replaced; if it still worked, the log would hold "&Delete"
  // twice.
  driver.PressKey(win::VK_DELETE, ModCtrl);
  driver.PressKey(win::VK_F12);
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"&Delete"}));
  // Disabling greys the entry but leaves it in the menu with its short cut text.
  EXPECT_EQ(Entries(file->Handle()), (std::vector<std::string>{"&New", "&Save\tCtrl+S"}));
  EXPECT_TRUE(win::GetMenuState(file->Handle(), 1, win::MF_BYPOSITION) & win::MF_GRAYED);
  // F10, which otherwise opens the bar, and Alt with a key reach the short cuts too; the
  // release of a short cut's F10 does not open the bar.
  log.clear();
  del->SetShortCut(win::VK_F10);
  save->SetEnabled(true);
  save->SetShortCut(TextToShortCut("Alt+F2"));
  // In the Windows API F10 and Alt with a key arrive as system key messages, not as the plain key
  // messages used above, so they test a separate route.
  driver.PressKey(win::VK_F10);
  driver.PressKey(win::VK_F2, ModAlt);
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"&Delete", "&Save"}));
}

TEST_F(MenuBar, FreeingTheMenuTakesTheBarOffTheForm) {
  // The form refers to the menu, so both the window's bar and the form's Menu must be cleared. The
  // Ctrl+S below would otherwise look up a short cut in a freed menu.
  delete menu;
  EXPECT_EQ(win::GetMenu(form->Handle()), 0u);
  EXPECT_EQ(form->Menu(), nullptr);
  driver.PressKey('S', ModCtrl);
  Pump();
  EXPECT_TRUE(log.empty());
}

TEST_F(Menus, APopupsClickComesAfterPopupReturns) {
  TForm* form = MakeForm();
  auto* popup = new TPopupMenu(form);
  std::vector<std::string> log;
  popup->OnPopup = [&](TObject*) { log.push_back("popup"); };
  popup->Items()->Add(Item(form, "&One", &log));
  popup->Items()->Add(Item(form, "&Two", &log));
  // The keys are sent first because Popup does not return until the menu is closed; sent
  // afterwards, they would come too late to choose anything.
  driver.PressKey(win::VK_DOWN);
  driver.PressKey(win::VK_DOWN);
  driver.PressKey(win::VK_RETURN);
  popup->Popup(100, 100);
  // Logged before the pump, this entry shows that the chosen item's click is delivered by the pump
  // and not from inside Popup.
  log.push_back("returned");
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "returned", "&Two"}));
}

TEST_F(Menus, ARightClickShowsAPopupOnlyWhenItPopsUpByItself) {
  TForm* form = MakeForm();
  auto* popup = new TPopupMenu(form);
  int popups = 0;
  popup->OnPopup = [&](TObject*) { ++popups; };
  form->SetPopupMenu(popup);
  driver.ClickClient(form->Handle(), 50, 50, ButtonRight);
  // Escape closes the popup the right click opened. The second click needs none, since no popup
  // appears.
  driver.PressKey(win::VK_ESCAPE);
  Pump();
  EXPECT_EQ(popups, 1);
  popup->SetAutoPopup(false);
  driver.ClickClient(form->Handle(), 50, 50, ButtonRight);
  Pump();
  EXPECT_EQ(popups, 1);
}

TEST_F(Menus, FormsWithMenusAreWrittenBackByteForByte) {
  const std::string source =
      "object Sample: TSampleForm\n"
      "  Left = 10\n"
      "  Top = 20\n"
      "  BorderStyle = bsSingle\n"
      "  Caption = 'Sample'\n"
      "  ClientHeight = 100\n"
      "  ClientWidth = 200\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  Menu = MainMenu1\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 16\n"
      "  object MainMenu1: TMainMenu\n"
      "    Left = 4\n"
      "    Top = 36\n"
      "    object FileMenu: TMenuItem\n"
      "      Caption = '&File'\n"
      "      Hint = 'File related commands'\n"
      "      OnClick = FileMenuClick\n"
      "      object FileOpen: TMenuItem\n"
      "        Tag = 7\n"
      "        Caption = '&Open'\n"
      "        OnClick = OpenClick\n"
      "        ShortCutText = 'Enter'\n"
      "      end\n"
      "      object N1: TMenuItem\n"
      "        Caption = '-'\n"
      "        Visible = False\n"
      "      end\n"
      "      object FileNew: TMenuItem\n"
      "        Caption = '&New'\n"
      "        object FileNewFolder: TMenuItem\n"
      "          Caption = '&Folder'\n"
      "          Enabled = False\n"
      "          ShortCutText = 'Ins'\n"
      "        end\n"
      "      end\n"
      "      object FileDelete: TMenuItem\n"
      "        Caption = '&Delete'\n"
      "        ShortCutText = 'ctrl+del'\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "  object mnuFont: TPopupMenu\n"
      "    AutoPopup = False\n"
      "    HelpContext = 201\n"
      "    OnPopup = mnuFontPopup\n"
      "    Left = 64\n"
      "    Top = 48\n"
      "    object mfArial: TMenuItem\n"
      "      Caption = '&Arial'\n"
      "      Checked = True\n"
      "      GroupIndex = 1\n"
      "      RadioItem = True\n"
      "    end\n"
      "    object mfCourier: TMenuItem\n"
      "      Break = mbBarBreak\n"
      "      Caption = '&Courier New'\n"
      "      GroupIndex = 1\n"
      "      RadioItem = True\n"
      "      ShortCutText = '*'\n"
      "    end\n"
      "  end\n"
      "end\n";
  // The text lists properties in the order the writer uses, and leaves out what the writer would
  // leave out; otherwise the byte comparison at the end could not hold.
  const std::string binary = Binary(source);
  auto* form = ReadBinary(binary);
  auto* menu = As<TMainMenu>(form->FindComponent("MainMenu1"));
  ASSERT_NE(menu, nullptr);
  // The Menu property stands in the stream before the MainMenu1 object, so the reference can be
  // resolved only after that object has been read.
  EXPECT_EQ(form->Menu(), menu);
  // The bar must not eat into the stored client height.
  EXPECT_EQ(form->ClientHeight(), 100);
  ASSERT_EQ(menu->Items()->Count(), 1);
  TMenuItem* file = menu->Items()->Items(0);
  EXPECT_EQ(file->Count(), 4);
  EXPECT_EQ(file->Items(0)->Tag, 7);
  EXPECT_EQ(file->Items(0)->GetShortCut(), win::VK_RETURN);
  // A lower-case spelling gives the same code, yet the text is kept as read, so it is shown and
  // written back as "ctrl+del".
  EXPECT_EQ(file->Items(3)->GetShortCut(), scCtrl | win::VK_DELETE);
  EXPECT_EQ(file->Items(2)->Items(0)->GetParentComponent(), file->Items(2));
  // A top-level item reports the menu as its parent component, not the root item between them,
  // matching how the objects are nested in the stream.
  EXPECT_EQ(file->GetParentComponent(), menu);
  auto* popup = As<TPopupMenu>(form->FindComponent("mnuFont"));
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->AutoPopup());
  EXPECT_EQ(popup->Items()->Items(1)->GetShortCut(), win::VK_MULTIPLY);
  TMemoryStream written;
  {
    // The inner scope destroys the writer before the stream is examined, so nothing it may still
    // hold is missed.
    TWriter writer(written);
    writer.WriteRootComponent(form);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.Memory()), static_cast<size_t>(written.Size())),
            binary);
  // Shown, the form carries the bar read with it.
  form->Show();
  Pump();
  EXPECT_EQ(Entries(win::GetMenu(form->Handle())), (std::vector<std::string>{"&File"}));
  // Three entries for four items: the separator N1 is invisible.
  EXPECT_EQ(Entries(file->Handle()), (std::vector<std::string>{"&Open\tEnter", "&New", "&Delete\tctrl+del"}));
  delete form;
}

// Later writers stored the short cut as a number, none included; such an
// item keeps that form, while an item of a classic file or one made in code
// stores the text.
TEST_F(Menus, AShortCutIsWrittenInTheFormItWasRead) {
  const std::string source =
      "object Sample: TSampleForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 320\n"
      "  Height = 240\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 16\n"
      "  object MainMenu1: TMainMenu\n"
      "    object Later: TMenuItem\n"
      "      Caption = '&Main'\n"
      "      ShortCut = 0\n"
      "      object LaterSave: TMenuItem\n"
      "        Caption = '&Save'\n"
      "        ShortCut = 16467\n"
      "      end\n"
      "    end\n"
      "    object Classic: TMenuItem\n"
      "      Caption = '&Open'\n"
      "      ShortCutText = 'F3'\n"
      "    end\n"
      "  end\n"
      "end\n";
  const std::string binary = Binary(source);
  auto* form = ReadBinary(binary);
  auto* save = As<TMenuItem>(form->FindComponent("LaterSave"));
  ASSERT_NE(save, nullptr);
  // The stored number is the Ctrl flag plus the key code: 16467 = 16384 + 83, and 83 is 'S'.
  EXPECT_EQ(save->GetShortCut(), scCtrl | 'S');
  // The lambda writes the form afresh at each call, so it serves both before and after the changes
  // below.
  const auto written = [&] {
    TMemoryStream stream;
    {
      TWriter writer(stream);
      writer.WriteRootComponent(form);
    }
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  };
  // The zero ShortCut of "Later" has to come back as well, although it means no short cut.
  EXPECT_EQ(written(), binary);
  save->SetShortCut(scCtrl | 'W');
  auto* added = new TMenuItem(form);
  // The name is what the search for "object Added" below relies on.
  added->SetName("Added");
  added->SetShortCut(scCtrl | 'N');
  As<TMainMenu>(form->FindComponent("MainMenu1"))->Items()->Add(added);
  std::string text;
  BinaryToText(written(), text);
  // Changed in code, the item still stores a number because it was read as one: 16384 + 87 for 'W'
  // is 16471. BinaryToText ends lines with a carriage return and line feed, unlike the source text
  // above.
  EXPECT_NE(text.find("        ShortCut = 16471\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("      ShortCutText = 'F3'\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    object Added: TMenuItem\r\n      ShortCutText = 'Ctrl+N'\r\n"), std::string::npos)
      << text;
  delete form;
}

}  // namespace
}  // namespace brevan::widgetstest
