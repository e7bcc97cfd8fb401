/*
 * Draws a row of captioned sections and lets the user drag their right edges. Captions live in a
 * string list, with each width kept in the object slot of its string, and a change to the list
 * repaints the header. A drag runs from MouseDown, which finds the edge and captures the mouse,
 * through MouseMove, which sets the width and fires OnSizing, to MouseUp, which fires OnSized. The
 * three share sizing_, which is -1 when no drag is on.
 */
#include "platform/widgets/header.h"

#include <algorithm>
#include <charconv>

#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/gdi/draw.h"
#include "platform/user/input.h"
#include "platform/widgets/publishing.h"
#include "platform/widgets/screen.h"

namespace brevan {

namespace pub = publishing;

const TTypeInfo TypeInfoSectionEvent{.Kind = TTypeKind::Method, .Name = "TSectionEvent"};

BREVAN_CLASS_INFO(THeaderSections)

BREVAN_PUBLISHED(THeader) {
  pub::Align(p);
  p.Property<&THeader::AllowResize, &THeader::SetAllowResize>("AllowResize").Default(true);
  p.Property<&THeader::BorderStyle, &THeader::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  pub::Drag(p);
  pub::Enabled(p);
  pub::Font(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  p.Property<&THeader::Sections, &THeader::SetSections>("Sections");
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, false);
  pub::Visible(p);
  p.Event<&THeader::OnSizing>("OnSizing", TypeInfoSectionEvent);
  p.Event<&THeader::OnSized>("OnSized", TypeInfoSectionEvent);
}

// --- sections ---

int THeaderSections::Width(int index) const {
  // The slot holds the width itself cast to a pointer, not the address of an object, so it must
  // never be dereferenced or freed.
  return static_cast<int>(reinterpret_cast<intptr_t>(GetObject(index)));
}

void THeaderSections::SetWidth(int index, int value) {
  // Negative widths become 0, which keeps the running sums of the edges from going backwards.
  PutObject(index, reinterpret_cast<void*>(static_cast<intptr_t>(std::max(value, 0))));
}

int THeaderSections::Add(const std::string& s) {
  // The string and its width go in as one update, so the width is set before the update ends.
  BeginUpdate();
  const int index = TNotifyingStrings::Add(s);
  SetWidth(index, DefaultWidth);
  EndUpdate();
  return index;
}

void THeaderSections::Insert(int index, const std::string& s) {
  BeginUpdate();
  TNotifyingStrings::Insert(index, s);
  SetWidth(index, DefaultWidth);
  EndUpdate();
}

void THeaderSections::DefineProperties(TFiler& filer) {
  filer.DefineProperty(
      "Sections",
      [this](TReader& reader) {
        BeginUpdate();
        Clear();
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
          const std::string s = reader.ReadString();
          // This default stands when the string has no leading zero character, and also when the
          // digits don't parse, since from_chars then leaves width untouched.
          int width = DefaultWidth;
          std::string caption = s;
          if (!s.empty() && s[0] == '\0') {
            const size_t end = s.find('\0', 1);
            // For zero, "120", zero, "Name", end is 4, so the digits are the 3 characters from
            // position 1 and the caption starts at 5. Without a second zero the rest is taken as
            // digits and the caption is empty.
            const std::string_view digits(s.data() + 1, (end == std::string::npos ? s.size() : end) - 1);
            std::from_chars(digits.data(), digits.data() + digits.size(), width);
            caption = end == std::string::npos ? std::string() : s.substr(end + 1);
          }
          const int index = Add(caption);
          // Add has given the default width, which is replaced here by the stored one.
          SetWidth(index, width);
        }
        reader.ReadListEnd();
        EndUpdate();
      },
      [this](TWriter& writer) {
        writer.WriteListBegin();
        for (int i = 0; i < Count(); ++i)
          writer.WriteString(std::string(1, '\0') + std::to_string(Width(i)) + std::string(1, '\0') + Get(i));
        writer.WriteListEnd();
      },
      Count() > 0);
}

// --- the header ---

THeader::THeader(TComponent* AOwner) : TCustomControl(AOwner), sections_(std::make_unique<THeaderSections>()) {
  ControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
  sections_->OnChange = [this] { Invalidate(); };
  SetBounds(0, 0, 250, 25);
}

