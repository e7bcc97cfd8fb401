#pragma once
// PNG snapshots of surfaces (RGB, 8 bits per channel).
#include <string>

#include "platform/display/surface.h"

namespace brevan {

// Both return false and fill error (when given) on failure.
bool SavePng(const Surface& surface, const std::string& path, std::string* error = nullptr);
bool LoadPng(const std::string& path, Surface& surface, std::string* error = nullptr);

}  // namespace brevan
