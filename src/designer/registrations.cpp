#include "designer/registrations.h"

#include "designer/tokens.h"
#include "platform/design/stdpropedits.h"
#include "platform/graphics/graphicsobjects.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/wincontrol.h"

namespace brevan {

void RegisterDesignerPropertyEditors() {
  RegisterPropertyEditor(&TComponent::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TComponentProperty>);
  RegisterPropertyEditor(&TypeInfoComponentName, TComponent::StaticClass(), "Name",
                         &MakePropertyEditor<TComponentNameProperty>);
  RegisterPropertyEditor(&TypeInfoFontName, nullptr, "", &MakePropertyEditor<TFontNameProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TColor>(), nullptr, "", &MakePropertyEditor<TColorProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TCursor>(), nullptr, "", &MakePropertyEditor<TCursorProperty>);
  RegisterPropertyEditor(&TFont::StaticClass()->TypeInfo, nullptr, "",
                         &MakePropertyEditor<TFontProperty>);
  RegisterPropertyEditor(&TypeInfoOf<TModalResult>(), nullptr, "",
                         &MakePropertyEditor<TModalResultProperty>);
  RegisterPropertyEditor(&TypeInfoShortCut, nullptr, "", &MakePropertyEditor<TShortCutProperty>);
  RegisterPropertyEditor(&TypeInfoTabOrder, nullptr, "", &MakePropertyEditor<TTabOrderProperty>);
  RegisterPropertyEditor(&TypeInfoCaption, nullptr, "", &MakePropertyEditor<TCaptionProperty>);
}

void RegisterTokens() {
  PWM_ComponentMoved();
  RegisterComponentEditor(TComponentHolder::StaticClass(), &MakeComponentEditor<TComponentHolderEditor>);
}

}  // namespace brevan
