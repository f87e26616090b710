#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace khana {

// One stored preference: its number and whether it was last set as an int.
struct StoredValue {
    double number = 0;
    bool isInt = true;
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// A write of one frame: keys set to a value, or removed (value empty).
struct StoreWrite {
    std::string key;
    bool remove = false;
    StoredValue value;
};

// The SQLite file behind the preferences: one table of (key, kind, value) rows. Opening
// checks the file; a file that is not a sound database is moved aside so the game starts
// from defaults, and one whose table reads but takes no writes is moved aside with its values
// carried into the fresh file. Keys and values always travel as bound parameters. The
// write-ahead log is kept to a few pages, and a write that finds the disk full folds it back
// into the file and tries once more.
class SqliteStore {
public:
    enum class OpenResult { Opened, Recovered, Unwritable };

    SqliteStore() = default;
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Creates the folder and the file as needed. Recovered: a bad file was moved to
    // `movedTo`. Unwritable: no file could be opened for writing; `problem` says why.
    OpenResult open(const std::filesystem::path& file);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Every stored row. Rows that cannot be read are skipped.
    std::vector<std::pair<std::string, StoredValue>> readAll();
    // The rows of a file that could not be opened for writing, read without touching it.
    static std::vector<std::pair<std::string, StoredValue>> readUnwritable(const std::filesystem::path& file);
    // Writes the batch in one transaction; false (with `problem`) when it failed and was rolled back.
    bool write(const std::vector<StoreWrite>& batch);

    const std::string& problem() const { return problem_; }
    const std::filesystem::path& movedTo() const { return movedTo_; }
    // What else the last open set right (a link moved away from beside the file), one line each.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    static std::vector<std::pair<std::string, StoredValue>> rowsOf(sqlite3* db);
    bool openChecked(const std::filesystem::path& file, bool& corrupt);
    bool exec(const char* sql);
    bool quarantine(const std::filesystem::path& file);
    bool staleIndexIn(const std::filesystem::path& file) const;
    bool setAsideOddSideFiles(const std::filesystem::path& file);
    static std::filesystem::path freeName(const std::filesystem::path& p);
    bool takesWrites();
    // The batch's rows, inside a transaction that is already open.
    bool writeRows(const std::vector<StoreWrite>& batch);
    bool writeOnce(const std::vector<StoreWrite>& batch);

    sqlite3* db_ = nullptr;
    std::string problem_;
    std::filesystem::path movedTo_;
    std::vector<std::string> notes_;
    bool refusedWrites_ = false;
    int lastError_ = 0;  // of the last write attempt
};

}  // namespace khana
