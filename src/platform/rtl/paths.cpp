/*
 * Splits, joins and converts path strings by their text; the system is asked only for the working
 * directory, the program's own link and the home directory. The extracting functions accept either
 * slash and share LastDelimiter, while ExpandFileName first turns backslashes into '/'. Paths
 * inside the program are Windows-1252, so results from the system pass through FromOsPath.
 */
#include "platform/rtl/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

size_t LastDelimiter(std::string_view fileName) {
  // Counts from one past the character, because an unsigned index cannot drop below 0 to end the
  // loop.
  for (size_t i = fileName.size(); i > 0; --i)
    if (IsPathDelimiter(fileName[i - 1])) return i - 1;
  return std::string_view::npos;
}

std::string WithFinalDelimiter(std::string dir) {
  if (dir.empty() || dir.back() != PathDelim) dir += PathDelim;
  return dir;
}

}  // namespace

bool IsPathDelimiter(char c) { return c == '/' || c == '\\'; }

std::string NormalizePath(std::string_view path) {
  std::string out(path.substr(0, MaxPathLength));
  for (char& c : out)
    if (c == '\\') c = PathDelim;
  return out;
}

std::string ExtractFilePath(std::string_view fileName) {
  const size_t pos = LastDelimiter(fileName);
  return pos == std::string_view::npos ? std::string() : std::string(fileName.substr(0, pos + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
  const size_t pos = LastDelimiter(fileName);
  if (pos == std::string_view::npos) return {};
  // The root keeps its separator: the directory of "/x" is "/".
  return std::string(fileName.substr(0, pos == 0 ? 1 : pos));
}

std::string ExtractFileName(std::string_view fileName) {
  const size_t pos = LastDelimiter(fileName);
  return std::string(pos == std::string_view::npos ? fileName : fileName.substr(pos + 1));
}

std::string ExtractFileExt(std::string_view fileName) {
  const std::string name = ExtractFileName(fileName);
  const size_t dot = name.rfind('.');
  // The last dot counts, even a leading one: "a.tar.gz" gives ".gz", and ".profile" gives itself.
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view fileName, std::string_view ext) {
  const size_t nameStart = fileName.size() - ExtractFileName(fileName).size();
  const size_t dot = fileName.rfind('.');
  // A dot in a directory is no extension: in "a.b/c" the name starts at 4 and the dot is at 1, so
  // adding ".x" gives "a.b/c.x".
  const size_t stemEnd = dot != std::string_view::npos && dot >= nameStart ? dot : fileName.size();
  return std::string(fileName.substr(0, stemEnd)) + std::string(ext);
}

// With the working directory /home/u, "../x/./y/" becomes "/home/u/../x/./y/", leaves the parts
// home, x and y, and returns "/home/x/y/". A ".." is undone in the text alone, without following
// symbolic links.
std::string ExpandFileName(std::string_view fileName) {
  std::string path = NormalizePath(fileName);
  if (path.empty() || path.front() != PathDelim) {
    std::vector<char> cwd(MaxPathLength + 1);
    const std::string base = getcwd(cwd.data(), cwd.size()) ? FromOsPath(cwd.data()) : std::string("/");
    path = WithFinalDelimiter(base) + path;
  }
  std::vector<std::string> parts;
  // Position 0 is the leading '/', which the path has by now in either case.
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find(PathDelim, start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      // At the root there is nothing to drop, so "/.." gives "/".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& part : parts) out += PathDelim + part;
  const bool trailing = path.back() == PathDelim && !parts.empty();
  if (out.empty() || trailing) out += PathDelim;
  // Prefixing the working directory can pass the length limit again, so the cut is repeated.
  return NormalizePath(out);
}

std::string ExecutableDir() {
  std::vector<char> buf(MaxPathLength + 1);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "./";
  // readlink writes no final null, so the length has to come from n.
  return ExtractFilePath(FromOsPath(std::string_view(buf.data(), static_cast<size_t>(n))));
}

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; the user database is tried next and "/" comes last.
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : "/";
  }
  return WithFinalDelimiter(FromOsPath(home));
}

// The cut in NormalizePath comes before the conversion, so it cannot split a multi-byte UTF-8
// character.
std::string ToOsPath(std::string_view path) { return Cp1252ToUtf8(NormalizePath(path)); }

std::string FromOsPath(std::string_view osPath) { return Utf8ToCp1252(osPath); }

}  // namespace brevan
