/*
 * Decides what a double click or a menu verb does to a component being designed.
 * GetComponentEditor picks an editor from one shared list of registrations, and that editor opens
 * a dialog or changes the component directly. Picture and notebook changes are reported to the
 * designer, which may be null. The library's own editors are found only after
 * RegisterLibraryComponentEditors has run.
 */
#include "platform/design/compedit.h"

#include <vector>

#include "platform/design/editordialogs.h"
#include "platform/design/menudesigner.h"
#include "platform/design/propedit.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/notebooks.h"

namespace brevan {

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TDefaultEditor::Edit() {
  TComponentList list;
  list.Add(Component());
  std::unique_ptr<TPropertyEditor> best;
  int bestRank = 0;
  // Later names rank higher; any event ranks above none.
  static constexpr const char* kPreferred[] = {"OnClick", "OnChange", "OnCreate"};
  // The callback owns each property editor it is given and keeps just the best so far. Among equal
  // ranks the first stays, since a later one must rank strictly higher.
  GetComponentProperties(list, tkMethods, Designer(), [&](std::unique_ptr<TPropertyEditor> prop) {
    int rank = 1;
    for (int i = 0; i < 3; ++i)
      if (SameText(prop->GetName(), kPreferred[i])) rank = i + 2;
    if (rank > bestRank) {
      bestRank = rank;
      best = std::move(prop);
    }
  });
  if (best) best->Edit();
}

void TGraphicEditor::Edit() {
  auto* image = As<TImage>(Component());
  if (!image) return;
  // Editing a copy keeps the image unchanged when the dialog is cancelled.
  TPicture edited;
  edited.Assign(image->Picture());
  if (!EditPicture(edited, "")) return;
  image->SetPicture(&edited);
  if (Designer()) Designer()->Modified();
}

void TNotebookEditor::Edit() {
  auto* notebook = As<TNotebookBase>(Component());
  if (notebook && EditNotebookPages(*notebook->Pages(), "") && Designer()) Designer()->Modified();
}

void TNotebookEditor::ExecuteVerb(int Index) {
  auto* notebook = As<TNotebookBase>(Component());
  if (!notebook || Index < 0 || Index > 1) return;
  const int count = notebook->Pages()->Count();
  if (count == 0) return;
  // Going back is done as count - 1 steps forward, which avoids a negative index: with 3 pages,
  // page 0 goes to (0 + 2) % 3 = 2.
  const int step = Index == 0 ? 1 : count - 1;
  notebook->SetPageIndex((notebook->PageIndex() + step) % count);
  if (Designer()) Designer()->Modified();
}

std::string TNotebookEditor::GetVerb(int Index) {
  switch (Index) {
    case 0: return "Next Page";
    case 1: return "Previous Page";
    default: return {};
  }
}

void TMenuEditor::ExecuteVerb(int Index) {
  if (auto* menu = As<TMenu>(Component()); menu && Index == 0) ShowMenuDesigner(menu, Designer());
}

std::string TMenuEditor::GetVerb(int Index) { return Index == 0 ? "Menu Designer..." : ""; }

namespace {

struct TEditorRegistration {
  TClass ComponentClass;
  TComponentEditorClass EditorClass;
};

std::vector<TEditorRegistration>& EditorRegistrations() {
  // Built on first use, so registrations made during static initialization find it ready.
  static std::vector<TEditorRegistration> list;
  return list;
}

}  // namespace

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
  if (!ComponentClass || !EditorClass)
    throw EComponentError("Invalid component editor registration");
  EditorRegistrations().push_back({ComponentClass, EditorClass});
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     TFormDesigner* Designer) {
  const std::vector<TEditorRegistration>& list = EditorRegistrations();
  // The class loop is outside, so a nearer class beats a later registration for its ancestor. The
  // backward inner loop lets the newest entry for one class win.
  for (TClass cls = Component->ClassType(); cls; cls = cls->Parent)
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->ComponentClass == cls) return it->EditorClass(Component, Designer);
  return std::make_unique<TDefaultEditor>(Component, Designer);
}

// A second call would put these editors ahead of registrations made in between.
void RegisterLibraryComponentEditors() {
  RegisterComponentEditor(TNotebook::StaticClass(), &MakeComponentEditor<TNotebookEditor>);
  RegisterComponentEditor(TTabbedNotebook::StaticClass(),
                          &MakeComponentEditor<TTabbedNotebookEditor>);
  RegisterComponentEditor(TMenu::StaticClass(), &MakeComponentEditor<TMenuEditor>);
  RegisterComponentEditor(TImage::StaticClass(), &MakeComponentEditor<TGraphicEditor>);
}

}  // namespace brevan
