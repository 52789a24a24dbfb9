// Memory that runs out on cue: this test program replaces the global
// operator new, and a test arms it to refuse one allocation (the n-th from
// now) or every allocation from the n-th on, as a process under a memory
// limit sees it.
#pragma once

namespace failing_new {

enum class Mode { kOnce, kFromThenOn };

// Arms the failure: allocation `n` (0 = the next one) fails, and with
// kFromThenOn every one after it too.
void fail_at(long n, Mode mode);
void stop_failing();
// Allocations since the last fail_at or stop_failing.
long allocations();

}  // namespace failing_new
