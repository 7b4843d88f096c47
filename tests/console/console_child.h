// SPDX-License-Identifier: GPL-3.0-or-later
// The real nelmora binary as a child process, fed and read through a pipe pair or a
// pseudo-terminal. Every wait is bounded: a child that hangs fails the test and is killed.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vector>

namespace console_test {

using namespace std::chrono_literals;

inline constexpr auto patience = 20s;

/// How a piped child starts: its locale, and where its standard streams lead.
struct PipedSetup {
    std::string locale = "C.UTF-8"; ///< LC_ALL
    std::string locale_path;        ///< LOCPATH, where test locales were built; none if empty
    /// Standard input and output: a pipe to the test unless a file is named; "-" is closed.
    std::string input_file, output_file;
    bool read_errors = false;           ///< standard error through a pipe too, read into errors()
    rlim_t address_space = 0;           ///< RLIMIT_AS in bytes from the start; none if 0
    std::vector<std::string> arguments; ///< after the program's name
};

class ConsoleChild {
public:
    using Setup = PipedSetup;

    /// Standard input and output are pipes, unless `setup` says otherwise.
    static ConsoleChild piped(const Setup& setup = {}) {
        // A child that stops reading must fail the test, not kill it.
        std::signal(SIGPIPE, SIG_IGN);
        int to_child[2] = {-1, -1}, from_child[2] = {-1, -1}, errors[2] = {-1, -1};
        if ((setup.input_file.empty() && pipe2(to_child, O_CLOEXEC) != 0) ||
            (setup.output_file.empty() && pipe2(from_child, O_CLOEXEC) != 0) ||
            (setup.read_errors && pipe2(errors, O_CLOEXEC) != 0))
            throw std::runtime_error("pipe failed");
        // Everything the child needs is made before the fork: after it, only plain system calls.
        char path[] = NELMORA_PATH;
        std::vector<std::string> arguments = setup.arguments;
        std::vector<char*> argv = {path};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::string lc_all = "LC_ALL=" + setup.locale, locpath = "LOCPATH=" + setup.locale_path;
        char* envp[] = {lc_all.data(), setup.locale_path.empty() ? nullptr : locpath.data(),
                        nullptr};
        ConsoleChild child;
        child.pid_ = fork();
        if (child.pid_ == 0) {
            // The child meets a reader that goes away as it would under a shell.
            std::signal(SIGPIPE, SIG_DFL);
            const auto connect = [](int fd, const std::string& file, int pipe_end, int flags) {
                if (file == "-") {
                    close(fd);
                } else if (!file.empty()) {
                    const int opened = open(file.c_str(), flags);
                    if (opened < 0 || (opened != fd && dup2(opened, fd) < 0))
                        _exit(126);
                    if (opened != fd)
                        close(opened);
                } else if (dup2(pipe_end, fd) < 0) {
                    _exit(126);
                }
            };
            connect(0, setup.input_file, to_child[0], O_RDONLY);
            connect(1, setup.output_file, from_child[1], O_WRONLY);
            if (setup.read_errors && dup2(errors[1], 2) < 0)
                _exit(126);
            if (setup.address_space != 0) {
                const rlimit as{setup.address_space, setup.address_space};
                if (setrlimit(RLIMIT_AS, &as) != 0)
                    _exit(126);
            }
            // A SIGQUIT's usual end dumps core: not into the test's folder.
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            execve(path, argv.data(), envp);
            _exit(127);
        }
        for (int fd : {to_child[0], from_child[1], errors[1]})
            if (fd >= 0)
                close(fd);
        child.in_ = to_child[1];
        child.out_ = from_child[0];
        child.err_ = errors[0];
        if (child.pid_ < 0)
            throw std::runtime_error("cannot start " NELMORA_PATH);
        child.set_nonblocking();
        return child;
    }

    /// Standard input, output and error are one pseudo-terminal of 80 by 24 cells, in `locale`
    /// (found in `locale_path` too, if given). The test
    /// keeps the terminal's own end open too, so that its settings can be read after the
    /// child has gone.
    static ConsoleChild on_terminal(const std::string& locale = "C.UTF-8",
                                    const std::string& locale_path = "") {
        ConsoleChild child;
        winsize size{24, 80, 0, 0};
        int terminal = -1;
        if (openpty(&child.out_, &terminal, nullptr, nullptr, &size) != 0)
            throw std::runtime_error("openpty failed");
        tcgetattr(terminal, &child.initial_settings_);
        child.pid_ = fork();
        if (child.pid_ == 0) {
            close(child.out_);
            login_tty(terminal);
            char path[] = NELMORA_PATH;
            char* argv[] = {path, nullptr};
            std::string lc_all = "LC_ALL=" + locale, locpath = "LOCPATH=" + locale_path;
            char term[] = "TERM=xterm", inputrc[] = "INPUTRC=/dev/null";
            char* envp[] = {lc_all.data(), term, inputrc,
                            locale_path.empty() ? nullptr : locpath.data(), nullptr};
            execve(path, argv, envp);
            _exit(127);
        }
        child.in_ = child.out_;
        child.terminal_ = terminal;
        child.set_nonblocking();
        return child;
    }

