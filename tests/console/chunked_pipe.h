// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds bytes into a pipe in chosen chunk sizes, one chunk each time the line reader is about to
// read (it flushes its output stream first, which is this stream's cue), and closes the pipe once
// everything is written. The reader thus sees the chunk boundaries the caller chose, and the
// whole dialogue runs in one thread with no sleeps.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace nelmora::testing {

class ChunkedPipe : public std::streambuf {
public:
    // `chunks` are taken in turn and repeated; each must be at least 1.
    ChunkedPipe(std::string bytes, std::vector<std::size_t> chunks)
        : bytes_(std::move(bytes)), chunks_(std::move(chunks)) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        read_fd_ = fds[0];
        write_fd_ = fds[1];
        // A full pipe must not stop the writer: the reader has bytes to take then anyway.
        ::fcntl(write_fd_, F_SETFL, O_NONBLOCK);
        if (bytes_.empty())
            close_writer();
    }
    ~ChunkedPipe() override {
        close_writer();
        ::close(read_fd_);
    }
    ChunkedPipe(const ChunkedPipe&) = delete;
    ChunkedPipe& operator=(const ChunkedPipe&) = delete;

    int read_fd() const { return read_fd_; }

protected:
    int sync() override {
        if (write_fd_ < 0)
            return 0;
        if (pending_ == 0) {
            pending_ = std::min(chunks_[next_chunk_], bytes_.size() - written_);
            next_chunk_ = (next_chunk_ + 1) % chunks_.size();
        }
        const ssize_t n = ::write(write_fd_, bytes_.data() + written_, pending_);
        if (n < 0 && errno != EAGAIN)
            throw std::runtime_error("write to the pipe failed");
        if (n > 0) {
            written_ += static_cast<std::size_t>(n);
            pending_ -= static_cast<std::size_t>(n);
        }
        if (written_ == bytes_.size())
            close_writer();
        return 0;
    }

private:
    void close_writer() {
        if (write_fd_ >= 0)
            ::close(write_fd_);
        write_fd_ = -1;
    }

    std::string bytes_;
    std::vector<std::size_t> chunks_;
    std::size_t next_chunk_ = 0;
    std::size_t written_ = 0;
    std::size_t pending_ = 0; // the rest of the current chunk
    int read_fd_ = -1;
    int write_fd_ = -1;
};

// One result of the line reader: a line's bytes, or a line too long to hand on.
struct ReadLine {
    bool too_long = false;
    std::string text; // empty when too long
    bool operator==(const ReadLine&) const = default;
};

// What the line reader must hand back for `bytes`: a plain split at line ends, the last line
// without one included when it is not empty, each line longer than `max_line` as too long.
inline std::vector<ReadLine> split_lines(std::string_view bytes, std::size_t max_line) {
    // A byte-order mark at the start is no part of the first line; LF, CR LF and CR end lines.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<ReadLine> lines;
    std::string line;
    bool open = false;
    const auto end_line = [&] {
        if (line.size() > max_line)
            lines.push_back({true, {}});
        else
            lines.push_back({false, line});
        line.clear();
        open = false;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            end_line();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        end_line();
    return lines;
}

} // namespace nelmora::testing
