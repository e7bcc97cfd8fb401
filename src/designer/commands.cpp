// Commands on the selection as a whole: the clipboard (components travel as
// their text form), delete, align to grid and the z-order commands.
#include <algorithm>
#include <cstring>

#include "designer/formeditor.h"
#include "designer/handles.h"
#include "designer/tokens.h"
#include "platform/classes/converters.h"
#include "platform/classes/reader.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/rtl/globalmem.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"

namespace brevan {

namespace {

// Whether the container is the form or still a control on it. The last
// press may have been on a part of a component that has gone since (a
// notebook's page), of whose going the designer is not told.
bool HoldsContainer(TWinControl* parent, const TWinControl* container) {
  if (parent == container) return true;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* child = As<TWinControl>(parent->Controls(i)); child && HoldsContainer(child, container)) return true;
  return false;
}

constexpr const char* ClipboardLocked = "Clipboard is locked by another application";

win::HWND ClipboardWindow() { return Application ? Application->Handle() : 0; }

void PutClipboardText(const std::string& text) {
  if (!win::OpenClipboard(ClipboardWindow())) throw Exception(ClipboardLocked);
  struct Closer {
    ~Closer() { win::CloseClipboard(); }
  } closer;
  const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(text.size() + 1));
  if (!block) throw EOutOfMemory("Out of memory");
  void* bytes = win::GlobalLock(block);
  if (!bytes) {
    win::GlobalFree(block);
    throw EOutOfMemory("Out of memory");
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  win::GlobalUnlock(block);
  win::EmptyClipboard();
  win::SetClipboardData(win::CF_TEXT, block);
}

// A character of the desktop's text that the form text cannot hold refuses
// the paste: a '?' in its place would be pasted as if the user had typed it.
void RefuseLoss(const std::string& text, const Utf8Loss& loss) {
  const size_t start = text.rfind('\n', loss.offset) + 1;  // 0 on the first line (npos + 1)
  const size_t end = std::min(text.find_first_of("\r\n", loss.offset), text.size());
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n') + 1;
  const std::string shown = Trim(CutShort(text.substr(start, end - start), 60));
  if (!loss.codePoint)
    throw Exception(Format("Cannot paste: the clipboard text is not UTF-8 (byte $%.2x on line %d: %s)",
                           {static_cast<unsigned>(loss.byte), static_cast<long long>(line), shown}));
  throw Exception(Format("Cannot paste: the clipboard text holds the character U+%s, which a form cannot "
                         "store (line %d: %s)",
                         {IntToHex(loss.codePoint, 4), static_cast<long long>(line), shown}));
}

std::string ClipboardText() {
  if (!win::OpenClipboard(ClipboardWindow())) throw Exception(ClipboardLocked);
  struct Closer {
    ~Closer() { win::CloseClipboard(); }
  } closer;
  const win::HGLOBAL block = win::GetClipboardData(win::CF_TEXT);
  if (!block) return {};
  const char* bytes = static_cast<const char*>(win::GlobalLock(block));
  if (!bytes) return {};
  const size_t size = win::GlobalSize(block);
  std::string text(bytes, strnlen(bytes, size));
  win::GlobalUnlock(block);
  if (const Utf8Loss loss = win::GetClipboardTextLoss(); loss.Lost() && loss.offset < text.size())
    RefuseLoss(text, loss);
  return text;
}

bool OnlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The objects of the text in binary, refusing what cannot be pasted.
std::string PastableBinary(std::string_view text) {
  std::string binary;
  while (!OnlyBlanks(text)) {
    std::string className;
    const size_t used = TextToBinary(text, binary, &className);
    // A class that is not registered is the reader's to refuse, once what
    // comes before it is pasted; the reader stops there.
    TClass cls = GetClass(className);
    if (!cls) break;
    if (!cls->InheritsFrom(TComponent::StaticClass()))
      throw Exception(Format("Cannot paste %s: it is not a component", {className}));
    if (cls->InheritsFrom(TCustomForm::StaticClass()))
      throw Exception(Format("Cannot paste %s: a form cannot be placed on a form", {className}));
    text.remove_prefix(used);
  }
  return binary;
}

}  // namespace

void TFormEditor2::CopySelection() {
  TMemoryStream binary;
  {
    TWriter writer(binary);
    writer.SetRoot(Form());
    for (TControl* item : TopSelection_) {
      writer.WriteSignature();
      writer.WriteComponent(ComponentOf(item));
    }
    // A non-visual component whose token lies in a copied container goes with it.
    for (TControl* item : TopSelection_)
      if (auto* container = As<TWinControl>(item))
        for (TComponent* linked : LinkedInside(container)) {
          writer.WriteSignature();
          writer.WriteComponent(linked);
        }
  }
  std::string text;
  const std::string_view bytes(reinterpret_cast<const char*>(binary.Memory()),
                               static_cast<size_t>(binary.Size()));
  for (size_t at = 0; at < bytes.size();) at += BinaryToText(bytes.substr(at), text);
  PutClipboardText(text);
}

void TFormEditor2::CutSelection() {
  MarkChanged();
  CopySelection();
  DeleteSelection();
}

