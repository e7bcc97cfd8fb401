#pragma once
// What the font and print boxes list: the font families fontconfig offers
// and the printers the system knows.
#include <string>
#include <vector>

namespace brevan {

// Family names, sorted without regard to case, each once.
std::vector<std::string> FontFamilies();

// The printer names of printcap files (the print system writes one for
// the printers it has); empty when there is none.
std::vector<std::string> InstalledPrinters(
    const std::vector<std::string>& PrintcapFiles = {"/etc/printcap", "/run/cups/printcap"});

}  // namespace brevan
