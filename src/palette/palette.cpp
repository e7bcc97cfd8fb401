/*
 * Shows the registered component classes as pages of buttons and keeps the page, the tab set and
 * the pressed button in step. FormCreate turns each page of RegistrationList into a scroll box
 * through BuildPage, so the list must exist and be filled before the form is created. A tab set
 * item holds its page's tab label, whose parent is the page box, and TabSetClick follows that path
 * to change pages. A click on a component button goes to the host, which decides the pick and sets
 * DownButton.
 */
#include "palette/palette.h"

#include "controls/tablabel.h"
#include "controls/utilities.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/widgets/labels.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TPalette) {
  p.Property<&TPalette::TabSet>("TabSet").Stored(false);
  p.Property<&TPalette::LofSplitter2>("LofSplitter2").Stored(false);
  p.Property<&TPalette::_PaletteArea>("_PaletteArea").Stored(false);
  p.Method<&TPalette::FormCreate>("FormCreate");
  p.Method<&TPalette::FormClose>("FormClose");
  p.Method<&TPalette::TabSetClick>("TabSetClick");
  p.Method<&TPalette::_PaletteAreaAlignControls>("_PaletteAreaAlignControls");
}

namespace {
// Tab labels and component buttons share a parent, so they need different groups; with one number,
// pressing a button would put the page's tab up.
constexpr int PaletteButtonGroup = 10;
constexpr int TabLabelGroup = 11;
}  // namespace

TPalette::TPalette(TComponent* AOwner, TPaletteHost* Host) : TForm(AOwner), host_(Host) {
  // The stored layout names its controls by class, so these classes must be registered before it
  // is read.
  RegisterClasses({TNewtabs::StaticClass(), TLofSplitter::StaticClass(), TPScrollBox::StaticClass()});
  ReadLayout();
}

std::string TPalette::FindPaletteHint(TComponentClass ComponentClass) const {
  const TIniFile* settings = host_ ? host_->SettingsFile() : nullptr;
  if (!settings) return {};
  // The nearest class with a hint wins, and an empty entry counts as none, so the search goes on
  // to the parent.
  for (TComponentClass c = ComponentClass; c && c != TObject::StaticClass(); c = c->Parent) {
    std::string hint = settings->ReadString("PaletteHints", c->Name, "");
    if (!hint.empty()) return hint;
  }
  return {};
}

void TPalette::ReleaseDownButton() {
  TSpeedButton* button = DownButton;
  // The field is cleared before the button goes up, so code that runs because of SetDown already
  // finds no picked button.
  DownButton = nullptr;
  if (button) button->SetDown(false);
}

void TPalette::FormCreate(TObject*) {
  for (int i = 0; i < RegistrationList->PageCount(); ++i) BuildPage(RegistrationList->Page(i));
  if (CurrentPage) CurrentPage->Show();
  // Whole items only.
  TabSet->SetHeight(TabSet->Height() / TabSet->ItemHeight() * TabSet->ItemHeight() + 2);
}

