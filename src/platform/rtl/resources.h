#pragma once
// Resources carried by the executable, built from resources/ at build time.
// Look-up is by type and upper-case name.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brevan {

enum class ResourceType : uint16_t { Cursor = 1, Bitmap = 2, Icon = 3, RCData = 10, GroupCursor = 12, GroupIcon = 14 };

struct ResourceEntry {
  ResourceType type;
  const char* name;  // upper case
  const uint8_t* data;
  size_t size;
};

// Adds a table of resources (the generated resource object does so at start-up).
void RegisterResources(const ResourceEntry* entries, size_t count);
// The resource, or nullptr. The name is compared after upper-casing.
const ResourceEntry* FindResource(ResourceType type, std::string_view name);
// A read-only DOS-style handle positioned at the resource's data (a
// memory-backed descriptor), or -1 when there is no such resource.
int OpenResourceHandle(const ResourceEntry& entry);

}  // namespace brevan
