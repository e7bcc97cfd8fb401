/*
 * Follows one designer at a time and has the loader fill the window with rows for its selection.
 * SelectionChanged commits the row being edited, stops the loader, notes the components in shown_
 * and starts job 1; DesignerModified starts job 2 or leaves it pending. The loader is a global
 * object that works in the application's idle turns. The addresses in shown_ let both entry points
 * notice freed components before any row uses them.
 */
#include "inspector/inspector.h"

#include <algorithm>
#include <vector>

#include "controls/utilities.h"
#include "inspector/loader.h"
#include "inspector/peedit2.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/resources.h"
#include "platform/widgets/application.h"
#include "platform/widgets/screen.h"

namespace brevan {

BREVAN_ABSTRACT_PUBLISHED(TInspector) {
  p.Property<&TInspector::Panel3>("Panel3").Stored(false);
  p.Property<&TInspector::CBOnTop>("CBOnTop").Stored(false);
  p.Property<&TInspector::Label1>("Label1").Stored(false);
  p.Property<&TInspector::LCurrentForm>("LCurrentForm").Stored(false);
  p.Property<&TInspector::Label3>("Label3").Stored(false);
  p.Property<&TInspector::LCurrentControl>("LCurrentControl").Stored(false);
  p.Property<&TInspector::NewTabs>("NewTabs").Stored(false);
  p.Property<&TInspector::LofSplitter1>("LofSplitter1").Stored(false);
  p.Property<&TInspector::PropertyPanel>("PropertyPanel").Stored(false);
  p.Method<&TInspector::FormCreate>("FormCreate");
  p.Method<&TInspector::FormShow>("FormShow");
  p.Method<&TInspector::FormClose>("FormClose");
  p.Method<&TInspector::CBOnTopClick>("CBOnTopClick");
  p.Method<&TInspector::NewTabsClick>("NewTabsClick");
}

TInspector::TInspector(TComponent* AOwner, TInspectorHost* Host) : TForm(AOwner), host_(Host) {
  // The classes are registered before ReadLayout so that the layout can create its controls by
  // class name.
  RegisterClasses({TNewtabs::StaticClass(), TLofSplitter::StaticClass(), TPScrollBox::StaticClass(),
                   TPanel::StaticClass(), TCheckBox::StaticClass(), TLabel::StaticClass()});
  ReadLayout();
  // The first inspector creates the loader and, as OwnerInspector, is the one that deletes it.
  // TargetInspector is set again before each job, so another inspector can use the same loader.
  if (!TheLoader) {
    TheLoader = new TLoadInspector();
    TheLoader->OwnerInspector = this;
    TheLoader->TargetInspector = this;
  }
  // Form editors report their selections here.
  if (!Inspector) Inspector = this;
  // The loader runs in the application's idle turns.
  if (Application) {
    // The earlier handler is kept and runs first. The loader can only turn done to false, which
    // keeps idle turns coming while it has work; it never cancels another handler's request for
    // more.
    TIdleEvent previous = Application->OnIdle;
    Application->OnIdle = [previous](TObject* sender, bool& done) {
      if (previous) previous(sender, done);
      if (LoaderIdle()) done = false;
    };
  }
  // Without its icon the window keeps the default one; nothing to report.
  if (FindResource(ResourceType::Icon, "INSPECTORICON")) Icon()->LoadFromResourceName("INSPECTORICON");
}

// The global link goes first, so form editors find no inspector instead of a dying one. The loader
// is stopped before it is deleted, and only by the inspector that owns it.
TInspector::~TInspector() {
  destroying_ = true;
  if (Inspector == this) Inspector = nullptr;
  if (TheLoader && TheLoader->OwnerInspector == this) {
    TheLoader->Stop("Inspector closing");
    delete TheLoader;
    TheLoader = nullptr;
  }
}

TForm* TInspector::CurrentForm() const {
  return CurrentDesignerField ? dynamic_cast<TForm*>(CurrentDesignerField->Form()) : nullptr;
}

// With a form, the control line is left alone, as ShowControlLine fills it; without one, both
// lines are blanked.
void TInspector::ShowFormCaption(TForm* Form) {
  if (!Form) {
    LCurrentControl->SetCaption("");
    LCurrentForm->SetCaption("");
    if (host_) host_->SetCurrentForm(nullptr);
    return;
  }
  if (host_) host_->SetCurrentForm(Form);
  LCurrentForm->SetCaption(Form->Caption());
}

void TInspector::ShowControlLine(const TComponentList& List) {
  if (List.Count() == 0) {
    LCurrentControl->SetCaption("");
    return;
  }
  // Only the first selected component is named, however many there are.
  TComponent* first = List.Items(0);
  LCurrentControl->SetCaption(first->Name() + " " + ShortClassName(first->ClassName()));
}

// Goes through the forms in the Screen's order and stops at the first match. The class must be
// exactly TForm, so designed forms of derived classes are passed over.
void TInspector::RaiseOtherDesignedForm(TForm* DyingForm) {
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form == DyingForm || !form->Designer() || form->ClassType() != TForm::StaticClass()) continue;
    if (form->WindowState() == wsMinimized) continue;
    form->BringToFront();
    return;
  }
}

