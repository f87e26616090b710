#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace khana::automation {

// Named numeric readers of the game's run state, so scripts can check `gm FIELD` without the
// engine knowing the game: the game adds one reader per field (true reads 1, false 0). Each
// world has its own, as it has its own run state.
class GameStateReaders : public System {
public:
    using Reader = std::function<double()>;
    void add(const std::string& field, Reader read) { readers_[field] = std::move(read); }
    void remove(const std::string& field) { readers_.erase(field); }
    const Reader* find(const std::string& field) const {
        auto it = readers_.find(field);
        return it == readers_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> fields() const {
        std::vector<std::string> out;
        for (auto& [name, r] : readers_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, Reader> readers_;
};

GameStateReaders& gameState(World& world);

}  // namespace khana::automation
