#pragma once
// Component editors: what a double click on a designed component does, and
// the commands (verbs) its menu offers. The registry gives each component
// the editor of its nearest registered class.
#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/design/designintf.h"

namespace brevan {

class TComponentEditor {
 public:
  TComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner)
      : component_(AComponent), designer_(ADesigner) {}
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  // The double click: by default the first verb, if there is one.
  virtual void Edit();
  virtual void ExecuteVerb(int) {}
  virtual std::string GetVerb(int) { return {}; }
  virtual int GetVerbCount() { return 0; }
  // Puts what the component holds on the clipboard beside the component.
  virtual void Copy() {}

  TComponent* Component() const { return component_; }
  TFormDesigner* Designer() const { return designer_; }

 private:
  TComponent* component_;
  TFormDesigner* designer_;
};

using TComponentEditorClass = std::unique_ptr<TComponentEditor> (*)(TComponent*, TFormDesigner*);
template <class E>
std::unique_ptr<TComponentEditor> MakeComponentEditor(TComponent* component,
                                                      TFormDesigner* designer) {
  return std::make_unique<E>(component, designer);
}

// The double click shows the handler of the component's principal event
// (OnCreate, else OnChange, else OnClick, else the first), made if missing.
class TDefaultEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
};

// Images: editing opens the picture editor on the image's picture.
class TGraphicEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
};

// Notebooks: verbs to turn to the next and the previous page; editing
// opens the pages editor.
class TNotebookEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override { return 2; }
};

class TTabbedNotebookEditor : public TNotebookEditor {
 public:
  using TNotebookEditor::TNotebookEditor;
};

// Menus: editing opens the menu designer.
class TMenuEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override { return 1; }
};

// The later registration for the same class wins.
void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
// The editor of the nearest registered ancestor of the component's class,
// TDefaultEditor when there is none.
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     TFormDesigner* Designer);

// Registers the library's editors of its own components.
void RegisterLibraryComponentEditors();

}  // namespace brevan
