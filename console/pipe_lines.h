// SPDX-License-Identifier: GPL-3.0-or-later
// Lines from a pipe or a file, read in large blocks. Output is flushed only when the next read
// could block, so a stream of lines is answered in big writes, yet whoever feeds the pipe one
// line at a time always sees the prompt before the program waits.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string_view>

namespace nelmora {

class PipeLines {
public:
    enum class Status { line, too_long, end, read_error };

    /// Longest line handed on; a longer one is skipped up to its line end and reported.
    static constexpr std::size_t max_line = std::size_t(16) << 20;
    /// Bytes asked of each read; the buffer grows by doubling while one line needs more.
    static constexpr std::size_t block = std::size_t(1) << 16;

    /// Reads from `fd`; flushes `flush_before_wait` before every read from it. Tests and the
    /// fuzzer shrink the block (at least 1) and the longest line to reach every growth and
    /// shrink of the buffer with small inputs.
    PipeLines(int fd, std::ostream& flush_before_wait, std::size_t block_size = block,
              std::size_t longest_line = max_line);

    /// The next line without its line end, which is LF, CR LF or CR alone; the view lasts until
    /// the next call. The last line may lack a line end. A UTF-8 byte-order mark at the start of
    /// the input is left out. NUL bytes and any other bytes are kept as they are. After a
    /// read_error, error() holds its errno and no more lines come.
    Status next(std::string_view& line);

    int error() const { return error_; }

private:
    static const char* line_end(const char* from, const char* end);
    bool fill(); // false at end of input or on a read error
    void make_room();

    int fd_;
    std::ostream& out_;
    std::size_t block_;
    std::size_t max_line_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0; // start of the unread line
    std::size_t scan_ = 0;  // where the search for a line end resumes
    std::size_t end_ = 0;   // end of the bytes read
    bool at_end_ = false;
    int error_ = 0;
    bool skipping_ = false; // inside a line longer than max_line_
    bool after_cr_ = false; // the last line ended at a CR that was the last byte read
    bool at_start_ = true;  // nothing handed on yet: a byte-order mark may come first
};

} // namespace nelmora
