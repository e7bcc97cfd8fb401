#pragma once
// What the file boxes know of files: the filter list a file component
// carries, masks matched without regard to case, the default extension, and
// the listing of a directory through a filter.
#include <string>
#include <string_view>
#include <vector>

namespace brevan {

struct TFileFilter {
  std::string Description;
  std::vector<std::string> Masks;
};

// "Text files|*.txt;*.doc|All files|*.*": the pairs in order. Masks are
// separated by ';' or blanks; a description without masks is dropped.
std::vector<TFileFilter> ParseFilter(std::string_view Filter);
// '*' and '?' as wildcards, letters without regard to case; "*.*" takes
// names without an extension too.
bool MatchesMask(std::string_view Name, std::string_view Mask);
bool MatchesAnyMask(std::string_view Name, const std::vector<std::string>& Masks);
// The name with ".Ext" added when its file part has no extension (and Ext is given).
std::string AddDefaultExt(std::string_view FileName, std::string_view Ext);
// Whether a typed name holds wildcards, so that it filters instead of naming a file.
bool HasWildcards(std::string_view Name);

struct TDirectoryListing {
  bool Readable = false;
  std::vector<std::string> Directories;  // ".." first, unless at the root
  std::vector<std::string> Files;        // those matching a mask
};
// The sub-directories and matching files of Dir, each sorted without
// regard to case; names starting with a dot are left out.
TDirectoryListing ListDirectory(const std::string& Dir, const std::vector<std::string>& Masks);

}  // namespace brevan
