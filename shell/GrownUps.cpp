/*
 * Keeps the grown-ups' choices in the preference store and carries them over to the sound, the
 * services, the translator and the motion setting. At start the stored values are applied; later
 * each button of the panel stores its new value, applies it and has the panel redrawn. The redraw
 * reads the current state back instead of being told it, so the handlers share one refresh. A
 * world without a preference store, sound or services is tolerated: values fall back to defaults
 * and the steps concerned are skipped. The panel and its confirmation are found by name, which
 * also keeps a second copy from opening.
 */
#include "shell/GrownUps.hpp"

#include <array>
#include <functional>

#include "platform/audio/audio_system.hpp"
#include "platform/core/motion.hpp"
#include "platform/core/world.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/services/services.hpp"
#include "platform/text/translator.hpp"
#include "platform/store/preferences.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameManager.hpp"
#include "shell/GameSettings.hpp"

namespace khana::grownups {

namespace {

constexpr std::size_t kLikeKeys = 200;  // "Item0".."Item199": more than the book will ever hold

struct VolumeRow {
    const char* key;
    const char* name;   // "Music": buttons "MusicLess"/"MusicMore", bar "MusicBar"
    const char* label;
    AudioChannel channel;
};

// The panel's buttons keep references to these rows long after openSettings has returned, so the
// table must have static lifetime; a local copy would leave them dangling.
constexpr std::array<VolumeRow, 3> kRows{{
    {kMusicKey, "Music", N_("Music"), AudioChannel::Music},
    {kEffectsKey, "Effects", N_("Sounds"), AudioChannel::Effects},
    {kVoiceKey, "Voice", N_("Praise"), AudioChannel::Voice},
}};

// Sorts a clip into a volume channel by its name up to the first dot; a name without a dot is
// taken whole. "praise_x.hi" becomes "praise_x" and counts as Voice, "music" as Music. A name not
// recognised here falls to Effects, so new spoken praise needs the "praise_" prefix or an entry in
// this test.
AudioChannel channelOfClip(const std::string& spoken) {
    std::string clip = spoken.substr(0, spoken.find('.'));  // "amazing.hi" is the praise "amazing" in Hindi
    if (clip == "music") return AudioChannel::Music;
    if (clip.starts_with("praise_") || clip == "amazing" || clip == "great_job" || clip == "very_good") return AudioChannel::Voice;
    return AudioChannel::Effects;
}

Preferences* prefsOf(World& world) { return world.system<Preferences>(); }

// Without a preference store this gives 0, which the switches read as "not set". Volumes must go
// through volume() instead, since there 0 means silence.
int stored(World& world, const char* key) {
    Preferences* p = prefsOf(world);
    return p ? p->getInt(key) : 0;
}

void store(World& world, const char* key, int value) {
    if (Preferences* p = prefsOf(world)) p->setInt(key, value);
}

void applyVolumes(World& world) {
    auto* audio = world.system<AudioSystem>();
    if (!audio) return;
    // The cast comes before the division, so 75 gives 0.75; dividing the two ints would give 0 for
    // anything below 100.
    for (const VolumeRow& row : kRows) audio->setLevel(row.channel, static_cast<float>(volume(world, row.key)) / kFullVolume);
}

Object* find(World& world, const std::string& name) { return world.find(name); }

Language languageOf(World& world) {
    auto* t = world.system<Translator>();
    return t ? t->language() : Language::English;
}

// Brings bars and labels in line with the current state. Parts that are not found are skipped, so
// a call without an open panel changes nothing on screen.
void refresh(World& world) {
    for (const VolumeRow& row : kRows)
        if (Object* bar = find(world, std::string(row.name) + "Bar"))
            if (auto* img = bar->getComponent<UIImage>()) img->setFill(static_cast<float>(volume(world, row.key)) / kFullVolume);
    auto label = [&](const char* button, const char* message, std::vector<std::string> values = {}) {
        // A button's caption is expected to be its first child.
        if (Object* b = find(world, button))
            if (Object* l = b->child(0))
                if (auto* t = l->getComponent<UIText>()) t->setMessage(message, std::move(values));
    };
    auto* services = world.system<Services>();
    label("Fullscreen", services && services->fullscreen() ? N_("Fullscreen: on") : N_("Fullscreen: off"));
    label("Gate", stored(world, kGateOffKey) != 1 ? N_("Grown-up question: on") : N_("Grown-up question: off"));
    label("Motion", reducedMotion(world) ? N_("Less movement: on") : N_("Less movement: off"));
    // The language's own name, whatever language it is shown in.
    label("Language", N_("Language: {0}"), {info(languageOf(world)).name});
}

void change(World& world, const VolumeRow& row, int by) {
    // The sum may leave the range, as 100 + 25 = 125 does; setVolume brings it back to 100, so
    // steps at either end are harmless.
    setVolume(world, row.key, volume(world, row.key) + by);
    refresh(world);
}

void toggleFullscreen(World& world) {
    auto* services = world.system<Services>();
    // The new state comes from the window's present state, not from the stored value, so the
    // button turns round what is really shown.
    bool on = !(services && services->fullscreen());
    store(world, kFullscreenKey, on ? 1 : 0);
    if (services) services->setFullscreen(on);
    refresh(world);
}

// English, Hindi, Urdu and round again; shown at once, and kept for the next start.
void nextLanguage(World& world) {
    auto* t = world.system<Translator>();
    if (!t) return;
    // The search has no end test: the translator's language must be one of kLanguages.
    std::size_t i = 0;
    while (kLanguages[i].language != t->language()) ++i;
    // The remainder leads from the last entry back to the first: with three languages, index 2
    // gives 3 % 3 = 0.
    const LanguageInfo& next = kLanguages[(i + 1) % kLanguages.size()];
    store(world, kLanguageKey, next.stored);
    t->setLanguage(next.language);
    refresh(world);
}

// Taken at once: what starts moving from now on moves less (or as before).
void toggleMotion(World& world) {
    bool on = !reducedMotion(world);
    store(world, kReducedMotionKey, on ? 1 : 0);
    setReducedMotion(world, on);
    refresh(world);
}

void toggleGate(World& world) {
    // The key records the gate being off, so a value other than 1 leaves the gate on. From 0, off
    // becomes true, 1 is stored and the gate is disabled; the next press stores 0 and enables it
    // again.
    bool off = stored(world, kGateOffKey) != 1;
    store(world, kGateOffKey, off ? 1 : 0);
    if (auto* services = world.system<Services>()) services->gate().enabled = !off;
    refresh(world);
}

void closeConfirm(World& world) {
    if (Object* c = find(world, kConfirm)) {
        // Switched off before it is destroyed, so that a lookup by name in the same frame no
        // longer finds the closing dialog.
        c->setActive(false);
        world.destroy(*c);
    }
}

void askStartAgain(World& world, Object& card) {
    if (find(world, kConfirm)) return;
    Object& layer = panel::panelLayer(world, kConfirm, &card, 2600);
    panel::image(world, "Shade", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0.35f});
    Object& box = panel::image(world, "Box", layer, {{0.5f, 0.5f}, {}, {760, 340}}, "panel", {});
    panel::text(world, "Question", box, {{0.5f, 1}, {0, -110}, {640, 130}},
                N_("Start again? The ticks, the shelf, the time and the liked recipes are cleared."), 28);
    // The handlers run after this function has returned, so they hold a copy of the pointer; the
    // world must outlive the dialog.
    World* w = &world;
    panel::button(world, "StartAgainYes", box, {{0.5f, 0}, {-130, 95}, {220, 76}}, "btn_pill_orange", N_("Yes"), [w] {
        startAgain(*w);
        closeConfirm(*w);
    });
    panel::button(world, "StartAgainNo", box, {{0.5f, 0}, {130, 95}, {220, 76}}, "btn_pill_green", N_("No"), [w] { closeConfirm(*w); });
}

}  // namespace

