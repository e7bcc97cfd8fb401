#pragma once
// The standard controls: buttons, check boxes, radio buttons, group boxes,
// radio groups, labels, edits, memos, list boxes, combo boxes and scroll bars.
namespace brevan {

// Registers them for streaming.
void RegisterStdCtrlsClasses();

}  // namespace brevan
