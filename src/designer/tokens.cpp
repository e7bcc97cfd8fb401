/*
 * Puts a fixed-size button on the form for each non-visual component and keeps its place in step
 * with the component's DesignInfo. Moving a token writes DesignInfo, and MoveToStoredPosition
 * reads it back, either directly or on the posted PWM_ComponentMoved message. Tokens belong to
 * HandleOwner, which is where the form editor searches to get from a component to its token. The
 * token's component editor forwards its calls to the editor of the component behind it.
 */
#include "designer/tokens.h"

#include "controls/utilities.h"
#include "designer/formeditor.h"
#include "palette/registration.h"
#include "platform/graphics/bitmap.h"
#include "platform/user/user.h"

namespace brevan {

namespace {
constexpr int TokenSize = 28;

// The cast to 16 bits restores the sign, so a token above or left of the form's origin keeps its
// place: 0xFFFB reads back as -5.
int16_t LowHalf(int32_t v) { return static_cast<int16_t>(static_cast<uint32_t>(v) & 0xFFFF); }
int16_t HighHalf(int32_t v) { return static_cast<int16_t>(static_cast<uint32_t>(v) >> 16); }
}  // namespace

win::UINT PWM_ComponentMoved() {
  static const win::UINT message = win::RegisterWindowMessage("PWM_ComponentMoved");
  return message;
}

BREVAN_ABSTRACT_CLASS_INFO(TComponentHolder)

TComponentHolder::TComponentHolder(TComponent* AOwner) : TBitBtn(AOwner) {
  // The size has to be set before FixedSize, since from then on SetBounds ignores the width and
  // height it is given.
  SetBounds(0, 0, TokenSize, TokenSize);
  FixedSize = 1;
}

// The component is only referred to, not owned, so it outlives its token.
TComponentHolder::~TComponentHolder() { Component = nullptr; }

// Left 40 and top 24 are stored as 40 * 65536 + 24 = 2621464. Each half holds 16 bits, so
// positions must fit in -32768 to 32767 to be read back unchanged.
void TComponentHolder::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  TBitBtn::SetBounds(ALeft, ATop, FixedSize ? Width() : AWidth, FixedSize ? Height() : AHeight);
  // The token's top in the low half, its left in the high half.
  if (FixedSize && Component)
    Component->DesignInfo = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(ALeft)) << 16) |
                                                 static_cast<uint16_t>(ATop));
}

void TComponentHolder::MoveToStoredPosition() {
  // The zero sizes differ from the token's real size, so the early return in SetBounds isn't
  // taken, and FixedSize then keeps the real size.
  if (Component) SetBounds(HighHalf(Component->DesignInfo), LowHalf(Component->DesignInfo), 0, 0);
}

void TComponentHolder::Attach(TComponent* AComponent) {
  // Must come before the move, which does nothing without a component.
  Component = AComponent;
  MoveToStoredPosition();
  TBitmap picture;
  picture.SetHandle(FindPaletteBitmap(AComponent->ClassType()));
  SetGlyph(&picture);
}

void TComponentHolder::WndProc(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form->Designer()) {
    // The designer sees each message first and may free this token while handling it. The guard is
    // therefore asked after IsDesignMsg, and nothing of the token may be touched once it reports
    // it gone.
    TLifeGuard guard = Guard();
    if (form->Designer()->IsDesignMsg(this, Message) || guard.Gone()) return;
  }
  if (Message.Msg == PWM_ComponentMoved()) {
    MoveToStoredPosition();
    return;
  }
  TBitBtn::WndProc(Message);
}

TComponentHolderEditor::TComponentHolderEditor(TComponent* AComponent, TFormDesigner* ADesigner)
    : TComponentEditor(AComponent, ADesigner) {
  // Without a token, or with a token that has no component, inner_ stays null; the editor then has
  // no verbs and its other calls do nothing.
  if (auto* token = As<TComponentHolder>(AComponent); token && token->Component)
    inner_ = GetComponentEditor(token->Component, ADesigner);
}

void TComponentHolderEditor::Edit() {
  if (inner_) inner_->Edit();
}
void TComponentHolderEditor::ExecuteVerb(int Index) {
  if (inner_) inner_->ExecuteVerb(Index);
}
std::string TComponentHolderEditor::GetVerb(int Index) { return inner_ ? inner_->GetVerb(Index) : ""; }
int TComponentHolderEditor::GetVerbCount() { return inner_ ? inner_->GetVerbCount() : 0; }
void TComponentHolderEditor::Copy() {
  if (inner_) inner_->Copy();
}

// The form editor's side.

TComponentHolder* TFormEditor2::MakeToken(TComponent* Component) {
  // HandleOwner must be the owner, because TokenOf, PlaceTokens and TokensLastInTabOrder look for
  // tokens only there.
  auto* token = new TComponentHolder(HandleOwner);
  const std::string name = ShortClassName(Component->ClassName());
  token->SetHint(name + "|A token to represent the " + name + " non-visual component");
  token->SetShowHint(true);
  token->Attach(Component);
  token->MoveToStoredPosition();
  token->SetParent(Form());
  token->SetDesigning(false);
  return token;
}

TComponentHolder* TFormEditor2::TokenOf(TComponent* Component) const {
  if (!Component) return nullptr;
  for (int i = 0; i < HandleOwner->ComponentCount(); ++i)
    if (auto* token = As<TComponentHolder>(HandleOwner->Components(i)); token && token->Component == Component)
      return token;
  return nullptr;
}

TComponent* TFormEditor2::ComponentOf(TControl* Item) const {
  if (auto* token = As<TComponentHolder>(Item)) return token->Component;
  return Item;
}

void TFormEditor2::MakePendingTokens() {
  std::vector<TComponent*> pending;
  // The list is taken over before the loop, so components queued while tokens are being made go
  // into a fresh list and can't disturb the iteration.
  pending.swap(pendingTokens_);
  for (TComponent* c : pending) {
    // Controls show themselves and need no token. TokenOf also catches a component queued twice,
    // as its first token is already found by then.
    if (Is<TControl>(c) || TokenOf(c)) continue;
    TComponentHolder* token = MakeToken(c);
    LastToken = token;
    TokensToFront();
    // A component being read gets its position after its insertion.
    win::PostMessage(token->Handle(), PWM_ComponentMoved(), 0, 0);
  }
}

// Child indexes end at ControlCount - 1, so the count itself asks for a place behind the other
// controls.
void TFormEditor2::TokensLastInTabOrder() {
  for (int i = 0; i < HandleOwner->ComponentCount(); ++i)
    if (auto* token = As<TComponentHolder>(HandleOwner->Components(i)); token && token->Parent())
      token->SetTabOrder(token->Parent()->ControlCount());
}

void TFormEditor2::PlaceTokens() {
  for (int i = 0; i < HandleOwner->ComponentCount(); ++i)
    if (auto* token = As<TComponentHolder>(HandleOwner->Components(i))) token->MoveToStoredPosition();
}

}  // namespace brevan
