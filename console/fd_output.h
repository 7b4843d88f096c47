// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output through one large buffer: result lines leave in big writes, and the program
// alone decides when to flush (just before it waits for input). The program also says which
// bytes are whole answers, so that when it is ended mid-pass (a signal, memory running out) the
// answers already made still reach the reader, and never half an answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <streambuf>

namespace nelmora {

/// A stream buffer writing to a file descriptor; flushes when full, on sync and on destruction.
/// A full buffer writes out only what commit() has marked whole and keeps the rest, unless that
/// rest alone fills it.
class FdOutput : public std::streambuf {
public:
    /// Called with errno when a write fails; the program's way to stop at once. If it returns,
    /// the bytes that could not be written are dropped and the stream goes bad. It may be
    /// called from write_whole(), so it must then be async-signal-safe.
    using WriteFailed = void (*)(int error);

    explicit FdOutput(int fd, WriteFailed on_failure = nullptr,
                      std::size_t size = std::size_t(1) << 16);
    ~FdOutput() override;
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

    /// Marks everything put so far as whole: what write_whole() writes out. A flush marks
    /// everything whole too.
    void commit() noexcept { whole_ = static_cast<std::size_t>(pptr() - pbase()); }

    /// Writes out the whole bytes not yet written, for the program's last moments: free of
    /// allocation and async-signal-safe, but only while writing() is false (the program is
    /// stopped elsewhere than in a write of its own).
    void write_whole() noexcept;

    /// Async-signal-safe: true while a write of this output is under way, when write_whole()
    /// would find the buffer in motion.
    bool writing() const noexcept { return writing_ != 0; }

    /// Async-signal-safe, while writing(): raises `signal` again once the write under way is
    /// done. False if a signal is held already.
    bool hold(int signal) noexcept;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    class Writing;

    bool write_out_whole();
    bool write_out_all();
    bool write_all(const char* data, std::size_t size);

    int fd_;
    WriteFailed on_failure_;
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
    // What a signal handler reads: the buffer's first whole_ bytes are whole and unwritten.
    std::atomic<std::size_t> whole_{0};
    std::atomic<int> writing_{0};
    std::atomic<int> held_{0};
};

} // namespace nelmora