// The key's presence is asked first, because a stored 0 is a real choice (silence) while a missing
// key means full volume. Damaged values are clamped to the nearer end: 140 reads as 100, -5 as 0.
int volume(World& world, const char* key) {
    Preferences* p = prefsOf(world);
    if (!p || !p->hasKey(key)) return kFullVolume;
    int v = p->getInt(key);
    return v < 0 ? 0 : v > kFullVolume ? kFullVolume : v;
}

// Clamps before storing, then sets the channels from what the store now holds. Without a
// preference store the value is therefore lost and the channels stay at full volume.
void setVolume(World& world, const char* key, int value) {
    value = value < 0 ? 0 : value > kFullVolume ? kFullVolume : value;
    store(world, key, value);
    applyVolumes(world);
}

void applyStored(World& world) {
    if (auto* audio = world.system<AudioSystem>()) audio->channelOf = channelOfClip;
    applyVolumes(world);
    if (auto* services = world.system<Services>()) {
        services->gate().enabled = stored(world, kGateOffKey) != 1;
        // A stored 1 switches fullscreen on; other values leave the window as it is rather than
        // forcing it back.
        if (stored(world, kFullscreenKey) == 1) services->setFullscreen(true);
        // F11 is remembered as the settings' own button is.
        services->keepFullscreen = [&world](bool on) { store(world, kFullscreenKey, on ? 1 : 0); };
    }
}

Object* settingsPanel(World& world) { return find(world, kPanel); }

void closeSettings(World& world) {
    if (Object* p = settingsPanel(world)) {
        // As with the confirmation, switching off first lets openSettings build a new panel in the
        // same frame instead of finding the old one and returning.
        p->setActive(false);
        world.destroy(*p);
    }
}

