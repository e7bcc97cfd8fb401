#pragma once
// The classes forms are made of, registered for streaming when the program
// starts, so forms built of them open in the designer and at run time. The
// palette shows only what the system registers on its pages, not these.
namespace brevan {

// Registers every standard class once; calling it again does nothing.
void RegisterStandardClasses();

}  // namespace brevan
