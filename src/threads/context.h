#pragma once
// The two stack-changing primitives, written in assembly. Both save the
// caller's callee-saved registers and floating-point control words on its own
// stack and store the resulting stack pointer; a context saved by either one
// is resumed by brevan_switch_context, and the saved call then returns.

extern "C" {

// Saves the running context into *savedStack, moves to stepStack (or stays
// on the current stack when it is null), calls step there and resumes the
// context whose saved stack pointer step returns.
void brevan_switch_context(void** savedStack, void* stepStack, void* (*step)() noexcept);

// Saves the running context into *savedStack, moves to newStack (16-byte
// aligned) and calls entry(arg) there. entry never returns.
void brevan_start_context(void** savedStack, void* newStack, void (*entry)(void*), void* arg);
}
