// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a program whose memory has run out. GMP allows no recovery from inside its
// allocator (no exception, no longjmp), and a pass that cannot allocate has nothing left worth
// showing: wherever memory runs out, in GMP or in C++, the program ends as a failure with the
// same words, instead of a crash or an answer that only looks like one.
#pragma once

namespace nelmora {

/// From now on, memory running out anywhere ends the program: GMP's allocation failing,
/// `operator new` failing (its new-handler), and a std::bad_alloc that no handler takes. First
/// `before_exit` runs (it must not allocate: it may write out what was already answered), then
/// "<program>: out of memory" goes to standard error in one write, and the program exits with
/// status 1. `program` must outlive the program's run:
/// exit_when_memory_runs_out("nelmora", write_answers).
void exit_when_memory_runs_out(const char* program, void (*before_exit)() = nullptr);

/// Ends the program as memory running out does, from where a std::bad_alloc was caught. Never
/// allocates.
[[noreturn]] void exit_for_lack_of_memory() noexcept;

} // namespace nelmora
