#pragma once
// Path helpers. The separator is '/'; a '\' in a path given to the system is
// read as a separator too.
#include <string>
#include <string_view>

namespace brevan {

constexpr char PathDelim = '/';
// The platform's path limit, which replaces the original 79-character cut.
constexpr size_t MaxPathLength = 4095;

bool IsPathDelimiter(char c);              // '/' or '\'
std::string NormalizePath(std::string_view path);  // '\' becomes '/', cut to MaxPathLength
std::string ExtractFilePath(std::string_view fileName);   // with its final separator
std::string ExtractFileDir(std::string_view fileName);    // without it
std::string ExtractFileName(std::string_view fileName);
std::string ExtractFileExt(std::string_view fileName);    // with the dot, or ""
std::string ChangeFileExt(std::string_view fileName, std::string_view ext);
std::string ExpandFileName(std::string_view fileName);    // absolute, '.' and '..' resolved
std::string ExecutableDir();               // directory of the running program, with final '/'
std::string HomeDir();                     // the user's home directory, with final '/'
// A system path (Windows-1252, either separator) as the OS takes it (UTF-8,
// '/'), and back.
std::string ToOsPath(std::string_view path);
std::string FromOsPath(std::string_view osPath);

}  // namespace brevan
