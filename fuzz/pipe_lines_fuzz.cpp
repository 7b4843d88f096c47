// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the console's line reader over a real pipe. The first bytes pick the reader's
// block size and longest line (small, so that short inputs reach every growth and shrink of its
// buffer) and the chunk sizes the pipe is fed in; the lines read must be those a plain split of
// the rest gives, and the end must come once, after the last of them.
#include "chunked_pipe.h"
#include "pipe_lines.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nelmora::PipeLines;
    using nelmora::testing::ReadLine;
    if (size < 3)
        return 0;
    const std::size_t block = 1 + data[0] % 64;
    const std::size_t max_line = data[1] % 160;
    const std::size_t chunk_count = 1 + data[2] % 8;
    if (size < 3 + chunk_count)
        return 0;
    std::vector<std::size_t> chunks;
    for (std::size_t i = 0; i < chunk_count; ++i)
        chunks.push_back(1 + data[3 + i]);
    const std::string bytes(reinterpret_cast<const char*>(data) + 3 + chunk_count,
                            size - 3 - chunk_count);

    nelmora::testing::ChunkedPipe pipe(bytes, chunks);
    std::ostream feed(&pipe);
    PipeLines lines(pipe.read_fd(), feed, block, max_line);
    std::vector<ReadLine> got;
    for (;;) {
        std::string_view line;
        const PipeLines::Status status = lines.next(line);
        check(status != PipeLines::Status::read_error);
        if (status == PipeLines::Status::end)
            break;
        if (status == PipeLines::Status::too_long)
            got.push_back({true, {}});
        else
            got.push_back({false, std::string(line)});
        check(got.size() <= bytes.size()); // each line takes a byte at least: no endless loop
    }
    std::string_view after;
    check(lines.next(after) == PipeLines::Status::end);
    check(got == nelmora::testing::split_lines(bytes, max_line));
    return 0;
}
