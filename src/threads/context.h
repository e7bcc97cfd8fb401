#pragma once
// The stack-changing primitives. A suspended context is its stack pointer,
// which points at the address to resume it at; the resumer pops that address
// and jumps there, and what the context needs besides is its own business.
//
// A switch point is inlined into its caller, so the compiler saves exactly
// the registers it holds there rather than every callee-saved one, and the
// return stack of the processor is left alone: a context resumes by an
// indirect jump, which is predicted from the path that led to it.

namespace brevan {

#if defined(__x86_64__)

// Suspends the running context into *save and resumes the one whose stack
// pointer *resume holds; returns when something resumes this context. save
// and resume may be the same slot: the context then goes on at once.
// The code around must not be a leaf function, which may keep data in the
// red zone below the stack pointer, where the suspended context's resume
// address and frame pointer go. The floating-point control words belong to
// the OS thread and are shared by all contexts.
[[gnu::always_inline]] inline void SwitchStacks(void** save, void* const* resume) {
  asm volatile(
      "pushq %%rbp\n\t"
      "leaq 1f(%%rip), %%rcx\n\t"
      "pushq %%rcx\n\t"
      "movq %%rsp, (%[save])\n\t"
      "movq (%[resume]), %%rsp\n\t"
      "popq %%rcx\n\t"
      "jmp *%%rcx\n"
      "1:\n\t"
      "popq %%rbp"
      : [save] "+a"(save), [resume] "+d"(resume)
      :
      : "rbx", "rcx", "rsi", "rdi", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "xmm0", "xmm1", "xmm2",
        "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15",
        "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory", "cc");
}

#else
#error "no context switch for this processor"
#endif

}  // namespace brevan

extern "C" {

// Suspends the running context into *savedStack, moves to newStack (16-byte
// aligned) and calls entry(arg) there. entry never returns.
void brevan_start_context(void** savedStack, void* newStack, void (*entry)(void*), void* arg);

// Leaves the running context for good: moves to stepStack, calls step there
// and resumes the context whose stack pointer is in the slot it returns.
[[noreturn]] void brevan_end_context(void* stepStack, void* const* (*step)() noexcept);
}
