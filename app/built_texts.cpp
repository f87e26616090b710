#include "app/built_texts.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_world.hpp"
#include "book/NativeTextShare.hpp"
#include "book/RecipeFile.hpp"
#include "book/RecipeText.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/core/fault.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/present/asset_check.hpp"
#include "platform/present/font_library.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/services/services.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "shell/GrownUps.hpp"

namespace khana {

namespace fs = std::filesystem;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The message a line of a recipe part is made of that is longest in this language: a list
// that does not fit names its longest line.
std::string longestOf(const World& world, const std::vector<std::string>& messages) {
    std::string best;
    std::size_t length = 0;
    for (const std::string& m : messages)
        if (std::size_t n = translated(world, m).size(); n > length) best = m, length = n;
    return best;
}

struct Checking {
    World& world;
    const AssetManifest& manifest;
    FontLibrary& fonts;
    Language language;
    std::vector<std::string>& problems;

    std::string name() const { return languageName(language); }

    // Every page, contents entry and favourite of the scene, filled as the game fills it
    // when it is first shown.
    void recipePages(const std::string& file) {
        world.forEachObject([&](Object& o) {
            for (RecipeText* page : o.getComponents<RecipeText>()) {
                Recipe r;
                try {
                    r = RecipeText::load(world, page->recipe);
                    page->awake();
                } catch (const SceneFault&) {
                    continue;  // the scene check names a recipe that cannot be read
                }
                std::string from = " (assets/recipes/" + page->recipe + ")";
                std::pair<UIText*, std::string> parts[] = {
                    {page->title.get(), r.title},
                    {page->facts.get(), r.serves},
                    {page->about.get(), r.about},
                    {page->ingredients.get(), longestOf(world, r.ingredients)},
                    {page->steps.get(), longestOf(world, r.steps)},
                };
                for (auto& [text, message] : parts) {
                    if (!text) continue;
                    std::string p = textOverflow(fonts, language, text->object(), *text, message, &manifest);
                    if (!p.empty()) problems.push_back(file + ": " + name() + ": " + p + from);
                }
            }
        });
    }

    // The panels a scene file places (the exit dialog, the consent), in the room the painter
    // keeps their texts in, which the scene file alone does not tell.
    void scenePanels(const std::string& file) {
        world.forEachObject([&](Object& o) {
            if (!o.getComponent<Panel>()) return;
            for (const std::string& p : textOverflows(fonts, language, o, &manifest))
                problems.push_back(file + ": the panel " + o.path() + ": " + name() + ": " + p);
        });
    }

    void panel(const std::string& label, Object* root) {
        if (!root) {
            problems.push_back(name() + ": the panel " + label + " was not built");
            return;
        }
        for (const std::string& p : textOverflows(fonts, language, *root, &manifest)) problems.push_back("the panel " + label + ": " + name() + ": " + p);
    }

    static void click(Object* button) {
        if (UIButton* b = button ? button->getComponent<UIButton>() : nullptr) b->click();
    }

    void panels() {
        auto* services = world.system<Services>();
        if (!services) return;
        // The settings in both states of their switches, and the question of starting again.
        grownups::openSettings(world);
        panel("Settings", grownups::settingsPanel(world));
        click(world.find("Gate"));
        click(world.find("Fullscreen"));
        panel("Settings", grownups::settingsPanel(world));
        click(world.find("StartAgain"));
        panel(grownups::kConfirm, world.find(grownups::kConfirm));
        grownups::closeSettings(world);
        // The rate prompt waits in the settings until its time has come.
        RatePrompt& rate = services->ratePrompt();
        for (int i = 0; i < RatePrompt::kEventsBeforePrompt && !rate.isDue(); ++i) rate.countEvent();
        grownups::openSettings(world);
        panel(RatePrompt::kPanel, rate.panel());
        grownups::closeSettings(world);
        services->gate().enabled = true;
        services->gate().ask("the check of its texts", [] {});
        panel(ParentGate::kPanel, services->gate().panel());
        services->gate().cancel();
        services->crossPromotion().showInterstitial();
        panel("CrossPromotion", services->crossPromotion().panel());
        services->crossPromotion().close();
        std::vector<Share::Notice> notices = Share::notices();
        notices.push_back({Share::kTextCopied, {}, NativeTextShare::kSubject, {}});
        for (const Share::Notice& n : notices) {
            services->share().showNotice(n.message, n.values, n.heading, n.folder);
            panel("ShareNotice", services->share().notice());
        }
    }
};

}  // namespace

std::vector<std::string> builtTextProblems(const std::string& gameDir) {
    std::vector<std::string> problems;
    AssetManifest manifest(AssetDirs::forSource(gameDir));
    FontLibrary fonts(manifest.fonts());
    std::error_code ec;
    bool translated = fs::is_directory(fs::path(gameDir) / "po", ec);
    // The worlds' scenes and panels are built for the measuring only: their log lines are not the check's.
    Log::setQuiet(true);
    for (const LanguageInfo& l : kLanguages) {
        if (l.language != Language::English && !translated) continue;
        if (!fonts.ui(32, l.language)) continue;  // the language check says why
        TempDir data;
        EngineOptions options;
        options.sourceDir = gameDir;
        options.dataDir = data.path();
        options.seed = 1;
        options.language = l.language;
        std::unique_ptr<World> world = makeGameWorld(options);
        Checking check{*world, manifest, fonts, l.language, problems};
        for (std::size_t i = 0; i < world->buildOrder.size(); ++i) {
            const std::string& file = world->buildOrder[i].file;
            if (file.empty()) continue;
            std::string data = fileText(file);
            bool pages = data.find("\"RecipeText\"") != std::string::npos, panels = data.find("\"Panel\"") != std::string::npos;
            if (!pages && !panels) continue;
            if (!world->loadSceneNow(static_cast<int>(i))) continue;  // the scene check says why
            std::string label = "scenes/" + fs::path(file).filename().string();
            if (pages) check.recipePages(label);
            if (panels) check.scenePanels(label);
        }
        check.panels();
    }
    Log::setQuiet(false);
    // A text the settings show in both states of their switches is told once.
    std::vector<std::string> once;
    for (std::string& p : problems)
        if (std::find(once.begin(), once.end(), p) == once.end()) once.push_back(std::move(p));
    return once;
}

}  // namespace khana
