/*
 * Connects the designer to the design-time library and the inspector. One function ties property
 * types to their editors, one sends selections made through DesignerSelectionHook to the
 * inspector, and one registers the tokens' window message and component editor. The functions
 * don't depend on each other's order. The hook looks up Inspector each time it runs, so it can be
 * installed before an inspector exists.
 */
#include "designer/registrations.h"

#include "designer/formeditor.h"
#include "designer/services.h"
#include "designer/tokens.h"
#include "platform/design/stdpropedits.h"
#include "platform/graphics/graphicsobjects.h"
#include "platform/graphics/picture.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/wincontrol.h"

namespace brevan {

void RegisterDesignerPropertyEditors() {
  RegisterPropertyEditor(&TComponent::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TComponentProperty>);
  // This editor is tied to one property, Name, of TComponent and its descendants, so other
  // properties of the same type don't get it.
  RegisterPropertyEditor(&TypeInfoComponentName, TComponent::StaticClass(), "Name",
                         &MakePropertyEditor<TComponentNameProperty>);
  RegisterPropertyEditor(&TypeInfoFontName, nullptr, "", &MakePropertyEditor<TFontNameProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TColor>(), nullptr, "", &MakePropertyEditor<TColorProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TCursor>(), nullptr, "", &MakePropertyEditor<TCursorProperty>);
  RegisterPropertyEditor(&TFont::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TFontProperty>);
  RegisterPropertyEditor(&TPicture::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TPictureProperty>);
  RegisterPropertyEditor(&TGraphic::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TGraphicProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TModalResult>(), nullptr, "",
                         &MakePropertyEditor<TModalResultProperty>);
  RegisterPropertyEditor(&TypeInfoShortCut, nullptr, "", &MakePropertyEditor<TShortCutProperty>);
  RegisterPropertyEditor(&TypeInfoTabOrder, nullptr, "", &MakePropertyEditor<TTabOrderProperty>);
  RegisterPropertyEditor(&TypeInfoCaption, nullptr, "", &MakePropertyEditor<TCaptionProperty>);
  RegisterPropertyEditor(&TPersistentStrings::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TStringListProperty>);
  // Limited to TMenu and its descendants; a TMenuItem property elsewhere isn't given this editor.
  RegisterPropertyEditor(&TMenuItem::StaticClass()->TypeInfo, TMenu::StaticClass(), "",
                         &MakePropertyEditor<TMenuItemProperty>);
}

void InstallMenuSelectionHook() {
  // Replaces whatever hook was set before. The form argument is ignored, as the designer is found
  // from the list itself.
  DesignerSelectionHook = [](TCustomForm*, std::unique_ptr<TComponentList> List) {
    if (!List || List->Count() == 0) {
      if (!Inspector) return;
      // With no menu items selected, the current designer publishes its own selection again. If
      // there is no current designer, or it is of another kind, the cast gives null and nothing
      // happens.
      if (auto* editor = dynamic_cast<TFormEditor2*>(Inspector->CurrentDesigner())) editor->PublishSelection();
      return;
    }
    // The first item decides the designer for the whole list.
    auto* editor = dynamic_cast<TFormEditor2*>(FindRootDesigner(List->Items(0)));
    // Ownership of the list passes to the inspector here; if either pointer is null, the list is
    // freed when the hook returns.
    if (editor && Inspector) Inspector->SelectionChanged(std::move(List), editor);
  };
}

void RegisterTokens() {
  // Called only for its side effect: the first call registers the message.
  PWM_ComponentMoved();
  RegisterComponentEditor(TComponentHolder::StaticClass(), &MakeComponentEditor<TComponentHolderEditor>);
}

}  // namespace brevan
