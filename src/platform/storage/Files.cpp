/*
 * Wraps POSIX calls and std::filesystem so that file system errors come back as return values,
 * with Fail logging those of the operations. A write goes to a temporary named after the target
 * and the process id, then is renamed into place; the stale-file sweep reads the id back from such
 * names. Successful writes, deletes and moves also call StoreWrites::Written(), while creating
 * folders and sweeping do not.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/StoreWrites.h"

namespace {
void Fail(std::string_view action, const std::string& path, const std::string& reason) {
    Log::Write("Cannot " + std::string(action) + " " + path + ": " + reason);
}

// Call this right after the failing call, since later calls may change errno.
std::string ErrnoText() { return std::strerror(errno); }

// WriteAllText and RemoveStaleTemporaries must agree on this form: "save.json" written by process
// 4242 gives "save.json.tmp-4242".
std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

// True when `pid` names a running process other than this one.
bool OtherProcessRuns(pid_t pid) {
    // kill() takes zero and negative ids as process groups, so they are turned away first.
    if (pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 only tests for existence; EPERM means the process is there but belongs to someone
    // else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Writes all of `text`, going on after partial writes and interrupted calls.
bool WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4096 of 10000 bytes were taken, the next turn writes the remaining 5904.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    // The returned bool is false for a folder that already exists, so only ec decides; one made by
    // another process since the check counts as success.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Fail("create folder", path, ec.message());
        return false;
    }
    return true;
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("read", path, ErrnoText());
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    // Reads until the end without asking for the size first, so a file that grows meanwhile is
    // still read. An empty file gives an empty string, not nullopt.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Logged before close(), which could replace errno.
            Fail("read", path, ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    // The process id keeps two programs writing the same file from sharing a temporary.
    const std::string temporary = TemporaryPrefix(path) + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail("write", path, ErrnoText());
        return false;
    }
    // The sync must come before the rename, or a power cut could leave the new name on data that
    // never reached the disk. A failed write skips it, which keeps the write's errno.
    bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    // close() can report a late write error; an earlier reason is kept over it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    // The target has not been touched on any path to here, so dropping the temporary is enough.
    if (!ok) {
        ::unlink(temporary.c_str());
        Fail("write", path, reason);
        return false;
    }
    StoreWrites::Written();
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::remove(path, ec)) {
        StoreWrites::Written();
        return true;
    }
    // remove() returns false both for an error and for a missing path; only the error sets ec.
    Fail("delete", path, ec ? ec.message() : "no such file");
    return false;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts here but not in FileExists.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

long long Files::Size(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return -1;
    const auto size = std::filesystem::file_size(path, ec);
    // The file can vanish between the two calls; ec catches that.
    return ec ? -1 : static_cast<long long>(size);
}

bool Files::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    // An existing file at the destination is replaced; a move to another file system fails.
    std::filesystem::rename(from, to, ec);
    if (ec) {
        Fail("move", from, ec.message() + " (to " + to + ")");
        return false;
    }
    StoreWrites::Written();
    return true;
}

// Must not run while this process is writing the same path, because its own temporaries are
// removed too.
void Files::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = TemporaryPrefix(target.filename().string());
    std::error_code ec;
    // A bare file name has an empty parent, meaning the current folder. If the folder can't be
    // opened, ec is set and the loop never starts.
    std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec);
    int removed = 0;
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto r = std::from_chars(digits, name.data() + name.size(), pid);
        // The whole rest of the name must parse as an id: "save.json.tmp-12a" is left alone.
        if (r.ec != std::errc{} || r.ptr != name.data() + name.size() || OtherProcessRuns(pid)) continue;
        // A separate code, so that one failed removal does not end the loop.
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Write("Removed " + std::to_string(removed) + " unfinished temporary file(s) of " + path);
}
