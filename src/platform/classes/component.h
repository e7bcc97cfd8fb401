#pragma once
// TComponent: an owned, named, streamable object. The owner frees what it
// owns; names are unique among an owner's components.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/rtl/exceptions.h"

namespace brevan {

BREVAN_EXCEPTION_CLASS(EComponentError, Exception)

enum class TOperation : uint8_t { opInsert, opRemove };
using enum TOperation;

enum TComponentStateItem : uint8_t {
  csLoading,     // from the start of reading until Loaded
  csReading,     // while its properties are being read
  csWriting,
  csDestroying,
  csDesigning,   // owned by a form that is being designed
  csAncestor,
  csUpdating,
  csFixups,      // references to other components still to resolve
};
using TComponentState = TSet<TComponentStateItem>;

using TGetChildProc = std::function<void(TComponent*)>;

extern const TTypeInfo TypeInfoComponentName;

class TComponent : public TPersistent {
  BREVAN_CLASS(TComponent, TPersistent)
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  // Position in the owner's list, -1 without owner.
  int ComponentIndex() const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();
  // An owned component by name (case-insensitive), or null.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  // Raises EComponentError "'%s' is not a valid component name" or, through
  // the owner's ValidateRename, "A component named %s already exists".
  virtual void SetName(const std::string& newName);
  virtual void ValidateRename(TComponent* component, const std::string& curName,
                              const std::string& newName);

  // Called on the owner when a component is inserted or removed; removals
  // go on to the owner's components so that their references can be cleared.
  // A designer hooks in by overriding it in the root.
  virtual void Notification(TComponent* component, TOperation operation);

  TComponentState ComponentState() const { return state_; }
  void SetDesigning(bool designing);  // this component and all it owns
  void SetState(TComponentStateItem item, bool on);
  // After this component's properties and children have been read, while it
  // is still being read.
  virtual void ReadDone() {}
  // After the whole stream has been read; clears csLoading.
  virtual void Loaded();

  // Streaming hooks. GetChildren names the objects written inside this one:
  // here the owned components without a parent; root is the writer's root,
  // so that a container writes only the children that root owns. Controls
  // put their children in place through the parent hooks.
  virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  // The owner of the components read inside this one; none: the reader's root.
  virtual TComponent* GetChildOwner() { return nullptr; }
  // The class name the writer stores: a form read from a file of another
  // class writes that class name back.
  virtual std::string StreamClassName() const { return ClassName(); }
  // Left and Top of a non-visual component live in DesignInfo.
  void DefineProperties(TFiler& filer) override;

  // Handler identifiers of event properties, by property path ("OnClick",
  // "Font.OnChange"). No handler is bound: the names are kept to be written back.
  std::string_view EventName(std::string_view path) const;
  void SetEventName(std::string_view path, std::string_view ident);
  // All of them, in the order they were set; windows of our own bind their
  // handlers from this list once they are read.
  const std::vector<std::pair<std::string, std::string>>& EventNames() const { return eventNames_; }

  // The component's own property names ("Position", "Font.Color") in the
  // order the stream it was read from held them; the writer keeps that order,
  // so a file of a writer that ordered them its own way comes back the same.
  // Empty for a component not read from a stream.
  const std::vector<std::string>& StreamedPropertyOrder() const { return streamedOrder_; }
  void SetStreamedPropertyOrder(std::vector<std::string> names) { streamedOrder_ = std::move(names); }

  int32_t DesignInfo = 0;
  // A 32-bit word on the stream; forms, value cells and classes are kept in
  // it by pointer, so in memory it is pointer-wide.
  intptr_t Tag = 0;
  int32_t StreamedTag() const { return static_cast<int32_t>(Tag); }
  void SetStreamedTag(int32_t value) { Tag = value; }

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  // Owned components by upper-case name, so that finding and checking names
  // stays fast on forms with thousands of components.
  std::unordered_map<std::string, TComponent*> nameIndex_;
  std::string name_;
  TComponentState state_;
  std::vector<std::pair<std::string, std::string>> eventNames_;
  std::vector<std::string> streamedOrder_;
};

bool IsValidIdent(std::string_view s);

}  // namespace brevan
