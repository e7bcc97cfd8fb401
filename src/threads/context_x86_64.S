/* Context switch for x86-64, System V calling convention.
   A suspended context is a frame on its own stack; its saved stack pointer
   points at it:
     +0x00 unused, so that the frame keeps the stack aligned for calls
     +0x08 r12, r13, r14, r15, rbx, rbp
     +0x38 return address of the call that suspended it
   The flags are caller-saved in this convention. The floating-point control
   words belong to the OS thread and are shared by all cooperative threads,
   as the rounding mode is shared by all code of one thread.
   A context goes back to its caller by an indirect jump rather than a
   return: the return stack of the processor holds the other thread's calls,
   while a jump is predicted from the path that led to it. */
#if defined(__x86_64__)

        .text

.macro SAVE_CONTEXT
        leaq    -0x38(%rsp), %rsp
        .cfi_adjust_cfa_offset 0x38
        movq    %r12, 0x8(%rsp)
        movq    %r13, 0x10(%rsp)
        movq    %r14, 0x18(%rsp)
        movq    %r15, 0x20(%rsp)
        movq    %rbx, 0x28(%rsp)
        movq    %rbp, 0x30(%rsp)
.endm

/* void brevan_yield(void): hands the frame to brevan_yield_step and
   resumes the frame it returns (rax); when it asks (rdx), the resumed thread
   calls brevan_yield_resumed before going back to its caller, and what that
   raises leaves through here. Every suspended context resumes here. */
        .globl  brevan_yield
        .hidden brevan_yield
        .type   brevan_yield, @function
        .p2align 4
brevan_yield:
        .cfi_startproc
        SAVE_CONTEXT
        movq    %rsp, %rdi
        callq   brevan_yield_step
.Lresume:
        movq    %rax, %rsp
        movq    0x8(%rsp), %r12
        movq    0x10(%rsp), %r13
        movq    0x18(%rsp), %r14
        movq    0x20(%rsp), %r15
        movq    0x28(%rsp), %rbx
        movq    0x30(%rsp), %rbp
        testb   %dl, %dl
        jz      1f
        callq   brevan_yield_resumed
1:
        movq    0x38(%rsp), %r8
        leaq    0x40(%rsp), %rsp
        .cfi_adjust_cfa_offset -0x40
        jmp     *%r8
        .cfi_endproc
        .size   brevan_yield, .-brevan_yield

/* void brevan_start_context(void** savedStack, void* newStack,
                             void (*entry)(void*), void* arg): the saved
   context resumes in brevan_yield like any other. */
        .globl  brevan_start_context
        .hidden brevan_start_context
        .type   brevan_start_context, @function
        .p2align 4
brevan_start_context:
        .cfi_startproc
        SAVE_CONTEXT
        movq    %rsp, (%rdi)
        movq    %rsi, %rsp
        /* A new stack: its first frame has no caller. */
        .cfi_undefined %rip
        xorl    %ebp, %ebp
        movq    %rcx, %rdi
        callq   *%rdx
        ud2
        .cfi_endproc
        .size   brevan_start_context, .-brevan_start_context

/* void brevan_end_context(void* stepStack, ResumePlan (*step)(void)) */
        .globl  brevan_end_context
        .hidden brevan_end_context
        .type   brevan_end_context, @function
        .p2align 4
brevan_end_context:
        .cfi_startproc
        movq    %rdi, %rsp
        .cfi_undefined %rip
        andq    $-16, %rsp
        callq   *%rsi
        jmp     .Lresume
        .cfi_endproc
        .size   brevan_end_context, .-brevan_end_context

#else
#error "no context switch for this processor"
#endif

        .section .note.GNU-stack, "", @progbits
