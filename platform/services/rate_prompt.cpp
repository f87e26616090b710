/*
 * Counts events towards a question about rating the game and remembers the answer between runs.
 * The constructor reads both back from a small key=value record, and counting an event or pressing
 * either button writes that record out whole again. showIfDue() builds the panel under the
 * settings layer, and its buttons call rate() and later(), which take it down. With no data folder
 * the path stays empty and save() does nothing.
 */
#include "platform/services/rate_prompt.hpp"

#include <charconv>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"

namespace khana {

RatePrompt::RatePrompt(World& world, UrlOpener& urls, std::filesystem::path dataDir) : world_(world), urls_(urls) {
    if (dataDir.empty()) return;
    file_ = dataDir / kRecordFile;
    auto record = readSmallFile(file_);
    if (!record) return;
    if (auto n = recordValue(*record, "events")) {
        int v = 0;
        auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), v);
        // The whole value has to be a number that fits: "3" is taken, while "3x", "-1" or one too
        // big for an int leaves the count at 0.
        if (ec == std::errc() && end == n->data() + n->size() && v >= 0) events_ = v;
    }
    answered_ = recordValue(*record, "answered") == "yes";
}

void RatePrompt::save() {
    if (file_.empty()) return;
    std::string problem;
    std::string record = "events=" + std::to_string(events_) + "\nanswered=" + (answered_ ? "yes" : "no") + "\n";
    // The warning is given once a run, since save() is called for each event.
    if (!writeFileAtomically(file_, record, problem) && !warned_) {
        warned_ = true;
        Log::warning("rate prompt: its answer is kept for this run only: " + problem);
    }
}

void RatePrompt::countEvent() {
    if (events_ < 1000000) ++events_;
    save();
    tell("counted");
}

bool RatePrompt::showIfDue(Object& settings) {
    // Asked before isDue(), so a second call while the panel is up does not build another one over
    // it.
    if (isShowing()) return true;
    if (!isDue()) return false;
    Object& layer = panel::panelLayer(world_, kPanel, &settings, 2700);
    panel::image(world_, "Shade", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0.35f});
    Object& card = panel::image(world_, "Card", layer, {{0.5f, 0.5f}, {}, {560, 260}}, "panel", {});
    panel::text(world_, "Question", card, {{0.5f, 1}, {0, -65}, {500, 70}}, N_("Enjoying Khana Kitchen?"), 36);
    panel::button(world_, "Rate", card, {{0.5f, 0}, {-120, 65}, {200, 80}}, "btn_pill_green", N_("Rate"), [this] { rate(); });
    panel::button(world_, "Later", card, {{0.5f, 0}, {120, 65}, {200, 80}}, "btn_pill_orange", N_("Later"), [this] { later(); });
    panel_ = layer.ref();
    tell("shown");
    return true;
}

void RatePrompt::hide() {
    if (Object* p = panel_.get()) {
        p->setActive(false);
        world_.destroy(*p);
    }
    panel_.reset();
}

void RatePrompt::rate() {
    hide();
    tell("rate");
    // Past the gate already: only a grown-up opens the settings this panel shows in.
    answered_ = true;
    // Saved before the page is opened, and also when storeUrl is empty, so the prompt stays
    // answered whatever comes of the opening.
    save();
    if (storeUrl.empty())
        Log::warning("rate prompt: no store page is set");
    else
        urls_.open(storeUrl);
}

void RatePrompt::later() {
    events_ = 0;
    save();
    hide();
    tell("later");
}

}  // namespace khana
