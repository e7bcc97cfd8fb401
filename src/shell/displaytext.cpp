/*
 * Fits a form's caption and path into a given number of characters for the label and Window menu.
 * DisplayText shortens the path first and gives the caption what room is left, using ShortenPath
 * and ShortenMiddle. Count turns negative widths into 0 for the substr calls.
 */
#include "shell/displaytext.h"

#include <algorithm>

#include "designer/formeditor.h"

namespace brevan {

namespace {

size_t Count(int width) { return static_cast<size_t>(std::max(width, 0)); }

std::string Dots(int width) { return std::string("...").substr(0, Count(width)); }

}  // namespace

// With "/home/user/forms/main.bvx" and Width 20, the 8-character name leaves 9 for the directory:
// "/home/use...main.bvx". At Width 10 just two dots fit: "..main.bvx".
std::string ShortenPath(const std::string& FileName, int Width) {
  const std::string f = FileName.substr(0, FileNameLimit);
  const size_t w = Count(Width);
  if (f.size() <= w) return f;
  const size_t cut = f.find_last_of("/\\") == std::string::npos ? 0 : f.find_last_of("/\\") + 1;
  const std::string directory = f.substr(0, cut);
  const std::string name = f.substr(cut);
  if (name.size() + 3 < w) return directory.substr(0, w - name.size() - 3) + "..." + name;
  if (name.size() < w) return Dots(static_cast<int>(w - name.size())) + name;
  return "..." + name.substr(0, w);
}

std::string ShortenMiddle(const std::string& S, int Width) {
  if (Width <= 3) return Dots(Width);
  const size_t w = Count(Width);
  if (S.size() <= w) return S;
  // From the 1-based position (2 * length - width + 3) div 2 to the end.
  const size_t from = (S.size() + S.size() - w + 3) / 2;
  return S.substr(0, (w - 2) / 2) + "..." + S.substr(std::min(from - 1, S.size()));
}

std::string DisplayText(const std::string& Caption, const std::string& FileName, int Width) {
  if (!FileName.empty() && FileName != Caption) {
    // The 2 held back is for the parentheses.
    const std::string p = "(" + ShortenPath(FileName, Width - 2) + ")";
    return ShortenMiddle(Caption + " ", Width - static_cast<int>(p.size())) + p;
  }
  return ShortenPath(FileName, Width);
}

// Just a single digit can be an access key, so 10 gives plain "10".
std::string MenuNumber(int N) { return N >= 0 && N <= 9 ? "&" + std::to_string(N) : std::to_string(N); }

}  // namespace brevan