// One missing component is enough to drop all rows. A component counts as alive if it is the form
// or is in the form's own component list; with no form, none does.
void TInspector::DropRowsOfFreedComponents() {
  if (shown_.empty()) return;
  TForm* form = CurrentForm();
  // The pointer may refer to freed memory, so it is only compared, never followed.
  const auto alive = [form](TComponent* c) {
    if (!form) return false;
    if (c == form) return true;
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (form->Components(i) == c) return true;
    return false;
  };
  if (std::all_of(shown_.begin(), shown_.end(), alive)) return;
  shown_.clear();
  // The loader is stopped and loses its list before the rows go, so it can't continue with a freed
  // component. The cells are abandoned before ClearRows removes them.
  TheLoader->Abort("Abort, restarting");
  TheLoader->Selection.reset();
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* cell = dynamic_cast<TVpe*>(Components(i))) cell->Abandon();
  ClearRows();
}

void TInspector::SelectionChanged(std::unique_ptr<TComponentList> List, TFormDesigner* Designer) {
  // Must run before CommitFocusedRow below, which could otherwise write pending text into a
  // component that no longer exists. A different designer's call says nothing about the rows
  // shown, so they aren't checked then.
  if (Designer == CurrentDesignerField) DropRowsOfFreedComponents();
  if (!List) {
    // A form that isn't the one shown can go away without any change here.
    if (Designer != CurrentDesignerField) return;
    ShowFormCaption(nullptr);
    if (host_) host_->SetCurrentForm(nullptr);
    TheLoader->Abort("Form Dieing...");
    ClearRows();
    shown_.clear();
    TheLoader->Selection.reset();
    TheLoader->LoadDesigner = nullptr;
    CurrentDesignerField = nullptr;
    TheLoader->LoaderMode = 0;
    TheLoader->Abort("Abort, restarting");
    // The designer is still asked for its form here, so it must be alive when it reports with no
    // list.
    RaiseOtherDesignedForm(Designer ? dynamic_cast<TForm*>(Designer->Form()) : nullptr);
    return;
  }
  // The pending text belongs to the old selection, so it is committed before the designer, shown_
  // and the loader's list change.
  CommitFocusedRow();
  if (Designer != CurrentDesignerField) {
    CurrentDesignerField = Designer;
    ShowFormCaption(CurrentForm());
  } else if (TForm* form = CurrentForm()) {
    // A form is first published while it is still being read, before it
    // has its caption.
    LCurrentForm->SetCaption(form->Caption());
  }
  ShowControlLine(*List);
  // An empty list only blanks the control line: the rows and any running job stay. A designer with
  // nothing selected passes its form instead.
  if (List->Count() == 0) return;
  TheLoader->Abort("Abort, restarting");
  shown_.clear();
  // The addresses are copied before the list is moved to the loader, as List is null afterwards.
  for (int i = 0; i < List->Count(); ++i) shown_.push_back(List->Items(i));
  TheLoader->Selection = std::move(List);
  TheLoader->LoadDesigner = Designer;
  TheLoader->TargetInspector = this;
  TheLoader->StartJob(1);
}

void TInspector::DesignerModified(TFormDesigner* Designer) {
  if (Designer != CurrentDesignerField) return;
  DropRowsOfFreedComponents();
  ShowFormCaption(CurrentForm());
  // A refresh still pending is covered by the choice made below, so the flag starts clean.
  TheLoader->RefreshPending = false;
  if (!TheLoader->Running) {
    TheLoader->TargetInspector = this;
    TheLoader->StartJob(2);
  } else if (TheLoader->LoaderMode != 2) {
    // The job in progress isn't interrupted; the refresh is left for later.
    TheLoader->RefreshPending = true;
  } else {
    // A running refresh may already have read values that have now changed, so it starts over.
    TheLoader->Abort("Abort, restarting");
    TheLoader->TargetInspector = this;
    TheLoader->StartJob(2);
  }
}

