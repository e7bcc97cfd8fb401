// The inspector's tabs and rows: the settings file's class sections merged
// into the tab and hint maps, one page per tab, one row per property.
#include <vector>

#include "inspector/inspector.h"
#include "inspector/peedit2.h"
#include "threads/scheduler.h"

namespace brevan {

namespace {

constexpr int RowGap = 8;

// The marker label that follows the bottom of a page's last row.
TLabel* Marker(TPScrollBox* page) { return reinterpret_cast<TLabel*>(page->Tag); }

// name=value split at the first "=".
std::string NameOf(const std::string& line) { return line.substr(0, line.find('=')); }
// Later "=" signs belong to the value: "Color=Main,a=b" gives "Main,a=b". A line without one is
// all name and has an empty value.
std::string ValueOf(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// Replaces Name's line by Name=Value at the end of the map, or appends it.
void PutLast(TStringList& map, const std::string& name, const std::string& value) {
  const int at = map.IndexOfName(name);
  if (at >= 0) map.Delete(at);
  map.Add(name + "=" + value);
}

}  // namespace

void TInspector::DestroyPage(TPScrollBox* Page) {
  // Cleared first, so CurrentPage does not point to a freed page.
  if (Page == CurrentPage) CurrentPage = nullptr;
  delete Page;
}

void TInspector::ClearRows() {
  if (destroying_) return;
  // Collected before deleting, because each deletion takes a component out of the list and would
  // shift the indexes of the loop.
  std::vector<TComponent*> rows;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    // A label with a nonzero Tag is a property's name label, whose Tag holds its cell; other
    // labels of the inspector stay.
    if (dynamic_cast<TVpe*>(component) || (dynamic_cast<TLabel*>(component) && component->Tag != 0))
      rows.push_back(component);
  }
  for (TComponent* row : rows) delete row;
  TStrings* tabs = NewTabs->Tabs();
  // The pages are reached through the tabs, so they go before the tab list is cleared.
  for (int i = 0; i < tabs->Count(); ++i) DestroyPage(TabPage(i));
  tabs->Clear();
  CurrentPage = nullptr;
}

void TInspector::MergeClassSection(const TStrings& Section) {
  for (int i = 0; i < Section.Count(); ++i) {
    const std::string line = Section.Get(i);
    const std::string name = NameOf(line);
    const std::string rest = ValueOf(line);
    // Only the first comma splits: "Caption=Main,Text, as shown" gives the tab "Main" and the hint
    // "Text, as shown".
    const size_t comma = rest.find(',');
    const std::string tab = rest.substr(0, comma);
    const std::string hint = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    // Moving the name to the end also affects the tab order, since BuildTabs adds tabs in the
    // order of TabMap.
    PutLast(TabMap, name, tab);
    // A section that gives no hint keeps the one from an ancestor's section.
    if (!hint.empty()) PutLast(HintMap, name, hint);
  }
}

void TInspector::BuildTabs(const TComponentList& List) {
  // The first component's class alone decides the tabs; the chain runs from it up to, but not
  // including, TObject.
  std::vector<TClass> chain;
  if (List.Count() > 0)
    for (TClass c = List.Items(0)->ClassType(); c && c != TObject::StaticClass(); c = c->Parent)
      chain.push_back(c);
  TabMap.Clear();
  HintMap.Clear();
  const TIniFile* settings = host_ ? host_->SettingsFile() : nullptr;
  if (settings) {
    // Walked from the ancestor down, so a derived class's lines replace those it inherits.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
      TStringList section;
      settings->ReadSectionValues((*c)->Name, section);
      MergeClassSection(section);
    }
  }
  TStrings* tabs = NewTabs->Tabs();
  tabs->Clear();
  int selected = -1;
  for (int i = 0; i < TabMap.Count(); ++i) {
    const std::string tab = ValueOf(TabMap.Get(i));
    // A property mapped to "-" or to nothing makes no tab, and a tab named by several properties
    // is added once.
    if (tab == "-" || tab.empty() || tabs->IndexOf(tab) >= 0) continue;
    const int at = tabs->Add(tab);
    if (tab == CurrentTabName) selected = at;
  }
  if (selected >= 0) NewTabs->SetItemIndex(selected);
  for (int i = 0; i < tabs->Count(); ++i) {
    auto* page = new TPScrollBox(this);
    page->SetVisible(false);
    page->SetAutoScroll(false);
    page->SetBorderStyle(bsNone);
    page->SetAlign(alClient);
    page->SetParent(PropertyPanel);
    page->OnAlignControls = [this](TObject* sender) { StretchRows(sender); };
    auto* marker = new TLabel(page);
    marker->SetAutoSize(false);
    marker->SetBounds(0, 0, 0, 0);
    marker->SetParent(page);
    page->Tag = reinterpret_cast<intptr_t>(marker);
    // DesignInfo holds the top of the page's next row; PlaceRow moves it on.
    page->DesignInfo = 0;
    tabs->PutObject(i, page);
  }
  if (tabs->Count() > 0) {
    CurrentPage = TabPage(0);
    CurrentPage->Show();
  }
}

