/*
 * Serves the player's numbers from a map in memory, filled once from SQLite, and writes changes
 * back in batches. A set or delete alters that map at once and notes the key in a second one, so
 * several changes to a key between two commits become one write. commit() turns the notes into a
 * batch and forgets them only when the store has taken it. Without a persistent store the same
 * calls work, but nothing reaches the disk.
 */
#include "platform/store/preferences.hpp"

#include <climits>
#include <cmath>
#include <map>

#include "platform/core/log.hpp"
#include "platform/store/sqlite_store.hpp"

namespace khana {

struct Preferences::Impl {
    std::map<std::string, StoredValue> values;
    // Changed since the last commit; an empty value is a removal.
    std::map<std::string, std::optional<StoredValue>> pending;
    SqliteStore store;
    std::string file;
    bool persistent = false;
    bool failing = false;  // the last commit failed; it is retried every frame

    const StoredValue* find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

Preferences::Preferences(const std::string& dataDir) : impl_(std::make_unique<Impl>()) {
    if (dataDir.empty()) return;
    std::filesystem::path path = std::filesystem::path(dataDir) / "prefs.sqlite";
    impl_->file = path.string();
    switch (impl_->store.open(path)) {
        case SqliteStore::OpenResult::Opened: impl_->persistent = true; break;
        case SqliteStore::OpenResult::Recovered:
            impl_->persistent = true;
            Log::warning("preferences: " + impl_->file + " could not be read (" + impl_->store.problem() + "); moved it to " +
                         impl_->store.movedTo().string() + " and starting from defaults");
            break;
        case SqliteStore::OpenResult::Unwritable:
            Log::error("preferences: cannot write " + impl_->file + " (" + impl_->store.problem() +
                       "); the game runs on, but progress made now will not be kept");
            break;
    }
    for (const std::string& note : impl_->store.notes()) Log::warning("preferences: " + note);
    // A store that failed its write test may still be open, and its rows are read through it;
    // otherwise the file is read directly, without the lock and index files.
    auto rows = impl_->store.isOpen() ? impl_->store.readAll() : SqliteStore::readUnwritable(path);
    for (auto& [key, value] : rows) impl_->values[key] = value;
    // Closed only now, because the rows above may have come through it.
    if (!impl_->persistent) impl_->store.close();
}

Preferences::~Preferences() {
    // Once more at exit: a disk that was full a moment ago may have room again.
    commit();
    if (!impl_->pending.empty())
        Log::error("preferences: " + std::to_string(impl_->pending.size()) + " changes could not be saved to " + impl_->file + " (" +
                   impl_->store.problem() + ")");
}

int Preferences::getInt(const std::string& key) const {
    const StoredValue* v = impl_->find(key);
    if (!v) return 0;
    double n = std::trunc(v->number);
    // Compared as doubles before the cast, since casting a number outside the int range is
    // undefined: 3e9 gives INT_MAX, and -2.7, cut to -2 above, passes through.
    if (n >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (n <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(n);
}

float Preferences::getFloat(const std::string& key) const {
    const StoredValue* v = impl_->find(key);
    return v ? static_cast<float>(v->number) : 0.0f;
}

bool Preferences::hasKey(const std::string& key) const { return impl_->find(key) != nullptr; }

std::optional<double> Preferences::number(const std::string& key) const {
    const StoredValue* v = impl_->find(key);
    return v ? std::optional<double>(v->number) : std::nullopt;
}

bool Preferences::isInt(const std::string& key) const {
    const StoredValue* v = impl_->find(key);
    return v && v->isInt;
}

void Preferences::change(const std::string& key, double number, bool isInt) {
    StoredValue v{number, isInt};
    auto it = impl_->values.find(key);
    // Setting an equal value again queues no write and tells no listener.
    if (it != impl_->values.end() && it->second == v) return;
    impl_->values[key] = v;
    impl_->pending[key] = v;
    if (onChange) onChange(key, number);
}

void Preferences::setInt(const std::string& key, int value) { change(key, value, true); }

void Preferences::setFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::warning("preferences: \"" + key + "\" cannot hold NaN; the value is left as it was");
        return;
    }
    change(key, value, false);
}

void Preferences::deleteKey(const std::string& key) {
    if (!impl_->values.erase(key)) return;
    // Noted as a removal rather than dropped from pending, because the store may still hold a row
    // from an earlier commit. A key set and deleted before any commit leaves a removal that
    // matches no row, which does no harm.
    impl_->pending[key] = std::nullopt;
    if (onChange) onChange(key, 0);
}

void Preferences::commit() {
    Impl& m = *impl_;
    if (m.pending.empty()) return;
    if (!m.persistent) {
        // No store will take these; kept, they would pile up and be reported as unsaved at exit.
        m.pending.clear();
        return;
    }
    std::vector<StoreWrite> batch;
    batch.reserve(m.pending.size());
    for (auto& [key, value] : m.pending) batch.push_back({key, !value.has_value(), value.value_or(StoredValue{})});
    if (m.store.write(batch)) {
        // Emptied before onCommit runs, so a value set by the listener stays pending for the next
        // commit.
        m.pending.clear();
        if (onCommit) {
            Committed done;
            done.reserve(batch.size());
            for (const StoreWrite& w : batch)
                done.emplace_back(w.key, w.remove ? std::nullopt : std::optional<double>(w.value.number));
            onCommit(done);
        }
        if (m.failing) Log::info("preferences: saving to " + m.file + " works again");
        m.failing = false;
        return;
    }
    // Logged only on the first failure in a row. Pending is kept, so the next try carries these
    // changes along with newer ones, the latest value for each key.
    if (!m.failing) Log::error("preferences: could not save to " + m.file + " (" + m.store.problem() + "); retrying every frame");
    m.failing = true;
}

bool Preferences::persistent() const { return impl_->persistent; }

const std::string& Preferences::file() const { return impl_->file; }

}  // namespace khana
