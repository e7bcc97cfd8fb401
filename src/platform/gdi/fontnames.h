#pragma once
// The font names a program can offer its users: the classic face names the
// drawing system stands in for, and the families installed on the machine.
#include <string>
#include <vector>

namespace brevan::gdi {

// Sorted without regard to case, each name once.
std::vector<std::string> InstalledFontNames();

}  // namespace brevan::gdi
