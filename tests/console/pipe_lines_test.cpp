// SPDX-License-Identifier: GPL-3.0-or-later
// The console's line reader over a real pipe fed in chosen chunk sizes: every line comes back
// whole whatever the chunks, the buffer's growth and shrink, the cap or the missing last line end.
#include "chunked_pipe.h"
#include "pipe_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using nelmora::PipeLines;
using nelmora::testing::ChunkedPipe;
using nelmora::testing::ReadLine;
using nelmora::testing::split_lines;

// Taken from the reader itself, so the cases at the cap and one over it move along when that limit
// changes.
constexpr std::size_t cap = PipeLines::max_line;

// Calls next() until it reports the end or a read error and returns the lines in the order they
// came. With the defaults the reader runs with its own block size and cap.
std::vector<ReadLine> read_all(const std::string& bytes, std::vector<std::size_t> chunks,
                               std::size_t block = PipeLines::block,
                               std::size_t max_line = PipeLines::max_line) {
    // The stream writes through the pipe and the reader is given both, so the order of these three
    // declarations matters: destruction runs backwards, reader first and pipe last.
    ChunkedPipe pipe(bytes, std::move(chunks));
    std::ostream feed(&pipe);
    PipeLines lines(pipe.read_fd(), feed, block, max_line);
    std::vector<ReadLine> got;
    for (;;) {
        std::string_view line;
        const PipeLines::Status status = lines.next(line);
        if (status == PipeLines::Status::end || status == PipeLines::Status::read_error) {
            // A read error is recorded as a failure here, yet the lines read so far are still
            // returned, so the caller can also show where they part from the expected ones.
            EXPECT_EQ(status, PipeLines::Status::end);
            std::string_view after;
            EXPECT_EQ(lines.next(after), PipeLines::Status::end) << "the end comes again";
            return got;
        }
        // The bytes are copied out of the view, so the list does not depend on how long the view
        // stays valid. A line over the cap is stored with empty text, whatever next() left in the
        // view, and so equals the too_long constant.
        got.push_back({status == PipeLines::Status::too_long,
                       status == PipeLines::Status::line ? std::string(line) : ""});
    }
}

ReadLine text(std::string s) {
    return {false, std::move(s)};
}
const ReadLine too_long{true, {}};

