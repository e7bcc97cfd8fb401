#pragma once
// The pages, tabs, headers, outlines and grids, registered for streaming.
namespace brevan {

void RegisterPageClasses();

}  // namespace brevan
