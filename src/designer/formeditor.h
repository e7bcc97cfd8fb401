#pragma once
// TFormEditor2: the editor of one designed form and its designer. It reads
// the form, keeps its file open and its changed mark, and carries the
// selection, the sizing handles, the gestures and the grid of the form.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/design/compedit.h"
#include "platform/design/designintf.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/streams.h"
#include "platform/widgets/form.h"

namespace brevan {

class TXControlHandle;
class TComponentHolder;
class TPopupMenu;

// The grid record; the grid dialog copies it whole in both directions.
#pragma pack(push, 1)
struct TGridSettings {
  uint8_t Visible = 1;
  int16_t XSpacing = 8;
  int16_t YSpacing = 8;
  uint8_t Snap = 1;
  int32_t Colour = 0;
};
#pragma pack(pop)
static_assert(sizeof(TGridSettings) == 10);

enum TMouseState : uint8_t {
  msIdle,
  msArmed,
  msPlacing,
  msSizing,
  msBanding,
  msPressed,
  msMoving,
  msEditPending,
};

// A file name is cut where the platform's paths end, not at 79.
constexpr size_t FileNameLimit = 4095;

class TFormEditor2 : public TFormDesigner {
 public:
  TFormEditor2();
  ~TFormEditor2() override;

  // Reads the form from the stream (behind a resource header or bare) into
  // a new designed form. On failure no form is left and the error goes on.
  void LoadForm(TStream* Stream, const std::string& Name, int Handle);
  // Takes the form out of design and releases it.
  void DetachForm();
  void MarkChanged();
  // After Save As: a caption that was the file name follows the new name.
  void RenameFile(const std::string& NewName);

  // The designer interface.
  bool IsDesignMsg(TControl* Sender, TMessage& Message) override;
  void Modified() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void PaintGrid() override;
  void ValidateRename(TComponent* AComponent, const std::string& CurName,
                      const std::string& NewName) override;
  TMethod CreateMethod(const std::string& Name, const TTypeInfo* TypeData) override;
  std::string GetMethodName(const TMethod& Method) override;
  void GetMethods(const TTypeInfo* TypeData, const TGetStrProc& Proc) override;
  std::string GetPrivateDirectory() override;
  bool MethodExists(const std::string& Name) override;
  void RenameMethod(const std::string& CurName, const std::string& NewName) override;
  void ShowMethod(const std::string& Name) override;
  virtual std::string UniqueName(const std::string& BaseName, TComponent* Component);

  // The edited form as the plain form it is; null once detached.
  TForm* EditedForm() const;

  // Selection (Part of every gesture and command). An item is a control the
  // form owns at any depth, or a token; "the form" selects nothing.
  bool IsSelected(TControl* Item) const { return selected_.contains(Item); }
  void SelectOnly(TControl* Item);
  void AddToSelection(TControl* Item);
  void RemoveFromSelection(TControl* Item);
  void ToggleSelection(TControl* Item);
  void ClearSelection();
  TControl* PrimaryControl() const;
  void PublishSelection();
  const std::vector<TControl*>& Selection() const { return Selection_; }
  const std::vector<TControl*>& TopSelection() const { return TopSelection_; }

  TControl* ClickTarget(TControl* Control) const;
  TWinControl* ContainerFor(TControl* Control) const;

  // Handles and marks.
  win::RECT HandleRect(int Index, TControl* Control) const;
  void PlaceHandles(TControl* Control, bool Show);
  void MarkItem(TControl* Item, bool Show, bool Single);
  void RefreshMarks();
  void SetHandlesShown(uint8_t Value);
  void RepaintNow();
  TXControlHandle* Handle(int Index) const { return Handles[Index]; }

  // Rounds a point or a travel to this form's grid, in place.
  void SnapPoint(win::POINT& P) const;

  // Commands on the selection as a whole.
  void CopySelection();
  void CutSelection();
  void PasteClipboard();
  void DeleteSelection();
  void AlignSelectionToGrid();
  void BringSelectionToFront();
  void SendSelectionToBack();
  // Tokens above the form's other children, the handles above everything.
  void TokensToFront();
  // Tokens of non-visual components.
  TComponentHolder* MakeToken(TComponent* Component);
  TComponentHolder* TokenOf(TComponent* Component) const;
  // The component an item stands for: a token's component, else the item.
  TComponent* ComponentOf(TControl* Item) const;
  void PlaceTokens();
  // Tokens are never written: they take the last places of their parents'
  // tab orders, so that the tab orders written are those of the controls.
  void TokensLastInTabOrder();
  // Components inserted while MakeTokens was set get their tokens here,
  // once they are whole (an insertion is announced while the component is
  // still being made, before its class is known).
  void MakePendingTokens();

  // Container links.
  bool ApplyContainerLink(TComponent* Component, TControl* Item, TWinControl* Container,
                          bool CheckCurrent, bool Convert);
  void LinkPlaced(TComponent* Component, TWinControl* Parent);
  void LinkPasted(TWinControl* Parent);
  void RefreshContainerLinks();
  void LinkAllComponents();

