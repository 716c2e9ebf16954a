#pragma once
#include <string>
#include <string_view>

// The app's persistent data folder: settings and the save file live here.
// `$XDG_DATA_HOME/skybolt`, else `$HOME/.local/share/skybolt`; the program's `--data-dir`
// overrides it. Paths carry no trailing separator.
class DataFolder {
public:
    // Where the folder is; no file system access.
    static std::string Path();
    // Makes the folder (with its parents) if it is missing; false and one log line when it can't.
    static bool Ensure();
    // Path() + "/" + name.
    static std::string File(std::string_view name);

    // An empty path goes back to the XDG rule. A relative path is taken from the current folder.
    static void SetOverride(const std::string& path);

    // The XDG rule itself, from the two variables (null when unset). A relative or empty
    // XDG_DATA_HOME is ignored, as the XDG rules say.
    static std::string Resolve(const char* xdgDataHome, const char* home);
};
