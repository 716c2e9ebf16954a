/*
 * Works out where the program keeps its data: an override if one is set, else the XDG data folder,
 * else a folder under the user's home. Path works this out anew on each call, so File and Ensure
 * follow a later override.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage/Files.h"

namespace {
std::string& Override() {
    static std::string path;
    return path;
}

std::string WithoutTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string HomeFromPasswd() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}
}  // namespace

std::string DataFolder::Resolve(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks.
    if (xdgDataHome && xdgDataHome[0] == '/') return WithoutTrailingSlashes(xdgDataHome) + "/skybolt";
    // An unset or empty HOME falls back to the password database.
    const std::string h = WithoutTrailingSlashes(home && home[0] ? home : HomeFromPasswd());
    // No home at all (a bare service account): a folder below where the program runs.
    if (h.empty()) return "skybolt-data";
    // A home of "/" is dropped to avoid a double slash; "/home/u/" gives
    // "/home/u/.local/share/skybolt".
    return (h == "/" ? "" : h) + "/.local/share/skybolt";
}

std::string DataFolder::Path() {
    if (!Override().empty()) return Override();
    return Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DataFolder::Ensure() { return Files::CreateDirectory(Path()); }

std::string DataFolder::File(std::string_view name) { return Path() + "/" + std::string(name); }

void DataFolder::SetOverride(const std::string& path) {
    std::string p = path;
    if (!p.empty()) {
        // Absolute now, so a later change of the working folder can't move it.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(p, ec);
        // If the path can't be made absolute, it is kept as given.
        if (!ec) p = absolute.lexically_normal().string();
        p = WithoutTrailingSlashes(p);
    }
    // An empty path removes the override.
    Override() = p;
}
