// Thread priority and sleeping shared by the back-ends that run on a POSIX system.
#pragma once

/// The nice value that stands for a Win32 thread priority (IDLE 19 ... TIME_CRITICAL -20);
/// values between the named ones go to the nearest named one below them in strength.
int wsNiceForPriority(int priority);

/// Sets the calling thread's nice value for `priority`, best effort. A refusal (raising priority
/// needs privileges) is told once per process, prefixed with `who`; answers whether it took.
bool wsSetThreadNice(int priority, const char* who);

/// Whether this process may set a thread lowered to below normal back to normal: tried once, on a
/// thread of its own (nice values are per thread, so the caller's stays as it is).
bool wsThreadPriorityRestorable();

/// Sleeps at least `ms` milliseconds, resuming after signals.
void wsSleepMilliseconds(unsigned ms);
