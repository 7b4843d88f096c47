// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output through one large buffer: result lines leave in big writes, and the program
// alone decides when to flush (just before it waits for input).
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace nelmora {

/// A stream buffer writing to a file descriptor; flushes when full, on sync and on destruction.
class FdOutput : public std::streambuf {
public:
    /// Called with errno when a write fails; the program's way to stop at once. If it returns,
    /// the bytes that could not be written are dropped and the stream goes bad.
    using WriteFailed = void (*)(int error);

    explicit FdOutput(int fd, WriteFailed on_failure = nullptr,
                      std::size_t size = std::size_t(1) << 16);
    ~FdOutput() override;
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool drain();
    bool write_all(const char* data, std::size_t size);

    int fd_;
    WriteFailed on_failure_;
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
};

} // namespace nelmora
