#pragma once
#include <string>

namespace khana {

class World;
class Object;

// The grown-ups' side of the game, reached from the main menu's "GrownUps" button through the
// grown-ups' gate: the panel "Settings" with the volumes of the music, the sound effects and
// the spoken praise, the language ("Language", round English, Hindi, Urdu), less movement
// ("Motion", kept under kReducedMotionKey of core/motion.hpp), fullscreen, the gate itself, and
// starting again. Everything is kept in the
// preference store and applied at once, and again at every start.
namespace grownups {

constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";
constexpr const char* kVoiceKey = "VoiceVolume";
constexpr const char* kFullscreenKey = "Fullscreen";  // 1: fullscreen
constexpr const char* kGateOffKey = "GateOff";        // 1: the gate is switched off
constexpr int kStep = 25;
constexpr int kFullVolume = 100;

constexpr const char* kPanel = "Settings";
constexpr const char* kConfirm = "StartAgainConfirm";

// A stored volume, 0..100; 100 when missing (or out of range when damaged).
int volume(World& world, const char* key);
void setVolume(World& world, const char* key, int value);

// Tells the sound which clips are music and which are spoken praise, and applies every
// stored setting: the three volumes, the gate, fullscreen. Run once for every world.
void applyStored(World& world);

// Opens the panel (behind the gate from the main menu; tests open it directly).
void openSettings(World& world);
Object* settingsPanel(World& world);
void closeSettings(World& world);

// Clears the ticks, the shelf, the remaining time and the likes; the consent stays.
void startAgain(World& world);

}  // namespace grownups

}  // namespace khana
