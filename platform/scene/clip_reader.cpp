/*
 * Turns the JSON form of animation clips into clip objects with tracks and events, gathering
 * readable errors and the sprite names met on the way. Each named clip gets its own parser, which
 * reads the length first and then checks track and event times against it. A track comes either
 * from keys written out in full or from a frame list that is expanded into the same kind of keys,
 * so later code sees one form. One problem anywhere drops the whole clip, but parsing goes on to
 * report the others.
 */
#include "platform/scene/clip_reader.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_json.hpp"

namespace khana {

namespace {

using json = nlohmann::json;

// Parses a single clip. The failure flag and the length belong to that clip, so an instance must
// not be reused for another. The error list and the sprite set belong to the caller, are shared
// between clips, and must outlive the parser.
class ClipParser {
public:
    ClipParser(const std::string& file, const std::string& name, std::vector<std::string>& errors, std::set<std::string>& sprites)
        : prefix_(file + ": clip \"" + name + "\": "), errors_(errors), sprites_(sprites) {}

    std::shared_ptr<AnimationClip> parse(const json& j) {
        if (!j.is_object()) return fail("", "expected an object, found " + jsonKind(j));
        auto clip = std::make_shared<AnimationClip>();
        // This pass takes only the simple values. Tracks and events wait until it is over, because
        // their times are checked against the length, which may stand anywhere in the object.
        for (auto& [key, value] : j.items()) {
            if (key == "length") {
                auto v = floatValue(value);
                if (!v || *v < 0) {
                    problem("length", "expected a number of seconds, 0 or more");
                } else {
                    clip->length = *v;
                    // Kept as a double beside the float in the clip, because readFrames divides
                    // the length by the frame step and needs the finer value.
                    seconds_ = value.get<double>();
                }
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
        // Tested only after everything is read, so errors in the events are reported even when a
        // track has already failed.
        if (failed_) return nullptr;
        return clip;
    }

private:
    // Returns a null pointer constant, which lets parse report a problem and give back an empty
    // clip in one statement.
    std::nullptr_t fail(const std::string& where, const std::string& what) {
        problem(where, what);
        return nullptr;
    }
    // Every problem in the clip must pass through here: setting the flag is what makes parse
    // refuse the clip. An empty place is left out of the message together with its colon.
    void problem(const std::string& where, const std::string& what) {
        failed_ = true;
        errors_.push_back(prefix_ + (where.empty() ? "" : where + ": ") + what);
    }
    // A time inside the clip.
    std::optional<float> time(const json& j, const std::string& where, float length) {
        // Both ends are allowed: in a clip of length 2, the times 0 and 2 pass and 2.5 is
        // reported. An empty result means the problem has already been recorded, so callers only
        // need to mark their own item as failed.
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

    // Reads each track on its own, so a bad one does not hide problems in the next. A track is
    // added only when all its checks pass. The property has to be known before the keys, since it
    // decides whether values are sprite names or numbers and whether frames are allowed.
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
                if (key != "path" && key != "property" && key != "keys" && key != "frames" && key != "every" && key != "from" &&
                    key != "until") {
                    problem(at, "unknown key \"" + key + "\"");
                    ok = false;
                }
            // The path is optional. Without it the track keeps the default path of a new
            // AnimTrack.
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
            bool keys = t.contains("keys"), frames = t.contains("frames");
            if (keys && frames) {
                problem(at, "give either \"keys\" or \"frames\", not both");
                continue;
            }
            if (frames) {
                if (track.property != AnimProperty::Sprite) {
                    problem(at + ".frames", "only a sprite track cycles frames; a " + prop->get<std::string>() + " track lists \"keys\"");
                    continue;
                }
                // The call stands before "&& ok" so that it runs, and reports its own problems,
                // even when an earlier check has failed. The keys branch below does the same.
                ok = readFrames(t, at, clip.length, track) && ok;
            } else {
                // Timing words belong to the frame form only. The loop reports each one that is
                // present before the track is given up, instead of stopping at the first.
                bool loose = false;
                for (const char* k : {"every", "from", "until"})
                    if (t.contains(k)) {
                        problem(at, std::string("\"") + k + "\" goes with \"frames\"");
                        loose = true;
                    }
                if (loose) continue;
                // A sprite track could have used either form, so its message names both. The check
                // below covers other tracks that have no keys.
                if (!keys && track.property == AnimProperty::Sprite) {
                    problem(at, "expected \"keys\" ([time, sprite] pairs) or \"frames\" with \"every\"");
                    continue;
                }
                auto list = t.find("keys");
                if (list == t.end() || !list->is_array() || list->empty()) {
                    problem(at + ".keys", "expected a list of [time, value] keys");
                    continue;
                }
                ok = readKeys(*list, at, clip.length, track) && ok;
            }
            if (ok) clip.tracks.push_back(std::move(track));
        }
    }

    // The full form: every key written out as [time, value].
    bool readKeys(const json& keys, const std::string& at, float length, AnimTrack& track) {
        // Goes on after a bad key to report the rest. The track may then hold only part of its
        // keys, which is why the caller must drop it when this returns false.
        bool ok = true;
        float last = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::string kat = at + ".keys[" + std::to_string(k) + "]";
            const json& key = keys[k];
            if (!key.is_array() || key.size() != 2) {
                problem(kat, "expected [time, value]");
                ok = false;
                continue;
            }
            auto tm = time(key[0], kat, length);
            if (!tm) {
                ok = false;
                continue;
            }
            // Equal times are accepted, so two keys may share one moment. Only a step back in time
            // is an error.
            if (k > 0 && *tm < last) {
                problem(kat, "keys must be in time order");
                ok = false;
            }
            // Moves on even after an order error, so one misplaced key is reported once: for times
            // 0, 1, 0.5, 0.7 only 0.5 is named, since 0.7 is then compared with 0.5.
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
                // An empty sprite name is a valid key value but names no asset, so it stays out of
                // the set.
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
        return ok;
    }

    // The flip-book form: "frames" shown in turn, one every "every" seconds, from "from" (0)
    // up to and including "until" (the clip's length). It becomes the keys of the full form:
    // [from, frames[0]], [from + every, frames[1]], ... wrapping round the list.
    bool readFrames(const json& t, const std::string& at, float length, AnimTrack& track) {
        // The list and the three timing values are all checked before the first return, so a track
        // with several mistakes reports them together. The arithmetic starts only once every input
        // is known to be usable.
        bool ok = true;
        std::vector<std::string> names;
        const json& frames = t["frames"];
        if (!frames.is_array()) {
            problem(at + ".frames", "expected a list of sprite names, found " + jsonKind(frames));
            ok = false;
        } else if (frames.empty()) {
            problem(at + ".frames", "expected at least one sprite name");
            ok = false;
        } else {
            for (std::size_t i = 0; i < frames.size(); ++i) {
                if (!frames[i].is_string()) {
                    problem(at + ".frames[" + std::to_string(i) + "]", "expected a sprite name, found " + jsonKind(frames[i]));
                    ok = false;
                    continue;
                }
                names.push_back(frames[i].get<std::string>());
                if (!names.back().empty()) sprites_.insert(names.back());
            }
        }
        double every = 0;
        if (auto e = t.find("every"); e == t.end()) {
            problem(at, "missing \"every\" (seconds from one frame to the next)");
            // The float check comes first: it rejects text and numbers that floatValue does not
            // take. Zero and negative steps are refused because the step is used as a divisor
            // below.
            ok = false;
        } else if (!floatValue(*e) || e->get<double>() <= 0) {
            problem(at + ".every", "expected a number of seconds above 0, found " + (e->is_number() ? e->dump() : jsonKind(*e)));
            ok = false;
        } else {
            every = e->get<double>();
        }
        // Counted in the file's own decimals: a float 0.4 does not go into 36 a whole 90 times.
        double from = 0, until = seconds_;
        // The range check is done on the float, like other clip times, but the double is what gets
        // stored for the division.
        if (auto f = t.find("from"); f != t.end()) {
            if (time(*f, at + ".from", length))
                from = f->get<double>();
            else
                ok = false;
        }
        if (auto u = t.find("until"); u != t.end()) {
            if (time(*u, at + ".until", length))
                until = u->get<double>();
            else
                ok = false;
        }
        if (!ok) return false;
        if (until < from) {
            problem(at + ".until", "time " + formatSeconds(until) + " comes before from (" + formatSeconds(from) + ")");
            return false;
        }
        // A key a rounding error past the end still counts, and sits on the end.
        double steps = std::floor((until - from) / every + 1e-6);
        // Compared while still a double, because a tiny step can give a number too large to
        // convert to an integer. The added 1 is the key at "from" itself, so 9999 steps make 10000
        // keys and still pass.
        if (steps + 1 > double(kMaxFrameKeys)) {
            problem(at + ".every", "a frame every " + formatSeconds(every) + " s from " + formatSeconds(from) + " to " +
                                       formatSeconds(until) + " makes more than " + std::to_string(kMaxFrameKeys) + " keys");
            return false;
        }
        // From 0 to 1 with a step of 0.25 there are 4 steps and so 5 keys, at 0, 0.25, 0.5, 0.75
        // and 1.
        auto count = static_cast<std::size_t>(steps) + 1;
        // Each listed frame has to appear at least once. With 3 names and a count of 2, names[2]
        // is the first that never shows, and count is a valid index because it is below the size.
        if (count < names.size()) {
            problem(at + ".frames", "only " + std::to_string(count) + " of the " + std::to_string(names.size()) +
                                        " frames fit from " + formatSeconds(from) + " to " + formatSeconds(until) + "; \"" +
                                        names[count] + "\" never shows");
            return false;
        }
        track.keys.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            AnimKey key;
            // Each time is computed from the start rather than by adding to the previous one, so
            // rounding errors do not pile up. The minimum keeps the last key from passing "until".
            key.time = static_cast<float>(std::min(from + double(i) * every, until));
            // The remainder wraps round the list: 2 names over 5 keys give a, b, a, b, a.
            key.sprite = names[i % names.size()];
            track.keys.push_back(std::move(key));
        }
        return true;
    }

    // Reads events in whatever order the file lists them and sorts them at the end. Time and
    // operation are required, the argument is optional.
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
                    // The parser stores integers as signed or unsigned 64-bit values, so each kind
                    // is compared in its own type before narrowing to int. Both 3000000000 and
                    // -3000000000 are reported here instead of being changed by the conversion.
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
        // A stable sort keeps events with the same time in the order the file gives them.
        std::stable_sort(clip.events.begin(), clip.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }

    std::string prefix_;
    std::vector<std::string>& errors_;
    std::set<std::string>& sprites_;
    double seconds_ = 0;  // the clip's length as written
    bool failed_ = false;
};

}  // namespace

ClipReadResult readClips(const json& clips, const std::string& file, std::vector<std::string>& errors) {
    // The result starts with an empty map, so callers get a usable clip map even when the input is
    // not an object or every clip fails.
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
        // Sprite names go straight into the result while parsing, so names from a clip that is
        // then left out remain in the set.
        if (auto clip = ClipParser(file, name, errors, out.sprites).parse(value)) (*out.clips)[name] = std::move(clip);
    }
    return out;
}

}  // namespace khana
