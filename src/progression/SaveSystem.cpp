/*
 * Keeps one text file in a folder of its own and reports what stands in the way of using it. Init
 * has to run first, since the path used by saving, loading and deleting is built from the folder
 * it sets. Those three each test for a directory at the file's path before they touch it.
 */
#include "progression/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace {
// Earlier versions appended "Saves" to the data folder's path without a separator, which put
// the folder beside the data folder. Moved inside once, when only the old one exists.
void MoveEarlierFolder(const std::string& folder) {
    // With a data folder of "/data/Game" this gives "/data/GameSaves", a sibling and not a child.
    const std::string earlier = DataFolder::Path() + "Saves";
    if (!Files::DirectoryExists(earlier) || Files::DirectoryExists(folder) || Files::FileExists(folder))
        return;
    if (!DataFolder::Ensure()) return;
    if (Files::Move(earlier, folder)) Log::Write("Moved the save folder " + earlier + " to " + folder);
}
}  // namespace

void SaveSystem::Init() {
    SAVE_FOLDER = DataFolder::Path() + "/Saves";
    // The move comes before the folder is created: it is skipped once the new folder exists, so
    // creating first would strand the old saves.
    MoveEarlierFolder(SAVE_FOLDER);
    if (!Files::DirectoryExists(SAVE_FOLDER)) Files::CreateDirectory(SAVE_FOLDER);
    Files::RemoveStaleTemporaries(SavePath());
}

bool SaveSystem::Save(const std::string& saveString) {
    if (Files::DirectoryExists(SavePath())) {
        Log::Write("Cannot write " + SavePath() + ": a folder is in its place");
        return false;
    }
    return Files::WriteAllText(SavePath(), saveString);
}

std::optional<std::string> SaveSystem::Load() {
    if (Files::DirectoryExists(SavePath())) {
        Log::Write("Cannot read " + SavePath() + ": a folder is in its place");
        return std::nullopt;
    }
    if (!Files::FileExists(SavePath())) return std::nullopt;
    // The size is checked before reading; a file of exactly 65536 bytes still passes.
    if (Files::Size(SavePath()) > kMaxFileBytes) {
        Log::Write("Cannot read " + SavePath() + ": larger than a save file can be");
        return std::nullopt;
    }
    return Files::ReadAllText(SavePath());
}

void SaveSystem::DeleteSave() {
    if (Files::DirectoryExists(SavePath())) {
        Log::Write("Cannot delete " + SavePath() + ": a folder is in its place");
        return;
    }
    if (!Files::FileExists(SavePath())) {
        Log::Debug("No save found");
        return;
    }
    if (Files::Delete(SavePath())) Log::Debug("Save Deleted");
}
