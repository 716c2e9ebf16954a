/*
 * Resolves the asset folder once and keeps it in a function-local string that every lookup shares.
 * An empty string means nothing is chosen yet, so Directory fills it on first use and Path builds
 * on that.
 */
#include "platform/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string& Chosen() {
    static std::string folder;
    return folder;
}
}  // namespace

bool Assets::IsAssetFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const std::filesystem::path root(folder);
    // The error_code overloads turn a missing or unreadable folder into false instead of an
    // exception.
    return std::filesystem::is_directory(root / "sprites", ec) &&
           std::filesystem::is_directory(root / "sounds", ec);
}

bool Assets::Locate(const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates) {
        if (!IsAssetFolder(c)) continue;
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(c, ec);
        // Made absolute so a later change of working directory doesn't matter.
        // "/game/x/../assets/" becomes "/game/assets/", then loses its slash below; a lone "/"
        // stays.
        Chosen() = (ec ? std::filesystem::path(c) : absolute.lexically_normal()).string();
        while (Chosen().size() > 1 && Chosen().back() == '/') Chosen().pop_back();
        return true;
    }
    return false;
}

void Assets::Use(std::string folder) { Chosen() = std::move(folder); }

const std::string& Assets::Directory() {
    if (Chosen().empty()) {
        const char* env = std::getenv("SKYBOLT_ASSETS");
        // An unset variable becomes "", which IsAssetFolder rejects. If neither place holds
        // assets, the build tree path is used unchecked.
        if (!Locate({env ? env : "", BuildTreeFolder()})) Chosen() = BuildTreeFolder();
    }
    return Chosen();
}

std::string Assets::Path(std::string_view relative) {
    std::string path = Directory();
    if (!path.empty() && path.back() != '/') path += '/';
    path += relative;
    return path;
}

const char* Assets::BuildTreeFolder() { return SKYBOLT_ASSET_DIR; }
