#pragma once
#include <optional>
#include <string>

// The save folder and its one file, "save.txt". The folder is "Saves" inside the data
// folder; a "<data folder>Saves" folder beside it, where earlier versions kept it, is moved
// inside once.
class SaveSystem {
public:
    static inline std::string SAVE_FOLDER;

    // Sets SAVE_FOLDER from the data folder, moves an earlier sibling folder in, creates the
    // folder when missing and removes temporary files that killed saves left behind.
    static void Init();
    // True when the whole text reached the file; false (and one log line) when it did not, and
    // the file before, if any, is left as it was.
    static bool Save(const std::string& saveString);
    // The file's text; none when there is no file, or it can't be read (one log line), or it
    // is larger than any save (one log line).
    static std::optional<std::string> Load();
    static void DeleteSave();
    static std::string SavePath() { return SAVE_FOLDER + "/save.txt"; }

    // A save is a few bytes; a larger file is not one and is not read into memory.
    static constexpr long long kMaxFileBytes = 64 * 1024;
};
