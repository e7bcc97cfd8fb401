#pragma once
// What the designer registers once at start-up, before any window exists.

namespace brevan {

// The standard property editors of the design-time library, in the
// Design Centre's order.
void RegisterDesignerPropertyEditors();
// "PWM_ComponentMoved" and the tokens' component editor.
void RegisterTokens();
// The menu designer's selection reaches the inspector as the selection of
// the menu's form; when it empties, the form's own selection is shown again.
void InstallMenuSelectionHook();

}  // namespace brevan
