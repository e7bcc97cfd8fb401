// A stand-in companion library for the tests, built in several variants:
// COMPANION_VERSION sets what CoreVersion answers, COMPANION_LACKS_COUNT_BY_HANDLE
// leaves that entry point out, COMPANION_REFUSES_DEREGISTRATION makes the
// de-registration raise. Every call is reported to the test program.
// (Not a .cpp, so that it stays out of the test program itself.)
#include <cstdint>
#include <stdexcept>

extern "C" void CompanionTestRecord(const char* call, const void* manager);

#define COMPANION_EXPORT extern "C" __attribute__((visibility("default")))

COMPANION_EXPORT uint16_t CoreVersion() {
  CompanionTestRecord("CoreVersion", nullptr);
  return COMPANION_VERSION;
}

COMPANION_EXPORT void RegisterApplication(const void* manager) { CompanionTestRecord("RegisterApplication", manager); }

COMPANION_EXPORT void DeRegisterApplication(const void* manager) {
  CompanionTestRecord("DeRegisterApplication", manager);
#ifdef COMPANION_REFUSES_DEREGISTRATION
  throw std::runtime_error("de-registration refused");
#endif
}

COMPANION_EXPORT void GetThreadsByHandle() {}
COMPANION_EXPORT void GetThreadsByCount() {}
#ifndef COMPANION_LACKS_COUNT_BY_HANDLE
COMPANION_EXPORT void GetCountByHandle() {}
#endif
COMPANION_EXPORT void ApplicationCount() {}