void TFormEditor2::DeleteSelection() {
  MarkChanged();
  std::vector<TComponent*> doomed;
  for (TControl* item : TopSelection_) {
    doomed.push_back(ComponentOf(item));
    // None is left without its token when the container holding it goes.
    if (auto* container = As<TWinControl>(item))
      for (TComponent* linked : LinkedInside(container)) doomed.push_back(linked);
  }
  ClearSelection();
  // Freeing one may free another (a container its children): each is
  // looked for again before it goes.
  TCustomForm* form = Form();
  for (TComponent* c : doomed) {
    bool alive = false;
    for (int i = 0; i < form->ComponentCount() && !alive; ++i) alive = form->Components(i) == c;
    if (alive) delete c;
  }
  Modified();
}

void TFormEditor2::PasteClipboard() {
  // A refused paste leaves the form and its selection as they were.
  const std::string binary = PastableBinary(ClipboardText());
  MarkChanged();
  TCustomForm* form = Form();
  if (Selection_.size() > 1 || !InsertParent || !HoldsContainer(form, InsertParent)) InsertParent = form;
  ClearSelection();
  Pasted.clear();
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  try {
    TReader reader(stream);
    reader.OnSetName = [this](TReader&, TComponent* component, std::string& name) {
      if (component->Owner() == Form()) name = UniqueName(name, component);
    };
    LastPasted = nullptr;
    MakeTokens = 1;
    reader.ReadComponents(form, InsertParent, [this](TComponent* c) { PastedComponent(c); });
  } catch (const std::exception& e) {
    MakeTokens = 0;
    if (Application) Application->ShowException(e);
  }
  MakeTokens = 0;
  MakePendingTokens();
  LinkPasted(InsertParent);
  TokensToFront();
  Modified();
}

void TFormEditor2::PastedComponent(TComponent* Component) {
  LastPasted = Component;
  MakePendingTokens();
  if (!Component->Owner()) Form()->InsertComponent(Component);
  Pasted.push_back(Component);
  TControl* item = As<TControl>(Component);
  if (item) {
    if (!item->Parent()) item->SetParent(InsertParent);
  } else {
    TComponentHolder* token = TokenOf(Component);
    if (!token) return;
    token->MoveToStoredPosition();
    item = token;
  }
  PlaceWithoutOverlap(item);
  AddToSelection(item);
}

void TFormEditor2::PlaceWithoutOverlap(TControl* Item) {
  const int gx = GridSettings.XSpacing ? GridSettings.XSpacing : 8;
  const int gy = GridSettings.YSpacing ? GridSettings.YSpacing : 8;
  TWinControl* parent = Item->Parent();
  int x = std::max(Item->Left(), 0), y = std::max(Item->Top(), 0);
  if (parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* other = parent->Controls(i);
      if (other != Item && other->Left() == x && other->Top() == y) {
        x += gx;
        y += gy;
        i = -1;
      }
    }
    if (x + Item->Width() > parent->ClientWidth()) x = parent->ClientWidth() - Item->Width();
    if (y + Item->Height() > parent->ClientHeight()) y = parent->ClientHeight() - Item->Height();
  }
  Item->SetBounds(std::max(x, 0), std::max(y, 0), Item->Width(), Item->Height());
}

void TFormEditor2::AlignSelectionToGrid() {
  const int gx = GridSettings.XSpacing, gy = GridSettings.YSpacing;
  // Rounded to the nearest step, but never narrower or lower than one step.
  const auto round = [](int v, int step, int least) {
    v += step / 2;
    return std::max(v - v % step, least);
  };
  for (auto it = TopSelection_.rbegin(); it != TopSelection_.rend(); ++it) {
    TControl* c = *it;
    c->SetBounds(round(c->Left(), gx, INT32_MIN), round(c->Top(), gy, INT32_MIN),
                 round(c->Width(), gx, gx), round(c->Height(), gy, gy));
  }
  MarkChanged();
  Modified();
}

void TFormEditor2::BringSelectionToFront() {
  for (auto it = TopSelection_.rbegin(); it != TopSelection_.rend(); ++it) (*it)->BringToFront();
  TokensToFront();
  MarkChanged();
  RefreshMarks();
}

void TFormEditor2::SendSelectionToBack() {
  for (auto it = TopSelection_.rbegin(); it != TopSelection_.rend(); ++it) (*it)->SendToBack();
  TokensToFront();
  MarkChanged();
  RefreshMarks();
}

std::vector<TComponent*> TFormEditor2::LinkedInside(TWinControl* Container) const {
  std::vector<TComponent*> inside;
  for (TComponent* c : LinkedComponents) {
    TComponentHolder* token = TokenOf(c);
    if (token && token != Container && Container->ContainsControl(token)) inside.push_back(c);
  }
  return inside;
}

void TFormEditor2::TokensToFront() {
  for (int i = 0; i < HandleOwner->ComponentCount(); ++i) {
    TComponent* c = HandleOwner->Components(i);
    if (auto* token = As<TWinControl>(c); token && token->Parent() == Form())
      token->BringToFront();
    else if (auto* handle = As<TXControlHandle>(c))
      handle->RaiseHandle();
  }
  TokensLastInTabOrder();
}

}  // namespace brevan
