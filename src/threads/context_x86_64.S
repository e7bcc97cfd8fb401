/* Context switch for x86-64, System V calling convention.
   Saved frame, from the saved stack pointer upwards:
     +0 MXCSR, +4 x87 control word, +8 r15, r14, r13, r12, rbx, rbp, return address.
   Flags and the status bits are caller-saved in this convention, so they are
   not part of a context. */
#if defined(__x86_64__)

        .text

        .globl  brevan_switch_context
        .hidden brevan_switch_context
        .type   brevan_switch_context, @function
        .p2align 4
brevan_switch_context:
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
        subq    $8, %rsp
        .cfi_adjust_cfa_offset 8
        stmxcsr (%rsp)
        fnstcw  4(%rsp)
        movq    %rsp, (%rdi)
        testq   %rsi, %rsi
        jz      1f
        movq    %rsi, %rsp
1:
        /* The step runs wherever it was sent; no unwinder follows it back here. */
        .cfi_undefined %rip
        andq    $-16, %rsp
        callq   *%rdx
        movq    %rax, %rsp
        ldmxcsr (%rsp)
        fldcw   4(%rsp)
        addq    $8, %rsp
        popq    %r15
        popq    %r14
        popq    %r13
        popq    %r12
        popq    %rbx
        popq    %rbp
        ret
        .cfi_endproc
        .size   brevan_switch_context, .-brevan_switch_context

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
        subq    $8, %rsp
        .cfi_adjust_cfa_offset 8
        stmxcsr (%rsp)
        fnstcw  4(%rsp)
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

#else
#error "no context switch for this processor"
#endif

        .section .note.GNU-stack, "", @progbits
