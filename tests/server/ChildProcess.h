#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// A program the test starts and stops itself, with its standard output and error readable
// through pipes (or thrown away, for chatty programs). It never outlives the test.
class ChildProcess {
public:
    // Standard input, output and error from and to files, for programs run with no shell
    // between (a shell would also get whatever the program's environment preloads).
    struct Files {
        std::string in, out, err;
    };

    ChildProcess(const std::vector<std::string>& argv, bool keepOutput = true)
        : ChildProcess(argv, keepOutput, nullptr) {}
    ChildProcess(const std::vector<std::string>& argv, const Files& files)
        : ChildProcess(argv, false, &files) {}

private:
    ChildProcess(const std::vector<std::string>& argv, bool keepOutput, const Files* files) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // Found before the fork: between it and the exec only async-signal-safe calls run (the
        // test may have threads), and a program that is not there is not started.
        const std::string program = argv.empty() ? std::string() : find(argv[0]);
        if (program.empty())
            return;

        int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
        const bool piped = !files && keepOutput && pipe2(outPipe, O_CLOEXEC) == 0 &&
                           pipe2(errPipe, O_CLOEXEC) == 0;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The child dies with the test however the test ends (a timeout's SIGKILL, a crash):
            // an orphaned Xvfb or game would otherwise run on for ever. Kept across the exec; it
            // follows the thread that forks, so children are made on the test's own thread.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                _exit(127);
            bool ready = true;
            if (files) {
                ready = redirect(STDIN_FILENO, files->in.c_str(), O_RDONLY) &&
                        redirect(STDOUT_FILENO, files->out.c_str(), O_WRONLY | O_CREAT | O_TRUNC) &&
                        redirect(STDERR_FILENO, files->err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
            } else if (piped) {
                ready =
                    dup2(outPipe[1], STDOUT_FILENO) >= 0 && dup2(errPipe[1], STDERR_FILENO) >= 0;
            } else {
                ready = redirect(STDOUT_FILENO, "/dev/null", O_WRONLY) &&
                        redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
            }
            if (ready)
                execve(program.c_str(), args.data(), environ);
            _exit(127);
        }
        for (int fd : {outPipe[1], errPipe[1]}) {
            if (fd >= 0)
                close(fd);
        }
        out_ = outPipe[0];
        err_ = errPipe[0];
    }

    // The program as the shell would find it on PATH; empty when there is none.
    static std::string find(const std::string& name) {
        if (name.find('/') != std::string::npos)
            return access(name.c_str(), X_OK) == 0 ? name : std::string();
        const char* path = getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        for (size_t from = 0; from <= dirs.size();) {
            size_t to = dirs.find(':', from);
            if (to == std::string::npos)
                to = dirs.size();
            const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
            const std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            from = to + 1;
        }
        return {};
    }

    // In the forked child: the file opened onto the descriptor.
    static bool redirect(int target, const char* file, int flags) {
        const int fd = open(file, flags, 0644);
        if (fd < 0)
            return false;
        const bool moved = fd == target || dup2(fd, target) >= 0;
        if (fd != target)
            close(fd);
        return moved;
    }

public:
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {out_, err_}) {
            if (fd >= 0)
                close(fd);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void signal(int number) { kill(pid_, number); }

    // The exit status, or -1 when killed by a signal or still running after the limit.
    int waitForExit(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!exited_) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (std::chrono::steady_clock::now() > deadline) {
                return -1;
            } else {
                poll(nullptr, 0, 5);
            }
        }
        return status_;
    }

    // One line of standard output, without its newline; "" after the limit or at the end.
    std::string readOutputLine(std::chrono::milliseconds limit) { return readLine(out_, limit); }
    // All of standard error, once the program has ended.
    std::string readAllErrors() { return readLine(err_, std::chrono::seconds(5), true); }

private:
    std::string readLine(int fd, std::chrono::milliseconds limit, bool wholeStream = false) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (fd >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
                break;
            char c;
            if (read(fd, &c, 1) != 1)
                break;
            if (c == '\n' && !wholeStream)
                break;
            line += c;
        }
        return line;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool exited_ = false;
    int status_ = -1;
};
