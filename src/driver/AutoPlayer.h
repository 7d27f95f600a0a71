#pragma once
// AutoPlayer: plays the real game through its own pointer input, for the command line
// (`wordseek --headless --autoplay N`), the scenario tests and the benchmarks. It presses on the first
// cell of an answer, drags to the last one over a few frames and lets go, exactly as a finger would,
// and steps the engine one frame period at a time (a manual clock: no sleeping), so twenty levels
// take seconds.
//
//   engine::Runtime runtime(options);            // headless, manual clock
//   ws::AutoPlayer player(runtime.GetEngine(), *runtime.GetBackend());
//   player.EnterGame();                          // from wherever the game stands to a level
//   int failures = player.Run(20, std::cout);    // one line per level and a summary
//
// With the rewards on (SetUseRewards) it also does what a player does around the puzzle: it drags a
// bonus word or two, spins the lucky wheel while tokens wait (now and then multiplying the prize or
// spinning again by video), goes home once for the day's reward, and empties the piggy bank with a
// video. Ads that come up on the way (the interstitial between levels, the videos it asks for) are
// watched to the end and closed through the ad card's close button.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ws {

class GameScene;
class SimulatedAdPanel;

class AutoPlayer {
public:
    static constexpr double kFramePeriod = 1.0 / 60;
    // How the answers are selected: a drag from the first cell to the last, two taps, or the keyboard
    // alone (the grid's cursor, and Tab / Return through the level-complete panel).
    enum class Input { Drag, Taps, Keys };

    AutoPlayer(engine::Engine& engine, engine::Backend& backend);

    // What start-up provides the level screen (the level list on a persistent data manager, the
    // level scene registered), for a run that does not go through the start-up scenes. Safe to call
    // when they are already there. False (logged) when the level list cannot be read.
    static bool PrepareLevelScene(engine::Engine& engine);

    // One frame, `kFramePeriod` of game time later.
    void StepFrame();
    void StepSeconds(double seconds);
    // Steps frames until `done` answers true; false when `timeoutSeconds` of game time pass first.
    bool WaitFor(const std::function<bool()>& done, double timeoutSeconds);

    // The pointer, in screen pixels: down, moved while held, up; each delivered by the next frame.
    void PointerDown(engine::Vec2 pixel);
    void PointerMove(engine::Vec2 pixel);
    void PointerUp(engine::Vec2 pixel);
    // Presses at `from`, moves to `to` over `moves` frames, holds a frame there and lets go.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 6);
    // The back key, delivered by the next frame.
    void PressBack();
    // A key of the keyboard focus (arrows, Tab, Return, Space), then a frame.
    void PressKey(engine::InputKey key);

    // The level-play screen, or null.
    static GameScene* Scene();
    // The screen centre of a grid cell, in pixels; nothing when there is no such cell on screen.
    static std::optional<engine::Vec2> CellCentre(engine::Int2 pos);
    // Taps the centre of an object on screen (down, a frame, up); false when it has no rectangle or
    // is not active.
    bool Tap(engine::GameObject* target);
    // Drags from one cell to another.
    bool DragCells(engine::Int2 from, engine::Int2 to);
    // Taps a point: down, a frame, up, a frame.
    void TapPixel(engine::Vec2 pixel);
    // Selects from one cell to another by two taps, the first anchoring the selection.
    bool TapCells(engine::Int2 from, engine::Int2 to);
    // Selects from one cell to another with the keyboard: gives the grid the focus, walks its cursor
    // to `from`, Return, walks on to `to`, Return. False when the grid cannot take the focus.
    bool KeyCells(engine::Int2 from, engine::Int2 to);
    // Tabs the keyboard focus onto `target` (at most one round of the focus stops) and presses Return.
    // False when Tab never reaches it.
    bool KeyPress(engine::GameObject* target);
    // Whether the screen takes drags now (state Start, no grid turn).
    static bool Playable();