void TPalette::BuildPage(TRegistrationPage* page) {
  auto* box = new TPScrollBox(this);
  box->SetVisible(false);
  box->SetAlign(alClient);
  box->SetBorderStyle(bsNone);
  box->OnAlignControls = [this](TObject* sender) { _PaletteAreaAlignControls(sender); };
  box->SetParent(this);

  int x = 0, y = 0;
  auto* tab = new TTabLabel(this);
  tab->SetParent(box);
  tab->SetParentFont(true);
  tab->SetCaption(page->PageCaption());
  tab->SetBounds(0, y, tab->Width(), tab->Height());
  tab->SetGroupIndex(TabLabelGroup);
  tab->OnClick = [this](TObject* sender) { TabLabelClick(sender); };
  y += tab->Height();
  // The item keeps the label and the label's Tag keeps the item's index, which lets TabSetClick
  // and TabLabelClick each find the other side.
  const int item = TabSet->Tabs()->AddObject(page->PageCaption(), tab);
  tab->Tag = item;
  // The first page built becomes the current one; its box stays hidden until FormCreate shows it.
  if (!CurrentPage) {
    CurrentPage = box;
    tab->SetDown(true);
    TabSet->SetItemIndex(item);
  }

  for (int i = 0; i < page->Count(); ++i) {
    const TComponentClass componentClass = page->ComponentClass(i);
    auto* button = new TSpeedButton(this);
    button->SetParent(box);
    button->SetBounds(button->Left(), button->Top(), button->Width() + 4, button->Height() + 4);
    if (x + button->Width() > box->Width()) {
      x = 0;
      y += button->Height();
    }
    button->SetBounds(x, y, button->Width(), button->Height());
    x += button->Width();
    // The handle is fresh and belongs to the caller, so the local bitmap takes it over. With 0 the
    // button stays without a picture.
    if (const win::HBITMAP handle = page->Bitmap(i)) {
      TBitmap glyph;
      glyph.SetHandle(handle);
      button->SetGlyph(&glyph);
    }
    button->SetHint(FindPaletteHint(componentClass));
    button->SetShowHint(true);
    button->OnClick = [this](TObject* sender) { PaletteButtonClick(sender); };
    // The Tag carries the class itself, so the button handed to the host is enough to tell what to
    // place.
    button->Tag = reinterpret_cast<intptr_t>(componentClass);
    // Lets the group have no button down, which ReleaseDownButton needs when the pick is cleared.
    button->SetAllowAllUp(true);
    button->SetGroupIndex(PaletteButtonGroup);

    auto* caption = new TLabel(this);
    caption->SetParent(box);
    caption->SetCaption(ShortClassName(componentClass->Name));
    caption->SetWordWrap(true);
    caption->SetBounds(x, y, caption->Width(), button->Height());
    // Each class has a row of its own. With a tab 20 high and buttons 29 high that fit the box's
    // width, the rows start at 20, 49 and 78.
    x = 0;
    y += button->Height();
  }
}

// Closing only minimises the palette, so its pages and the current pick are kept.
void TPalette::FormClose(TObject*, TCloseAction& Action) { Action = caMinimize; }

void TPalette::TabSetClick(TObject*) {
  const int item = TabSet->ItemIndex();
  if (item < 0) return;
  auto* tab = static_cast<TTabLabel*>(TabSet->Tabs()->GetObject(item));
  tab->SetDown(true);
  if (CurrentPage) {
    CurrentPage->Hide();
    // Pages not on show hold no window.
    CurrentPage->DestroyHandle();
  }
  CurrentPage = static_cast<TPScrollBox*>(tab->Parent());
  CurrentPage->Show();
  TPControlScrollBar* bar = CurrentPage->VertScrollBar();
  // The tab's Top counts from the visible edge, so the scroll position is added to get its place
  // in the page: scrolled down by 50, a tab at the very top has Top -50, and the sum is 0.
  bar->SetPosition(bar->Position() + tab->Top());
}

void TPalette::_PaletteAreaAlignControls(TObject* Sender) {
  auto* box = As<TPScrollBox>(Sender);
  if (!box) return;
  for (int i = 0; i < box->ControlCount(); ++i)
    if (auto* tab = As<TTabLabel>(box->Controls(i))) tab->SetWidth(box->ClientWidth());
}

void TPalette::TabLabelClick(TObject* Sender) {
  auto* tab = static_cast<TTabLabel*>(Sender);
  static_cast<TPScrollBox*>(tab->Parent())->BringChildIntoView(tab);
  TabSet->SetItemIndex(static_cast<int>(tab->Tag));
}

void TPalette::PaletteButtonClick(TObject* Sender) {
  // Buttons go up together only among siblings; one is down over all pages.
  if (DownButton && DownButton != Sender && DownButton->Parent() != static_cast<TControl*>(Sender)->Parent())
    DownButton->SetDown(false);
  // DownButton still names the earlier button at this point; the host replaces it.
  if (host_) host_->OnComponentClick(Sender);
}

}  // namespace brevan
