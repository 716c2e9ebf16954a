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
    // True when anything (file, folder, link) is at the path.
    static bool Exists(const std::string& path);
    // Size of a regular file in bytes; -1 when it is not one.
    static long long Size(const std::string& path);
    // Renames a file or folder; false and one log line when it can't.
    static bool Move(const std::string& from, const std::string& to);
    // Removes the temporaries that WriteAllText(path) leaves when its process is killed
    // mid-write: those of processes no longer running, and this process's own. One log line
    // when any were removed.
    static void RemoveStaleTemporaries(const std::string& path);
};
