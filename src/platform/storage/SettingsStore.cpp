#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/StoreWrites.h"

namespace {
using Value = std::variant<int, float, std::string>;

// Lets string_view keys find entries without building a std::string per read.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// Another connection holding the write lock gets this long before a write counts as failed;
// short, because writes happen on the frame thread.
constexpr int kBusyTimeoutMs = 50;
// Corrupt files kept aside are numbered; past this many something else is wrong.
constexpr int kMaxKeptFiles = 1000;

const char* TypeName(const Value& v) {
    static constexpr const char* names[] = {"int", "real", "string"};
    return names[v.index()];
}

// SQLite reads a null pointer as NULL even with length 0; an empty text must stay text.
const char* TextOf(std::string_view s) { return s.data() ? s.data() : ""; }

enum class Failure { None, Corrupt, Unusable };

struct Attempt {
    Failure failure = Failure::None;
    std::string reason;
};

Failure Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Failure::Corrupt : Failure::Unusable;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// A real row whose value is not a finite float: NULL (SQLite's form of a NaN), text, or a
// number past the float range. Read as absent: a NaN high score would beat no score again.
struct NotFinite {};

std::optional<std::variant<Value, NotFinite>> ReadValue(sqlite3_stmt* row) {
    // The storage class must be read before any column conversion changes it.
    const int storage = sqlite3_column_type(row, 2);
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    if (!typeText) return std::nullopt;
    const std::string_view type(typeText, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(row, 2);
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return Value(static_cast<int>(i));
    }
    if (type == "real") {
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return NotFinite{};
        const double d = sqlite3_column_double(row, 2);
        // Out of float range, the cast alone would be undefined.
        if (!(d >= -FLT_MAX && d <= FLT_MAX)) return NotFinite{};
        return Value(static_cast<float>(d));
    }
    if (type == "string" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    }
    return std::nullopt;
}

struct LoadResult {
    int rc = SQLITE_OK;
    int skipped = 0;
    std::string firstSkipped;
    int notFinite = 0;
    std::string firstNotFinite;
};

LoadResult LoadRows(sqlite3* db, ValueMap& values) {
    LoadResult r;
    Statement s;
    r.rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &s.stmt, nullptr);
    if (r.rc != SQLITE_OK) return r;
    while ((r.rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        auto v = ReadValue(s.stmt);
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        if (key && v && std::holds_alternative<NotFinite>(*v)) {
            if (r.notFinite++ == 0) r.firstNotFinite = key;
            continue;
        }
        if (!key || !v) {
            if (r.skipped++ == 0) r.firstSkipped = key ? key : "(null key)";
            continue;
        }
        values.insert_or_assign(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, 0))),
                                std::get<Value>(std::move(*v)));
    }
    if (r.rc == SQLITE_DONE) r.rc = SQLITE_OK;
    return r;
}

// A path as the body of a "file:" URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Moves a corrupt database and its journal files to the first free "<path>.corrupt-N",
// so an earlier kept file is never overwritten. The journal must go too: left behind, it
// would be replayed into the fresh database.
bool SetAside(const std::string& path, std::string& kept, std::string& error) {
    for (int n = 1; n <= kMaxKeptFiles; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        if (Exists(target) || Exists(target + "-wal") || Exists(target + "-shm")) continue;
        std::error_code ec;
        std::filesystem::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string journal = path + suffix;
            if (!Exists(journal)) continue;
            std::filesystem::rename(journal, target + suffix, ec);
            if (ec && !std::filesystem::remove(journal, ec)) {
                error = "cannot move " + journal + ": " + ec.message();
                return false;
            }
        }
        kept = target;
        return true;
    }
    error = "too many kept files";
    return false;
}

enum class Mode {
    Memory,    // asked for: writes succeed and stay in memory
    File,      // writes go through to the file
    Fallback,  // a file was asked for and can't be used: writes stay in memory and report false
};
}  // namespace

struct SettingsStore::Impl {
    ValueMap values;
    Mode mode = Mode::Memory;
    std::string path;
    bool failing = false;  // the last write to the file failed
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Impl() { CloseDatabase(); }