    ConsoleChild(ConsoleChild&& other) noexcept { swap(other); }
    ConsoleChild& operator=(ConsoleChild&&) = delete;
    ~ConsoleChild() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_ == out_ ? -1 : in_, out_, err_, terminal_})
            if (fd >= 0)
                close(fd);
    }

    pid_t pid() const { return pid_; }
    /// The terminal's end of the pseudo-terminal, and its settings before the child started.
    int terminal() const { return terminal_; }
    const termios& initial_settings() const { return initial_settings_; }
    const std::string& output() const { return output_; }
    /// What the child wrote to standard error, if the setup asked for it.
    const std::string& errors() const { return errors_; }

    /// Queues bytes for the child's input; they are written while the test waits for output.
    void send(std::string_view bytes) {
        pending_ += bytes;
        pump(0ms);
    }

    /// Closes the child's input once everything queued has been written.
    void close_input() { closing_ = true; }

    /// Stops reading the child's output: a reader that goes away.
    void close_output() {
        if (out_ >= 0 && out_ != in_) {
            close(out_);
            out_ = -1;
            out_closed_ = true;
        }
    }

    /// Waits until `text` appears in the output at or after `from`; true if it did in time.
    bool read_until(std::string_view text, std::size_t from = 0) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (output_.find(text, std::min(from, output_.size())) == std::string::npos) {
            if (out_closed_ || std::chrono::steady_clock::now() > deadline)
                return false;
            pump(50ms);
        }
        return true;
    }

    /// Waits until the child has taken all its input (on a pipe) and then spent `cpu` more of
    /// processor time: busy with what the input asked, however slow or busy the machine. False if
    /// that did not happen in time.
    bool wait_for_work(std::chrono::milliseconds cpu) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!pending_.empty() || unread_input() > 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pump(20ms);
        }
        const std::chrono::milliseconds start = cpu_time();
        while (cpu_time() < start + cpu) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pump(20ms);
        }
        return true;
    }

    /// Stops reading the child's output until its pipe is more than half full (page by page, it
    /// may never fill to the byte): a child writing more than that is then held in its write.
    /// Its input is still fed. False if the pipe did not fill in time.
    bool wait_for_full_output_pipe() {
        const int capacity = fcntl(out_, F_GETPIPE_SZ);
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (int held = 0; ioctl(out_, FIONREAD, &held) == 0 && held <= capacity / 2;) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pump(20ms, false);
        }
        return capacity > 0;
    }

    /// Waits for the child to end and returns its wait status; -1 if it did not end in time,
    /// in which case it is killed. A non-empty `refill` keeps the child's input topped up with
    /// it meanwhile: an endless input.
    int wait_exit(std::string_view refill = {}) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (!refill.empty() && pending_.size() < refill.size())
                pending_ += refill;
            pump(20ms);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                while (pump(0ms)) {
                }
                return status;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
        }
    }

private:
    ConsoleChild() = default;

    void swap(ConsoleChild& other) noexcept {
        std::swap(pid_, other.pid_);
        std::swap(in_, other.in_);
        std::swap(out_, other.out_);
        std::swap(err_, other.err_);
        std::swap(terminal_, other.terminal_);
        std::swap(initial_settings_, other.initial_settings_);
        std::swap(pending_, other.pending_);
        std::swap(output_, other.output_);
        std::swap(errors_, other.errors_);
        std::swap(closing_, other.closing_);
        std::swap(out_closed_, other.out_closed_);
    }

    void set_nonblocking() {
        for (int fd : {in_, out_, err_})
            if (fd >= 0)
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }

    // Bytes written to a piped child that it has not read yet; 0 on a terminal.
    int unread_input() const {
        int unread = 0;
        if (in_ < 0 || in_ == out_ || ioctl(in_, FIONREAD, &unread) != 0)
            return 0;
        return unread;
    }

    // The processor time the child has spent, from /proc: user and system, in clock ticks.
    std::chrono::milliseconds cpu_time() const {
        FILE* stat = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
        if (stat == nullptr)
            return {};
        char line[1024] = {};
        const std::size_t got = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        // The command name may hold blanks and parentheses: the fields count from its end.
        const char* after = std::strrchr(line, ')');
        unsigned long user = 0, system = 0;
        if (got == 0 || after == nullptr ||
            std::sscanf(after + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                        &system) != 2)
            return {};
        return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
    }

    // One round of writing what is queued and reading what is there; true if it read anything.
    // Without `take_output` the child's output is left where it is.
    bool pump(std::chrono::milliseconds timeout, bool take_output = true) {
        if (closing_ && pending_.empty() && in_ != out_ && in_ >= 0) {
            close(in_);
            in_ = -1;
        }
        pollfd fds[3] = {{out_closed_ || !take_output ? -1 : out_, POLLIN, 0},
                         {-1, POLLOUT, 0},
                         {err_, POLLIN, 0}};
        if (!pending_.empty() && in_ >= 0) {
            if (in_ == out_)
                fds[0].events |= POLLOUT;
            else
                fds[1].fd = in_;
        }
        if (poll(fds, 3, static_cast<int>(timeout.count())) <= 0)
            return false;
        const bool writable = (fds[0].revents | fds[1].revents) & POLLOUT;
        if (writable && !pending_.empty()) {
            const ssize_t put = write(in_, pending_.data(), pending_.size());
            if (put > 0)
                pending_.erase(0, static_cast<std::size_t>(put));
            else if (errno != EAGAIN && errno != EINTR)
                pending_.clear(); // the child has stopped reading
        }
        bool got_any = false;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[65536];
            const ssize_t got = read(out_, buf, sizeof buf);
            if (got > 0) {
                output_.append(buf, static_cast<std::size_t>(got));
                got_any = true;
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                out_closed_ = true;
            }
        }
        if (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[4096];
            const ssize_t got = read(err_, buf, sizeof buf);
            if (got > 0) {
                errors_.append(buf, static_cast<std::size_t>(got));
                got_any = true;
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                close(err_);
                err_ = -1;
            }
        }
        return got_any;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1, terminal_ = -1;
    termios initial_settings_{};
    std::string pending_, output_, errors_;
    bool closing_ = false, out_closed_ = false;
};

/// "exit 0", "killed by Interrupt", "did not end in time".
inline std::string describe(int status) {
    if (status == -1)
        return "did not end in time";
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace console_test
