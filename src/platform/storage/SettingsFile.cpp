#include "platform/storage/SettingsFile.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"

namespace {
// Another connection holding the write lock gets this long before a write counts as failed;
// short, because writes happen on the frame thread.
constexpr int kBusyTimeoutMs = 50;
// Corrupt files kept aside are numbered; past this many something else is wrong.
constexpr int kMaxKeptFiles = 1000;

// SQLite reads a null pointer as NULL even with length 0; an empty text must stay text.
const char* TextOf(std::string_view s) { return s.data() ? s.data() : ""; }

SettingsFile::Failure Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? SettingsFile::Failure::Corrupt
                                                                 : SettingsFile::Failure::Unusable;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// A real row whose value is not a finite float: NULL (SQLite's form of a NaN), text, or a
// number past the float range. Read as absent: a NaN high score would beat no score again.
struct NotFinite {};

std::optional<std::variant<SettingsValue, NotFinite>> ReadValue(sqlite3_stmt* row) {
    // The storage class must be read before any column conversion changes it.
    const int storage = sqlite3_column_type(row, 2);
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    if (!typeText) return std::nullopt;
    const std::string_view type(typeText, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(row, 2);
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return SettingsValue(static_cast<int>(i));
    }
    if (type == "real") {
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return NotFinite{};
        const double d = sqlite3_column_double(row, 2);
        // Out of float range, the cast alone would be undefined.
        if (!(d >= -FLT_MAX && d <= FLT_MAX)) return NotFinite{};
        return SettingsValue(static_cast<float>(d));
    }
    if (type == "string" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return SettingsValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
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

LoadResult LoadRows(sqlite3* db, SettingsValues& values) {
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
                                std::get<SettingsValue>(std::move(*v)));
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

void Bind(sqlite3_stmt* stmt, std::string_view key, const SettingsValue& v) {
    sqlite3_bind_text(stmt, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, SettingsTypeName(v), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&v))
        sqlite3_bind_int(stmt, 3, *i);
    else if (const float* f = std::get_if<float>(&v))
        sqlite3_bind_double(stmt, 3, *f);
    else {
        const std::string& text = std::get<std::string>(v);
        sqlite3_bind_text(stmt, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}
}  // namespace

const char* SettingsTypeName(const SettingsValue& v) {
    static constexpr const char* names[] = {"int", "real", "string"};
    return names[v.index()];
}

SettingsFile::~SettingsFile() { Close(); }

void SettingsFile::Close() {
    for (sqlite3_stmt** s : {&put, &remove, &removeAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    // close_v2: a statement still held on the stack (a schema check that failed) finishes
    // the close when it is finalized, instead of leaving the connection open.
    sqlite3_close_v2(db);
    db = nullptr;
}

SettingsFile::Attempt SettingsFile::Fail(int rc, const char* step) {
    Attempt a;
    a.failure = Classify(rc);
    a.reason = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    Close();
    return a;
}

SettingsFile::Attempt SettingsFile::Open(const std::string& path, SettingsValues& values) {
    values.clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A write-protected file opens read-only without a word; each write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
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
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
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
SettingsFile::Attempt SettingsFile::CheckSchema(bool& haveTable) {
    Statement info;
    int rc =
        sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('settings')", -1, &info.stmt, nullptr);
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
        Close();
        return {Failure::Corrupt, "its settings table has other columns"};
    }
    if (!haveTable) {
        Statement other;
        rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'settings'", -1, &other.stmt,
                                nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "schema");
        rc = sqlite3_step(other.stmt);
        if (rc == SQLITE_ROW) {
            Close();
            return {Failure::Corrupt, "its \"settings\" is not a table"};
        }
        if (rc != SQLITE_DONE) return Fail(rc, "schema");
    }
    return {};
}

SettingsFile::Attempt SettingsFile::QuickCheck() {
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "check");
    rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return Fail(rc, "check");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    const std::string text = verdict ? verdict : "";
    if (text == "ok") return {};
    Close();
    return {Failure::Corrupt, "damaged: " + text.substr(0, 100)};
}

SettingsFile::Write SettingsFile::Step(sqlite3_stmt* stmt, bool bound) {
    lastRc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (bound) sqlite3_clear_bindings(stmt);
    if (lastRc == SQLITE_DONE) return Write::Done;
    // A damaged file, or one in a format this SQLite can read but not write, fails every
    // write for good.
    const int primary = lastRc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_READONLY
               ? Write::Broken
               : Write::Failed;
}

SettingsFile::Write SettingsFile::Put(std::string_view key, const SettingsValue& v) {
    Bind(put, key, v);
    return Step(put, true);
}

SettingsFile::Write SettingsFile::Remove(std::string_view key) {
    sqlite3_bind_text(remove, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(remove, true);
}

SettingsFile::Write SettingsFile::RemoveAll() { return Step(removeAll, false); }

bool SettingsFile::WriteAll(const SettingsValues& values) {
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

const char* SettingsFile::LastCode() const { return sqlite3_errstr(lastRc); }

std::string SettingsFile::LastError() const { return db ? sqlite3_errmsg(db) : sqlite3_errstr(lastRc); }

SettingsValues SettingsFile::Salvage(const std::string& path) {
    SettingsValues found;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return found;
    sqlite3* ro = nullptr;
    const std::string uri = "file:" + UriPath(path) + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        LoadRows(ro, found);
    sqlite3_close_v2(ro);
    return found;
}

bool SettingsFile::ReadOnly(const std::string& path, SettingsValues& values) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // A WAL database in a folder we can't write needs "immutable" to be read at all.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* ro = nullptr;
        const std::string uri = "file:" + UriPath(path) + query;
        if (sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            SettingsValues loaded;
            if (LoadRows(ro, loaded).rc == SQLITE_OK) {
                values = std::move(loaded);
                sqlite3_close_v2(ro);
                return true;
            }
        }
        sqlite3_close_v2(ro);
    }
    return false;
}

// An earlier kept file is never overwritten. The journal must go too: left behind, it
// would be replayed into the fresh database.
bool SettingsFile::SetAside(const std::string& path, std::string& kept, std::string& error) {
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
