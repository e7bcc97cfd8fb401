#pragma once
// The class registry: classes that can be created by name when a stream names them.
#include <string_view>

#include "platform/classes/object.h"

namespace brevan {

// Registering a class again is harmless; another class of the same name raises
// EFilerError "A class named %s already exists".
void RegisterClass(TClass c);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass c);
// Case-insensitive. FindClass raises EClassNotFound "Class %s not found".
TClass GetClass(std::string_view name);
TClass FindClass(std::string_view name);
// A class name as a message shows it. A name from a damaged stream or
// settings file may hold any byte; control bytes (and '#') show as #code, as
// a text form writes them, so that the whole name reaches the message.
std::string ShownClassName(std::string_view name);
// Raises EClassNotFound "Class %s not found" with the name shown so.
[[noreturn]] void ClassNotFound(std::string_view name);

}  // namespace brevan
