// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_exhaustion.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <gmp.h>
#include <new>
#include <pthread.h>
#include <unistd.h>

namespace nelmora {

namespace {

const char* program_name = "";
std::atomic<void (*)()> last_words{nullptr};
std::terminate_handler previous_terminate = nullptr;

void* allocate(std::size_t size) {
    void* p = std::malloc(size);
    if (p == nullptr && size != 0)
        exit_for_lack_of_memory();
    return p;
}

void* reallocate(void* old, std::size_t, std::size_t size) {
    void* p = std::realloc(old, size);
    if (p == nullptr && size != 0)
        exit_for_lack_of_memory();
    return p;
}

void release(void* p, std::size_t) {
    std::free(p);
}

// operator new calls this when it finds no memory, and tries again whenever it returns: it never
// does, so no std::bad_alloc is thrown at all, not even through a frame that may not throw or
// through GMP's C code.
void on_new_failure() {
    exit_for_lack_of_memory();
}

// A std::bad_alloc that reaches no handler comes from a library that allocates with malloc and
// throws on its own (Qt's containers do), or from an array size beyond any memory.
[[noreturn]] void on_terminate() noexcept {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            exit_for_lack_of_memory();
        } catch (...) {
        }
    }
    if (previous_terminate != nullptr)
        previous_terminate(); // the runtime's own: it names what was thrown
    std::abort();
}

} // namespace

void exit_when_memory_runs_out(const char* program, void (*before_exit)()) {
    program_name = program;
    last_words = before_exit;
    mp_set_memory_functions(allocate, reallocate, release);
    std::set_new_handler(on_new_failure);
    const std::terminate_handler previous = std::set_terminate(on_terminate);
    if (previous != on_terminate)
        previous_terminate = previous;
}

void exit_for_lack_of_memory() noexcept {
    // The end has begun: an interrupt now would only cut the last words short.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    // Another allocation failing inside the last words must not come back to them.
    if (void (*const before_exit)() = last_words.exchange(nullptr))
        before_exit();
    // One write from a fixed buffer: nothing here may allocate.
    char line[256];
    constexpr char suffix[] = ": out of memory\n";
    const std::size_t name = std::min(std::strlen(program_name), sizeof line - sizeof suffix);
    std::memcpy(line, program_name, name);
    std::memcpy(line + name, suffix, sizeof suffix - 1);
    const ssize_t ignored = ::write(STDERR_FILENO, line, name + sizeof suffix - 1);
    static_cast<void>(ignored);
    _exit(1);
}

} // namespace nelmora
