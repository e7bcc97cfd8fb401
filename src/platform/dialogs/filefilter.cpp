/*
 * Splits a filter text into masks, matches file names against masks, and lists a directory through
 * them. The masks ParseFilter collects for a filter have the form MatchesAnyMask and ListDirectory
 * take, and both end in the same matcher. The functions keep no state between calls.
 */
#include "platform/dialogs/filefilter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/rtl/paths.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

// The text is cut at each bar first and paired afterwards. "Text|*.txt;*.doc" gives two parts,
// then one filter with the masks "*.txt" and "*.doc". An empty text gives one empty part and so no
// filters.
std::vector<TFileFilter> ParseFilter(std::string_view Filter) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t bar = Filter.find('|', start);
    parts.push_back(Filter.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::vector<TFileFilter> filters;
  // The bound i + 1 skips a last description that has no mask part after it.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter filter{std::string(parts[i]), {}};
    std::string mask;
    for (char c : parts[i + 1]) {
      if (c == ';' || c == ' ' || c == '\t') {
        if (!mask.empty()) filter.Masks.push_back(std::move(mask));
        // A moved-from string has no specified content, so it is cleared before the next mask is
        // gathered.
        mask.clear();
      } else {
        mask += c;
      }
    }
    if (!mask.empty()) filter.Masks.push_back(std::move(mask));
    if (!filter.Masks.empty()) filters.push_back(std::move(filter));
  }
  return filters;
}

namespace {
bool SameLetter(char a, char b) {
  // The cast is needed because tolower is undefined for negative char values. Bytes are compared
  // one by one.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Iterative wildcard match: the last '*' seen is retried one character further on a mismatch.
bool Match(std::string_view name, std::string_view mask) {
  // starMask stays npos until a star is met. For "abcb" against "*b" the star first covers
  // nothing; 'a' fails, so it covers one character, and 'b' matches. 'c' is then left over, so the
  // star is retried from there until the last 'b' ends both texts.
  size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && SameLetter(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up here, so the mask matches only if nothing but stars was left of it.
  return m == mask.size();
}
}  // namespace

bool MatchesMask(std::string_view Name, std::string_view Mask) {
  if (Mask == "*.*" || Mask == "*") return true;
  // "name.*" also takes "name" without an extension, as "*.*" takes every name.
  if (Mask.size() >= 2 && Mask.substr(Mask.size() - 2) == ".*" && Name.find('.') == std::string_view::npos)
    return Match(Name, Mask.substr(0, Mask.size() - 2));
  return Match(Name, Mask);
}

// An empty list of masks matches no name.
bool MatchesAnyMask(std::string_view Name, const std::vector<std::string>& Masks) {
  return std::any_of(Masks.begin(), Masks.end(), [&](const std::string& mask) { return MatchesMask(Name, mask); });
}

std::string AddDefaultExt(std::string_view FileName, std::string_view Ext) {
  std::string name(FileName);
  if (Ext.empty() || !ExtractFileExt(ExtractFileName(FileName)).empty()) return name;
  // A closing dot is kept as typed: with "txt", "notes" becomes "notes.txt" but "notes." stays.
  // Ext is given without its dot.
  if (!name.empty() && name.back() == '.') return name;
  return name + "." + std::string(Ext);
}

bool HasWildcards(std::string_view Name) { return Name.find_first_of("*?") != std::string_view::npos; }

TDirectoryListing ListDirectory(const std::string& Dir, const std::vector<std::string>& Masks) {
  namespace fs = std::filesystem;
  TDirectoryListing listing;
  std::error_code error;
  const fs::path path(ToOsPath(Dir.empty() ? "." : Dir));
  fs::directory_iterator it(path, error);
  // Readable stays false here, which tells a directory that can't be opened from an empty one.
  if (error) return listing;
  listing.Readable = true;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    // A failure midway ends the listing; the names read so far are kept and Readable stays true.
    if (error) break;
    const fs::directory_entry& entry = *it;
    const std::string name = FromOsPath(entry.path().filename().string());
    if (name.empty() || name[0] == '.') continue;
    // A separate error code keeps an entry of unknown kind from ending the loop. Such an entry
    // counts as a file and has to pass the masks.
    std::error_code kindError;
    if (entry.is_directory(kindError)) listing.Directories.push_back(name);
    else if (MatchesAnyMask(name, Masks)) listing.Files.push_back(name);
  }
  auto byName = [](const std::string& a, const std::string& b) {
    const int order = CompareText(a, b);
    // Names differing only in case are ordered by their bytes, so the result doesn't depend on the
    // order the system lists them in.
    return order != 0 ? order < 0 : a < b;
  };
  std::sort(listing.Directories.begin(), listing.Directories.end(), byName);
  std::sort(listing.Files.begin(), listing.Files.end(), byName);
  std::error_code rootError;
  // Inserted after the sort so that it stays first. The path is resolved before the comparison, so
  // "." is recognised when the current directory is the root.
  if (fs::weakly_canonical(path, rootError) != fs::path("/")) listing.Directories.insert(listing.Directories.begin(), "..");
  return listing;
}

}  // namespace brevan
