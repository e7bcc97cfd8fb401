#pragma once
// The loader: a cooperative thread that builds the inspector's rows one at a
// time, or reads their values again, giving control back after each step so
// the user keeps working while the list fills.
#include <cstdint>
#include <exception>
#include <memory>

#include "platform/design/propedit.h"
#include "threads/thread.h"

namespace brevan {

class TInspector;

class TLoadInspector : public TThread {
 public:
  TLoadInspector();
  void Execute() override;

  uint8_t LoaderMode = 0;  // 0 none, 1 load, 2 refresh
  TInspector* OwnerInspector = nullptr;
  TFormDesigner* LoadDesigner = nullptr;
  TInspector* TargetInspector = nullptr;
  std::unique_ptr<TComponentList> Selection;
  bool RefreshPending = false;
  // An error that ended a job, kept for the application's thread to show:
  // a box run on the loader's stack would take the next abort into its loop.
  std::exception_ptr PendingError;

  // Runs a job now, in the loader or, when it cannot start, in the caller.
  void StartJob(uint8_t Mode);
  // Ends the running job silently at its switch point.
  void Abort(const char* Message);
  // Ends the running job and lets the loader run to its end, before the
  // loader or its inspector goes; an error it kept is dropped unshown.
  void Stop(const char* Message);
  // Shows the kept error, if any, in the standard exception box.
  void ShowPendingError();

  void LoadJob();
  void RefreshJob();
};

extern TLoadInspector* TheLoader;

// The application's idle turn: lets the loader run to its next switch point;
// true while it has more to do.
bool LoaderIdle();

}  // namespace brevan
