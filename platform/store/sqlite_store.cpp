#include "platform/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace khana {

namespace fs = std::filesystem;

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
}

constexpr int kKindFloat = 0;
constexpr int kKindInt = 1;

// A key the game never uses, written and taken back to prove the table takes writes.
const std::string kProbeKey = "\x01probe";

// How long the write-ahead log may grow before it is folded back into the store (pages), and
// what is left of it after (bytes).
constexpr int kLogPages = 4;
constexpr int kLogBytes = 16384;

// In a browser the data folder lives in memory and the page copies it to the browser's lasting
// storage (IndexedDB); each committed batch is handed over at once, so a child who closes the
// tab loses nothing. On the desktop the commit is on disk already.
void keepCommitted() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.khanaKeepData) Module.khanaKeepData(); });
#endif
}

}  // namespace

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        problem_ = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqliteStore::openChecked(const fs::path& file, bool& corrupt) {
    corrupt = false;
    std::error_code ec;
    // Only a plain file of ours is opened: a link (even a dangling one) or a FIFO, device or
    // folder in its place is moved aside like a damaged file, so the game never writes through
    // it into somebody else's file.
    fs::file_status st = fs::symlink_status(file, ec);
    bool existed = !ec && fs::exists(st);
    if (existed && !fs::is_regular_file(st)) {
        problem_ = fs::is_symlink(st) ? "it is a link, not a file" : "it is not a plain file";
        corrupt = true;
        return false;
    }
    // An absolute path is never read as a "file:" URI, whatever the folder is called.
    int rc = sqlite3_open_v2(fs::absolute(file, ec).c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        problem_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        // A file that is there but cannot be opened is as good as corrupt; a file that cannot
        // be created means the folder is not ours to write.
        corrupt = existed;
        return false;
    }
    sqlite3_busy_timeout(db_, 100);

    // Reading the whole file once shows whether it is a database at all.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok()) {
            problem_ = sqlite3_errmsg(db_);
            corrupt = isCorruption(check.prepareCode());
            close();
            return false;
        }
        int step = sqlite3_step(check.get());
        const unsigned char* verdict = step == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            problem_ = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_);
            corrupt = step == SQLITE_ROW || isCorruption(step);
            close();
            return false;
        }
    }
    if (!exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)")) {
        corrupt = isCorruption(sqlite3_errcode(db_));
        close();
        return false;
    }
    {
        Statement shape(db_, "SELECT key, kind, value FROM prefs LIMIT 0");
        if (!shape.ok()) {  // a table of that name with other columns: not our file
            problem_ = sqlite3_errmsg(db_);
            corrupt = true;
            close();
            return false;
        }
    }
    // Write-ahead logging: a commit is one append, with no wait for the disk, and still
    // survives a crash or kill of the game; a power cut may undo the last commits but never
    // corrupts the file. A file system without it keeps the rollback journal.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
    // The store is a few pages: a log left to grow to the usual thousand pages (4 MB) before it
    // is folded back in is what fills a nearly full disk. Folded back every few pages and cut
    // short after, it stays a few kilobytes.
    exec(("PRAGMA wal_autocheckpoint = " + std::to_string(kLogPages)).c_str());
    exec(("PRAGMA journal_size_limit = " + std::to_string(kLogBytes)).c_str());
    // A write proves the folder takes the journal: a read-only folder or file fails here.
    if (!exec("BEGIN IMMEDIATE; PRAGMA user_version = 1; COMMIT")) {
        std::string why = problem_;  // the rollback's own complaint would hide the reason
        exec("ROLLBACK");
        problem_ = why;
        return false;  // left open: the rows can still be read
    }
    // A table of ours takes a row and gives it back; one without a unique key, a view or a
    // table with a trigger that refuses opens and reads well but fails every save. Tried in a
    // transaction that is rolled back, so nothing reaches the disk.
    if (!takesWrites()) {
        corrupt = true;
        refusedWrites_ = true;
        return false;  // left open: its rows are carried into the fresh store
    }
    return true;
}

bool SqliteStore::takesWrites() {
    if (!exec("BEGIN IMMEDIATE")) return false;
    // Added, changed and removed, as a like is.
    bool ok = writeRows({StoreWrite{kProbeKey, false, StoredValue{1, true}}}) &&
              writeRows({StoreWrite{kProbeKey, false, StoredValue{2, true}}}) && writeRows({StoreWrite{kProbeKey, true, {}}});
    std::string why = problem_;
    exec("ROLLBACK");
    problem_ = ok ? "" : "the prefs table takes no writes: " + why;
    return ok;
}

// The shared-memory index left read-only by a run on a read-only store blocks every write
// once the store is writable again. It holds nothing that is not also in the file and its
// write-ahead log, so while no one has the store open it may go.
bool SqliteStore::staleIndexIn(const fs::path& file) const {
    fs::path shm = file;
    shm += "-shm";
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(shm, ec))) return false;
    return ::access(shm.c_str(), W_OK) != 0 && ::access(file.c_str(), W_OK) == 0 &&
           ::access(file.parent_path().empty() ? "." : file.parent_path().c_str(), W_OK) == 0;
}

bool SqliteStore::quarantine(const fs::path& file) {
    std::error_code ec;
    fs::path target = freeName(file);
    if (target.empty()) {
        problem_ = "too many moved-aside files";
        return false;
    }
    fs::rename(file, target, ec);
    if (ec) {
        problem_ = "cannot move it aside: " + ec.message();
        return false;
    }
    // A journal left beside a replaced file would be played back into the new one.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        fs::path from = file;
        from += side;
        fs::path to = target;
        to += side;
        if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, to, ec);
    }
    movedTo_ = target;
    return true;
}

