#pragma once
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// Runs `body` in a child process that has a small tmpfs of its own mounted at `folder`
// (a private user and mount namespace, so no privileges are needed where the kernel allows
// them). The body returns "" when all went well or what went wrong; the parent gets that text,
// or `kCannotMount` when the machine does not let the child mount.
class SmallDisk {
public:
    static constexpr const char* kCannotMount = "cannot mount";

    static std::string Run(const std::string& folder, const char* size,
                           const std::function<std::string()>& body) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            std::string result = Mount(folder, size) ? body() : kCannotMount;
            if (result.empty()) result = "ok";
            (void)!write(fds[1], result.data(), result.size());
            _exit(0);
        }
        close(fds[1]);
        std::string result;
        char buffer[512];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status)) return "the child died with signal " + std::to_string(WTERMSIG(status));
        return result == "ok" ? "" : result;
    }

    // Fills the file system up to the last byte with one file.
    static void Fill(const std::string& file) {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        static const char block[4096] = {};
        while (write(fd, block, sizeof block) > 0) {
        }
        while (write(fd, block, 1) > 0) {
        }
        close(fd);
    }

private:
    static bool WriteFile(const char* path, const std::string& text) {
        const int fd = open(path, O_WRONLY);
        if (fd < 0) return false;
        const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
        return ok;
    }

    static bool Mount(const std::string& folder, const char* size) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (uid != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            WriteFile("/proc/self/setgroups", "deny");
            if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return false;
        } else if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        return mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
};
