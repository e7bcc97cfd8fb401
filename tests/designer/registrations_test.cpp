// The standard property editors the designer registers at start-up, each
// found for the properties of the standard components it is meant for.
#include <gtest/gtest.h>

#include "designer/registrations.h"
#include "platform/design/propedit.h"
#include "platform/design/stdpropedits.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/speedbutton.h"

namespace brevan {
namespace {

// The registrations go in first, as the search for an editor class finds what has been registered
// by then.
TEST(DesignerRegistrations, EveryStandardEditorServesItsProperties) {
  RegisterDesignerPropertyEditors();
  // An editor is known by the function that makes it. Each instance of the template is a function
  // of its own, so comparing addresses compares editor classes.
  struct Case {
    TClass component;
    const char* property;
    TPropertyEditorClass editor;
  };
  // TLabel serves six rows, since its properties cover a component reference, a name, a colour, a
  // cursor, a font and a caption.
  const Case cases[] = {
      {TLabel::StaticClass(), "FocusControl", &MakePropertyEditor<TComponentProperty>},
      {TLabel::StaticClass(), "Name", &MakePropertyEditor<TComponentNameProperty>},
      {TLabel::StaticClass(), "Color", &MakePropertyEditor<TColorProperty>},
      {TLabel::StaticClass(), "Cursor", &MakePropertyEditor<TCursorProperty>},
      {TLabel::StaticClass(), "Font", &MakePropertyEditor<TFontProperty>},
      {TLabel::StaticClass(), "Caption", &MakePropertyEditor<TCaptionProperty>},
      {TImage::StaticClass(), "Picture", &MakePropertyEditor<TPictureProperty>},
      {TSpeedButton::StaticClass(), "Glyph", &MakePropertyEditor<TGraphicProperty>},
      {TButton::StaticClass(), "ModalResult", &MakePropertyEditor<TModalResultProperty>},
      {TButton::StaticClass(), "TabOrder", &MakePropertyEditor<TTabOrderProperty>},
      {TMemo::StaticClass(), "Lines", &MakePropertyEditor<TStringListProperty>},
      {TMenuItem::StaticClass(), "ShortCut", &MakePropertyEditor<TShortCutProperty>},
      {TMainMenu::StaticClass(), "Items", &MakePropertyEditor<TMenuItemProperty>},
  };
  for (const Case& c : cases) {
    // The property must be found before the pointer to its information can be followed, so a
    // missing one ends the test here; a wrong editor is reported and the loop goes on.
    const TPropInfo* info = c.component->FindProperty(c.property);
    ASSERT_NE(info, nullptr) << c.component->Name << "." << c.property;
    EXPECT_EQ(GetEditorClass(c.component, *info), c.editor) << c.component->Name << "." << c.property;
  }
}

}  // namespace
}  // namespace brevan
