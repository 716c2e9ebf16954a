#pragma once
#include <optional>
#include <string>

// The save folder and its one file, "save.txt". The folder is the data folder's path
// with "Saves" appended directly (no separator): that is where earlier saves live.
class SaveSystem {
public:
    static inline std::string SAVE_FOLDER;

    // Sets SAVE_FOLDER from the data folder and creates it when missing.
    static void Init();
    static bool Save(const std::string& saveString);
    static std::optional<std::string> Load();
    static void DeleteSave();
    static std::string SavePath() { return SAVE_FOLDER + "/save.txt"; }
};
