#pragma once
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/animation_clip.hpp"

namespace khana {

// The "clips" of one scene or prefab file.
struct ClipReadResult {
    std::shared_ptr<ClipSet::Map> clips = std::make_shared<ClipSet::Map>();
    std::set<std::string> sprites;  // sprite names used by sprite tracks
};

// The most keys a "frames" track may expand to; more is a slip in "every", not an animation.
inline constexpr std::size_t kMaxFrameKeys = 10000;

// Reads a "clips" object; every problem goes to `errors` as "FILE: clip "NAME": where: what".
// A clip with problems is left out.
ClipReadResult readClips(const nlohmann::json& clips, const std::string& file, std::vector<std::string>& errors);

}  // namespace khana
