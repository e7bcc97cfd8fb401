#pragma once
// The platform's message-box entry for layers below the window system. Until
// the window system installs its real box, text goes to stderr and the
// default button's answer comes back.
#include <functional>
#include <string>

namespace brevan {

// Flags and answers are the window system's MB_ and ID values.
using MessageBoxHandler = std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;
int PlatformMessageBox(const std::string& text, const std::string& caption, unsigned flags);
// Returns the previous handler.
MessageBoxHandler SetPlatformMessageBoxHandler(MessageBoxHandler handler);

}  // namespace brevan
