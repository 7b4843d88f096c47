// SPDX-License-Identifier: GPL-3.0-or-later
#include "gmp_memory.h"

#include <cstdlib>
#include <cstring>
#include <gmp.h>
#include <unistd.h>

namespace nelmora {

namespace {

// GMP's memory requests go to malloc, realloc and free, and a failed one ends the process in
// out_of_memory(), so GMP never sees null for a nonzero size. These globals carry the installer's
// arguments there, since GMP's hooks take no context.
const char* program_name = "";
void (*last_words)() = nullptr;

[[noreturn]] void out_of_memory() {
    // Another allocation failing inside last_words must not come back here.
    void (*const before_exit)() = last_words;
    last_words = nullptr;
    if (before_exit != nullptr)
        before_exit();
    // Plain writes: nothing here may allocate.
    const char suffix[] = ": out of memory\n";
    const ssize_t a = ::write(STDERR_FILENO, program_name, std::strlen(program_name));
    const ssize_t b = ::write(STDERR_FILENO, suffix, sizeof suffix - 1);
    static_cast<void>(a);
    static_cast<void>(b);
    // Skips atexit handlers and stdio flushing, so text still buffered is lost unless last_words
    // wrote it out.
    _exit(1);
}

void* allocate(std::size_t size) {
    void* p = std::malloc(size);
    // malloc(0) may return null without having failed.
    if (p == nullptr && size != 0)
        out_of_memory();
    return p;
}

void* reallocate(void* old, std::size_t, std::size_t size) {
    void* p = std::realloc(old, size);
    if (p == nullptr && size != 0)
        out_of_memory();
    return p;
}

void release(void* p, std::size_t) {
    std::free(p);
}

} // namespace

void exit_when_gmp_memory_runs_out(const char* program, void (*before_exit)()) {
    program_name = program;
    last_words = before_exit;
    // Blocks GMP already holds will be resized and freed through these too, so they must have come
    // from malloc.
    mp_set_memory_functions(allocate, reallocate, release);
}

} // namespace nelmora
