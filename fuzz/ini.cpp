// Feeds arbitrary bytes to the ini reader as a settings file and asks it
// everything a caller could.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/rtl/inifiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brevan;
  const TIniFile ini = TIniFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
  TStringList sections, keys, values;
  ini.ReadSections(sections);
  for (int s = 0; s < sections.Count(); ++s) {
    const std::string section = sections[s];
    ini.ReadSection(section, keys);
    ini.ReadSectionValues(section, values);
    for (int k = 0; k < keys.Count(); ++k) {
      ini.ReadString(section, keys[k], "");
      ini.ReadInteger(section, keys[k], 0);
      values.Values(keys[k]);
    }
  }
  ini.ReadString("", "", "");
  return 0;
}
