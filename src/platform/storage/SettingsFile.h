#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// One stored setting, and the settings by key.
using SettingsValue = std::variant<int, float, std::string>;
// Lets string_view keys find entries without building a std::string per read.
struct SettingsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using SettingsValues = std::unordered_map<std::string, SettingsValue, SettingsKeyHash, std::equal_to<>>;

// The type column's name of a value: "int", "real" or "string".
const char* SettingsTypeName(const SettingsValue& v);

// The SQLite file behind SettingsStore: its one table opened, checked, read and written.
// What to do when the file fails (keep it aside, fall back to memory) is the store's.
class SettingsFile {
public:
    enum class Failure {
        None,
        Corrupt,   // not a settings database, or damaged
        Unusable,  // can't be opened or written: no room, no rights, read-only
    };
    struct Attempt {
        Failure failure = Failure::None;
        std::string reason;
    };
    enum class Write {
        Done,
        Broken,  // damaged, or in a format this SQLite reads but can't write: every write will fail
        Failed,  // this write failed (a full disk, a lock held too long)
    };

    SettingsFile() = default;
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opens or creates the file at `path`, checks it is ours and reads its rows into
    // `values`, which is cleared first. On failure the file is closed again.
    Attempt Open(const std::string& path, SettingsValues& values);
    void Close();

    Write Put(std::string_view key, const SettingsValue& v);
    Write Remove(std::string_view key);
    Write RemoveAll();
    // Every value into the (fresh) file, in one transaction.
    bool WriteAll(const SettingsValues& values);
    // SQLite's name for the last write's result code, and its message for it.
    const char* LastCode() const;
    std::string LastError() const;

    // Whatever rows a damaged file still gives, read before it is set aside.
    static SettingsValues Salvage(const std::string& path);
    // What an unusable file holds, when it can at least be read; false when it can't.
    static bool ReadOnly(const std::string& path, SettingsValues& values);
    // Moves a corrupt file and its journal files to the first free "<path>.corrupt-N".
    static bool SetAside(const std::string& path, std::string& kept, std::string& error);

private:
    Attempt Fail(int rc, const char* step);
    Attempt CheckSchema(bool& haveTable);
    Attempt QuickCheck();
    Write Step(sqlite3_stmt* stmt, bool bound);

    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    int lastRc = 0;
};
