// SPDX-License-Identifier: GPL-3.0-or-later
#include "fd_output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace nelmora {

FdOutput::FdOutput(int fd, WriteFailed on_failure, std::size_t size)
    : fd_(fd), on_failure_(on_failure), size_(size), buffer_(std::make_unique<char[]>(size)) {
    setp(buffer_.get(), buffer_.get() + size_);
}

FdOutput::~FdOutput() {
    drain();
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

bool FdOutput::drain() {
    const bool ok = write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Whatever could not be written is dropped, so a closed output cannot grow the buffer.
    setp(buffer_.get(), buffer_.get() + size_);
    return ok;
}

FdOutput::int_type FdOutput::overflow(int_type ch) {
    if (!drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

std::streamsize FdOutput::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    if (!drain())
        return 0;
    if (size >= size_)
        return write_all(s, size) ? n : 0;
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(n));
    return n;
}

int FdOutput::sync() {
    return drain() ? 0 : -1;
}

} // namespace nelmora
