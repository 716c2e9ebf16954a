#include "progression/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

void SaveSystem::Init() {
    SAVE_FOLDER = DataFolder::Path() + "Saves";
    if (!Files::DirectoryExists(SAVE_FOLDER)) Files::CreateDirectory(SAVE_FOLDER);
}

bool SaveSystem::Save(const std::string& saveString) { return Files::WriteAllText(SavePath(), saveString); }

std::optional<std::string> SaveSystem::Load() {
    if (!Files::FileExists(SavePath())) return std::nullopt;
    return Files::ReadAllText(SavePath());
}

void SaveSystem::DeleteSave() {
    if (!Files::FileExists(SavePath())) {
        Log::Write("No save found");
        return;
    }
    Files::Delete(SavePath());
    Log::Write("Save Deleted");
}