namespace {

// The row editor that holds the focus in the window, or null.
TCustomVisualPropertyEditor* FocusedRowEditor(TInspector* inspector) {
  // Climbs from the active control towards the window, since the focus may sit in a child of the
  // row's editor. If editors are nested, the outermost one is returned.
  for (TControl* control = inspector->ActiveControl(); control && control != inspector;
       control = control->Parent())
    if (auto* editor = dynamic_cast<TCustomVisualPropertyEditor*>(control)) {
      // The outermost editor of the chain is the row's.
      while (auto* outer = dynamic_cast<TCustomVisualPropertyEditor*>(editor->Parent())) editor = outer;
      return editor;
    }
  return nullptr;
}

}  // namespace

// Ignored unless the caller is the designer being shown and a row has the focus.
void TInspector::FinishEditing(TFormDesigner* Designer, bool Commit) {
  if (Designer != CurrentDesignerField) return;
  TCustomVisualPropertyEditor* editor = FocusedRowEditor(this);
  if (!editor) return;
  if (Commit) {
    editor->CommitIfModified(this);
    return;
  }
  // The modified mark is cleared first, so that neither restoring the text nor losing the focus
  // finds something to commit.
  editor->SetModified(false);
  editor->RevertText();
  DefocusControl(editor, false);
}

void TInspector::CommitFocusedRow() {
  if (TCustomVisualPropertyEditor* editor = FocusedRowEditor(this)) editor->CommitIfModified(this);
}

void TInspector::FormCreate(TObject*) {
  SetParentShowHint(true);
  // Rounds the height down to whole tabs, so none is cut off: with items of 18 and a height of 100
  // it becomes 5 * 18 = 90. The item height must not be zero.
  NewTabs->SetHeight(NewTabs->ItemHeight() * (NewTabs->Height() / NewTabs->ItemHeight()));
}

void TInspector::FormShow(TObject*) {}

// Closing only minimises the window, so the inspector and its loader live on.
void TInspector::FormClose(TObject*, TCloseAction& Action) { Action = caMinimize; }

void TInspector::CBOnTopClick(TObject*) { SetFormStyle(CBOnTop->Checked() ? fsStayOnTop : fsNormal); }

void TInspector::NewTabsClick(TObject*) {
  const int index = NewTabs->ItemIndex();
  if (index < 0) return;
  TPScrollBox* page = TabPage(index);
  if (page == CurrentPage) return;
  // Comes before the old page is hidden, while the row being edited still has the focus and can be
  // found.
  CommitFocusedRow();
  if (CurrentPage) {
    CurrentPage->Hide();
    // Releases the window handles of the hidden page, while its control objects remain for the
    // next time it is shown.
    CurrentPage->DestroyHandle();
  }
  if (page) page->Show();
  CurrentPage = page;
  CurrentTabName = NewTabs->Tabs()->Get(index);
}

void TInspector::NameLabelClick(TObject* Sender) {
  auto* label = dynamic_cast<TLabel*>(Sender);
  // The label's Tag holds the address of its row's cell, or zero for none. The cast can't check
  // this, so a label using this handler must not carry any other value in Tag.
  if (auto* cell = label ? reinterpret_cast<TVpe*>(label->Tag) : nullptr) cell->Activate();
}

void TInspector::StretchRows(TObject* Sender) {
  auto* page = dynamic_cast<TPScrollBox*>(Sender);
  if (!page) return;
  const int width = page->ClientRect().Width();
  for (int i = 0; i < page->ControlCount(); ++i) {
    TControl* control = page->Controls(i);
    // Each control keeps its left edge and reaches the page's right edge: on a page 200 wide, one
    // at 80 becomes 120 wide.
    control->SetWidth(width - control->Left());
  }
}

// Each tab carries its page as the attached object. The cast is unchecked, so nothing but a
// TPScrollBox or null may be attached.
TPScrollBox* TInspector::TabPage(int Index) const {
  return static_cast<TPScrollBox*>(NewTabs->Tabs()->GetObject(Index));
}

void TInspector::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  // Without this, NewTabsClick would hide a page that has already been freed.
  if (Operation == opRemove && AComponent == CurrentPage) CurrentPage = nullptr;
}

}  // namespace brevan
