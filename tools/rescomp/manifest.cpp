/*
 * Turns the manifest text into a list of entries, line by line, and stops with an exception at the
 * first malformed one.
 */
#include "manifest.h"

#include <sstream>
#include <stdexcept>

#include "platform/rtl/sysutils.h"

namespace brevan::rescomp {

std::vector<ManifestEntry> ParseManifest(std::string_view text) {
  std::vector<ManifestEntry> entries;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    std::istringstream fields(trimmed);
    ManifestEntry entry;
    std::string extra;
    // A missing field leaves its string empty, so testing the source alone finds any shortage.
    // Fields end at white space, so a source path cannot contain blanks. The kind is not checked
    // here.
    fields >> entry.kind >> entry.name >> entry.source;
    entry.line = lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (entry.source.empty() || (fields >> extra)) throw std::runtime_error(where + "expected: kind NAME source-file");
    if (entry.name != UpperCase(entry.name) || entry.name.size() > ResourceNameMax)
      throw std::runtime_error(where + "resource name '" + entry.name + "' must be upper case, at most 63 characters");
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace brevan::rescomp
