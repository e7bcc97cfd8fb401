#pragma once
// What the designer registers once at start-up, before any window exists.

namespace brevan {

// The standard property editors of the design-time library, in the
// Design Centre's order.
void RegisterDesignerPropertyEditors();
// "PWM_ComponentMoved" and the tokens' component editor.
void RegisterTokens();

}  // namespace brevan
