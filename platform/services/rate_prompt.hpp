#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/ref.hpp"

namespace khana {

class World;
class Object;
class UrlOpener;

// The rate-the-game prompt: counts events (a dish finished) and, once three have been counted,
// is due. It is a question only a grown-up can answer, so it is never put to the child: it shows
// only inside the grown-ups' settings, which a grown-up reaches past the gate, as a small panel
// over them ("Rate" opens the store page through the URL opener, "Later" puts it off). "Later"
// starts the count again; once "Rate" has been chosen it never shows again. The count and the
// answer are kept in the data folder ("rate-prompt").
class RatePrompt {
public:
    static constexpr int kEventsBeforePrompt = 3;
    static constexpr const char* kRecordFile = "rate-prompt";
    static constexpr const char* kPanel = "RatePrompt";

    // An empty dataDir keeps the count and answer in memory for this run only.
    RatePrompt(World& world, UrlOpener& urls, std::filesystem::path dataDir);

    // The store page "Rate" opens; set by the game.
    std::string storeUrl;

    void countEvent();
    int events() const { return events_; }
    bool answered() const { return answered_; }
    bool isDue() const { return !answered_ && events_ >= kEventsBeforePrompt; }
    // Shows the panel over the grown-ups' settings (`settings`, their layer) when it is due and
    // not up already; true when it is up afterwards.
    bool showIfDue(Object& settings);
    bool isShowing() const { return static_cast<bool>(panel_); }
    Object* panel() const { return panel_.get(); }
    // The panel's buttons.
    void rate();
    void later();

    // Told of "counted", "shown", "rate" and "later" (the trace listens).
    std::function<void(const std::string& event)> onEvent;

    void sceneUnloading() { hide(); }

private:
    void save();
    void hide();
    void tell(const std::string& e) {
        if (onEvent) onEvent(e);
    }

    World& world_;
    UrlOpener& urls_;
    std::filesystem::path file_;
    int events_ = 0;
    bool answered_ = false;
    bool warned_ = false;
    Ref<Object> panel_;
};

}  // namespace khana
