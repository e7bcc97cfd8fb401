#pragma once
// Message dialogs: a text with the icon of its kind and a row of buttons,
// answered with the modal result of the button pressed; ShowMessage; the
// input box asking for one line of text.
#include <cstdint>
#include <string>

#include "platform/classes/identtypes.h"
#include "platform/classes/typinfo.h"

namespace brevan {

class TForm;

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbHelp, mbAbort, mbRetry, mbIgnore, mbAll };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The dialog, not yet shown: captioned after its kind (the application's
// title for mtCustom), centred on the screen, its buttons in the order of
// TMsgDlgBtn. OK (else Yes, else Retry) is the default button; Cancel (else
// No, else OK) answers Escape. The caller frees it.
TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows it modally; Help opens the help context and leaves the box up.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// The text with an OK button under the application's title.
void ShowMessage(const std::string& Msg);
// A line of text asked for under a caption and a prompt, Value given at
// first; true (and Value changed) when OK is pressed.
bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value);
// The same answering the text, or Default when cancelled.
std::string InputBox(const std::string& ACaption, const std::string& APrompt, const std::string& Default);

}  // namespace brevan
