// SPDX-License-Identifier: GPL-3.0-or-later
#include "pipe_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace nelmora {

PipeLines::PipeLines(int fd, std::ostream& flush_before_wait, std::size_t block_size,
                     std::size_t longest_line)
    : fd_(fd), out_(flush_before_wait), block_(std::max<std::size_t>(block_size, 1)),
      max_line_(longest_line), buffer_(std::make_unique<char[]>(block_)), capacity_(block_) {}

namespace {

// A UTF-8 byte-order mark, which some editors put at the start of a file: no part of a line.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

} // namespace

// Where the line that starts at `from` ends, before `end`: at LF, CR, or CR LF alike (files from
// every system, and old Mac ones with CR alone); nullptr where no line end is there yet.
const char* PipeLines::line_end(const char* from, const char* end) {
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', end - from));
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', (lf ? lf : end) - from));
    return cr ? cr : lf;
}

PipeLines::Status PipeLines::next(std::string_view& line) {
    for (;;) {
        // fill() may move the buffer, so no pointer into it outlives one turn of this loop.
        char* const base = buffer_.get();
        // The LF of a CR LF that ended the last line, read only now.
        if (after_cr_ && scan_ == begin_ && begin_ < end_) {
            after_cr_ = false;
            if (base[begin_] == '\n')
                begin_ = scan_ = begin_ + 1;
        }
        // The byte-order mark: more bytes are waited for only while those read could begin one.
        if (at_start_) {
            const std::string_view first(base + begin_, end_ - begin_);
            if (first.size() < byte_order_mark.size() && !at_end_ &&
                byte_order_mark.starts_with(first)) {
                if (!fill())
                    at_end_ = true;
                continue;
            }
            at_start_ = false;
            if (first.starts_with(byte_order_mark))
                begin_ = scan_ = begin_ + byte_order_mark.size();
        }
        if (const char* stop_at = line_end(base + scan_, base + end_)) {
            const std::size_t stop = static_cast<std::size_t>(stop_at - base);
            const std::size_t start = begin_;
            begin_ = scan_ = stop + 1;
            if (*stop_at == '\r') {
                if (begin_ < end_) {
                    if (base[begin_] == '\n')
                        begin_ = scan_ = begin_ + 1;
                } else {
                    after_cr_ = true;
                }
            }
            if (skipping_ || stop - start > max_line_) {
                skipping_ = false;
                return Status::too_long;
            }
            line = std::string_view(base + start, stop - start);
            return Status::line;
        }
        scan_ = end_;
        if (!skipping_ && end_ - begin_ > max_line_)
            skipping_ = true;
        if (skipping_)
            begin_ = scan_ = end_ = 0; // the bytes of an overlong line are dropped as they come
        if (at_end_ || !fill()) {
            at_end_ = true;
            if (error_ != 0)
                return Status::read_error; // a line cut short by it is not answered
            if (skipping_) {
                skipping_ = false;
                return Status::too_long;
            }
            if (begin_ == end_)
                return Status::end;
            line = std::string_view(buffer_.get() + begin_, end_ - begin_);
            begin_ = scan_ = end_;
            return Status::line;
        }
    }
}

// Keeps at least block_ bytes free for the read: the unread line holds at most max_line_ bytes
// (a longer one is dropped as it comes), and the buffer grows up to max_line_ + block_.
void PipeLines::make_room() {
    const std::size_t kept = end_ - begin_;
    std::size_t wanted = capacity_;
    if (kept >= capacity_ / 2)
        wanted = std::min(capacity_ * 2, max_line_ + block_);
    else if (capacity_ > block_ && kept < block_ / 2)
        wanted = block_; // give back what one long line took
    if (wanted != capacity_) {
        auto moved = std::make_unique<char[]>(wanted);
        std::memcpy(moved.get(), buffer_.get() + begin_, kept);
        buffer_ = std::move(moved);
        capacity_ = wanted;
    } else if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    scan_ -= begin_;
    end_ = kept;
    begin_ = 0;
}

bool PipeLines::fill() {
    make_room();
    out_.flush();
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = errno;
        return false;
    }
}

} // namespace nelmora
