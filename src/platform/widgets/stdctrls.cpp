/*
 * Hands the classes of the standard controls to the registry in one call, so that streamed forms
 * can create them.
 */
#include "platform/widgets/stdctrls.h"

#include "platform/classes/registry.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/scrollbars.h"

namespace brevan {

// Nothing here stops a second registration; RegisterStandardClasses sees to that with its static.
void RegisterStdCtrlsClasses() {
  RegisterClasses({TButton::StaticClass(), TCheckBox::StaticClass(), TRadioButton::StaticClass(),
                   TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TListBox::StaticClass(),
                   TComboBox::StaticClass(), TGroupBox::StaticClass(), TRadioGroup::StaticClass(),
                   TScrollBar::StaticClass()});
}

}  // namespace brevan
