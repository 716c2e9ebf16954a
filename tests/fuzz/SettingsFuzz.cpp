// The settings store opened over a file of any bytes: it never crashes, and whatever it made
// of the file (opened, kept aside and made fresh, or kept in memory) takes a write and reads
// it back, and a store that reports a file writes through to it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace {
std::string Folder() {
    const char* shm = "/dev/shm";
    const std::string base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path().string();
    return base + "/skybolt-fuzz-settings-" + std::to_string(::getpid());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = Folder();
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    // Only the store's files, not the folder: a fresh folder per run costs more than the run.
    static const bool made = std::filesystem::create_directories(folder);
    (void)made;
    for (const auto& e : std::filesystem::directory_iterator(folder)) ::unlink(e.path().c_str());
    const std::string path = folder + "/" + SettingsStore::kFileName;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        SettingsStore store;
        const SettingsStore::OpenStatus status = store.Open(path);
        const bool written = store.SetInt("FuzzCheck", 7);
        if (store.GetInt("FuzzCheck") != 7) __builtin_trap();
        if (status != SettingsStore::OpenStatus::InMemory && (!written || !store.IsPersistent()))
            __builtin_trap();
        store.GetString("PlayerName");
        store.GetFloat("HighScore");
        store.DeleteKey("FuzzCheck");
    }
    return 0;
}