    void CloseDatabase() {
        for (sqlite3_stmt** s : {&put, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        // close_v2: a statement still held on the stack (a schema check that failed) finishes
        // the close when it is finalized, instead of leaving the connection open.
        sqlite3_close_v2(db);
        db = nullptr;
    }

    Attempt Fail(int rc, const char* step) {
        Attempt a;
        a.failure = Classify(rc);
        a.reason = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        CloseDatabase();
        return a;
    }

    Attempt TryOpen() {
        values.clear();
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "open");
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A write-protected file opens read-only without a word; each write would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) {
            CloseDatabase();
            return {Failure::Unusable, "the file is read-only"};
        }
        // The shape is checked before anything is changed, so a file that is not ours is kept as
        // it was found.
        bool haveTable = false;
        if (Attempt a = CheckSchema(haveTable); a.failure != Failure::None) return a;
        // A damaged page can hide behind a table that reads: every write would fail on it, for
        // good. The file is a few pages, so the check costs nothing.
        if (haveTable)
            if (Attempt a = QuickCheck(); a.failure != Failure::None) return a;
        // WAL makes each write one append; synchronous=NORMAL syncs at checkpoints only, which
        // loses nothing when the process dies (the OS still has the append) and keeps writes
        // cheap. Only a power cut can lose the last writes.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "journal");
        if (!haveTable) {
            rc = sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, "create table");
        }

        const LoadResult loaded = LoadRows(db, values);
        if (loaded.rc != SQLITE_OK) return Fail(loaded.rc, "read");
        if (loaded.skipped > 0)
            Log::Write("Settings file " + path + ": skipped " + std::to_string(loaded.skipped) +
                       " unreadable row(s), first \"" + Log::Excerpt(loaded.firstSkipped) + "\"");
        if (loaded.notFinite > 0)
            Log::Write("Settings file " + path + ": " + std::to_string(loaded.notFinite) +
                       " real(s) not a finite number, read as absent, first \"" +
                       Log::Excerpt(loaded.firstNotFinite) + "\"");

