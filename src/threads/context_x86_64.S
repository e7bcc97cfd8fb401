/* Starting and ending contexts for x86-64, System V calling convention.
   A suspended context is a stack pointer that points at the address to
   resume it at (see threads/context.h). */
#if defined(__x86_64__)

        .text

/* void brevan_start_context(void** savedStack, void* newStack,
                             void (*entry)(void*), void* arg): the caller is
   suspended with its callee-saved registers on its stack and resumes at 1:,
   which restores them and returns. */
        .globl  brevan_start_context
        .hidden brevan_start_context
        .type   brevan_start_context, @function
        .p2align 4
brevan_start_context:
        .cfi_startproc
        pushq   %rbp
        .cfi_adjust_cfa_offset 8
        pushq   %rbx
        .cfi_adjust_cfa_offset 8
        pushq   %r12
        .cfi_adjust_cfa_offset 8
        pushq   %r13
        .cfi_adjust_cfa_offset 8
        pushq   %r14
        .cfi_adjust_cfa_offset 8
        pushq   %r15
        .cfi_adjust_cfa_offset 8
        leaq    1f(%rip), %rax
        pushq   %rax
        .cfi_adjust_cfa_offset 8
        movq    %rsp, (%rdi)
        movq    %rsi, %rsp
        /* A new stack: its first frame has no caller. */
        .cfi_remember_state
        .cfi_undefined %rip
        xorl    %ebp, %ebp
        movq    %rcx, %rdi
        callq   *%rdx
        ud2
1:
        .cfi_restore_state
        .cfi_adjust_cfa_offset -8
        popq    %r15
        .cfi_adjust_cfa_offset -8
        popq    %r14
        .cfi_adjust_cfa_offset -8
        popq    %r13
        .cfi_adjust_cfa_offset -8
        popq    %r12
        .cfi_adjust_cfa_offset -8
        popq    %rbx
        .cfi_adjust_cfa_offset -8
        popq    %rbp
        .cfi_adjust_cfa_offset -8
        ret
        .cfi_endproc
        .size   brevan_start_context, .-brevan_start_context

/* void brevan_end_context(void* stepStack, void* const* (*step)(void)) */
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
        movq    (%rax), %rsp
        popq    %rax
        jmp     *%rax
        .cfi_endproc
        .size   brevan_end_context, .-brevan_end_context

#else
#error "no context switch for this processor"
#endif

        .section .note.GNU-stack, "", @progbits
