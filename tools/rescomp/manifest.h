#pragma once
// The resource manifest, resources/resources.list: one resource a line,
//
//   kind  NAME  source-file
//
// with '#' starting a comment line. Kinds: rcdata (the file's bytes as they
// are), bitmap and icon (pixel maps, see pixmap.h), form (a text form, to be
// stored as a binary form resource). Names are upper case, at most 63
// characters; source files are relative to the manifest's directory.
#include <string>
#include <string_view>
#include <vector>

namespace brevan::rescomp {

struct ManifestEntry {
  std::string kind;
  std::string name;
  std::string source;
  int line = 0;
};

// Raises std::runtime_error naming the line of the first fault.
std::vector<ManifestEntry> ParseManifest(std::string_view text);

}  // namespace brevan::rescomp
