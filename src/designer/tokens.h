#pragma once
// Tokens: the small square buttons that stand on a designed form for its
// non-visual components, keep their design positions and pass double
// clicks and verbs on to the components' own editors.
#include <memory>

#include "platform/classes/publisher.h"
#include "platform/design/compedit.h"
#include "platform/widgets/bitbtn.h"

namespace brevan {

class TComponentHolder : public TBitBtn {
  BREVAN_CLASS(TComponentHolder, TBitBtn)
  explicit TComponentHolder(TComponent* AOwner);
  ~TComponentHolder() override;

  // A token keeps its own size; its place is its component's design position.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Attach(TComponent* AComponent);
  // Moves to the component's stored position.
  void MoveToStoredPosition();
  void WndProc(TMessage& Message) override;

  uint8_t FixedSize = 0;
  TComponent* Component = nullptr;
};

// Its edit and verbs are those of the represented component's editor.
class TComponentHolderEditor : public TComponentEditor {
 public:
  TComponentHolderEditor(TComponent* AComponent, TFormDesigner* ADesigner);
  void Edit() override;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override;
  void Copy() override;

 private:
  std::unique_ptr<TComponentEditor> inner_;
};

// "PWM_ComponentMoved", registered once.
win::UINT PWM_ComponentMoved();

}  // namespace brevan