// sections_ outlives this body by a moment, and its callback captures the header, so the link is
// cut before the members are destroyed.
THeader::~THeader() { sections_->OnChange = nullptr; }

void THeader::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= win::WS_BORDER;
}

void THeader::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // The border is part of the style that CreateParams gives the window, so the window has to be
  // made anew.
  RecreateWnd();
}

void THeader::SetSectionWidth(int index, int value) {
  sections_->SetWidth(index, value);
}

int THeader::SectionLeft(int index) const {
  int x = 0;
  // Widths of 100, 50 and 80 put section 2 at 150.
  for (int i = 0; i < index; ++i) x += sections_->Width(i);
  return x;
}

int THeader::SizingEdgeAt(int X) const {
  int right = 0;
  for (int i = 0; i < sections_->Count(); ++i) {
    right += sections_->Width(i);
    // With widths 100 and 50 the edges lie at 100 and 150: X from 98 to 102 gives 0, 148 to 152
    // gives 1. Where two grips overlap, the lower index wins.
    if (X >= right - EdgeGrip && X <= right + EdgeGrip) return i;
  }
  return -1;
}

void THeader::Paint() {
  TCanvas* canvas = Canvas();
  const win::RECT client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clBtnFace);
  // The whole client area is filled first, because the control is declared opaque and the sections
  // may end before its right side.
  canvas->FillRect(client);
  canvas->SetFont(Font());
  const int textHeight = canvas->TextHeight("Wg");
  int x = 0;
  for (int i = 0; i < sections_->Count() && x < client.right; ++i) {
    win::RECT r{x, 0, x + sections_->Width(i), client.bottom};
    x = r.right;
    // A section of width 0 keeps its index but draws nothing.
    if (r.IsEmpty()) continue;
    gdi::DrawEdge(canvas->Handle(), &r, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
    // A clear brush lets the caption go over the face colour without a box of its own; the
    // rectangle clips long captions inside the edge.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect({r.left + 1, r.top + 1, r.right - 2, r.bottom - 1}, r.left + 4,
                     (r.top + r.bottom - textHeight) / 2, sections_->Get(i));
    canvas->Brush()->SetStyle(bsSolid);
  }
}

void THeader::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !allowResize_) return;
  sizing_ = SizingEdgeAt(X);
  // Capture keeps the moves and the release coming here when the pointer leaves the header.
  if (sizing_ >= 0) SetMouseCapture(true);
}

void THeader::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // The list may have become shorter during the drag, so the index is tested again.
  if (sizing_ < 0 || sizing_ >= sections_->Count()) return;
  // The width is measured from the section's left side: with the left at 100, X = 170 gives 70,
  // and X = 90 gives 0.
  const int width = std::max(0, X - SectionLeft(sizing_));
  if (width == sections_->Width(sizing_)) return;
  SetSectionWidth(sizing_, width);
  if (OnSizing) OnSizing(this, sizing_, width);
}

void THeader::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const int sized = sizing_;
  // The drag is ended before any handler runs, with the index kept in a local for OnSized.
  sizing_ = -1;
  if (sized >= 0) SetMouseCapture(false);
  TLifeGuard guard = Guard();
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // A handler run by the inherited call may have destroyed the header; no member may be touched
  // after that.
  if (guard.Gone()) return;
  if (sized >= 0 && sized < sections_->Count() && OnSized) OnSized(this, sized, sections_->Width(sized));
}

void THeader::WMSetCursor(TWMSetCursor& Message) {
  if (allowResize_ && Message.CursorWnd() == handle_ && Message.HitTest() == win::HTCLIENT) {
    win::POINT p;
    win::GetCursorPos(&p);
    p = ScreenToClient(p);
    // During a drag the sizing cursor stays even if the pointer is not over an edge.
    if (sizing_ >= 0 || SizingEdgeAt(p.x) >= 0) {
      win::SetCursor(CursorHandle(crSizeWE));
      Message.Result = 1;
      return;
    }
  }
  TCustomControl::WMSetCursor(Message);
}

}  // namespace brevan
