#pragma once
// The cooperative threading library: threads, the scheduler, thread stacks.
#include "threads/companion.h"
#include "threads/scheduler.h"
#include "threads/thread.h"
#include "threads/threaderrors.h"
#include "threads/threadstacks.h"
