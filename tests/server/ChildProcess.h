#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

// A program the test starts and stops itself, with its standard output and error readable
// through pipes (or thrown away, for chatty programs).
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

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
        if (files) {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, files->in.c_str(), O_RDONLY,
                                             0);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, files->out.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, files->err.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        } else if (keepOutput && pipe2(outPipe, O_CLOEXEC) == 0 && pipe2(errPipe, O_CLOEXEC) == 0) {
            posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int fd : {outPipe[1], errPipe[1]}) {
            if (fd >= 0)
                close(fd);
        }
        out_ = outPipe[0];
        err_ = errPipe[0];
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
