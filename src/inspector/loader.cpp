/*
 * Runs the inspector's load and refresh work as jobs on a cooperative thread. StartJob picks the
 * mode and starts Execute; the jobs give way at CheckTimeSlice, and LoaderIdle lets them go on. An
 * error leaves the job through PendingError, while an EAbort just ends it.
 */
#include "inspector/loader.h"

#include "inspector/inspector.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/application.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

namespace brevan {

TLoadInspector* TheLoader = nullptr;

// No time slice: every switch point yields. The stack is carved from the task's.
TLoadInspector::TLoadInspector() : TThread(0, CarvedStack, 8192 * StackScale) {}

bool LoaderIdle() {
  if (!TheLoader || !TheLoader->Running) return false;
  Yield();
  TheLoader->ShowPendingError();
  return TheLoader && TheLoader->Running;
}

void TLoadInspector::Execute() {
  try {
    if (LoaderMode == 1) LoadJob();
    else if (LoaderMode == 2) RefreshJob();
  } catch (const EAbort&) {
  } catch (...) {
    PendingError = std::current_exception();
  }
}

void TLoadInspector::StartJob(uint8_t Mode) {
  LoaderMode = Mode;
  if (Start() < 0) Execute();
  // A job already over gets its error shown here, since LoaderIdle returns early once Running is
  // false.
  if (!Running) ShowPendingError();
}

void TLoadInspector::Abort(const char* Message) {
  if (Running) RaiseInThread(ThreadID, std::make_exception_ptr(EAbort(Message)));
}

void TLoadInspector::Stop(const char* Message) {
  Abort(Message);
  while (Running) Yield();
  PendingError = nullptr;
}

void TLoadInspector::ShowPendingError() {
  if (!PendingError) return;
  std::exception_ptr error = PendingError;
  // Cleared before the box opens, so a call made while it is up does not show the error twice.
  PendingError = nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (Application) Application->ShowException(e);
  }
}

void TLoadInspector::LoadJob() {
  if (!Selection || !TargetInspector) return;
  // The job keeps its own pointer, so a change of TargetInspector during a yield cannot split the
  // rows between two inspectors.
  TInspector* inspector = TargetInspector;
  try {
    inspector->ClearRows();
    inspector->BuildTabs(*Selection);
    CheckTimeSlice();
    auto components = std::make_unique<TComponentList>();
    for (int i = 0; i < Selection->Count(); ++i) components->Add(Selection->Items(i));
    GetComponentProperties(*components, tkProperties, LoadDesigner,
                           [inspector](std::unique_ptr<TPropertyEditor> editor) {
                             inspector->AddPropertyRow(std::move(editor));
                             CheckTimeSlice();
                           });
    inspector->FinishLoad();
  } catch (...) {
    Selection.reset();
    throw;
  }
  Selection.reset();
  if (RefreshPending) RefreshJob();
}

void TLoadInspector::RefreshJob() {
  // Cleared before the work, so a request made while RefreshRows yields is not wiped afterwards.
  RefreshPending = false;
  if (TargetInspector) TargetInspector->RefreshRows();
}

}  // namespace brevan
