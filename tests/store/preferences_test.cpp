/*
 * Runs the Preferences store against real SQLite files and checks three things: how values
 * convert, when changes reach the disk, and what happens when the folder or its files are
 * unusable. Most tests write through one Preferences, let its destructor commit and close, then
 * look again through a second Preferences, a separate SQLite connection or the file system. The
 * fixture collects log lines meanwhile, and their count by level is part of the result: damage
 * that is moved aside costs a warning, while falling back to memory costs one error.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/log.hpp"
#include "platform/store/preferences.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

// A fresh data folder per test, and every log line written meanwhile.
struct PrefsTest : ::testing::Test {
    fs::path dir;
    // Grows through the whole test, so counts add up over the cases of a loop unless the test
    // clears it.
    std::vector<std::pair<LogLevel, std::string>> lines;
    int listener = 0;

    void SetUp() override {
        char tmpl[] = "/tmp/khana-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setQuiet(true);
        listener = Log::addListener([this](LogLevel l, const std::string& t) { lines.emplace_back(l, t); });
    }
    void TearDown() override {
        // The listener captures `this`, so it has to go before the fixture does.
        Log::removeListener(listener);
        Log::setQuiet(false);
        // A test may leave a subfolder at mode 0500, whose entries could not be deleted; owner
        // access comes back first so that remove_all succeeds.
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_directory()) chmod(e.path().c_str(), 0700);
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "prefs.sqlite"; }
    int count(LogLevel level) const {
        int n = 0;
        for (auto& [l, t] : lines) n += l == level;
        return n;
    }
};

// A second connection to the same file, as another process would see it.
struct Reader {
    sqlite3* db = nullptr;
    // Opening read-only never creates the file, so a Preferences must have made the store before a
    // Reader is built.
    explicit Reader(const fs::path& f) { sqlite3_open_v2(f.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~Reader() { sqlite3_close(db); }
    // Empty when the key has no row; an integer value comes back as a double too.
    std::optional<double> value(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<double> out;
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_double(s, 0);
        sqlite3_finalize(s);
        return out;
    }
    // SQLite changes this number when some other connection commits to the file. It means
    // something only compared with an earlier reading from the same connection, so a test keeps
    // one Reader open throughout.
    long long dataVersion() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &s, nullptr);
        sqlite3_step(s);
        long long v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    }
};

TEST_F(PrefsTest, MissingKeysReadZeroAndTypesConvert) {
    Preferences p(dir.string());
    EXPECT_EQ(p.getInt("Con"), 0);
    EXPECT_EQ(p.getFloat("Timer"), 0.0f);
    EXPECT_FALSE(p.hasKey("Con"));
    EXPECT_FALSE(p.number("Con").has_value());

    struct Case {
        float stored;
        int asInt;
    } cases[] = {{2.75f, 2}, {-2.75f, -2}, {0.5f, 0}, {3e10f, INT_MAX}, {-3e10f, INT_MIN}};
    // Reading a float as an int cuts toward zero, so -2.75 gives -2 and not -3. Beyond the range
    // of int it stops at the limit: 3e10 gives INT_MAX, where a plain cast would be undefined. The
    // stored float and its type stay as they were.
    for (auto c : cases) {
        p.setFloat("f", c.stored);
        EXPECT_EQ(p.getInt("f"), c.asInt) << c.stored;
        EXPECT_FLOAT_EQ(p.getFloat("f"), c.stored);
        EXPECT_FALSE(p.isInt("f"));
    }
    p.setInt("i", 7);
    EXPECT_FLOAT_EQ(p.getFloat("i"), 7.0f);
    EXPECT_TRUE(p.isInt("i"));
    p.setFloat("i", 7.0f);  // the type follows the last set
    EXPECT_FALSE(p.isInt("i"));
    // NaN is not stored at all: the key stays missing, and the whole test, out-of-range reads
    // included, logs just one warning.
    p.setFloat("nan", std::nanf(""));
    EXPECT_FALSE(p.hasKey("nan"));
    EXPECT_EQ(count(LogLevel::Warning), 1);
}

TEST_F(PrefsTest, ValuesAndTypesSurviveARestart) {
    // The quote and bracket would end the statement early if keys were pasted into the SQL text;
    // it has to come back as an ordinary key.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    {
        Preferences p(dir.string());
        EXPECT_TRUE(p.persistent());
        p.setInt("T1", 1);
        p.setFloat("Timer", 2.5f);
        p.setInt(nasty, 4);
        p.setInt("gone", 9);
        p.commit();
        // Comes after the commit, so "gone" is already on disk and only the commit made by the
        // destructor can take it out.
        p.deleteKey("gone");
    }  // closing commits the rest
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite"});  // one file at rest
    Preferences again(dir.string());
    EXPECT_EQ(again.getInt("T1"), 1);
    EXPECT_TRUE(again.isInt("T1"));
    EXPECT_FLOAT_EQ(again.getFloat("Timer"), 2.5f);
    EXPECT_FALSE(again.isInt("Timer"));
    EXPECT_EQ(again.getInt(nasty), 4);
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_EQ(count(LogLevel::Warning) + count(LogLevel::Error), 0);
}

// Sets a key from its update handler, in whichever frame the test asks for.
struct Setter : Component {
    Preferences* prefs = nullptr;
    int setInFrame = -1;
    void update() override {
        if (static_cast<int>(world().clock().frame) == setInFrame) prefs->setInt("Item3", 20);
    }
};

TEST_F(PrefsTest, EachFrameCommitsItsChangesAndAQuietFrameWritesNothing) {
    World world;
    auto& prefs = world.addSystem<Preferences>(dir.string());
    auto& setter = world.createObject("setter").addComponent<Setter>();
    setter.prefs = &prefs;
    // The clock must read 3 during the third call to frame(), so the first two calls are the quiet
    // ones.
    setter.setInFrame = 3;
    // Opened after addSystem, since the store's constructor is what creates the file.
    Reader other(file());
    ASSERT_NE(other.db, nullptr);
    long long before = other.dataVersion();
    world.frame(1.0 / 60);
    world.frame(1.0 / 60);
    EXPECT_EQ(other.dataVersion(), before);  // nothing changed, nothing written
    EXPECT_FALSE(other.value("Item3"));
    world.frame(1.0 / 60);
    EXPECT_NE(other.dataVersion(), before);
    // The value was set in an update handler of this same frame, so the commit has to come after
    // the updates and before frame() returns.
    EXPECT_EQ(other.value("Item3"), 20.0);
    long long after = other.dataVersion();
    prefs.setInt("Item3", 20);  // the same value is no change
    world.frame(1.0 / 60);
    EXPECT_EQ(other.dataVersion(), after);
}

TEST_F(PrefsTest, AKilledGameLosesOnlyItsLastFrame) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        World world;
        auto& prefs = world.addSystem<Preferences>(dir.string());
        prefs.setInt("T3", 1);
        world.frame(1.0 / 60);
        prefs.setInt("T4", 1);  // set, but its frame never ends
        // SIGKILL runs no destructors, so the commit on closing never happens. T3 was saved by the
        // end of its frame, while T4 existed only in the child's memory.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Preferences after(dir.string());
    EXPECT_EQ(after.getInt("T3"), 1);
    EXPECT_FALSE(after.hasKey("T4"));
    // Whatever files the killed process left beside the store must be taken up without a
    // complaint.
    EXPECT_EQ(count(LogLevel::Warning) + count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, OnChangeHearsRealChangesOnly) {
    Preferences p(dir.string());
    std::vector<std::pair<std::string, double>> heard;
    p.onChange = [&](const std::string& k, double v) { heard.emplace_back(k, v); };
    p.setInt("Con", 1);
    p.setInt("Con", 1);
    p.setFloat("Timer", 2.5f);
    p.deleteKey("Con");
    p.deleteKey("never-set");
    // The second setInt repeats the value and is not reported. Deleting "Con" is reported as 0,
    // which is also what a missing key reads as, and deleting a key that was never set says
    // nothing.
    std::vector<std::pair<std::string, double>> expected{{"Con", 1}, {"Timer", 2.5}, {"Con", 0}};
    EXPECT_EQ(heard, expected);
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndTheGameStartsFromDefaults) {
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03 of junk";
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"garbage bytes", [&] { std::ofstream(file(), std::ios::binary) << garbage << std::string(5000, 'z'); }},
        {"a database of another shape",
         [&] {
             // This is a sound SQLite file with a table of the right name, so only a look at its
             // columns shows that it is not a usable store.
             sqlite3* db = nullptr;
             sqlite3_open(file().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        c.spoil();
        auto size = fs::file_size(file());
        {
            Preferences p(dir.string());
            EXPECT_TRUE(p.persistent());
            EXPECT_EQ(p.getInt("T1"), 0);
            p.setInt("T1", 1);
        }
        // Files moved aside stay in the folder, so the second case has to take the next free
        // number, corrupt-2, and not overwrite the first.
        fs::path aside = dir / ("prefs.sqlite.corrupt-" + std::to_string(n));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(fs::file_size(aside), size);  // kept as it was, for a look later
        // Warnings add up over the cases. Since the second round expects exactly 2, reopening the
        // replacement store at the end of the first must not have logged one.
        EXPECT_EQ(count(LogLevel::Warning), n);
        EXPECT_EQ(Preferences(dir.string()).getInt("T1"), 1);
        // The next case needs the name free: in the replacement store its CREATE TABLE would fail
        // because prefs already exists.
        fs::remove(file());
    }
}

TEST_F(PrefsTest, ALinkOrOddFileInPlaceOfTheStoreIsMovedAsideNeverWrittenThrough) {
    // A valid database, so a store that followed the link could open it and add its own table
    // without any error.
    fs::path other = dir / "other-program.sqlite";
    {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes(text TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    auto otherBytes = fs::file_size(other);
    struct Case {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a link to another program's database", [&] { fs::create_symlink(other, file()); }},
        {"a dangling link", [&] { fs::create_symlink(dir / "elsewhere" / "made.sqlite", file()); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file().c_str(), 0600), 0); }},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        c.plant();
        {
            Preferences p(dir.string());
            EXPECT_TRUE(p.persistent());
            p.setInt("T1", 1);
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        EXPECT_EQ(Preferences(dir.string()).getInt("T1"), 1);
        // What was moved must be the link or FIFO itself, not a copy of what a link points to.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir / ("prefs.sqlite.corrupt-" + std::to_string(n)))));
        // symlink_status looks at the entry itself; a plain exists() follows links and would call
        // the dangling one missing.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / ("prefs.sqlite.corrupt-" + std::to_string(n)))));
        fs::remove(file());
    }
    EXPECT_EQ(fs::file_size(other), otherBytes);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(PrefsTest, AFolderNamedLikeADatabaseAddressIsStillJustAFolder) {
    // Relative, as a player would type it after --data-dir.
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // Read as an SQLite URI, this would open elsewhere.db with locking off, and the "x=" at the
    // end would swallow the "/prefs.sqlite" added after it. Read as a path, it is relative and its
    // slashes make nested folders.
    std::string name = "file:" + (dir / "elsewhere.db").string() + "?nolock=1&x=";
    {
        Preferences p(name);
        EXPECT_TRUE(p.persistent());
        p.setInt("T2", 5);
    }
    EXPECT_EQ(Preferences(name).getInt("T2"), 5);
    // The working directory belongs to the whole process, so later tests would inherit the change.
    ASSERT_EQ(chdir(here), 0);
    EXPECT_TRUE(fs::is_regular_file(dir / name / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere.db"));
}

TEST_F(PrefsTest, AReadOnlyIndexLeftBehindIsClearedOnceTheStoreIsWritableAgain) {
    Preferences(dir.string()).setInt("T1", 1);
    fs::path shm = dir / "prefs.sqlite-shm";
    std::ofstream(shm) << std::string(32768, '\0');
    // The file can no longer be written, but its folder still can, and deleting or renaming an
    // entry needs write access to the folder only.
    chmod(shm.c_str(), 0400);
    if (access(shm.c_str(), W_OK) == 0) GTEST_SKIP() << "this user can write into a file of mode 400";
    {
        Preferences p(dir.string());
        EXPECT_TRUE(p.persistent());
        p.setInt("T1", 2);
    }
    EXPECT_EQ(Preferences(dir.string()).getInt("T1"), 2);
    EXPECT_EQ(count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, AFolderThatCannotBeCreatedGivesOneMessageAndAStoreInMemory) {
    // A folder cannot be made beneath a plain file, whatever rights the user has, so this test
    // needs no skip for root.
    std::ofstream(dir / "plain-file") << "x";
    Preferences p((dir / "plain-file" / "data").string());
    EXPECT_FALSE(p.persistent());
    EXPECT_EQ(count(LogLevel::Error), 1);
    p.setInt("Con", 1);
    p.commit();
    EXPECT_EQ(p.getInt("Con"), 1);
    EXPECT_EQ(count(LogLevel::Error), 1);  // no further complaints
}

TEST_F(PrefsTest, AReadOnlyFolderKeepsWhatWasSavedButRunsInMemory) {
    fs::path data = dir / "ro";
    // Creates the folder as well as the file, and the temporary commits and closes at the end of
    // this statement, before the mode changes.
    Preferences(data.string()).setInt("T1", 1);
    chmod(data.c_str(), 0500);
    // Where permissions do not stop writes (running as root) there is nothing to test.
    fs::path probe = data / "probe";
    if (std::ofstream(probe)) {
        fs::remove(probe);
        GTEST_SKIP() << "this user can write into a folder of mode 500";
    }
    Preferences p(data.string());
    EXPECT_FALSE(p.persistent());
    EXPECT_EQ(count(LogLevel::Error), 1);
    // The store in memory starts with the values that could still be read from disk, not empty.
    EXPECT_EQ(p.getInt("T1"), 1);
    p.setFloat("Timer", 1.5f);
    p.commit();
    EXPECT_FLOAT_EQ(p.getFloat("Timer"), 1.5f);
    EXPECT_EQ(count(LogLevel::Error), 1);
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite-journal"));
}

TEST_F(PrefsTest, ALinkOrFifoBesideTheStoreIsMovedAsideAndTheStoreKeepsItsValues) {
    fs::path other = dir / "someone-elses.file";
    std::ofstream(other) << "not ours";
    struct Case {
        const char* side;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"-wal", [&](const fs::path& p) { fs::create_symlink(other, p); }},
        {"-wal", [&](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"-shm", [&](const fs::path& p) { fs::create_symlink(other, p); }},
        {"-shm", [&](const fs::path& p) { fs::create_directory(p); }},
        {"-journal", [&](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"-journal", [&](const fs::path& p) { fs::create_symlink(dir / "nowhere", p); }},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " case " + std::to_string(++n));
        // A sound store is saved first with this round's number, so reading back a value from an
        // earlier round would fail the check below.
        Preferences(dir.string()).setInt("T1", n);
        fs::path side = file();
        // `+=` appends to the file name itself, giving prefs.sqlite-wal, where `/` would name an
        // entry inside it.
        side += c.side;
        ASSERT_FALSE(fs::exists(fs::symlink_status(side)));  // a clean close leaves none
        c.plant(side);
        lines.clear();
        {
            Preferences p(dir.string());
            EXPECT_TRUE(p.persistent());
            EXPECT_EQ(p.getInt("T1"), n);  // the store itself was sound: nothing lost
            p.setInt("I1", n);
        }
        EXPECT_EQ(Preferences(dir.string()).getInt("I1"), n);
        EXPECT_EQ(count(LogLevel::Error), 0);
        EXPECT_EQ(count(LogLevel::Warning), 1);
        fs::path aside = side;
        // The number is 1 in every round because the entry moved aside is removed at the end of
        // each.
        aside += ".corrupt-1";
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        fs::remove_all(aside);
    }
    std::string text;
    // Three of the links point at this file, so any write through them would show here.
    std::getline(std::ifstream(other), text);
    EXPECT_EQ(text, "not ours");
}

TEST_F(PrefsTest, APrefsTableThatTakesNoWritesIsMovedAsideWithItsValuesCarriedOver) {
    // Each case has the three expected columns and a readable T1, so only an attempt to write
    // reveals the trouble. One trigger blocks inserts and the other updates, so trying just one
    // kind of write would let a case through.
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"no unique key", "CREATE TABLE prefs(key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES('T1', 1, 1)"},
        {"a view", "CREATE TABLE kept(key TEXT, kind INTEGER, value); INSERT INTO kept VALUES('T1', 1, 1);"
                   "CREATE VIEW prefs AS SELECT key, kind, value FROM kept"},
        {"a trigger that refuses new rows",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL); INSERT INTO prefs VALUES('T1', 1, 1);"
         "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"a trigger that refuses changes",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL); INSERT INTO prefs VALUES('T1', 1, 1);"
         "CREATE TRIGGER no BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Cleared for each case, so the single warning expected below also covers the second
        // opening: the replacement must not be moved aside again.
        lines.clear();
        {
            Preferences p(dir.string());
            EXPECT_TRUE(p.persistent());
            EXPECT_EQ(p.getInt("T1"), 1);
            // One change to a carried-over key and one new key, so both an update and an insert
            // have to work in the replacement.
            p.setInt("T1", 2);
            p.setInt("I1", 1);
        }
        Preferences again(dir.string());
        EXPECT_EQ(again.getInt("T1"), 2);
        EXPECT_EQ(again.getInt("I1"), 1);
        EXPECT_EQ(count(LogLevel::Error), 0);  // every save went through
        ASSERT_EQ(count(LogLevel::Warning), 1);
        EXPECT_TRUE(fs::exists(dir / ("prefs.sqlite.corrupt-" + std::to_string(n))));
        fs::remove(file());
    }
}

}  // namespace
