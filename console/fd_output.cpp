// SPDX-License-Identifier: GPL-3.0-or-later
#include "fd_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace nelmora {

// A signal handler may read them.
static_assert(std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<int>::is_always_lock_free);

// Marks a write of the output under way. A signal that arrives meanwhile is held, and raised
// again once the buffer is at rest, so that the handler finds every whole byte either written
// or in the buffer's whole part, never both.
class FdOutput::Writing {
public:
    explicit Writing(FdOutput& out) : out_(out) { out_.writing_ = 1; }
    ~Writing() {
        out_.writing_ = 0;
        if (const int signal = out_.held_.exchange(0))
            std::raise(signal);
    }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    FdOutput& out_;
};

FdOutput::FdOutput(int fd, WriteFailed on_failure, std::size_t size)
    : fd_(fd), on_failure_(on_failure), size_(size), buffer_(std::make_unique<char[]>(size)) {
    setp(buffer_.get(), buffer_.get() + size_);
}

FdOutput::~FdOutput() {
    write_out_all();
}

void FdOutput::write_whole() noexcept {
    write_all(buffer_.get(), whole_.exchange(0));
}

bool FdOutput::hold(int signal) noexcept {
    int none = 0;
    return held_.compare_exchange_strong(none, signal);
}

bool FdOutput::write_all(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (on_failure_ != nullptr)
                on_failure_(errno);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whatever could not be written is dropped, so a closed output cannot grow the buffer.
bool FdOutput::write_out_whole() {
    const Writing writing(*this);
    const std::size_t whole = whole_;
    const std::size_t part = static_cast<std::size_t>(pptr() - pbase()) - whole;
    const bool ok = write_all(pbase(), whole);
    std::memmove(buffer_.get(), buffer_.get() + whole, part);
    setp(buffer_.get(), buffer_.get() + size_);
    pbump(static_cast<int>(part));
    whole_ = 0;
    return ok;
}

bool FdOutput::write_out_all() {
    const Writing writing(*this);
    const bool ok = write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.get(), buffer_.get() + size_);
    whole_ = 0;
    return ok;
}

FdOutput::int_type FdOutput::overflow(int_type ch) {
    if (!write_out_whole())
        return traits_type::eof();
    // A part-made piece that fills the buffer alone goes out as it stands.
    if (pptr() == epptr() && !write_out_all())
        return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

std::streamsize FdOutput::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    if (size > static_cast<std::size_t>(epptr() - pptr()) && !write_out_whole())
        return 0;
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // A piece longer than the room goes out at once, behind the part it continues.
    const Writing writing(*this);
    const bool ok =
        write_all(pbase(), static_cast<std::size_t>(pptr() - pbase())) && write_all(s, size);
    setp(buffer_.get(), buffer_.get() + size_);
    whole_ = 0;
    return ok ? n : 0;
}

int FdOutput::sync() {
    return write_out_all() ? 0 : -1;
}

} // namespace nelmora
