#pragma once
// Runs of published properties that many components share, each with the
// defaults and stored rules of the class library. A component lists its own
// properties in its own order and calls these where their runs belong.
#include "platform/classes/publisher.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/wincontrol.h"

namespace brevan::publishing {

template <class T>
void Align(TPublisher<T>& p) {
  p.template Property<&T::Align, &T::SetAlign>("Align").Default(alNone);
}

template <class T>
void Drag(TPublisher<T>& p) {
  p.template Property<&T::DragCursor, &T::SetDragCursor>("DragCursor").Default(crDrag);
  p.template Property<&T::DragMode, &T::SetDragMode>("DragMode").Default(dmManual);
}

template <class T>
void Enabled(TPublisher<T>& p) {
  p.template Property<&T::Enabled, &T::SetEnabled>("Enabled").Default(true);
}

template <class T>
void Color(TPublisher<T>& p, TColor def) {
  p.template Property<&T::Color, &T::SetColor>("Color").Default(def).template Stored<&T::IsColorStored>();
}

template <class T>
void Ctl3D(TPublisher<T>& p) {
  p.template Property<&T::Ctl3D, &T::SetCtl3D>("Ctl3D").template Stored<&T::IsCtl3DStored>();
}

template <class T>
void Font(TPublisher<T>& p) {
  p.template Property<&T::Font, &T::SetFont>("Font").template Stored<&T::IsFontStored>();
}

template <class T>
void ParentColor(TPublisher<T>& p, bool def) {
  p.template Property<&T::ParentColor, &T::SetParentColor>("ParentColor").Default(def);
}

template <class T>
void ParentCtl3D(TPublisher<T>& p) {
  p.template Property<&T::ParentCtl3D, &T::SetParentCtl3D>("ParentCtl3D").Default(true);
}

template <class T>
void ParentFont(TPublisher<T>& p) {
  p.template Property<&T::ParentFont, &T::SetParentFont>("ParentFont").Default(true);
}

template <class T>
void ParentShowHint(TPublisher<T>& p) {
  p.template Property<&T::ParentShowHint, &T::SetParentShowHint>("ParentShowHint").Default(true);
}

template <class T>
void PopupMenu(TPublisher<T>& p) {
  // The inspector offers pop-up menus only.
  p.template Property<&T::PopupMenu, &T::SetPopupMenu>("PopupMenu").OfType(TPopupMenu::StaticClass()->TypeInfo);
}

template <class T>
void ShowHint(TPublisher<T>& p) {
  p.template Property<&T::ShowHint, &T::SetShowHint>("ShowHint").template Stored<&T::IsShowHintStored>();
}

template <class T>
void TabOrderAndStop(TPublisher<T>& p, bool tabStop) {
  p.template Property<&T::TabOrder, &T::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder).Default(-1);
  p.template Property<&T::TabStop, &T::SetTabStop>("TabStop").Default(tabStop);
}

template <class T>
void Visible(TPublisher<T>& p) {
  p.template Property<&T::Visible, &T::SetVisible>("Visible").Default(true);
}

// OnClick and OnDblClick (when asked), the drag events, then the mouse events.
template <class T>
void MouseEvents(TPublisher<T>& p, bool clicks, bool dblClick = true) {
  if (clicks) {
    p.template Event<&T::OnClick>("OnClick");
    if (dblClick) p.template Event<&T::OnDblClick>("OnDblClick");
  }
  p.Event("OnDragDrop", TypeInfoDragDropEvent);
  p.Event("OnDragOver", TypeInfoDragOverEvent);
  p.Event("OnEndDrag", TypeInfoEndDragEvent);
}

template <class T>
void MouseButtonEvents(TPublisher<T>& p) {
  p.template Event<&T::OnMouseDown>("OnMouseDown", TypeInfoMouseEvent);
  p.template Event<&T::OnMouseMove>("OnMouseMove", TypeInfoMouseMoveEvent);
  p.template Event<&T::OnMouseUp>("OnMouseUp", TypeInfoMouseEvent);
}

template <class T>
void FocusEvents(TPublisher<T>& p) {
  p.template Event<&T::OnEnter>("OnEnter");
  p.template Event<&T::OnExit>("OnExit");
}

template <class T>
void KeyEvents(TPublisher<T>& p) {
  p.template Event<&T::OnKeyDown>("OnKeyDown", TypeInfoKeyEvent);
  p.template Event<&T::OnKeyPress>("OnKeyPress", TypeInfoKeyPressEvent);
  p.template Event<&T::OnKeyUp>("OnKeyUp", TypeInfoKeyEvent);
}

// The drag, focus, key and mouse button events of a control that takes the
// focus, in the writer's order.
template <class T>
void InputEvents(TPublisher<T>& p) {
  MouseEvents(p, false);
  FocusEvents(p);
  KeyEvents(p);
  MouseButtonEvents(p);
}

}  // namespace brevan::publishing
