#pragma once
#include <optional>
#include <string>
#include <string_view>

// Plain file operations for the data folder. Queries never log; an operation that fails
// returns false (or no text) and writes one log line with the path and the reason.
class Files {
public:
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // True for a regular file (or a link to one).
    static bool FileExists(const std::string& path);
    // The whole content, bytes as they are.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Replaces the whole content atomically: the text goes to a temporary file in the same
    // folder, is synced, and is renamed over the target, so a crash leaves the old content
    // or the new, never half of one. The folder must exist.
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Removes a file (or an empty folder); false when there was nothing to remove.
    static bool Delete(const std::string& path);
};
