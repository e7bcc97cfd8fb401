#pragma once
// The designer as the design-time library sees it: the form designer adds
// the method operations the event editors ask, and the menu designer reports
// the menu items chosen in it through the selection hook.
#include <functional>
#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/rtl/lists.h"
#include "platform/widgets/designer.h"

namespace brevan {

class TForm;
class TCustomForm;

// A handler as the designer knows it. Components keep only the handler's
// identifier, so that is what a method value carries; empty means none.
struct TMethod {
  std::string Name;
  bool Assigned() const { return !Name.empty(); }
};

using TGetStrProc = std::function<void(const std::string&)>;

class TFormDesigner : public TDesigner {
 public:
  virtual TMethod CreateMethod(const std::string& Name, const TTypeInfo* TypeData) = 0;
  virtual std::string GetMethodName(const TMethod& Method) = 0;
  virtual void GetMethods(const TTypeInfo* TypeData, const TGetStrProc& Proc) = 0;
  virtual std::string GetPrivateDirectory() = 0;
  virtual bool MethodExists(const std::string& Name) = 0;
  virtual void RenameMethod(const std::string& CurName, const std::string& NewName) = 0;
  virtual void ShowMethod(const std::string& Name) = 0;
};

// A list of components that does not own them; handed from the designer to
// the inspector, which then owns the list.
class TComponentList {
 public:
  int Count() const { return list_.Count(); }
  TComponent* Items(int index) const { return static_cast<TComponent*>(list_.Get(index)); }
  TComponent* operator[](int index) const { return Items(index); }
  int Add(TComponent* component) { return list_.Add(component); }
  int Remove(TComponent* component) { return list_.Remove(component); }
  int IndexOf(TComponent* component) const { return list_.IndexOf(component); }
  void Clear() { list_.Clear(); }

 private:
  TList list_;
};

// Receives the menu items selected in a menu designer window; the receiver
// owns the list it is given.
using TDesignerSelectionHook =
    std::function<void(TCustomForm* MenuDesigner, std::unique_ptr<TComponentList> List)>;
extern TDesignerSelectionHook DesignerSelectionHook;

// Passes the list to the hook; without a hook the list is dropped.
void ReportDesignerSelection(TCustomForm* MenuDesigner, std::unique_ptr<TComponentList> List);

// The form designer a component is designed by: its root form's, or null.
TFormDesigner* FindRootDesigner(TComponent* component);

}  // namespace brevan
