#pragma once
// Initialisation files, read only. Sections and keys are found without regard
// to case; a missing file or section gives empty results, never an error.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/lists.h"

namespace brevan {

class TIniFile {
 public:
  explicit TIniFile(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
  bool SectionExists(const std::string& section) const;
  // The section's name=value lines, in file order.
  void ReadSectionValues(const std::string& section, TStrings& into) const;
  // The section's key names, in file order.
  void ReadSection(const std::string& section, TStrings& into) const;
  void ReadSections(TStrings& into) const;
  // Settings read from text instead of a file.
  static TIniFile FromText(std::string_view text);

 private:
  TIniFile() = default;
  void Parse(std::string_view text);
  int SectionIndex(std::string_view section) const;  // -1 when missing
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  const Section* Find(const std::string& section) const;
  std::string fileName_;
  std::vector<Section> sections_;
};

}  // namespace brevan
