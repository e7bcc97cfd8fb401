/*
 * Reads a whole INI text once into sections of key and value pairs, then answers lookups from
 * memory. The file constructor and FromText both end in Parse, the one place that fills the
 * sections. Lookups scan in order through SectionIndex and take the first matching key, and the
 * typed readers build on ReadString. Nothing is written back, and later changes to the file go
 * unseen.
 */
#include "platform/rtl/inifiles.h"

#include <algorithm>

#include "platform/rtl/files.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

// Values in matching quotes lose them, as the window system's profile reader does.
std::string Unquote(std::string value) {
  // The length test keeps a lone quote character from matching itself as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

TIniFile::TIniFile(const std::string& fileName) : fileName_(fileName) {
  const int handle = FileOpen(fileName, fmOpenRead | fmShareDenyNone);
  // A file that cannot be opened leaves the object without sections, so ReadString gives its
  // defaults.
  if (handle < 0) return;
  std::string text;
  char buffer[16384];
  // A read error ends the loop just as the end of the file does, and what was read so far is
  // parsed.
  for (int n; (n = FileRead(handle, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  FileClose(handle);
  Parse(text);
}

TIniFile TIniFile::FromText(std::string_view text) {
  TIniFile ini;
  ini.Parse(text);
  return ini;
}

void TIniFile::Parse(std::string_view text) {
  // Editors of today may start the file with a UTF-8 byte order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Lines before the first section header belong to no section and are skipped.
  Section* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string line = Trim(text.substr(start, end - start));
    // Steps over one line-end character, so CR LF yields an extra empty line, which the next test
    // drops.
    start = end + 1;
    // Only a ';' at the start makes a comment; in "a=1 ; b" the value is "1 ; b".
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // For "[Main]" the bracket is at 5, so the 4 characters after '[' are taken. Without a ']'
      // the rest of the line is the name.
      const std::string name = Trim(std::string_view(line).substr(1, close == std::string::npos ? std::string::npos : close - 1));
      // A section that appears twice goes on where it was first started.
      const int index = SectionIndex(name);
      if (index < 0) sections_.push_back(Section{name, {}});
      // Set after push_back, which may move the sections and leave an older pointer dangling.
      current = index < 0 ? &sections_.back() : &sections_[index];
      continue;
    }
    const size_t eq = line.find('=');
    if (!current || eq == std::string::npos) continue;
    std::string key = Trim(std::string_view(line).substr(0, eq));
    if (key.empty()) continue;
    // Trimming before Unquote lets quotes protect spaces at the ends of a value. A repeated key is
    // stored again, but ReadString returns the first one.
    current->entries.emplace_back(std::move(key), Unquote(Trim(std::string_view(line).substr(eq + 1))));
  }
}

int TIniFile::SectionIndex(std::string_view section) const {
  for (size_t i = 0; i < sections_.size(); ++i)
    if (SameText(sections_[i].name, section)) return static_cast<int>(i);
  return -1;
}

const TIniFile::Section* TIniFile::Find(const std::string& section) const {
  const int index = SectionIndex(section);
  return index < 0 ? nullptr : &sections_[index];
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  if (const Section* s = Find(section))
    for (const auto& [name, value] : s->entries)
      if (SameText(name, key)) return value;
  return defaultValue;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  int32_t value = 0;
  return TryStrToInt(ReadString(section, key, ""), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  // The default travels as 1 or 0, and any number but 0 reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

// The target is cleared even when the section is missing. Values come out without the quotes that
// Parse removed.
void TIniFile::ReadSectionValues(const std::string& section, TStrings& into) const {
  into.BeginUpdate();
  into.Clear();
  if (const Section* s = Find(section))
    for (const auto& [name, value] : s->entries) into.Add(name + "=" + value);
  into.EndUpdate();
}

void TIniFile::ReadSection(const std::string& section, TStrings& into) const {
  into.BeginUpdate();
  into.Clear();
  if (const Section* s = Find(section))
    for (const auto& entry : s->entries) into.Add(entry.first);
  into.EndUpdate();
}

void TIniFile::ReadSections(TStrings& into) const {
  into.BeginUpdate();
  into.Clear();
  for (const auto& s : sections_) into.Add(s.name);
  into.EndUpdate();
}

}  // namespace brevan
