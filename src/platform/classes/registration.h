#pragma once
// The component-registration routines. They keep nothing themselves: the
// program that shows components on pages installs the hooks they call.
#include <functional>
#include <span>
#include <string>

#include "platform/classes/object.h"

namespace brevan {

using TComponentClass = TClass;

using TRegisterComponentsProc =
    std::function<void(const std::string& Page, std::span<const TComponentClass> Classes)>;
using TRegisterNoIconProc = std::function<void(std::span<const TComponentClass> Classes)>;

// Installed by the program at start-up; empty until then.
extern TRegisterComponentsProc RegisterComponentsProc;
extern TRegisterNoIconProc RegisterNoIconProc;

// Hand the classes to the hooks; without a hook they raise EComponentError
// "Invalid component registration".
void RegisterComponents(const std::string& Page, std::span<const TComponentClass> Classes);
void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes);
void RegisterNoIcon(std::span<const TComponentClass> Classes);
void RegisterNoIcon(std::initializer_list<TComponentClass> Classes);

}  // namespace brevan
