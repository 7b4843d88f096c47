// SPDX-License-Identifier: GPL-3.0-or-later
// GMP's allocation, made to say so when the machine's memory runs out. GMP's own allocator
// aborts, and GMP allows no recovery from inside its allocator (no exception, no longjmp): the
// program can only end, so it ends as a failure with words instead of a crash.
#pragma once

namespace nelmora {

/// Installs GMP allocation functions that, when an allocation fails, call `before_exit` (which
/// must not allocate: it may write out what was already answered), write "<program>: out of
/// memory" on standard error and exit with status 1. `program` must outlive the program's run:
/// exit_when_gmp_memory_runs_out("nelmora", flush_answers).
void exit_when_gmp_memory_runs_out(const char* program, void (*before_exit)() = nullptr);

} // namespace nelmora
