// SPDX-License-Identifier: GPL-3.0-or-later
// nelmora: reads one equation per line and answers each, until Ctrl-C or the end of input.
#include "dialogue.h"
#include "fd_output.h"
#include "locale_text.h"
#include "memory_exhaustion.h"
#include "nelmora_version.h"
#include "options.h"
#include "pipe_lines.h"
#include "terminal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Composed in a fixed buffer and written at once: it may run after memory has run out, from
// inside an allocation, or from a signal handler.
void report(std::string_view what, int error) noexcept {
    char line[256];
    std::size_t size = 0;
    const auto put = [&](std::string_view text) {
        size += text.copy(line + size, sizeof line - 1 - size);
    };
    put("nelmora: ");
    put(what);
    put(": ");
    // The message without a translation, which could allocate.
    if (const char* reason = strerrordesc_np(error)) {
        put(reason);
    } else {
        char number[16];
        put("error ");
        put(std::string_view(number, std::to_chars(number, number + sizeof number, error).ptr));
    }
    line[size++] = '\n';
    const ssize_t ignored = write(STDERR_FILENO, line, size);
    static_cast<void>(ignored);
}

// An answer that cannot be delivered makes every later one pointless.
[[noreturn]] void stop_on_write_error(int error) {
    report("write error", error);
    _exit(1);
}

nelmora::FdOutput* answers = nullptr;

// When memory runs out, the answers already made still reach the reader. Should they fail to,
// the write error is what is said: "out of memory" would claim they had all arrived.
void write_answers() {
    if (answers != nullptr)
        answers->write_whole();
}

// A standard stream closed by whoever started us must stay closed: were the C library to open
// a file there (a locale, a conversion module), our answers would land in it. A path-only
// descriptor takes the place and fails every read and write, as the closed one did.
void hold_closed_standard_streams() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/", O_PATH | O_CLOEXEC);
}

// Only the character type follows the locale: numbers are read and written the same
// everywhere, and the system's messages stay in plain ASCII.
nelmora::ConsoleText text_for_locale() {
    if (std::setlocale(LC_CTYPE, "") == nullptr)
        return nelmora::ConsoleText::utf8();
    return nelmora::ConsoleText::for_codeset(nl_langinfo(CODESET), MB_CUR_MAX == 1);
}

// Both loops return 0 at the end of input, or the errno of a failed read.
// Each answer, and each prompt, is marked whole in `buffer` once made, for a signal or the end
// of memory to write out.
int terminal_loop(std::ostream& out, nelmora::FdOutput& buffer, const nelmora::ConsoleText& text,
                  nelmora::PassOptions options) {
    nelmora::start_line_editing();
    for (;;) {
        out.flush(); // readline writes the prompt itself, after our lines
        const auto line = nelmora::read_terminal_line();
        if (!line)
            return 0;
        nelmora::run_pass(*line, out, text, options);
        buffer.commit();
    }
}

int pipe_loop(std::ostream& out, nelmora::FdOutput& buffer, const nelmora::ConsoleText& text,
              nelmora::PassOptions options) {
    nelmora::PipeLines lines(STDIN_FILENO, out);
    for (;;) {
        // Straight into the buffer: a prompt a line should not cost an ostream sentry a line.
        const auto size = static_cast<std::streamsize>(nelmora::prompt.size());
        if (out.good() && buffer.sputn(nelmora::prompt.data(), size) != size)
            out.setstate(std::ios::badbit);
        buffer.commit();
        std::string_view line;
        switch (lines.next(line)) {
        case nelmora::PipeLines::Status::end:
            return 0;
        case nelmora::PipeLines::Status::read_error:
            return lines.error();
        case nelmora::PipeLines::Status::too_long:
            out << text.failure(nelmora::Failure::line_too_long)
                << (nelmora::PipeLines::max_line >> 20) << text.failure(nelmora::Failure::mebibytes)
                << '\n';
            break;
        case nelmora::PipeLines::Status::line:
            nelmora::run_pass(line, out, text, options);
            break;
        }
        buffer.commit();
    }
}

// Writes a whole text to a standard stream; false when it could not.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// --help and --version answer and end, as every GNU program does; an argument nelmora does
// not know ends it before any dialogue starts. Nothing when the dialogue is to run.
std::optional<int> answer_command_line(const nelmora::Options& options,
                                       const nelmora::ConsoleText& text) {
    if (options.unknown) {
        const std::string line =
            "nelmora: " + text.unknown_option + *options.unknown + text.see_help + "\n";
        write_all(STDERR_FILENO, line);
        return 2;
    }
    std::string out;
    if (options.help)
        out = text.help;
    else if (options.version)
        out = "nelmora " + std::string(nelmora::VERSION) + "\n" + text.licence;
    else
        return std::nullopt;
    if (!write_all(STDOUT_FILENO, out)) {
        report("write error", errno);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    nelmora::exit_when_memory_runs_out("nelmora", write_answers);
    hold_closed_standard_streams();
    const nelmora::ConsoleText text = text_for_locale();
    const nelmora::Options options = nelmora::parse_options(
        std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc));
    if (const std::optional<int> status = answer_command_line(options, text))
        return *status;
    const nelmora::PassOptions pass{options.exact};
    // Line editing only when a person is on both ends; otherwise the byte stream is plain.
    const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);

    nelmora::FdOutput buffer(STDOUT_FILENO, stop_on_write_error);
    answers = &buffer;
    nelmora::end_cleanly_on_signals(buffer, isatty(STDOUT_FILENO));
    std::ostream out(&buffer);
    out << text.usage;
    const int read_error =
        terminal ? terminal_loop(out, buffer, text, pass) : pipe_loop(out, buffer, text, pass);
    // The shell's prompt starts on a fresh line after the last prompt of ours.
    out << '\n';
    out.flush();
    if (read_error != 0) {
        report("read error", read_error);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