void openSettings(World& world) {
    if (settingsPanel(world)) return;
    World* w = &world;
    Object& layer = panel::panelLayer(world, kPanel, nullptr, 2500);
    panel::image(world, "Shade", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0.5f});
    // Everything stays the panels' padding inside the card's paper (ui/panel.hpp).
    Object& card = panel::image(world, "Card", layer, {{0.5f, 0.5f}, {}, {1040, 700}}, "panel", {});
    panel::text(world, "Title", card, {{0.5f, 0.5f}, {0, 232}, {860, 70}}, N_("For grown-ups"), 44);
    // The three rows land at 155, 85 and 15. With 64 high buttons, a step of 70 leaves a gap of 6;
    // a fourth row at -55 would run into the buttons at -62.
    float y = 155;
    for (const VolumeRow& row : kRows) {
        std::string n = row.name;
        panel::text(world, n + "Label", card, {{0.5f, 0.5f}, {-330, y}, {220, 64}}, row.label, 34);
        panel::button(world, n + "Less", card, {{0.5f, 0.5f}, {-170, y}, {80, 64}}, "btn_pill_blue", "-", [w, &row] { change(*w, row, -kStep); });
        panel::image(world, n + "BarFrame", card, {{0.5f, 0.5f}, {60, y}, {320, 36}}, "", {0.85f, 0.8f, 0.72f, 1});
        Object& bar = panel::image(world, n + "Bar", card, {{0.5f, 0.5f}, {60, y}, {320, 36}}, "", {0.35f, 0.7f, 0.35f, 1});
        bar.getComponent<UIImage>()->fillMethod = 1;
        // Right to left the row is mirrored ("+" on the left): the bar fills from the right.
        bar.getComponent<UIImage>()->flipRightToLeft = true;
        panel::button(world, n + "More", card, {{0.5f, 0.5f}, {290, y}, {80, 64}}, "btn_pill_blue", "+", [w, &row] { change(*w, row, kStep); });
        y -= 70;
    }
    panel::button(world, "Language", card, {{0.5f, 0.5f}, {-220, -62}, {400, 70}}, "btn_pill_blue", "", [w] { nextLanguage(*w); });
    panel::button(world, "Motion", card, {{0.5f, 0.5f}, {220, -62}, {400, 70}}, "btn_pill_blue", "", [w] { toggleMotion(*w); });
    panel::button(world, "Fullscreen", card, {{0.5f, 0.5f}, {-220, -147}, {400, 70}}, "btn_pill_purple", "", [w] { toggleFullscreen(*w); });
    panel::button(world, "Gate", card, {{0.5f, 0.5f}, {220, -147}, {400, 70}}, "btn_pill_purple", "", [w] { toggleGate(*w); });
    // The handler holds a Ref and asks it at each press, so a card that is gone by then means no
    // dialog rather than a dangling reference.
    Ref<Object> cardRef = card.ref();
    panel::button(world, "StartAgain", card, {{0.5f, 0.5f}, {-220, -232}, {400, 70}}, "btn_pill_orange", N_("Start again"), [w, cardRef] {
        if (Object* c = cardRef.get()) askStartAgain(*w, *c);
    });
    panel::button(world, "CloseSettings", card, {{0.5f, 0.5f}, {220, -232}, {400, 70}}, "btn_pill_green", N_("Close"), [w] { closeSettings(*w); });
    // Must come after the parts are built: the four switch buttons are made with empty captions
    // and the bars without a fill, and both are set here.
    refresh(world);
    // The rate prompt is a question for a grown-up: it waits for them here.
    if (auto* services = world.system<Services>()) {
        RatePrompt& prompt = services->ratePrompt();
        // The settings file is read just while the prompt has no address. read() refuses empty
        // parts, so the address is non-empty afterwards and later openings skip the file.
        if (prompt.storeUrl.empty()) prompt.storeUrl = GameSettings::of(world).storePage();
        prompt.showIfDue(layer);
    }
}

// Removes progress key by key instead of emptying the store, so volumes, language and the other
// choices stay. Without a preference store it returns at once, leaving the time in memory
// untouched too.
void startAgain(World& world) {
    Preferences* p = prefsOf(world);
    if (!p) return;
    // A dish's own key may also fall in the "Item" range cleared below; asking hasKey first makes
    // the second removal do nothing.
    auto clear = [p](const std::string& key) {
        if (p->hasKey(key)) p->deleteKey(key);
    };
    for (const Dish& dish : DishTable::of(world).dishes()) {
        clear(dish.tickKey);
        clear(dish.itemKey);
    }
    clear("Timer");
    for (std::size_t i = 0; i < kLikeKeys; ++i) clear("Item" + std::to_string(i));
    // The run holds its own copy of the time, so removing "Timer" alone would leave the old value
    // in use; a fresh GameManager supplies the starting value.
    GameManager::of(world).TimeMinus = GameManager{}.TimeMinus;
}

}  // namespace khana::grownups
