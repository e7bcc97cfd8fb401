/*
 * Draws list box items as tabs with slanted ends and registers the list's properties and events
 * for publishing. The constructor selects the fixed owner-draw style, so painting arrives item by
 * item in DrawItem, which moves the origin to the item and hands over either to an assigned
 * OnDrawItem or to DrawTab. Items share one canvas, so the device context is saved before each
 * item and restored after it, on failure too.
 */
#include "controls/newtabs.h"

#include "platform/classes/publisher.h"
#include "platform/gdi/gdi.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

BREVAN_PUBLISHED(TNewtabs) {
  pub::Align(p);
  p.Property<&TNewtabs::BorderStyle, &TNewtabs::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  pub::Color(p, clWindow);
  p.Property<&TNewtabs::Columns, &TNewtabs::SetColumns>("Columns").Default(0);
  pub::Ctl3D(p);
  pub::Drag(p);
  pub::Enabled(p);
  p.Property<&TNewtabs::ExtendedSelect, &TNewtabs::SetExtendedSelect>("ExtendedSelect").Default(true);
  pub::Font(p);
  p.Property<&TNewtabs::IntegralHeight, &TNewtabs::SetIntegralHeight>("IntegralHeight").Default(false);
  p.Property<&TNewtabs::ItemHeight, &TNewtabs::SetItemHeight>("ItemHeight");
  p.Property<&TNewtabs::Tabs, &TNewtabs::SetTabs>("Tabs");
  p.Property<&TNewtabs::MultiSelect, &TNewtabs::SetMultiSelect>("MultiSelect").Default(false);
  pub::ParentColor(p, false);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  pub::PopupMenu(p);
  pub::ShowHint(p);
  p.Property<&TNewtabs::Sorted, &TNewtabs::SetSorted>("Sorted").Default(false);
  p.Property<&TNewtabs::Style, &TNewtabs::SetStyle>("Style").Default(lbStandard);
  pub::TabOrderAndStop(p, true);
  pub::Visible(p);
  p.Event<&TNewtabs::OnClick>("OnClick");
  p.Event<&TNewtabs::OnDblClick>("OnDblClick");
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event<&TNewtabs::OnDrawItem>("OnDrawItem", TypeInfoDrawItemEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
  pub::FocusEvents(p);
  pub::KeyEvents(p);
  p.Event<&TNewtabs::OnMeasureItem>("OnMeasureItem", TypeInfoMeasureItemEvent);
  pub::MouseButtonEvents(p);
}

TNewtabs::TNewtabs(TComponent* AOwner) : TCustomListBox(AOwner) { SetStyle(lbOwnerDrawFixed); }

void TNewtabs::DrawItem(int Index, win::RECT Rect, TOwnerDrawState State) {
  TCanvas* c = Canvas();
  const win::HDC dc = c->Handle();
  // The saved state covers the moved origin and whatever the drawing code selects into the
  // context. Without the restore, the next item would start from this item's offset.
  const int saved = gdi::SaveDC(dc);
  const win::RECT local{0, 0, Rect.Width(), Rect.Height()};
  try {
    gdi::OffsetViewportOrg(dc, Rect.left, Rect.top);
    if (OnDrawItem)
      OnDrawItem(this, Index, local, State);
    else
      DrawTab(Index, local, State);
  } catch (...) {
    gdi::RestoreDC(dc, saved);
    c->Refresh();
    throw;
  }
  gdi::RestoreDC(dc, saved);
  // The canvas's objects are no longer the ones selected into the context.
  c->Refresh();
}

namespace {
void Line(TCanvas* c, TColor color, int x1, int y1, int x2, int y2) {
  c->Pen()->SetColor(color);
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
}
}  // namespace

void TNewtabs::DrawTab(int Index, win::RECT Rect, TOwnerDrawState) {
  TCanvas* c = Canvas();
  const int w = Rect.Width();
  // The item's last row, kept for the base line: an item 16 pixels high gives 15.
  const int h = Rect.Height() - 1;
  // The list prepared the highlight colour for the selected item and its own for the others.
  const bool front = gdi::GetBkColor(c->Handle()) != 0x00FFFFFF;
  // front has to be read before the brush and text calls below, since they can change the
  // context's background colour.
  const TColor side = front ? clBtnFace : clWindow;

  c->Brush()->SetColor(Color());
  c->Pen()->SetColor(Color());
  c->FillRect(Rect);

  c->Brush()->SetColor(side);
  c->Pen()->SetColor(side);
  // Each end takes 9 pixels. In an item 100 wide the left end slopes between x 1 and 8 and the
  // right one between 98 and 91, which leaves 9 to 91 for the caption.
  c->Polygon({Point(1, h), Point(8, 0), Point(9, 0), Point(9, h), Point(3, h)});
  if (front) Line(c, clBtnHighlight, 3, h, 9, 1);
  c->Pen()->SetColor(clWindowFrame);
  c->Polyline({Point(0, h), Point(1, h), Point(8, 0), Point(9, 0)});

  c->Brush()->SetColor(side);
  c->Pen()->SetColor(side);
  c->Polygon({Point(w - 2, h), Point(w - 9, 1), Point(w - 10, 1), Point(w - 10, h), Point(w - 2, h)});
  if (front) Line(c, clBtnShadow, w - 2, h, w - 10, 0);
  c->Pen()->SetColor(clWindowFrame);
  c->Polyline({Point(w, h), Point(w - 1, h), Point(w - 9, 0), Point(w - 10, 0)});

  // The list's own font, so the caption never takes the highlight text colour.
  c->SetFont(Font());
  c->Brush()->SetColor(side);
  c->FillRect({9, 0, w - 9, h + 1});
  c->TextRect({9, 0, w - 9, h}, 9, 0, Items()->Get(Index));

  // The edges come last because the caption's fill covers rows 0 to h and would wipe them out.
  Line(c, clWindowFrame, 9, 0, w - 9, 0);
  if (front) {
    Line(c, clBtnHighlight, 9, 1, w - 9, 1);
    Line(c, clBtnFace, 0, h, w, h);
  } else {
    Line(c, static_cast<TColor>(gdi::GetBkColor(c->Handle())), 0, h, ClientWidth(), h);
  }
}

}  // namespace brevan
