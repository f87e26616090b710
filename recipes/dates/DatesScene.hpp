#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class AudioSource;
class SpriteRenderer;

// The dates harvest: on the very first visit the wind blows through the palms and a picture
// shows how to play; then (or at once on every later visit) the basket and the countdown come
// and a date falls every half second from a random place at the top. The game ends when a
// date reaches the ground or the minute is over; the end buttons lead to the menu, another
// round, or the results shelf.
class DatesScene : public Component {
public:
    Ref<Object> IM;             // the intro picture, inactive at start
    SpriteName BGG;             // the background the intro ends on
    Ref<Object> Datesss;        // the falling date that is copied for each drop (it never falls)
    Ref<Object> Basekt;         // the basket, inactive at start
    Ref<Object> TimeSscriptss;  // the countdown, inactive at start
    Ref<Object> Btnsssss;       // the end buttons, inactive at start
    // The scene's objects the intro and the end work on.
    Ref<Object> Trees;
    Ref<AudioSource> Wind;
    Ref<SpriteRenderer> bg;
    Ref<Object> DatesObj;  // every falling date is its child

    bool StopDates = false;  // the game is over: no more drops

    static constexpr const char* kIntroKey = "Scene";
    static constexpr int kDrops = 1000;
    static constexpr double kDropEvery = 0.5;
    static constexpr float kDropHeight = 4;
    static constexpr float kDropSpread = 3;  // dates fall from x -3..3
    static constexpr int kResultsScene = 19;

    void awake() override;
    void Btns(int Select);

    // The end of a round, by a missed date or by the countdown: no more drops, the basket can
    // no longer move or catch, the end buttons come and the dates still falling vanish. Ending
    // a second time changes nothing.
    void endGame();

    // A date that was caught or missed: gone from play at once (even between two physics steps
    // of one frame), destroyed at the end of the frame.
    static void removeDate(Object& date);

private:
    Routine intro();
    Routine directStart();
    Routine dropLoop();
    void drop();
};

}  // namespace khana
