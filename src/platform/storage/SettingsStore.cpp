#include "platform/storage/SettingsStore.h"

#include <cmath>
#include <filesystem>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/storage/SettingsFile.h"
#include "platform/storage/StoreWrites.h"

namespace {
using Failure = SettingsFile::Failure;
using Value = SettingsValue;

enum class Mode {
    Memory,    // asked for: writes succeed and stay in memory
    File,      // writes go through to the file
    Fallback,  // a file was asked for and can't be used: writes stay in memory and report false
};
}  // namespace

struct SettingsStore::Impl {
    SettingsValues values;
    Mode mode = Mode::Memory;
    std::string path;
    bool failing = false;  // the last write to the file failed
    SettingsFile file;

    // The file turned out unwritable for good in the middle of a run (damaged, or in a format
    // this SQLite only reads): it is kept aside and a fresh one takes everything this run holds,
    // so the player's settings go on being kept.
    bool Rebuild(const char* reason) {
        SettingsValues keep = values;
        file.Close();
        std::string kept, error;
        SettingsFile::Attempt fresh;
        if (!SettingsFile::SetAside(path, kept, error))
            fresh = {Failure::Unusable, "cannot move it aside: " + error};
        if (fresh.failure == Failure::None) fresh = file.Open(path, values);
        values = std::move(keep);
        if (fresh.failure != Failure::None || !file.WriteAll(values)) {
            file.Close();
            mode = Mode::Fallback;
            Log::Write("Settings kept in memory for this run: cannot write " + path + " (" + reason + ")" +
                       (fresh.failure != Failure::None ? "; " + fresh.reason : std::string()));
            return false;
        }
        Log::Write("Settings file " + path + " cannot be written (" + reason + "); kept it as " + kept +
                   " and started a fresh one with this run's " + std::to_string(values.size()) +
                   " setting(s)");
        return true;
    }

    // Values live in memory for this run; with `readWhatItHolds`, starting from what the
    // unusable file holds, when it can at least be read, so the player's settings still apply.
    OpenStatus FallBack(const std::string& reason, bool readWhatItHolds) {
        file.Close();
        values.clear();
        mode = Mode::Fallback;
        if (readWhatItHolds) SettingsFile::ReadOnly(path, values);
        std::string line = "Settings kept in memory for this run: cannot use " + path + " (" + reason + ")";
        if (!values.empty()) line += "; read " + std::to_string(values.size()) + " setting(s) from it";
        Log::Write(line);
        return OpenStatus::InMemory;
    }

    bool Check(SettingsFile::Write result, std::string_view action, std::string_view key) {
        if (result == SettingsFile::Write::Done) {
            StoreWrites::Written();
            if (failing) Log::Write("Settings: writes reach " + path + " again");
            failing = false;
            return true;
        }
        // A file that fails every write for good is replaced rather than kept failing.
        if (result == SettingsFile::Write::Broken && Rebuild(file.LastCode())) return true;
        if (mode != Mode::File) return false;
        // A full disk fails every write from now on: said once, until a write gets through again.
        if (!failing)
            Log::Write("Settings: could not " + std::string(action) + " \"" + std::string(key) + "\" in " +
                       path + " (" + file.LastError() +
                       "); progress is not kept: changes hold for this run only");
        failing = true;
        return false;
    }

    bool Put(std::string_view key, Value v) {
        const auto it = values.find(key);
        if (it == values.end())
            values.emplace(std::string(key), v);
        else
            it->second = v;
        if (mode != Mode::File) return mode == Mode::Memory;
        return Check(file.Put(key, v), "store", key);
    }

    template <class T>
    const T* Find(std::string_view key) const {
        const auto it = values.find(key);
        if (it == values.end()) return nullptr;
        const T* v = std::get_if<T>(&it->second);
        if (!v) ReportOtherType(it->first, it->second, Value(T{}));
        return v;
    }

