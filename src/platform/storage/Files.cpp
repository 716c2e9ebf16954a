#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/StoreWrites.h"

namespace {
void Fail(std::string_view action, const std::string& path, const std::string& reason) {
    Log::Write("Cannot " + std::string(action) + " " + path + ": " + reason);
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of `text`, going on after partial writes and interrupted calls.
bool WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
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
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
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
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail("write", path, ErrnoText());
        return false;
    }
    bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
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
    Fail("delete", path, ec ? ec.message() : "no such file");
    return false;
}
