#pragma once
// The stack-changing primitives, written in assembly, and the two scheduler
// steps they call. A context suspended by brevan_yield or
// brevan_start_context is a frame on its own stack, resumed by either
// brevan_yield or brevan_end_context; the suspending call then returns.

extern "C" {

// The frame to resume, and whether a thread resumed inside brevan_yield
// must run brevan_yield_resumed first. Returned in two registers.
struct ResumePlan {
  void* Frame;
  bool CallResumed;
};

// Suspends the running thread, resumes the one brevan_yield_step chooses and
// runs brevan_yield_resumed in it if asked before returning there.
void brevan_yield();
// Given the running thread's saved frame, says which frame to resume.
__attribute__((visibility("hidden"))) ResumePlan brevan_yield_step(void* frame) noexcept;
// Raises what is due in a thread resumed inside brevan_yield.
__attribute__((visibility("hidden"))) void brevan_yield_resumed();

// Suspends the running context into *savedStack, moves to newStack (16-byte
// aligned) and calls entry(arg) there. entry never returns.
void brevan_start_context(void** savedStack, void* newStack, void (*entry)(void*), void* arg);

// Leaves the running context for good: moves to stepStack, calls step there
// and resumes the frame it returns.
[[noreturn]] void brevan_end_context(void* stepStack, ResumePlan (*step)() noexcept);
}