// Where two lists of lines part, without printing megabytes of either.
std::string first_difference(const std::vector<ReadLine>& got, const std::vector<ReadLine>& want) {
    // Stops at the first unequal pair or at the end of the shorter list. With two lines read and
    // three expected that start alike, i is 2 and the read side shows "(none)".
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    const auto show = [](const std::vector<ReadLine>& v, std::size_t k) {
        if (k >= v.size())
            return "(none)"s;
        if (v[k].too_long)
            return "(too long)"s;
        // Only the first 60 bytes are shown, so two lines of equal length that differ further on
        // look the same here.
        return std::to_string(v[k].text.size()) + " bytes: " + v[k].text.substr(0, 60);
    };
    return "line " + std::to_string(i) + " of " + std::to_string(got.size()) + " read and " +
           std::to_string(want.size()) + " expected\n read: " + show(got, i) +
           "\n expected: " + show(want, i);
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> chunks;
    std::vector<ReadLine> expected;
    // The last two fields have defaults, so a case names them only when it needs a small buffer or
    // cap.
    std::size_t block = PipeLines::block;
    std::size_t max_line = PipeLines::max_line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the object.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Case> cases() {
    // 35000 times 6 bytes is 210000 bytes. The cases expect this line whole, so the reader's cap
    // must not be below that.
    const std::string ones = [] {
        std::string s;
        for (int i = 0; i < 35000; ++i)
            s += "1 1 1 ";
        return s;
    }();
    const std::string name(40000, 'y');
    const std::string long_x(70000, 'x');
    const std::string at_cap(cap, 'a');
    const std::string over_cap(cap + 1, 'a');
    // In crlf_split_between_reads the chunks cut the bytes into a CR, LF, b, CR LF, c: the first
    // line end is split, the second is not. Literals are broken after some hex escapes because
    // such an escape would swallow a following digit.
    return {
        {"empty_input", "", {1}, {}},
        {"empty_lines", "\n\n", {1}, {text(""), text("")}},
        // Files from every system: LF, CR LF and CR alone end a line alike.
        {"crlf_ends_a_line", "a\r\nb\r\n", {3}, {text("a"), text("b")}},
        {"cr_alone_ends_a_line",
         "1 -3 2\r1 -5 6\r2 -1 0\r",
         {4},
         {text("1 -3 2"), text("1 -5 6"), text("2 -1 0")}},
        {"crlf_split_between_reads",
         "a\r\nb\r\nc",
         {2, 1, 1, 2, 1},
         {text("a"), text("b"), text("c")}},
        {"cr_then_empty_lines", "a\r\r\n\n", {1}, {text("a"), text(""), text("")}},
        {"cr_at_the_very_end", "a\r", {1}, {text("a")}},
        // A UTF-8 byte-order mark at the start is no part of the first line, even read a byte
        // at a time; anywhere else it is kept.
        {"byte_order_mark_left_out",
         "\xEF\xBB\xBF"
         "1 -5 6\n\xEF\xBB\xBFx\n",
         {1},
         {text("1 -5 6"), text("\xEF\xBB\xBFx")}},
        {"byte_order_mark_alone", "\xEF\xBB\xBF", {2}, {}},
        {"a_marks_first_byte_alone", "\xEF", {1}, {text("\xEF")}},
        {"a_marks_first_bytes_then_a_line",
         "\xEF\xBB"
         "1\n",
         {1},
         {text("\xEF\xBB"
               "1")}},
        {"nul_bytes_kept", "\0\n1\0 2\n\0"s, {2}, {text("\0"s), text("1\0 2"s), text("\0"s)}},
        {"short_last_line_after_a_long_one",
         ones + "\n1 -5 6",
         {4096},
         {text(ones), text("1 -5 6")}},
        {"long_last_line_without_line_end", "1 -5 6 " + name, {1000}, {text("1 -5 6 " + name)}},
        {"one_byte_at_a_time_through_growth_and_shrink",
         long_x + "\nab\n1 -5 6",
         {1},
         {text(long_x), text("ab"), text("1 -5 6")}},
        {"mixed_chunks",
         long_x + "\n\n" + ones + "\nz",
         {1, 7, 300, 65536, 65535},
         {text(long_x), text(""), text(ones), text("z")}},
        {"small_buffer_one_byte_at_a_time",
         "ab\n" + std::string(40, 'x') + "\nc\nd",
         {1},
         {text("ab"), text(std::string(40, 'x')), text("c"), text("d")},
         4,
         64},
        {"line_at_the_cap", at_cap + "\nb\n", {65536}, {text(at_cap), text("b")}},
        {"line_at_the_cap_last_without_line_end",
         "b\n" + at_cap,
         {65536},
         {text("b"), text(at_cap)}},
        {"line_one_over_the_cap", over_cap + "\nb", {65536}, {too_long, text("b")}},
        {"line_one_over_the_cap_last_without_line_end",
         "b\n" + over_cap,
         {100000},
         {text("b"), too_long}},
        {"small_cap_exactly_and_one_over",
         "12345\n123456\n\n123456",
         {2},
         {text("12345"), too_long, text(""), too_long},
         3,
         5},
    };
}

class PipeLinesRead : public testing::TestWithParam<Case> {};

TEST_P(PipeLinesRead, GivesEveryLineWhole) {
    const Case& c = GetParam();
    const std::vector<ReadLine> got = read_all(c.bytes, c.chunks, c.block, c.max_line);
    // Compared as a plain bool, since EXPECT_EQ would print both lists in full.
    EXPECT_TRUE(got == c.expected) << first_difference(got, c.expected);
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PipeLinesRead, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every small buffer and cap against every chunk pattern, over lines that cross all of them.
TEST(PipeLinesSizes, AgreeWithAPlainSplit) {
    // The lines are 6, 50, 0, 1, 2, 17 and 33 bytes long, so the caps below fall exactly on
    // several of them. The s suffix keeps what follows the NUL.
    const std::string bytes = "1 -5 6\n" + std::string(50, 'a') + "\n\nb\r\n\0c\n"s +
                              std::string(17, 'd') + "\n" + std::string(33, 'e');
    for (std::size_t block : {1, 2, 3, 8, 64})
        for (std::size_t max_line : {0, 1, 6, 17, 33, 50})
            for (const std::vector<std::size_t>& chunks :
                 {std::vector<std::size_t>{1}, {2, 5}, {13}, {3, 1, 40}, {200}}) {
                SCOPED_TRACE("block " + std::to_string(block) + ", longest line " +
                             std::to_string(max_line) + ", first chunk " +
                             std::to_string(chunks[0]));
                // Depends on the bytes and the cap alone, so neither block size nor chunks may
                // change the result.
                const std::vector<ReadLine> want = split_lines(bytes, max_line);
                const std::vector<ReadLine> got = read_all(bytes, chunks, block, max_line);
                EXPECT_TRUE(got == want) << first_difference(got, want);
            }
}

} // namespace