void TInspector::AddPropertyRow(std::unique_ptr<TPropertyEditor> Editor) {
  const std::string name = Editor->GetName();
  std::string tab = TabMap.Values(name);
  // The "_All" line serves properties without a line of their own. One mapped to "-" does not fall
  // back to it and stays hidden.
  if (tab.empty()) tab = TabMap.Values("_All");
  const int index = tab.empty() || tab == "-" ? -1 : NewTabs->Tabs()->IndexOf(tab);
  // Returning here frees the property editor along with its unique_ptr.
  if (index < 0) return;
  auto* label = new TLabel(this);
  label->SetAutoSize(true);
  label->OnClick = [this](TObject* sender) { NameLabelClick(sender); };
  auto* cell = new TVpe(this);
  cell->SetHint(HintMap.Values(name));
  cell->SetParentShowHint(true);
  // Links the label to its cell and marks it for ClearRows.
  label->Tag = reinterpret_cast<intptr_t>(cell);
  PlaceRow(TabPage(index), label, cell);
  label->SetCaption(name);
  // Comes after PlaceRow because it activates the cell, and Activate needs a parent and copies the
  // cell's bounds to the visual editor.
  cell->SetPropertyEditor(std::move(Editor));
}

void TInspector::PlaceRow(TPScrollBox* Page, TLabel* Label, TVpe* Cell) {
  // From 0, with a label 13 high and a cell 24 high, the cell goes to 13, the marker to 37 and the
  // next row to 45.
  int y = Page->DesignInfo;
  const int width = Page->ClientRect().Width();
  Label->SetBounds(0, y, width, Label->Height());
  Label->SetParent(Page);
  Label->SetVisible(true);
  y += Label->Height();
  Cell->SetBounds(0, y, width, Cell->Height());
  Cell->SetParent(Page);
  Cell->SetVisible(true);
  y += Cell->Height() + RowGap;
  Page->DesignInfo = y;
  Marker(Page)->SetTop(Cell->Top() + Cell->Height());
}

void TInspector::FinishLoad() {
  TStrings* tabs = NewTabs->Tabs();
  for (int i = 0; i < tabs->Count();) {
    TPScrollBox* page = TabPage(i);
    // The marker is always on the page, so a count of one means no rows. The index stays put after
    // a removal because the next tab moves into its place.
    if (page->ControlCount() <= 1) {
      tabs->Delete(i);
      // The page was fetched before its tab was deleted; afterwards index i belongs to the next
      // tab.
      DestroyPage(page);
      continue;
    }
    page->SetAutoScroll(true);
    page->Realign();
    ++i;
  }
  int selected = CurrentTabName.empty() ? -1 : tabs->IndexOf(CurrentTabName);
  // Without the remembered tab, the current selection is kept, or else the first tab taken; with
  // no tabs the index is -1.
  if (selected < 0 && tabs->Count() > 0) selected = NewTabs->ItemIndex() >= 0 ? NewTabs->ItemIndex() : 0;
  NewTabs->SetItemIndex(selected);
  NewTabsClick(NewTabs);
}

void TInspector::RefreshRows() {
  // ComponentCount is read again on each pass, since the list may change while the loop yields.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (auto* editor = dynamic_cast<TCustomVisualPropertyEditor*>(component)) editor->RevertText();
    else if (auto* cell = dynamic_cast<TVpe*>(component)) cell->RefreshValue();
    CheckTimeSlice();
  }
}

}  // namespace brevan