    // A key read as another type than it holds reads as the default; said once per key, since
    // some reads happen every frame.
    void ReportOtherType(const std::string& key, const Value& held, const Value& asked) const {
        if (!reportedTypes.insert(key).second) return;
        Log::Write("Settings: \"" + key + "\" is stored as " + SettingsTypeName(held) + ", read as " +
                   SettingsTypeName(asked) + "; using the default");
    }
    mutable std::unordered_set<std::string> reportedTypes;
};

SettingsStore::SettingsStore() : impl(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() = default;

SettingsStore::OpenStatus SettingsStore::Open(const std::string& path) {
    Impl& m = *impl;
    m.file.Close();
    m.values.clear();
    m.path = path;
    m.failing = false;
    m.reportedTypes.clear();

    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return m.FallBack("cannot create its folder: " + ec.message(), false);
    }

    const SettingsFile::Attempt first = m.file.Open(path, m.values);
    if (first.failure == Failure::None) {
        m.mode = Mode::File;
        return OpenStatus::Opened;
    }
    if (first.failure == Failure::Unusable) return m.FallBack(first.reason, true);

    SettingsValues salvaged = SettingsFile::Salvage(path);
    std::string kept, error;
    if (!SettingsFile::SetAside(path, kept, error)) {
        const OpenStatus status = m.FallBack(
            "not a settings database (" + first.reason + ") and cannot be moved aside: " + error, false);
        m.values = std::move(salvaged);
        return status;
    }
    const SettingsFile::Attempt second = m.file.Open(path, m.values);
    if (second.failure != Failure::None) {
        const OpenStatus status = m.FallBack(second.reason, false);
        m.values = std::move(salvaged);
        return status;
    }
    m.mode = Mode::File;
    m.values = std::move(salvaged);
    const bool carried = m.values.empty() || m.file.WriteAll(m.values);
    Log::Write("Settings file " + path + " is not a settings database (" + first.reason + "); kept it as " +
               kept + " and started a fresh one" +
               (m.values.empty() ? std::string()
                : carried ? " with the " + std::to_string(m.values.size()) + " setting(s) it still held"
                          : "; the " + std::to_string(m.values.size()) +
                                " setting(s) it still held are kept for this run only"));
    return OpenStatus::Recreated;
}

void SettingsStore::OpenInMemory() {
    impl->reportedTypes.clear();
    impl->file.Close();
    impl->values.clear();
    impl->path.clear();
    impl->mode = Mode::Memory;
}

bool SettingsStore::IsPersistent() const { return impl->mode == Mode::File; }

const std::string& SettingsStore::FilePath() const { return impl->path; }

void SettingsStore::CopyInto(SettingsStore& other) const {
    if (&other == this) return;
    for (const auto& [key, value] : impl->values) other.impl->Put(key, value);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = impl->Find<int>(key);
    return v ? *v : defaultValue;
}

bool SettingsStore::SetInt(std::string_view key, int value) { return impl->Put(key, Value(value)); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = impl->Find<float>(key);
    return v ? *v : defaultValue;
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    // Such a value would come back as absent; refusing it keeps the one before.
    if (!std::isfinite(value)) {
        Log::Write("Settings: refused to store \"" + std::string(key) + "\": not a finite number");
        return false;
    }
    return impl->Put(key, Value(value));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = impl->Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return impl->Put(key, Value(std::string(value)));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return impl->values.find(key) != impl->values.end();
}

bool SettingsStore::DeleteKey(std::string_view key) {
    Impl& m = *impl;
    const auto it = m.values.find(key);
    if (it != m.values.end()) m.values.erase(it);
    if (m.mode != Mode::File) return m.mode == Mode::Memory;
    return m.Check(m.file.Remove(key), "delete", key);
}

bool SettingsStore::DeleteAll() {
    Impl& m = *impl;
    m.values.clear();
    if (m.mode != Mode::File) return m.mode == Mode::Memory;
    return m.Check(m.file.RemoveAll(), "delete", "all keys");
}
