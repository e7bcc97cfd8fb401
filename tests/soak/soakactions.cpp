// The soak's user actions: each picks what a user could do now, with the
// mouse and the keyboard where a user would use them.
#include <algorithm>

#include "designer/handles.h"
#include "inspector/inspector.h"
#include "inspector/peedit2.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/speedbutton.h"
#include "soak.h"

namespace brevan::soak {

namespace {

// Past this many components a form takes no more.
constexpr int FullForm = 160;

// The design entries of the Window menu.
std::vector<TMenuItem*> DesignEntries(TBrevanMainForm_Vusk* main) {
  std::vector<TMenuItem*> entries;
  // The walk starts one past DesignBar and stops at RunBar, so neither bar is returned; with
  // nothing between them the result is empty.
  for (int i = main->Window1->IndexOf(main->DesignBar) + 1; i < main->Window1->Count(); ++i) {
    TMenuItem* item = main->Window1->Items(i);
    if (item == main->RunBar) break;
    entries.push_back(item);
  }
  return entries;
}

}  // namespace

// One roll from 0 to 99 is matched against rising limits, so an action's share is the gap to the
// limit before it: 60 lands in 56 to 69 and edits in the inspector, 14 in 100. An action that
// finds nothing to work on returns early and the step still counts. All draws come from the one
// generator, so an added or removed draw changes every later action of a seed.
void Soak::Act() {
  driver.AdvanceTime(1000);  // no two clicks make a double click
  const int what = Pick(100);
  if (what < 14) ClickComponent();
  else if (what < 22) ClickSomewhere();
  else if (what < 32) DragSomewhere();
  else if (what < 40) MoveSelection();
  else if (what < 46) SizeThroughHandle();
  else if (what < 52) PickFromPalette();
  else if (what < 56) PlaceOnForm();
  else if (what < 70) EditInInspector();
  else if (what < 80) MenuCommand();
  else if (what < 85) SelectAnotherForm();
  else if (what < 89) ClipboardRoundTrip();
  else if (what < 92) Save();
  else if (what < 94) ToggleOption();
  else PressKeyOnForm();
  // CheckAll compares the inspector's rows right after this, so its loader must have finished.
  Settle();
}

void Soak::ClickComponent() {
  TForm* form = CurrentForm();
  if (!form) return;
  std::vector<TControl*> controls;
  Controls(form, controls);
  // PickOf needs at least one item: an empty list would ask Pick for a number from 0 to -1.
  if (controls.empty()) return;
  TControl* target = PickOf(controls);
  // The target may sit several parents deep, so its centre goes through screen coordinates to
  // reach the form's client ones, which Visible expects.
  const win::POINT centre = form->ScreenToClient(target->ClientToScreen({target->Width() / 2, target->Height() / 2}));
  win::POINT at;
  if (!Visible(form, centre, at)) return;
  const bool shift = Chance(25);
  Log(std::string("click ") + (shift ? "shift " : "") + target->Name());
  driver.Click(at.x, at.y, ButtonLeft, shift ? ModShift : 0);
}

void Soak::ClickSomewhere() {
  TForm* form = CurrentForm();
  win::POINT at;
  if (!form || !RandomPoint(form, at)) return;
  const bool shift = Chance(25);
  Log("click-at " + std::to_string(at.x) + "," + std::to_string(at.y) + (shift ? " shift" : ""));
  driver.Click(at.x, at.y, ButtonLeft, shift ? ModShift : 0);
}

void Soak::DragSomewhere() {
  TForm* form = CurrentForm();
  win::POINT from, to;
  if (!form || !RandomPoint(form, from) || !RandomPoint(form, to)) return;
  // The second roll is made only when the first fails: 20 in 100 drags hold Shift, 16 hold Ctrl
  // (20 of the remaining 80) and 64 hold neither.
  const uint8_t mods = Chance(20) ? ModShift : Chance(20) ? ModCtrl : 0;
  Log("drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
      std::to_string(to.y) + " mods " + std::to_string(mods));
  driver.Drag(from, to, 1 + Pick(4), mods);
}

void Soak::MoveSelection() {
  TFormEditor2* editor = CurrentEditor();
  if (!editor || editor->Selection().empty()) return;
  TForm* form = editor->EditedForm();
  TControl* item = PickOf(editor->Selection());
  const win::POINT centre = form->ScreenToClient(item->ClientToScreen({item->Width() / 2, item->Height() / 2}));
  win::POINT from;
  if (!Visible(form, centre, from)) return;
  // Each offset runs from -40 to 40. Braces evaluate left to right, so x is drawn before y
  // whatever the compiler, and a seed replays alike.
  const win::POINT to{from.x + Pick(81) - 40, from.y + Pick(81) - 40};
  Log("move " + item->Name() + " by " + std::to_string(to.x - from.x) + "," + std::to_string(to.y - from.y));
  driver.Drag(from, to, 1 + Pick(4));
}

void Soak::SizeThroughHandle() {
  TFormEditor2* editor = CurrentEditor();
  // Handles show around a single selected item only, the rule CheckEditor holds them to.
  if (!editor || editor->Selection().size() != 1) return;
  const int index = Pick(8);
  const win::HWND handle = editor->Handle(index) ? editor->Handle(index)->HandleWindow : 0;
  if (!handle || !win::IsWindowVisible(handle)) return;
  win::RECT r{};
  win::GetWindowRect(handle, &r);
  const win::POINT from{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // Another window may cover the handle's middle; the press would then go to that window and size
  // nothing.
  if (win::WindowFromPoint(from) != handle) return;
  const win::POINT to{from.x + Pick(61) - 30, from.y + Pick(61) - 30};
  Log("size " + editor->Selection()[0]->Name() + " by handle " + std::to_string(index) + " by " +
      std::to_string(to.x - from.x) + "," + std::to_string(to.y - from.y));
  driver.Drag(from, to, 1 + Pick(3));
}

void Soak::PickFromPalette() {
  TPalette* palette = main->Palette;
  palette->BringToFront();
  Pump();
  if (Chance(20) && palette->TabSet->Tabs()->Count() > 1) {
    palette->TabSet->SetItemIndex(Pick(palette->TabSet->Tabs()->Count()));
    // The tab was changed from code and not by a click, so the handler is called here, before
    // CurrentPage is read below.
    palette->TabSetClick(palette->TabSet);
    Pump();
  }
  TPScrollBox* page = palette->CurrentPage;
  if (!page) return;
  std::vector<TSpeedButton*> buttons;
  for (int i = 0; i < page->ControlCount(); ++i)
    if (page->Controls(i)->ClassType() == TSpeedButton::StaticClass())  // not the page's tab label
      buttons.push_back(static_cast<TSpeedButton*>(page->Controls(i)));
  if (buttons.empty()) return;
  TSpeedButton* button = PickOf(buttons);
  // Scrolled to, as a user scrolls the page to the button.
  page->BringChildIntoView(button);
  Pump();
  const win::POINT at = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
  // A speed button has no window of its own, so the window under its middle must be the page's;
  // anything else means the button is covered or out of view.
  if (win::WindowFromPoint(at) != page->Handle()) return;
  // The button's Tag holds a pointer to the component class it stands for.
  Log("pick " + std::string(reinterpret_cast<TClass>(button->Tag)->Name));
  driver.Click(at.x, at.y);
  Pump();
  // The other half of the picks are left standing, so later actions also run with a component
  // picked.
  if (Chance(50)) PlaceOnForm();
}

void Soak::PlaceOnForm() {
  TForm* form = CurrentForm();
  if (!form || !main->HasComponentPick()) return;
  // The limit is tested before placing, so a form with exactly 160 components still takes one
  // more.
  if (form->ComponentCount() > FullForm) return;
  win::POINT from, to;
  if (!RandomPoint(form, from)) return;
  // When no second point is found, the placing falls back to a plain click at the first.
  if (Chance(50) && RandomPoint(form, to)) {
    Log("place-rect " + std::string(main->PickedComponentClass()->Name));
    driver.Drag(from, to, 2);
  } else {
    Log("place-click " + std::string(main->PickedComponentClass()->Name));
    driver.Click(from.x, from.y);
  }
}

void Soak::EditInInspector() {
  TInspector* inspector = main->InspectorWindow;
  std::vector<TVpe*> cells;
  for (int i = 0; i < inspector->ComponentCount(); ++i)
    if (auto* cell = dynamic_cast<TVpe*>(inspector->Components(i));
        cell && cell->PropertyEditor() && cell->VisualEditor() && cell->VisualEditor()->Kind() < 2)
      cells.push_back(cell);
  if (cells.empty()) return;
  TVpe* cell = PickOf(cells);
  TPropertyEditor* property = cell->PropertyEditor();
  const std::string name = property->GetName();
  // A spin edit holds its value to its range only when the value is set, so
  // a range typed around the value would apply when the form is read again.
  if (name == "MinValue" || name == "MaxValue") return;
  // A control whose 3D look changes is made again, and a list box that keeps
  // whole rows then sizes itself to its new border; read again, it is made
  // with the look it had while being read, and sizes itself to that.
  if (name == "Ctl3D" || name == "ParentCtl3D") return;
  // A value of the property's own kind mostly, and now and then one it
  // refuses.
  std::string value;
  std::vector<std::string> values;
  if (property->GetAttributes().Contains(paValueList))
    property->GetValues([&values](const std::string& v) { values.push_back(v); });
  static const std::vector<std::string> odd = {"", "x", "-1", "99999999999", "'", "Nonsense", "$FF", "1e3"};
  // One edit in ten takes an odd text whatever the property's kind. A refusal may raise a box,
  // which CheckBoxes accepts because typed is set below.
  if (Chance(10)) {
    value = PickOf(odd);
  } else if (!values.empty()) {
    value = PickOf(values);
    // NiceValueName gives the form CheckInspector expects a row to show, so typing it tests that
    // the shown text is also taken as input.
    if (Chance(30)) value = NiceValueName(property, value);
  } else if (name == "Name") {
    static const std::vector<std::string> names = {"Valve", "Gauge", "Label1", "Panel1", "Edit1", "Pump_", "X"};
    // The pool is small on purpose of collisions: seven stems, mostly with a number from 0 to 19,
    // soon repeat a name in use, and CheckEditor then makes sure no two components share one.
    value = PickOf(names) + (Chance(70) ? std::to_string(Pick(20)) : "");
  } else if (property->GetPropType()->Kind == TTypeKind::Integer) {
    // Left and Top run from -20 to 379, so controls also land partly outside their parent; other
    // integers run from 0 to 299.
    value = std::to_string(name == "Left" || name == "Top" ? Pick(400) - 20 : Pick(300));
  } else {
    static const std::vector<std::string> texts = {"Flow", "Level %", "Caf\xc3\xa9", "It's", "&Start", "A b c",
                                                   std::string(80, 'w')};
    value = PickOf(texts);
  }
  // The row's page first, as a user turns to its tab.
  for (int i = 0; i < inspector->NewTabs->Tabs()->Count(); ++i)
    if (inspector->TabPage(i) == cell->Parent() && inspector->CurrentPage != cell->Parent()) {
      inspector->NewTabs->SetItemIndex(i);
      inspector->NewTabsClick(inspector->NewTabs);
    }
  inspector->BringToFront();
  Pump();
  Log("inspect " + name + " = '" + value + "'");
  // Set before the first key, since the box of a refused value can come up while the keys are
  // handled; CheckBoxes clears it after the step.
  typed = true;
  cell->VisualEditor()->FocusEditor();
  Pump();
  // Home and then Shift+End select the whole old text, so what is typed replaces it. An empty
  // value types nothing, so Delete has to clear the selection.
  driver.PressKey(win::VK_HOME);
  driver.PressKey(win::VK_END, ModShift);
  if (value.empty()) driver.PressKey(win::VK_DELETE);
  else driver.Type(value);
  driver.PressKey(win::VK_RETURN);
}

void Soak::MenuCommand() {
  TMenuItem* const commands[] = {main->CutItem,          main->CopyItem,         main->PasteItem,
                                 main->DelItem,          main->AlignToGridItem,  main->BringToFrontItem,
                                 main->SendToBackItem};
  // The bound is the length of the array above and must change with it.
  TMenuItem* item = commands[Pick(7)];
  if (!item->Enabled()) return;
  TForm* form = CurrentForm();
  if (item == main->PasteItem && form && form->ComponentCount() > FullForm) return;
  Log("menu " + item->Name());
  item->Click();
}

void Soak::SelectAnotherForm() {
  const std::vector<TMenuItem*> entries = DesignEntries(main);
  if (entries.empty()) return;
  TMenuItem* entry = PickOf(entries);
  if (Chance(50)) {
    Log("window-menu " + entry->Caption());
    entry->Click();
    return;
  }
  // Or a click on a form's caption, where it shows.
  TFormEditor2* editor = PickOf(FormEditors);
  TForm* form = editor->EditedForm();
  const win::POINT at{form->Left() + form->Width() / 2, form->Top() + 8};
  bool shows = false;
  // The window at the point may be a child of the form, so its parents are climbed; the form shows
  // there if the climb meets its handle.
  for (win::HWND h = win::WindowFromPoint(at); h; h = win::GetParent(h)) shows |= h == form->Handle();
  if (!shows) return;
  Log("caption-click " + form->Name());
  driver.Click(at.x, at.y);
}

void Soak::ClipboardRoundTrip() {
  TFormEditor2* editor = CurrentEditor();
  if (!editor || editor->TopSelection().empty()) return;
  // What the copy holds: the top items' components with the form's
  // components they hold.
  size_t copied = editor->TopSelection().size();
  // Nested controls count only when the form owns them; parts owned by another component, such as
  // a notebook's pages, do not. A selected panel holding two edits gives 3 copied but 1 top item,
  // so the paste must add 3 components and select 1 at the top.
  for (TControl* item : editor->TopSelection()) {
    std::vector<TControl*> inside;
    if (auto* w = As<TWinControl>(item)) Controls(w, inside);
    for (TControl* c : inside) copied += c->Owner() == editor->EditedForm();
  }
  const size_t items = editor->TopSelection().size();
  Log("round-trip " + std::to_string(copied) + " from " + editor->EditedForm()->Name());
  main->CopyItem->Click();
  Pump();
  std::vector<TMenuItem*> entries = DesignEntries(main);
  // The entry drawn may be the source form's own, so pasting back beside the originals is covered
  // too.
  PickOf(entries)->Click();
  Settle();
  TFormEditor2* target = CurrentEditor();
  ASSERT_NE(target, nullptr) << Where();
  TForm* form = target->EditedForm();
  if (form->ComponentCount() > FullForm) return;
  // With nothing selected beforehand, the top selection counted at the end holds only what the
  // paste selected.
  target->ClearSelection();
  const int before = form->ComponentCount();
  main->PasteItem->Click();
  Settle();
  ASSERT_EQ(static_cast<size_t>(form->ComponentCount() - before), copied) << Where();
  ASSERT_EQ(target->TopSelection().size(), items) << Where();
}

void Soak::Save() {
  TFormEditor2* editor = CurrentEditor();
  if (!editor) return;
  // A copy, because CheckSavedFile closes this editor and opens the file in another; the editor
  // pointer must not be used after that call.
  const std::string file = editor->FileName;
  Log("save " + file.substr(file.rfind('/') + 1));
  main->FileSaveItem->Click();
  Settle();
  ++saves;
  CheckSavedFile(file);
}

void Soak::ToggleOption() {
  TMenuItem* item = Chance(50) ? main->LiveDragItem : main->FullIntersectItem;
  Log("option " + item->Name());
  item->Click();
}

void Soak::PressKeyOnForm() {
  TForm* form = CurrentForm();
  if (!form) return;
  static const int keys[] = {win::VK_DELETE, win::VK_ESCAPE, win::VK_LEFT, win::VK_RIGHT,
                             win::VK_UP,     win::VK_DOWN,   win::VK_TAB};
  const int key = keys[Pick(7)];
  // Ctrl comes with 30 in 100 presses, Shift with 21 (30 of the remaining 70) and no modifier with
  // 49.
  const uint8_t mods = Chance(30) ? ModCtrl : Chance(30) ? ModShift : 0;
  // Delete is held back below 8 components, so key presses do not drain the form and leave the
  // other actions little to work on.
  if (key == win::VK_DELETE && form->ComponentCount() < 8) return;
  form->BringToFront();
  Pump();
  Log("key " + std::to_string(key) + " mods " + std::to_string(mods));
  driver.PressKey(key, mods);
}

}  // namespace brevan::soak
