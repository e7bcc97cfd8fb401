/*
 * Lists the classic face names together with the families fontconfig reports, in one case-blind
 * order and without repeats; if fontconfig cannot start, the classic names are returned alone.
 */
#include "platform/gdi/fontnames.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/rtl/sysutils.h"

namespace brevan::gdi {

std::vector<std::string> InstalledFontNames() {
  // The names stored forms use, drawn with the metric-compatible families.
  std::vector<std::string> names = {"Arial",   "Courier",   "Courier New",    "MS Sans Serif",
                                    "MS Serif", "Small Fonts", "System",     "Terminal",
                                    "Times New Roman"};
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
          names.push_back(Utf8ToCp1252(reinterpret_cast<const char*>(family)));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  // std::unique drops only neighbours, so the sort has to come first and ignore case in the same
  // way; Arial and ARIAL then stand side by side and one of them is kept.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return SameText(a, b); }),
              names.end());
  return names;
}

}  // namespace brevan::gdi
