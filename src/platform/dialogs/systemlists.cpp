/*
 * Collects font family and printer names and returns them sorted and without duplicates. Fonts
 * come from the text library and printers from printcap files, and both lists pass through
 * SortUnique.
 */
#include "platform/dialogs/systemlists.h"

#include <algorithm>
#include <fstream>

#include "platform/gdi/text.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

namespace {
void SortUnique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int order = CompareText(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  // unique drops only neighbours, so it needs the sort before it. Of names differing in case, the
  // first in byte order stays: "Arial" before "arial".
  names.erase(std::unique(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return SameText(a, b); }),
              names.end());
}
}  // namespace

std::vector<std::string> FontFamilies() {
  std::vector<std::string> families = gdi::InstalledFontFamilies();
  SortUnique(families);
  return families;
}

std::vector<std::string> InstalledPrinters(const std::vector<std::string>& PrintcapFiles) {
  std::vector<std::string> printers;
  for (const std::string& file : PrintcapFiles) {
    // A file that can't be opened yields no lines and is passed over.
    std::ifstream in(file);
    std::string line;
    bool continued = false;
    while (std::getline(in, line)) {
      // An entry starts at the line's beginning: "name|alias|...:capabilities"; a
      // line ending in a backslash goes on in the next one.
      const bool startsEntry = !continued && !line.empty() && line[0] != '#' && line[0] != ' ' && line[0] != '\t';
      // Updated after startsEntry has used the previous line's value, and before the skip, so that
      // an entry running over several lines stays continued.
      continued = !line.empty() && line.back() == '\\';
      if (!startsEntry) continue;
      // "lp|Office:rm=host" gives "lp"; without a separator the whole line is the name.
      const std::string name = Trim(line.substr(0, line.find_first_of("|:")));
      if (!name.empty()) printers.push_back(name);
    }
  }
  SortUnique(printers);
  return printers;
}

}  // namespace brevan