        const struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } statements[] = {
            {&put, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)"},
            {&remove, "DELETE FROM settings WHERE key = ?1"},
            {&removeAll, "DELETE FROM settings"},
        };
        for (const auto& s : statements) {
            rc = sqlite3_prepare_v2(db, s.sql, -1, s.stmt, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, "prepare");
        }
        return {};
    }

    // The table must be ours: a "settings" table with other columns, or something else of that
    // name, is a file we don't know.
    Attempt CheckSchema(bool& haveTable) {
        Statement info;
        int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('settings')", -1, &info.stmt,
                                    nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "schema");
        int columns = 0;
        bool matches = true;
        while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 0));
            const std::string_view n = name ? name : "";
            const bool pk = sqlite3_column_int(info.stmt, 1) != 0;
            ++columns;
            if (!((n == "key" && pk) || (n == "type" && !pk) || (n == "value" && !pk))) matches = false;
        }
        if (rc != SQLITE_DONE) return Fail(rc, "schema");
        haveTable = columns > 0;
        if (haveTable && (columns != 3 || !matches)) {
            CloseDatabase();
            return {Failure::Corrupt, "its settings table has other columns"};
        }
        if (!haveTable) {
            Statement other;
            rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'settings'", -1,
                                    &other.stmt, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, "schema");
            rc = sqlite3_step(other.stmt);
            if (rc == SQLITE_ROW) {
                CloseDatabase();
                return {Failure::Corrupt, "its \"settings\" is not a table"};
            }
            if (rc != SQLITE_DONE) return Fail(rc, "schema");
        }
        return {};
    }

    Attempt QuickCheck() {
        Statement check;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "check");
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return Fail(rc, "check");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        const std::string text = verdict ? verdict : "";
        if (text == "ok") return {};
        CloseDatabase();
        return {Failure::Corrupt, "damaged: " + text.substr(0, 100)};
    }

    // Whatever rows a damaged file still gives, read before it is set aside.
    ValueMap Salvage() const {
        ValueMap found;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return found;
        sqlite3* ro = nullptr;
        const std::string uri = "file:" + UriPath(path) + "?mode=ro";
        if (sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
            LoadRows(ro, found);
        sqlite3_close_v2(ro);
        return found;
    }

    static void Bind(sqlite3_stmt* stmt, std::string_view key, const Value& v) {
        sqlite3_bind_text(stmt, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, TypeName(v), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v))
            sqlite3_bind_int(stmt, 3, *i);
        else if (const float* f = std::get_if<float>(&v))
            sqlite3_bind_double(stmt, 3, *f);
        else {
            const std::string& text = std::get<std::string>(v);
            sqlite3_bind_text(stmt, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }

    // Every value in memory into the (fresh) file, in one transaction.
    bool WriteAll() {
        if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        for (const auto& [key, v] : values) {
            Bind(put, key, v);
            const int rc = sqlite3_step(put);
            sqlite3_reset(put);
            sqlite3_clear_bindings(put);
            if (rc != SQLITE_DONE) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The file turned out unwritable for good in the middle of a run (damaged, or in a format
    // this SQLite only reads): it is kept aside and a fresh one takes everything this run holds,
    // so the player's settings go on being kept.
    bool Rebuild(const char* reason) {
        ValueMap keep = values;
        CloseDatabase();
        std::string kept, error;
        Attempt fresh;
        if (!SetAside(path, kept, error)) fresh = {Failure::Unusable, "cannot move it aside: " + error};
        if (fresh.failure == Failure::None) fresh = TryOpen();
        values = std::move(keep);
        if (fresh.failure != Failure::None || !WriteAll()) {
            CloseDatabase();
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

    // Keeps what the unusable file holds, when it can at least be read, so the player's
    // settings still apply this run.
    void LoadReadOnly() {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return;
        // A WAL database in a folder we can't write needs "immutable" to be read at all.
        for (const char* query : {"?mode=ro", "?immutable=1"}) {
            sqlite3* ro = nullptr;
            const std::string uri = "file:" + UriPath(path) + query;
            if (sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK) {
                ValueMap loaded;
                if (LoadRows(ro, loaded).rc == SQLITE_OK) {
                    values = std::move(loaded);
                    sqlite3_close_v2(ro);
                    return;
                }
            }
            sqlite3_close_v2(ro);
        }
    }

    OpenStatus FallBack(const std::string& reason, bool readWhatItHolds) {
        CloseDatabase();
        values.clear();
        mode = Mode::Fallback;
        if (readWhatItHolds) LoadReadOnly();
        std::string line = "Settings kept in memory for this run: cannot use " + path + " (" + reason + ")";
        if (!values.empty()) line += "; read " + std::to_string(values.size()) + " setting(s) from it";
        Log::Write(line);
        return OpenStatus::InMemory;
    }

    bool Check(int rc, std::string_view action, std::string_view key) {
        if (rc == SQLITE_DONE) {
            StoreWrites::Written();
            if (failing) Log::Write("Settings: writes reach " + path + " again");
            failing = false;
            return true;
        }
        // A damaged file, or one in a format this SQLite can read but not write, fails every
        // write for good: it is replaced rather than kept failing.
        const int primary = rc & 0xff;
        if ((primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_READONLY) &&
            Rebuild(sqlite3_errstr(rc)))
            return true;
        if (mode != Mode::File) return false;
        // A full disk fails every write from now on: said once, until a write gets through again.
        if (!failing)
            Log::Write("Settings: could not " + std::string(action) + " \"" + std::string(key) + "\" in " +
                       path + " (" + sqlite3_errmsg(db) +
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

        Bind(put, key, v);
        const int rc = sqlite3_step(put);
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        return Check(rc, "store", key);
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
        Log::Write("Settings: \"" + key + "\" is stored as " + TypeName(held) + ", read as " +
                   TypeName(asked) + "; using the default");
    }
    mutable std::unordered_set<std::string> reportedTypes;
};

SettingsStore::SettingsStore() : impl(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() = default;

SettingsStore::OpenStatus SettingsStore::Open(const std::string& path) {
    Impl& m = *impl;
    m.CloseDatabase();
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

    const Attempt first = m.TryOpen();
    if (first.failure == Failure::None) {
        m.mode = Mode::File;
        return OpenStatus::Opened;
    }
    if (first.failure == Failure::Unusable) return m.FallBack(first.reason, true);

    ValueMap salvaged = m.Salvage();
    std::string kept, error;
    if (!SetAside(path, kept, error)) {
        const OpenStatus status = m.FallBack(
            "not a settings database (" + first.reason + ") and cannot be moved aside: " + error, false);
        m.values = std::move(salvaged);
        return status;
    }
    const Attempt second = m.TryOpen();
    if (second.failure != Failure::None) {
        const OpenStatus status = m.FallBack(second.reason, false);
        m.values = std::move(salvaged);
        return status;
    }
    m.mode = Mode::File;
    m.values = std::move(salvaged);
    const bool carried = m.values.empty() || m.WriteAll();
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
    impl->CloseDatabase();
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
    sqlite3_bind_text(m.remove, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(m.remove);
    sqlite3_reset(m.remove);
    sqlite3_clear_bindings(m.remove);
    return m.Check(rc, "delete", key);
}

bool SettingsStore::DeleteAll() {
    Impl& m = *impl;
    m.values.clear();
    if (m.mode != Mode::File) return m.mode == Mode::Memory;
    const int rc = sqlite3_step(m.removeAll);
    sqlite3_reset(m.removeAll);
    return m.Check(rc, "delete", "all keys");
}
