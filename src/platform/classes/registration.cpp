/*
 * Passes lists of component classes on to two replaceable hooks, raising an error while the needed
 * hook is empty. The initializer_list overloads go through the span ones, so each hook is tested
 * in one place.
 */
#include "platform/classes/registration.h"

#include "platform/classes/component.h"

namespace brevan {

TRegisterComponentsProc RegisterComponentsProc;
TRegisterNoIconProc RegisterNoIconProc;

void RegisterComponents(const std::string& Page, std::span<const TComponentClass> Classes) {
  if (!RegisterComponentsProc) throw EComponentError("Invalid component registration");
  RegisterComponentsProc(Page, Classes);
}

void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes) {
  // For a braced list the span points into a temporary array that dies with the caller's
  // statement.
  RegisterComponents(Page, std::span<const TComponentClass>(Classes.begin(), Classes.size()));
}

void RegisterNoIcon(std::span<const TComponentClass> Classes) {
  if (!RegisterNoIconProc) throw EComponentError("Invalid component registration");
  RegisterNoIconProc(Classes);
}

void RegisterNoIcon(std::initializer_list<TComponentClass> Classes) {
  RegisterNoIcon(std::span<const TComponentClass>(Classes.begin(), Classes.size()));
}

}  // namespace brevan