    // Goes from wherever the game stands (loading, home) to a playable level: once start-up has
    // settled on the home screen, `enterGame` leaves it for the level (by default the scene manager
    // loads the level scene). Without start-up scenes the level scene is loaded at once. False when no
    // level is playable within `timeoutSeconds`.
    bool EnterGame(double timeoutSeconds = 30);
    void SetEnterGame(std::function<void()> enterGame) { m_EnterGame = std::move(enterGame); }
    // Spend props while playing: one prop a level through its button, in turn the hint letter, the
    // winnower and the rocket, before the first drag; a free-coins dialog it opens is closed again.
    void SetUseProps(bool useProps) { m_UseProps = useProps; }
    // Taps the button of a prop of that type (0 hint letter, 1 winnower, 2 rocket) once the screen
    // takes input and closes the free-coins dialog if that is what opened. True when it was tapped.
    bool UseProp(int propType);
    // Props tapped so far (each one spent, paid or refused by the screen).
    int PropsTapped() const { return m_PropsTapped; }
    void SetInput(Input input) { m_Input = input; }
    Input GetInput() const { return m_Input; }
    // Paced: each frame also waits its period of real time, so a person can watch the play in a window.
    void SetPaced(bool paced) { m_Paced = paced; }
    // The rewards around the puzzle as well (see the top of this file).
    void SetUseRewards(bool useRewards) { m_UseRewards = useRewards; }

    // The ad card on screen, or null.
    static SimulatedAdPanel* AdCard();
    // When an ad card is up: waits until it has played out (a video until its reward is earned) and
    // taps its close button. False when no card was up or it did not close within `timeoutSeconds`.
    bool WatchAdCard(double timeoutSeconds = 30);
    // Selects up to `count` bonus words: straight lines of three to five letters the dictionary knows
    // that are no answer and not yet found. Returns how many were taken as new bonus words.
    int DragBonusWords(int count);
    // With a wheel token: opens the lucky wheel, spins, collects (every second spin multiplied by
    // video; every second opening one spin again by video) and closes it. False when nothing was spun.
    bool SpinWheel();
    // When the day's reward is due: leaves the level for home, collects the reward and comes back
    // through the play button. False when it was not due or the way there failed.
    bool CollectDailyReward();
    // When the piggy bank holds at least `minimum` coins: taps it, watches the video and waits for
    // the payout. False when it did not pay.
    bool EmptyPiggyBank(int minimum = kPiggyBankMinimum);
    static constexpr int kPiggyBankMinimum = 50;

    // What the rewards brought so far.
    struct RewardStats {
        int bonusWords = 0;
        int wheelSpins = 0, wheelMultiplied = 0, wheelSpinsAgain = 0;
        int dailyRewards = 0;
        int piggyPayouts = 0, piggyCoins = 0;
        int interstitials = 0, videos = 0;
    };
    const RewardStats& Stats() const { return m_Stats; }

    struct LevelReport {
        bool ok = false;
        int32_t levelIndex = 0;  // the index played (0-based)
        int32_t answers = 0;
        double seconds = 0;  // game time from the first press to the next level being playable
        std::string theme;
        std::string error;
        std::vector<std::string> did;  // what was done besides the answers, for the level's line
    };
    // After the last answer: taps through the level-complete panel (the collect button of a theme
    // unlock, the next button) until a level other than load number `loads` is playable.
    bool PassLevelComplete(int32_t loads, double timeoutSeconds);
    // Drags every answer of the current level and waits until the next level is playable.
    LevelReport PlayLevel();
    // Plays `levels` levels from the current one, writing one line per level and a summary line.
    // Returns the number of levels that failed (0: success); stops at the first failure.
    int Run(int levels, std::ostream& out);
    // Cashes the balance out as a player would: the make-money dialog, its PayPal button, the address
    // typed into both fields of the cash-out dialog, its button, then the server's answer. Writes one
    // line; true when the server accepted it.
    bool CashOut(const std::string& email, std::ostream& out);

private:
    void Inject(int type, engine::Vec2 pixel, bool pressed);
    // Taps a button once its dialog has finished opening; false when it is not on screen.
    bool TapWhenSettled(engine::GameObject* target);
    // Selects from one cell to another the way the input mode does (drag, two taps or keys).
    bool SelectCells(engine::Int2 from, engine::Int2 to);
    // Notes a line for the level being played.
    void Note(std::string what);

    engine::Engine& m_Engine;
    engine::Backend& m_Backend;
    std::function<void()> m_EnterGame;
    bool m_UseProps = false;
    bool m_Paced = false;
    Input m_Input = Input::Drag;
    bool m_UseRewards = false;
    int m_PropsTapped = 0;
    int m_LevelsPlayed = 0;
    int m_WheelOpenings = 0;
    RewardStats m_Stats;
    std::vector<std::string>* m_Notes = nullptr;  // the current level's report, while one is played
};

}  // namespace ws