  // Gestures.
  void EnterState(TMouseState New);
  void LeaveState();
  // A press on a handle window of the single selected control.
  void StartSizing();

  // Record (Part of the form editor).
  uint8_t Loaded = 0;
  uint8_t FormChanged = 0;
  std::string FileName;
  int FileHandle = -1;
  // The help context the form's file holds; while edited, the form shows the
  // Design Centre's page for edited forms instead.
  int FileHelpContext = 0;
  int HelpContextToStore() const;
  uint8_t MakeTokens = 0;
  uint8_t HandlesCreated = 0;
  uint8_t InDestruction = 0;
  std::array<TXControlHandle*, 8> Handles{};
  TPopupMenu* SelectionPopup = nullptr;
  uint8_t HandleIndex = 0;
  TComponent* HandleOwner = nullptr;
  std::unique_ptr<TComponentEditor> SelectionEditor;
  TClass PlaceClass = nullptr;
  uint8_t HandlesShown = 0;
  std::unique_ptr<TIniFile> EditorSettings;
  std::unique_ptr<TStringList> ContainerLinks;
  TGridSettings GridSettings;
  TMouseState MouseState = msIdle;
  win::RECT DragRect{};
  win::POINT MousePoint{};
  win::POINT MouseScreenPoint{};
  win::POINT Origin{};
  win::POINT StepDelta{};
  win::POINT TotalDelta{};
  win::POINT PreviousDelta{};
  win::RECT SavedClip{};
  TWinControl* InsertParent = nullptr;
  TControl* ClickedItem = nullptr;
  TControl* LastSender = nullptr;
  TControl* LastToken = nullptr;
  TComponent* LastPasted = nullptr;
  std::vector<TComponent*> LinkedComponents;
  std::vector<TComponent*> Pasted;

 private:
  // A "Freakers" line: the property naming the container, and the classes
  // a container may be of.
  struct TLinkRule {
    std::string Property;
    std::vector<TClass> Containers;
  };
  void ReadContainerLinks();
  const TLinkRule* LinkValue(TComponent* Component) const;
  TControl* ItemOf(TComponent* Component) const;
  void RelinkOne(TComponent* Component);
  // Non-visual components linked into the container whose tokens lie in it.
  std::vector<TComponent*> LinkedInside(TWinControl* Container) const;

  void CreateHandles();
  void RebuildTopSelection();
  void PublishIfNotCurrent();
  bool IsMouseMessage(win::UINT Msg) const;
  bool DesignMouse(TControl* Sender, TMessage& Message);
  void LeftButtonDown(win::WPARAM Keys);
  void MouseMove();
  void CaptureMouse();
  void ReleaseMouse();
  void DrawOutline(win::RECT Rect);
  void UpdateDeltas();
  win::RECT ItemRect(TControl* Item) const;
  void DrawMoveOutlines();
  win::RECT SizedRect(win::RECT Rect, win::POINT Delta) const;
  void DrawSizingOutline();
  void StartPlacing();
  void FinishPlacing();
  void StartBanding();
  void BandTo();
  void EndBanding();
  // Moving and sizing: the handles and the hint go, the first outlines are
  // drawn unless the controls follow the mouse, and the mouse is taken.
  void BeginDragOf(TMouseState State, void (TFormEditor2::*DrawOutlines)());
  // The outlines go and each control takes the bounds NewBounds makes of its
  // own, unless it followed the mouse already.
  template <class Bounds>
  void EndDragOf(void (TFormEditor2::*DrawOutlines)(), Bounds NewBounds);
  void StartMoving();
  void BeginSizing();
  void FinishMoving();
  void FinishSizing();
  void OpenComponentEditor();
  void ShowSelectionPopup();
  bool DesignKey(win::WPARAM Key);
  void CancelGesture();
  void PastedComponent(TComponent* Component);
  void PlaceWithoutOverlap(TControl* Item);

  std::vector<TControl*> Selection_;
  std::vector<TControl*> TopSelection_;
  std::unordered_set<TControl*> selected_;
  std::vector<TComponent*> pendingTokens_;
  std::unordered_map<std::string, TLinkRule> linkRules_;
};

// Every live form editor, in creation order.
extern std::vector<TFormEditor2*> FormEditors;
// Options of the Design Centre shared by every editor, and the grid's guard.
extern uint8_t LiveDrag;
extern uint8_t FullIntersect;
extern uint8_t GridPainting;

// The editor of the plain form on the screen whose file is Name (case
// matters), or null.
TFormEditor2* FindEditorByFile(const std::string& Name);
// The form editor designing the form, or null.
TFormEditor2* EditorOf(TCustomForm* Form);

// "WM_CLOSE_EDIT", registered once.
win::UINT WM_CLOSE_EDIT();

}  // namespace brevan