// A link, FIFO, device or folder where the rollback journal, the write-ahead log or its index
// belongs is none of ours: the store would write through it or wait on it, and every save
// would fail. It is moved aside and the store, which holds everything committed, opens as it is.
bool SqliteStore::setAsideOddSideFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        fs::path p = file;
        p += side;
        fs::file_status st = fs::symlink_status(p, ec);
        if (ec || !fs::exists(st) || fs::is_regular_file(st)) continue;
        std::string what = fs::is_symlink(st) ? "a link" : fs::is_fifo(st) ? "a FIFO" : fs::is_directory(st) ? "a folder" : "no plain file";
        fs::path to = freeName(p);
        if (to.empty()) {
            problem_ = p.string() + " is " + what + " and cannot be moved aside";
            return false;
        }
        fs::rename(p, to, ec);
        if (ec) {
            problem_ = p.string() + " is " + what + " and cannot be moved aside: " + ec.message();
            return false;
        }
        notes_.push_back(p.filename().string() + " was " + what + ", not a file; moved it to " + to.string());
    }
    return true;
}

fs::path SqliteStore::freeName(const fs::path& p) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = p;
        target += ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(target, ec))) return target;  // a dangling link is taken too
    }
    return {};
}

SqliteStore::OpenResult SqliteStore::open(const fs::path& file) {
    close();
    problem_.clear();
    movedTo_.clear();
    notes_.clear();
    refusedWrites_ = false;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        problem_ = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return OpenResult::Unwritable;
    }
    if (!setAsideOddSideFiles(file)) return OpenResult::Unwritable;
    bool corrupt = false;
    if (openChecked(file, corrupt)) return OpenResult::Opened;
    if (!corrupt && staleIndexIn(file)) {
        std::string why = problem_;
        close();
        fs::path shm = file;
        shm += "-shm";
        fs::remove(shm, ec);
        if (openChecked(file, corrupt)) return OpenResult::Opened;
        if (problem_.empty()) problem_ = why;
    }
    if (!corrupt) return OpenResult::Unwritable;
    std::string why = problem_;
    // A table that only refuses writes still reads: what it holds goes on in the fresh store.
    std::vector<StoreWrite> carried;
    if (refusedWrites_)
        for (auto& [key, value] : rowsOf(db_))
            if (key != kProbeKey) carried.push_back({key, false, value});
    close();
    if (!quarantine(file)) return OpenResult::Unwritable;
    if (!openChecked(file, corrupt)) return OpenResult::Unwritable;
    if (!carried.empty() && !write(carried)) notes_.push_back("the values of the moved file could not be carried over: " + problem_);
    problem_ = why;
    return OpenResult::Recovered;
}

std::vector<std::pair<std::string, StoredValue>> SqliteStore::readAll() { return rowsOf(db_); }

std::vector<std::pair<std::string, StoredValue>> SqliteStore::readUnwritable(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    // "immutable" reads the file as it lies, without the lock and index files a folder we
    // cannot write would refuse.
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    std::vector<std::pair<std::string, StoredValue>> rows;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) rows = rowsOf(db);
    sqlite3_close(db);
    return rows;
}

std::vector<std::pair<std::string, StoredValue>> SqliteStore::rowsOf(sqlite3* db) {
    std::vector<std::pair<std::string, StoredValue>> rows;
    if (!db) return rows;
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (!select.ok()) return rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        if (sqlite3_column_type(s, 2) == SQLITE_NULL) continue;
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!text) continue;
        std::string key(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        bool isInt = sqlite3_column_int(s, 1) == kKindInt;
        double number = isInt ? static_cast<double>(sqlite3_column_int64(s, 2)) : sqlite3_column_double(s, 2);
        rows.emplace_back(std::move(key), StoredValue{number, isInt});
    }
    return rows;
}

bool SqliteStore::writeRows(const std::vector<StoreWrite>& batch) {
    Statement upsert(db_,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!upsert.ok()) {
        problem_ = sqlite3_errmsg(db_);  // before the next statement clears it
        return false;
    }
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!remove.ok()) {
        problem_ = sqlite3_errmsg(db_);
        return false;
    }
    for (const StoreWrite& w : batch) {
        sqlite3_stmt* s = w.remove ? remove.get() : upsert.get();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
        if (!w.remove) {
            sqlite3_bind_int(s, 2, w.value.isInt ? kKindInt : kKindFloat);
            if (w.value.isInt)
                sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(w.value.number));
            else
                sqlite3_bind_double(s, 3, w.value.number);
        }
        if (sqlite3_step(s) != SQLITE_DONE) {
            problem_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqliteStore::writeOnce(const std::vector<StoreWrite>& batch) {
    bool ok = exec("BEGIN IMMEDIATE") && writeRows(batch) && exec("COMMIT");
    lastError_ = ok ? SQLITE_OK : sqlite3_extended_errcode(db_);
    if (ok) {
        keepCommitted();
        return true;
    }
    std::string why = problem_;
    exec("ROLLBACK");
    problem_ = why;
    return false;
}

bool SqliteStore::write(const std::vector<StoreWrite>& batch) {
    if (!db_) {
        problem_ = "no open store";
        return false;
    }
    if (writeOnce(batch)) return true;
    // A full disk: the log folded back into the store and cut to nothing frees what it held,
    // often enough for the batch.
    if ((lastError_ & 0xff) != SQLITE_FULL) return false;
    std::string why = problem_;
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    if (writeOnce(batch)) return true;
    problem_ = why;
    return false;
}

}  // namespace khana
