#pragma once
// The texts that name a form in the Design Centre's label and Window menu.
#include <string>

namespace brevan {

// A path no wider than Width: the start of its directory, "...", its name.
std::string ShortenPath(const std::string& FileName, int Width);
// A text no wider than Width: its start, "...", its end.
std::string ShortenMiddle(const std::string& S, int Width);
// The caption and, when it is not the caption already, the file name in
// parentheses; a form without a file shows its caption alone shortened.
std::string DisplayText(const std::string& Caption, const std::string& FileName, int Width);
// A Window-menu entry's number: "&1" to "&9" pick it by key, later ones not.
std::string MenuNumber(int N);

}  // namespace brevan
