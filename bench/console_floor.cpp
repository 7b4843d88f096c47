// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the console's cost per line: a program that reads the same lines and writes the
// same bytes as nelmora, but does none of the arithmetic. It parses three numbers a line the
// cheap way and copies that line's answer from a file prepared by running nelmora once.
//
//     bench_console_floor ANSWERS < lines > answers
//
// ANSWERS holds records, each a 4-byte little-endian length and that many bytes: first what
// nelmora writes before the first line, then one record per line of input, then what it writes
// after the last. console_floor.py prepares it and checks that both programs write alike.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_console_floor: %s\n", what);
    std::exit(1);
}

// Standard output through one large buffer, as nelmora's own.
class Output {
public:
    explicit Output(std::size_t size) : data_(std::make_unique<char[]>(size)), size_(size) {}
    ~Output() { drain(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view bytes) {
        if (bytes.size() > size_ - used_) {
            drain();
            if (bytes.size() >= size_) {
                write_all(bytes.data(), bytes.size());
                return;
            }
        }
        std::memcpy(data_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    void drain() {
        write_all(data_.get(), used_);
        used_ = 0;
    }

private:
    static void write_all(const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t done = ::write(STDOUT_FILENO, p, n);
            if (done < 0)
                fail("write error");
            p += done;
            n -= static_cast<std::size_t>(done);
        }
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// The answers are mapped, not read: copying them in would cost the floor more than writing
// them out, which nelmora does not pay. Nor are the pages brought in ahead (MAP_POPULATE):
// that costs system time of its own on every line and would make the floor look slower.
std::string_view map_file(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        fail("cannot open the answers file");
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size == 0)
        fail("the answers file is empty");
    void* const p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED)
        fail("cannot map the answers file");
    ::close(fd);
    return {static_cast<const char*>(p), size};
}

std::vector<std::string_view> records(std::string_view bytes) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4)
            fail("the answers file ends inside a length");
        unsigned char len[4];
        std::memcpy(len, bytes.data() + at, 4);
        const std::size_t n = std::size_t(len[0]) | std::size_t(len[1]) << 8 |
                              std::size_t(len[2]) << 16 | std::size_t(len[3]) << 24;
        at += 4;
        if (bytes.size() - at < n)
            fail("the answers file ends inside a record");
        out.emplace_back(bytes.data() + at, n);
        at += n;
    }
    if (out.size() < 2)
        fail("the answers file lacks its first and last records");
    return out;
}

// Keeps the parsing from being optimised away.
volatile double sink;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// An integer, a decimal or a fraction; false where the text is none of them.
bool parse_number(std::string_view t, double& value) {
    const char* const end = t.data() + t.size();
    std::int64_t whole = 0;
    const auto [p, ec] = std::from_chars(t.data(), end, whole);
    if (ec != std::errc())
        return std::from_chars(t.data(), end, value).ptr == end && !t.empty();
    if (p == end) {
        value = static_cast<double>(whole);
        return true;
    }
    if (*p == '/') {
        std::int64_t den = 0;
        const auto [q, ec2] = std::from_chars(p + 1, end, den);
        if (ec2 != std::errc() || q != end || den == 0)
            return false;
        value = static_cast<double>(whole) / static_cast<double>(den);
        return true;
    }
    const auto [q, ec3] = std::from_chars(t.data(), end, value);
    return ec3 == std::errc() && q == end;
}

// Parses the first three tokens; returns how many of them were numbers.
int parse_line(std::string_view line, double& sum) {
    int numbers = 0;
    std::size_t i = 0;
    for (int token = 0; token < 3; ++token) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i]))
            ++i;
        if (start == i)
            break;
        double v = 0;
        if (parse_number(line.substr(start, i - start), v)) {
            sum += v;
            ++numbers;
        }
    }
    return numbers;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        fail("usage: bench_console_floor ANSWERS < lines");
    const std::string_view file = map_file(argv[1]);
    const std::vector<std::string_view> answers = records(file);
    const std::size_t lines_expected = answers.size() - 2;

    Output out(std::size_t(1) << 16);
    out.write(answers.front());

    constexpr std::size_t block = std::size_t(1) << 16;
    std::vector<char> in(2 * block);
    std::size_t begin = 0, end = 0, line_no = 0;
    double sum = 0;
    std::size_t failed = 0;
    const auto answer = [&](std::string_view line) {
        if (line_no == lines_expected)
            fail("more lines than answers");
        if (parse_line(line, sum) < 3)
            ++failed;
        out.write(answers[1 + line_no++]);
    };
    for (;;) {
        if (in.size() - end < block) {
            std::memmove(in.data(), in.data() + begin, end - begin);
            end -= begin;
            begin = 0;
            if (in.size() - end < block)
                in.resize(in.size() * 2);
        }
        const ssize_t n = ::read(STDIN_FILENO, in.data() + end, block);
        if (n < 0)
            fail("read error");
        if (n == 0)
            break;
        end += static_cast<std::size_t>(n);
        while (const void* nl = std::memchr(in.data() + begin, '\n', end - begin)) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(nl) - in.data());
            answer(std::string_view(in.data() + begin, at - begin));
            begin = at + 1;
        }
    }
    if (begin != end)
        answer(std::string_view(in.data() + begin, end - begin));
    if (line_no != lines_expected)
        fail("fewer lines than answers");
    out.write(answers.back());
    out.drain();
    sink = sum + static_cast<double>(failed);
    return 0;
}
