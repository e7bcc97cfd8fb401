/*
 * Keeps one process-wide map from upper-cased class name to class. Registration, removal and
 * lookup all fold the name in the same way, which is what makes them ignore case.
 */
#include "platform/classes/registry.h"

#include <map>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {
namespace {

// Built on the first call, so static initialisers elsewhere can register classes in whatever order
// they run.
std::map<std::string, TClass, std::less<>>& Registry() {
  static std::map<std::string, TClass, std::less<>> classes;
  return classes;
}

}  // namespace

void RegisterClass(TClass c) {
  // emplace leaves an existing entry as it is; the first class keeps the name when a second one
  // raises.
  auto [it, added] = Registry().emplace(UpperCase(c->Name), c);
  if (!added && it->second != c)
    throw EFilerError(Format("A class named %s already exists", {c->Name}));
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass c) {
  auto it = Registry().find(UpperCase(c->Name));
  // A different class holding the same name stays registered.
  if (it != Registry().end() && it->second == c) Registry().erase(it);
}

TClass GetClass(std::string_view name) {
  auto it = Registry().find(UpperCase(name));
  return it == Registry().end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
  TClass c = GetClass(name);
  if (!c) ClassNotFound(name);
  return c;
}

// For example, the bytes "TA", 1, "#" come out as "TA#1#35".
std::string ShownClassName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127 || c == '#')
      shown += '#' + std::to_string(code);
    else
      shown += c;
  }
  return shown;
}

void ClassNotFound(std::string_view name) {
  throw EClassNotFound(Format("Class %s not found", {ShownClassName(name)}));
}

}  // namespace brevan
