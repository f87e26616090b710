/*
 * Keeps a consent flag and a short on-screen debug log, and answers each request for an
 * interstitial with a refusal. The constructor reads back the record that setConsent writes; an
 * empty file_ means nothing is stored. Debug lines gather in debugText_, from which showDebugText
 * rewrites the whole label.
 */
#include "platform/services/advertising.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

Advertising::Advertising(World& world, std::filesystem::path dataDir) : world_(world) {
    if (dataDir.empty()) return;
    file_ = dataDir / kConsentFile;
    // A missing record, or any value other than "yes", leaves the consent refused.
    if (auto record = readSmallFile(file_)) consent_ = recordValue(*record, "consent") == "yes";
}

void Advertising::setConsent(bool granted) {
    // The flag changes before the write, so a failed write loses only the record for later runs.
    consent_ = granted;
    tell(granted ? "consent granted" : "consent refused");
    if (file_.empty()) return;
    std::string problem;
    if (!writeFileAtomically(file_, std::string("consent=") + (granted ? "yes" : "no") + "\n", problem))
        Log::warning("advertising: the consent is kept for this run only: " + problem);
}

void Advertising::initialise() {
    initialised_ = true;
    tell("initialise");
}

bool Advertising::showInterstitial() {
    tell("interstitial not available");
    return false;
}

void Advertising::writeDebugText(const std::string& line) {
    debugText_.push_back(line);
    // One line comes in per call, so dropping one is enough: the seventh pushes out the first.
    if (debugText_.size() > kDebugLines) debugText_.erase(debugText_.begin());
    tell("debug text");
    showDebugText();
}

void Advertising::showDebugText() {
    // An empty reference means no label yet, or one that has gone; the new one shows all the kept
    // lines.
    Object* o = debugObject_.get();
    if (!o) {
        Object& layer = panel::layer(world_, "AdsDebugText", nullptr, 2000);
        world_.markDontDestroyOnLoad(layer);
        Object& t = panel::text(world_, "Text", layer, {{0, 1}, {12, -12}, {900, 200}, {0, 1}}, "", 22, {1, 0.2f, 0.2f, 1});
        t.getComponent<UIText>()->alignment = TextAnchor::UpperLeft;
        debugObject_ = t.ref();
        o = &t;
    }
    std::string all;
    for (auto& l : debugText_) all += (all.empty() ? "" : "\n") + l;
    // What the stand-in adverts did, for the developer: in English, as the logs are.
    o->getComponent<UIText>()->text = all;
    o->getComponent<UIText>()->translate = false;
}

}  // namespace khana
