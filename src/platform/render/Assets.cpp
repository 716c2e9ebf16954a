/*
 * Joins asset paths onto a root folder looked up on every call, adding a slash only where the root
 * lacks one.
 */
#include "platform/render/Assets.h"

#include <cstdlib>

#ifndef SKYBOLT_ASSET_DIR
#define SKYBOLT_ASSET_DIR "assets"
#endif

std::string Assets::Directory() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("SKYBOLT_ASSETS"); env && *env) return env;
    return SKYBOLT_ASSET_DIR;
}

std::string Assets::Path(std::string_view relative) {
    std::string path = Directory();
    if (!path.empty() && path.back() != '/') path += '/';
    path += relative;
    return path;
}
