#pragma once
#include <memory>
#include <string>
#include <string_view>

// The persistent key-value store of the game's settings: integers, reals and strings by key.
//
// Reads come from memory. Every write goes through to an SQLite file at once (WAL journal,
// one autocommit per write), so a process that is killed loses nothing it had already
// written. The file holds one table, readable with the sqlite3 client:
//
//     settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)   -- type: 'int', 'real', 'string'
//
// Rules:
// - Each key holds one value of one type; a write of another type replaces both.
// - A read of an absent key, or of a key stored with another type, returns the default.
//   There is no conversion: GetInt of a real key is the default, GetString of an int key too.
//   A read of another type says so in one log line, once per key.
// - Reals are finite: a write of a NaN or an infinity is refused (false, one log line, the
//   value before stays), and a stored real that is not a finite float (NULL, text, past the
//   float range, as a hand edit can leave) reads as absent, with one log line at open.
// - Booleans are the game's business: it stores them as ints 1 and 0.
// - Setters and deletes return false when the change was not reported as stored: the write
//   failed or the store fell back to memory because its file could not be opened. The
//   in-memory value changes for this run all the same; the file keeps the value before.
//   Failures are said once: one log line at the first failed write (naming the key), none
//   for the writes that fail after it, one more when a write gets through again.
// - Nothing here throws or crashes on bad files: a file that is not a settings database is
//   kept beside it as "<file>.corrupt-N" and a fresh one is made; a file or folder that can't
//   be used leaves an in-memory store for the run. Each case writes one log line.
class SettingsStore {
public:
    enum class OpenStatus {
        Opened,     // the file was opened (or created) and loaded
        Recreated,  // the file was corrupt: kept aside, and a fresh one is in its place
        InMemory,   // the file can't be used: values live in memory for this run
    };
    static constexpr const char* kFileName = "settings.sqlite";

    // A new store keeps its values in memory until Open is called.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Drops the current contents and opens `path`, creating the file and its folder as needed.
    OpenStatus Open(const std::string& path);
    // Drops the current contents; from now on values live in memory only and writes succeed.
    void OpenInMemory();
    // True when writes reach a file.
    bool IsPersistent() const;
    // The file asked for in the last Open ("" for a store opened in memory).
    const std::string& FilePath() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes every value of this store into `other` (a demo's scratch copy, say).
    void CopyInto(SettingsStore& other) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
