#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.hpp"

namespace khana {

// The player's progress: ints and floats by key, kept in SQLite under the data folder.
// A missing key reads 0. Every changed value is committed by the end of its frame.
class Preferences : public System {
public:
    // Opens (or creates) the store in dataDir. A corrupt store is moved aside with a warning;
    // an unwritable folder gives one message and the store lives in memory only. An empty
    // dataDir asks for a store in memory.
    explicit Preferences(const std::string& dataDir);
    ~Preferences() override;

    // A float key read as an int is truncated toward zero (clamped to the int range); an
    // int key read as a float converts. Each key keeps the type it was last set with.
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // The stored number, whichever type it has.
    std::optional<double> number(const std::string& key) const;
    // True when the key was last set as an int.
    bool isInt(const std::string& key) const;
    void setInt(const std::string& key, int value);
    // A NaN is refused with a warning (it has no stored form).
    void setFloat(const std::string& key, float value);
    void deleteKey(const std::string& key);
    void commit();  // writes what changed; also run at the end of every frame
    bool persistent() const;
    const std::string& file() const;  // where the store lives, or would live

    // Told of every changed value (the trace listens); a deleted key reports 0.
    std::function<void(const std::string& key, double value)> onChange;
    // Told of every batch once it is safely in the store (the trace listens): each key with
    // its new number, or none for a removed key.
    using Committed = std::vector<std::pair<std::string, std::optional<double>>>;
    std::function<void(const Committed& batch)> onCommit;

    void late() override { commit(); }

private:
    struct Impl;
    void change(const std::string& key, double number, bool isInt);
    std::unique_ptr<Impl> impl_;
};

}  // namespace khana
