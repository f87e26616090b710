#include "platform/scene/clip_reader.hpp"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_json.hpp"

namespace khana {

namespace {

using json = nlohmann::json;

class ClipParser {
public:
    ClipParser(const std::string& file, const std::string& name, std::vector<std::string>& errors, std::set<std::string>& sprites)
        : prefix_(file + ": clip \"" + name + "\": "), errors_(errors), sprites_(sprites) {}

    std::shared_ptr<AnimationClip> parse(const json& j) {
        if (!j.is_object()) return fail("", "expected an object, found " + jsonKind(j));
        auto clip = std::make_shared<AnimationClip>();
        for (auto& [key, value] : j.items()) {
            if (key == "length") {
                auto v = floatValue(value);
                if (!v || *v < 0)
                    problem("length", "expected a number of seconds, 0 or more");
                else
                    clip->length = *v;
            } else if (key == "loop") {
                if (!value.is_boolean())
                    problem("loop", "expected true or false, found " + jsonKind(value));
                else
                    clip->loop = value.get<bool>();
            } else if (key != "tracks" && key != "events") {
                problem("", "unknown key \"" + key + "\"");
            }
        }
        if (!j.contains("length")) problem("", "missing \"length\"");
        if (auto it = j.find("tracks"); it != j.end()) readTracks(*it, *clip);
        if (auto it = j.find("events"); it != j.end()) readEvents(*it, *clip);
        if (failed_) return nullptr;
        return clip;
    }

private:
    std::nullptr_t fail(const std::string& where, const std::string& what) {
        problem(where, what);
        return nullptr;
    }
    void problem(const std::string& where, const std::string& what) {
        failed_ = true;
        errors_.push_back(prefix_ + (where.empty() ? "" : where + ": ") + what);
    }
    // A time inside the clip.
    std::optional<float> time(const json& j, const std::string& where, float length) {
        auto v = floatValue(j);
        if (!v) {
            problem(where, "expected a time in seconds, found " + jsonKind(j));
            return std::nullopt;
        }
        if (*v < 0 || *v > length) {
            problem(where, "time " + formatSeconds(*v) + " is outside the clip (0 to " + formatSeconds(length) + ")");
            return std::nullopt;
        }
        return v;
    }

    void readTracks(const json& j, AnimationClip& clip) {
        if (!j.is_array()) return problem("tracks", "expected a list, found " + jsonKind(j));
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string at = "tracks[" + std::to_string(i) + "]";
            const json& t = j[i];
            if (!t.is_object()) {
                problem(at, "expected an object, found " + jsonKind(t));
                continue;
            }
            AnimTrack track;
            bool ok = true;
            for (auto& [key, value] : t.items())
                if (key != "path" && key != "property" && key != "keys") {
                    problem(at, "unknown key \"" + key + "\"");
                    ok = false;
                }
            if (auto p = t.find("path"); p != t.end()) {
                if (p->is_string())
                    track.path = p->get<std::string>();
                else {
                    problem(at + ".path", "expected a string, found " + jsonKind(*p));
                    ok = false;
                }
            }
            auto prop = t.find("property");
            if (prop == t.end() || !prop->is_string()) {
                problem(at + ".property", "expected one of position.x, position.y, rotation, scale.x, scale.y, sprite, alpha");
                continue;
            }
            auto property = animPropertyFromName(prop->get<std::string>());
            if (!property) {
                problem(at + ".property", "unknown property \"" + prop->get<std::string>() + "\"");
                continue;
            }
            track.property = *property;
            auto keys = t.find("keys");
            if (keys == t.end() || !keys->is_array() || keys->empty()) {
                problem(at + ".keys", "expected a list of [time, value] keys");
                continue;
            }
            float last = 0;
            for (std::size_t k = 0; k < keys->size(); ++k) {
                std::string kat = at + ".keys[" + std::to_string(k) + "]";
                const json& key = (*keys)[k];
                if (!key.is_array() || key.size() != 2) {
                    problem(kat, "expected [time, value]");
                    ok = false;
                    continue;
                }
                auto tm = time(key[0], kat, clip.length);
                if (!tm) {
                    ok = false;
                    continue;
                }
                if (k > 0 && *tm < last) {
                    problem(kat, "keys must be in time order");
                    ok = false;
                }
                last = *tm;
                AnimKey ak;
                ak.time = *tm;
                if (track.property == AnimProperty::Sprite) {
                    if (!key[1].is_string()) {
                        problem(kat, "expected a sprite name, found " + jsonKind(key[1]));
                        ok = false;
                        continue;
                    }
                    ak.sprite = key[1].get<std::string>();
                    if (!ak.sprite.empty()) sprites_.insert(ak.sprite);
                } else {
                    auto v = floatValue(key[1]);
                    if (!v) {
                        problem(kat, "expected a number, found " + jsonKind(key[1]));
                        ok = false;
                        continue;
                    }
                    ak.value = *v;
                }
                track.keys.push_back(std::move(ak));
            }
            if (ok) clip.tracks.push_back(std::move(track));
        }
    }

    void readEvents(const json& j, AnimationClip& clip) {
        if (!j.is_array()) return problem("events", "expected a list, found " + jsonKind(j));
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string at = "events[" + std::to_string(i) + "]";
            const json& e = j[i];
            if (!e.is_object()) {
                problem(at, "expected an object, found " + jsonKind(e));
                continue;
            }
            AnimEvent ev;
            bool ok = true;
            for (auto& [key, value] : e.items()) {
                if (key == "time") {
                    auto tm = time(value, at + ".time", clip.length);
                    ok = ok && tm;
                    if (tm) ev.time = *tm;
                } else if (key == "op") {
                    if (!value.is_string() || value.get<std::string>().empty()) {
                        problem(at + ".op", "expected an operation name");
                        ok = false;
                    } else {
                        ev.op = value.get<std::string>();
                    }
                } else if (key == "arg") {
                    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > INT_MAX) ||
                        (!value.is_number_unsigned() && (value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX))) {
                        problem(at + ".arg", "expected an integer, found " + value.dump());
                        ok = false;
                    } else {
                        ev.arg = value.get<int>();
                    }
                } else {
                    problem(at, "unknown key \"" + key + "\"");
                    ok = false;
                }
            }
            if (!e.contains("time")) problem(at, "missing \"time\""), ok = false;
            if (!e.contains("op")) problem(at, "missing \"op\""), ok = false;
            if (ok) clip.events.push_back(std::move(ev));
        }
        std::stable_sort(clip.events.begin(), clip.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }

    std::string prefix_;
    std::vector<std::string>& errors_;
    std::set<std::string>& sprites_;
    bool failed_ = false;
};

}  // namespace

ClipReadResult readClips(const json& clips, const std::string& file, std::vector<std::string>& errors) {
    ClipReadResult out;
    if (!clips.is_object()) {
        errors.push_back(file + ": clips: expected an object of named clips, found " + jsonKind(clips));
        return out;
    }
    for (auto& [name, value] : clips.items()) {
        if (name.empty()) {
            errors.push_back(file + ": clips: a clip needs a name");
            continue;
        }
        if (auto clip = ClipParser(file, name, errors, out.sprites).parse(value)) (*out.clips)[name] = std::move(clip);
    }
    return out;
}

}  // namespace khana
