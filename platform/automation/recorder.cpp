/*
 * Turns what happens in a running world into timestamped events, and remembers part of it for
 * later questions. The constructor wraps the world's callbacks. Each wrapper runs the callback it
 * replaced, then calls an entry point such as `logLine` or `shared`, which updates the recorder's
 * own state before `emit` passes an event to `sink`. `WorldWatch` adds scene changes and quit
 * polling from the world's system phases. The wrappers share one cell holding the recorder's
 * address and test it before each use, since many of them stay installed after the recorder is
 * destroyed.
 */
#include "platform/automation/recorder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"

namespace khana::automation {

namespace {

// Tells the recorder about scene changes, and looks for a quit request after each phase that
// may make one, so the quit is stamped with the frame that asked.
class WorldWatch : public System {
public:
    explicit WorldWatch(std::shared_ptr<Recorder*> r) : recorder_(std::move(r)) {}
    void sceneUnloading() override {
        if (*recorder_) (*recorder_)->sceneUnloading();
    }
    void sceneLoaded() override {
        if (*recorder_) (*recorder_)->sceneLoaded();
    }
    void tweens() override { poll(); }
    void animate() override { poll(); }
    void late() override { poll(); }

private:
    // Runs up to three times a frame, once per phase above; `Recorder::poll` reports a quit only
    // the first time, so the repeats add no events.
    void poll() {
        if (*recorder_) (*recorder_)->poll();
    }
    std::shared_ptr<Recorder*> recorder_;
};

}  // namespace

Recorder::Recorder(World& world) : world_(world), self_(std::make_shared<Recorder*>(this)) {
    world_.addSystem<WorldWatch>(self_);
    // The scene event goes out as the new scene's objects are made, before anything they do
    // on waking (a sound that plays on enable) is written.
    if (world_.sceneLoader)
        world_.sceneLoader = [cell = self_, inner = world_.sceneLoader](const std::string& file, std::string& error) -> SceneBuild {
            // The wrapped loader goes first, and an empty build is passed straight back, so a
            // scene that fails to load produces no scene event.
            SceneBuild build = inner(file, error);
            if (!build) return build;
            // Announcing has to wait until this builder runs: loading only prepares the scene,
            // while its objects are made by `build(w)`.
            return [cell, build](World& w) {
                if (*cell) (*cell)->sceneStarting();
                build(w);
            };
        };
    logListener_ = Log::addListener([cell = self_](LogLevel, const std::string& text) {
        if (*cell) (*cell)->logLine(text);
    });
    // Kept as a member, not just captured, because the destructor puts it back.
    previousOnFault_ = world_.onFault;
    world_.onFault = [cell = self_, previous = previousOnFault_](const std::string& text) {
        if (previous) previous(text);
        if (*cell) (*cell)->fault(text);
    };
    hookSubsystems();
}

// Clearing the cell turns the hooks that are not taken out here (loader, URL, gate, share, sound,
// preferences) into plain pass-throughs to the callbacks they wrapped.
Recorder::~Recorder() {
    *self_ = nullptr;
    Log::removeListener(logListener_);
    world_.onFault = previousOnFault_;
}

// A subsystem the world does not have is skipped, and its events are then never recorded. Each
// replaced callback is copied into its wrapper and called first, so whoever was listening before
// still hears everything.
void Recorder::hookSubsystems() {
    if (auto* services = world_.system<Services>()) {
        auto previousOpen = services->urls().onOpen;
        services->urls().onOpen = [cell = self_, previousOpen](const std::string& url) {
            if (previousOpen) previousOpen(url);
            if (*cell) (*cell)->urlOpenedEvent(url);
        };
        auto previousGate = services->gate().onEvent;
        services->gate().onEvent = [cell = self_, previousGate](const std::string& event, const std::string& what) {
            if (previousGate) previousGate(event, what);
            if (*cell) (*cell)->gateEvent(event, what);
        };
        auto previousShare = services->share().onShare;
        services->share().onShare = [cell = self_, previousShare, share = &services->share()](const std::string& kind,
                                                                                              const std::string& value) {
            if (previousShare) previousShare(kind, value);
            if (!*cell) return;
            nlohmann::ordered_json extra = nlohmann::ordered_json::object();
            // Only a picture with a non-empty copy path gets the `copy` field. The value itself
            // goes under `text` for a text and under `path` for any other kind.
            if (kind == "picture" && !share->lastCopy().empty()) extra["copy"] = share->lastCopy().string();
            (*cell)->shared(kind, kind == "text" ? "text" : "path", value, extra);
        };
    }
    if (auto* audio = world_.system<AudioSystem>()) {
        auto previous = audio->onPlay;
        audio->onPlay = [cell = self_, previous](AudioSource& source, const std::string& clip) {
            if (previous) previous(source, clip);
            // The event carries the name of the object that owns the source, not the clip, so
            // `played` is asked about objects.
            if (*cell) (*cell)->soundStarted(source.object().name);
        };
    }
    if (auto* prefs = world_.system<Preferences>()) {
        auto previous = prefs->onChange;
        prefs->onChange = [cell = self_, previous](const std::string& key, double value) {
            if (previous) previous(key, value);
            if (*cell) (*cell)->prefChanged(key, value);
        };
        auto previousCommit = prefs->onCommit;
        prefs->onCommit = [cell = self_, previousCommit](const Preferences::Committed& batch) {
            if (previousCommit) previousCommit(batch);
            if (*cell) (*cell)->prefsCommitted(batch);
        };
    }
}

// Without a sink the event is dropped, but the callers have already stored what they keep, so
// `played`, `logged` and `urlOpened` work with no trace attached. Frame and time are read here, so
// an entry point must emit at once to be stamped correctly.
void Recorder::emit(const std::string& kind, nlohmann::ordered_json fields) {
    if (!sink) return;
    Event e{kind, world_.clock().frame, world_.time(), std::move(fields)};
    sink(e);
}

void Recorder::poll() {
    // `quitSeen_` is never reset, so one recorder reports at most one quit even while the request
    // stays set.
    if (world_.quitRequested() && !quitSeen_) {
        quitSeen_ = true;
        emit("quit", nlohmann::ordered_json::object());
    }
}

bool Recorder::played(const std::string& object) const {
    return std::find(played_.begin(), played_.end(), object) != played_.end();
}

// Matches any part of any line seen so far, case included; an empty part matches as soon as one
// line has been logged.
bool Recorder::logged(const std::string& part) const {
    return std::any_of(logLines_.begin(), logLines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

bool Recorder::urlOpened(const std::string& prefix) const {
    return std::any_of(urls_.begin(), urls_.end(), [&](const std::string& u) { return u.starts_with(prefix); });
}

// Rearms the announcement, so that loading the same scene again gives a new event.
void Recorder::sceneUnloading() { sceneAnnounced_ = false; }

// Reached from the wrapped builder and again from `sceneLoaded`; the flag lets only the first of
// the two emit.
void Recorder::sceneStarting() {
    if (sceneAnnounced_) return;
    sceneAnnounced_ = true;
    emit("scene", {{"index", world_.sceneIndex()}, {"name", world_.sceneName()}});
}

// Covers worlds that had no scene loader to wrap when the recorder was made: there the event goes
// out now, after loading.
void Recorder::sceneLoaded() { sceneStarting(); }

void Recorder::logLine(const std::string& text) {
    logLines_.push_back(text);
    emit("log", {{"text", text}});
}

void Recorder::prefChanged(const std::string& key, double value) {
    // Whole numbers read as integers, as the game stores most keys.
    if (std::abs(value) < 1e15 && value == std::floor(value))
        emit("pref", {{"key", key}, {"value", static_cast<long long>(value)}});
    else
        emit("pref", {{"key", key}, {"value", value}});
}

void Recorder::prefsCommitted(const std::vector<std::pair<std::string, std::optional<double>>>& batch) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // Keys keep the order of the batch. If a key comes twice, the later value replaces the earlier
    // one in its place.
    for (const auto& [key, value] : batch) {
        if (!value)
            values[key] = nullptr;
        else if (std::abs(*value) < 1e15 && *value == std::floor(*value))
            values[key] = static_cast<long long>(*value);
        else
            values[key] = *value;
    }
    emit("commit", {{"values", std::move(values)}});
}

void Recorder::soundStarted(const std::string& object) {
    // Each name is stored once however often it sounds, but every start still emits an event.
    if (!played(object)) played_.push_back(object);
    emit("sound", {{"object", object}});
}

void Recorder::urlOpenedEvent(const std::string& url) {
    urls_.push_back(url);
    emit("url", {{"url", url}});
}

void Recorder::shared(const std::string& kind, const std::string& field, const std::string& value,
                      const nlohmann::ordered_json& extra) {
    lastShare_ = Share{kind, value};
    nlohmann::ordered_json fields{{"kind", kind}, {field, value}};
    // Copied last, so an extra field with the name of an earlier one replaces it.
    for (const auto& [k, v] : extra.items()) fields[k] = v;
    emit("share", std::move(fields));
}

void Recorder::gateEvent(const std::string& event, const std::string& what) {
    lastGate_ = event + " " + what;
    emit("gate", {{"state", event}, {"for", what}});
}

void Recorder::fault(const std::string& text) {
    faults_.push_back(text);
    emit("fault", {{"text", text}});
}

}  // namespace khana::automation
