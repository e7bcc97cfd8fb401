/*
 * Publishes the test components' members under their streamed names and implements the links that
 * controls keep among themselves. Each link has two sides, the child's Parent pointer and the
 * parent's Controls list, and SetParentComponent and the destructor keep the two in step.
 * GetChildren walks that list, and the form adds the base class's children after it.
 * RegisterTestClasses registers the menu, control and form classes; fonts and icons are created by
 * each control instead.
 */
#include "testclasses.h"

#include <algorithm>

#include "platform/classes/reader.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"

namespace brevan::testing_classes {

BREVAN_PUBLISHED(TTestFont) {
  p.Property<&TTestFont::Color>("Color").Default(clWindowText);
  p.Property<&TTestFont::Height>("Height");
  p.Property<&TTestFont::Name>("Name");
  p.Property<&TTestFont::Style>("Style");
}

void TTestFont::Assign(const TPersistent* source) {
  // The cast drops const for the lookup only; the source is read, not written. A source of another
  // type falls through to the base class.
  if (auto* font = As<TTestFont>(const_cast<TPersistent*>(source))) {
    Color = font->Color, Height = font->Height, Name = font->Name, Style = font->Style;
    return;
  }
  TPersistent::Assign(source);
}

BREVAN_CLASS_INFO(TTestIcon)

void TTestIcon::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      "Data",
      [this](TStream& s) {
        // ReadBuffer fills existing storage and cannot grow the string, so Data is sized first. A
        // five-byte stream leaves exactly five characters, whatever was there before.
        Data.resize(static_cast<size_t>(s.Size()));
        s.ReadBuffer(Data.data(), s.Size());
      },
      [this](TStream& s) { s.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size())); },
      !Data.empty());
}

BREVAN_PUBLISHED(TTestMenu) { p.Property<&TTestMenu::AutoPopup>("AutoPopup").Default(true); }

// Every default given here equals the field's initial value in the class, so the two must be
// changed together.
BREVAN_PUBLISHED(TTestControl) {
  p.Property<&TTestControl::Left>("Left");
  p.Property<&TTestControl::Top>("Top");
  p.Property<&TTestControl::Width>("Width").Default(0);
  p.Property<&TTestControl::Cursor>("Cursor").Default(crDefault);
  p.Property<&TTestControl::Caption>("Caption");
  p.Property<&TTestControl::Enabled>("Enabled").Default(true);
  p.Property<&TTestControl::Align>("Align").Default(alNone);
  p.Property<&TTestControl::Accel>("Accel").Default(0);
  p.Property<&TTestControl::Font>("Font");
  p.Property<&TTestControl::Items>("Items");
  p.Property<&TTestControl::Icon>("Icon");
  p.Property<&TTestControl::ModalResult>("ModalResult").Default(mrNone);
  p.Property<&TTestControl::Ratio>("Ratio");
  p.Property<&TTestControl::PopupMenu>("PopupMenu");
  p.Event<&TTestControl::OnClick>("OnClick");
}

TTestControl::~TTestControl() {
  // Children are not deleted, only detached, so their own destructors will not reach into this
  // control's list later.
  for (TTestControl* c : Controls) c->Parent = nullptr;
  if (Parent) std::erase(Parent->Controls, this);
}

void TTestControl::SetParentComponent(TComponent* parent) {
  // Leaving the old list first keeps a control in one list at a time; setting the same parent
  // again moves it to the end.
  if (Parent) std::erase(Parent->Controls, this);
  Parent = As<TTestControl>(parent);
  if (Parent) Parent->Controls.push_back(this);
}

void TTestControl::GetChildren(const TGetChildProc& proc, TComponent*) {
  for (TTestControl* c : Controls) proc(c);
}

void TTestControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == PopupMenu) PopupMenu = nullptr;
}

void TTestControl::Loaded() {
  TComponent::Loaded();
  ++LoadedCalls;
  PopupMenuSeenLoaded = PopupMenu != nullptr;
}

BREVAN_PUBLISHED(TTestForm) {
  p.Method<&TTestForm::PanelClick>("PanelClick");
  p.Method<&TTestForm::KeyPressed>("KeyPressed");
}

void TTestForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  TTestControl::GetChildren(proc, root);
  TComponent::GetChildren(proc, root);
}

void TTestForm::Notification(TComponent* component, TOperation operation) {
  // Recorded before the base class reacts, in order of arrival. The stored pointers may outlive
  // their components, so compare them but do not follow them.
  Notifications.emplace_back(component, operation);
  TTestControl::Notification(component, operation);
}

void RegisterTestClasses() {
  RegisterClasses({TTestMenu::StaticClass(), TTestControl::StaticClass(), TTestForm::StaticClass()});
}

}  // namespace brevan::testing_classes
