#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace khana {
class World;
}

namespace khana::automation {

// One thing the game did that a script or a trace cares about.
struct Event {
    std::string kind;  // scene, log, pref, commit, sound, url, share, gate, quit, fault
    unsigned long long frame = 0;
    double t = 0;                  // game seconds
    nlohmann::ordered_json fields;  // the kind's own fields (index, name, text, key, ...)
};

// Listens to a world from the moment it is made: scene loads, debug log lines (the log is one
// for the whole process), preference
// changes and commits, sounds started, URLs opened, shares, quitting and scene-data faults. Made after the
// world's subsystems and scene loader are in place, it hooks into them. Keeps what
// conditions ask about (`played`, `log`, `url`) and hands every event to the sink (the trace).
// The world must outlive the recorder.
class Recorder {
public:
    explicit Recorder(World& world);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::function<void(const Event&)> sink;

    // Notes the game asking to quit (also checked during every frame).
    void poll();

    bool played(const std::string& object) const;
    bool logged(const std::string& textPart) const;
    bool urlOpened(const std::string& prefix) const;
    // The last share: "text" with the text, or "picture" with the picture file's path.
    struct Share {
        std::string kind, value;
    };
    const Share* lastShare() const { return lastShare_ ? &*lastShare_ : nullptr; }
    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<std::string>& urls() const { return urls_; }
    // The last event of the grown-ups' gate, "EVENT WHAT" ("refused link https://..."); empty
    // before the first.
    const std::string& lastGateEvent() const { return lastGate_; }

    // Entry points for the hooks (also used by tests that stand in for a subsystem).
    void sceneUnloading();
    void sceneStarting();  // the new scene's name and index are set, its objects not yet made
    void sceneLoaded();
    void logLine(const std::string& text);
    void prefChanged(const std::string& key, double value);
    // A batch of preferences written to the store: key to number, null for a removed key.
    void prefsCommitted(const std::vector<std::pair<std::string, std::optional<double>>>& batch);
    void soundStarted(const std::string& object);
    void urlOpenedEvent(const std::string& url);
    // `extra` holds further fields of the event (the saved copy of a picture).
    void shared(const std::string& kind, const std::string& field, const std::string& value,
                const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());
    // The grown-ups' gate: "asked", "passed", "refused", "cancelled", "busy", and what for.
    void gateEvent(const std::string& event, const std::string& what);
    void fault(const std::string& text);

private:
    void emit(const std::string& kind, nlohmann::ordered_json fields);
    void hookSubsystems();

    World& world_;
    // The hooks reach the recorder through this cell, which is cleared when the recorder goes,
    // so a world that lives on never calls into a dead recorder.
    std::shared_ptr<Recorder*> self_;
    int logListener_ = 0;
    bool quitSeen_ = false;
    bool sceneAnnounced_ = false;
    std::function<void(const std::string&)> previousOnFault_;
    std::vector<std::string> logLines_, played_, urls_, faults_;
    std::optional<Share> lastShare_;
    std::string lastGate_;
};

}  // namespace khana::automation
