#include "driver/AutoPlayer.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/assets/Assets.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "player/PlayerDataModule.h"
#include "puzzle/DataManager.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GameScene.h"
#include "puzzle/GameSceneLayout.h"
#include "puzzle/GridCursor.h"
#include "puzzle/LetterCell.h"
#include "puzzle/PropButton.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

AutoPlayer::AutoPlayer(Engine& engine, Backend& backend) : m_Engine(engine), m_Backend(backend) {}

bool AutoPlayer::PrepareLevelScene(Engine& engine) {
    if (!engine.Scenes().HasScene(GameSceneLayout::kSceneName)) GameSceneLayout::Register(engine.Scenes());
    if (DataManager::Instance()) return true;
    std::optional<std::string> text = Assets::LoadText("Level/level_data");
    if (!text) {
        Log::Error("AutoPlayer", "the level list Level/level_data cannot be read");
        return false;
    }
    GameObject* go = GameObject::Create("DataManager");
    auto* data = go ? go->AddComponent<DataManager>() : nullptr;
    if (!data) return false;
    GameObject::DontDestroyOnLoad(go);
    data->InitLevelList(LevelList::FromText(*text));
    return true;
}

void AutoPlayer::StepFrame() {
    if (m_Paced) std::this_thread::sleep_for(std::chrono::microseconds(int64_t(kFramePeriod * 1e6)));
    m_Engine.Step(kFramePeriod);
}

void AutoPlayer::StepSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFramePeriod) StepFrame();
}

bool AutoPlayer::WaitFor(const std::function<bool()>& done, double timeoutSeconds) {
    for (double t = 0; t <= timeoutSeconds; t += kFramePeriod) {
        if (done()) return true;
        StepFrame();
    }
    return done();
}

void AutoPlayer::Inject(int type, Vec2 pixel, bool pressed) {
    InputEvent e;
    e.type = InputEventType(type);
    e.position = pixel;
    e.pointerId = 0;
    e.pressed = pressed;
    m_Backend.Inject(e);
}

void AutoPlayer::PointerDown(Vec2 pixel) {
    Inject(int(InputEventType::PointerDown), pixel, true);
}
void AutoPlayer::PointerMove(Vec2 pixel) {
    Inject(int(InputEventType::PointerMove), pixel, true);
}
void AutoPlayer::PointerUp(Vec2 pixel) {
    Inject(int(InputEventType::PointerUp), pixel, false);
}

void AutoPlayer::PressBack() {
    InputEvent e;
    e.type = InputEventType::Back;
    m_Backend.Inject(e);
}

void AutoPlayer::Drag(Vec2 from, Vec2 to, int moves) {
    PointerDown(from);
    StepFrame();
    for (int i = 1; i <= moves; ++i) {
        PointerMove(from + (to - from) * (float(i) / float(moves)));
        StepFrame();
    }
    StepFrame();  // a frame held at the end, as a finger rests before lifting
    PointerUp(to);
    StepFrame();
}

void AutoPlayer::PressKey(InputKey key) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.key = key;
    m_Backend.Inject(e);
    StepFrame();
}

bool AutoPlayer::KeyCells(Int2 from, Int2 to) {
    GameScene* scene = Scene();
    GridCursor* cursor = scene ? scene->Cursor() : nullptr;
    if (!cursor) return false;
    EventSystem& events = EventSystem::Instance();
    GameObject* grid = cursor->GetGameObject();
    // The first arrow gives the grid the focus; from a button, Tab walks round to it.
    if (events.FocusedGameObject() != grid) PressKey(InputKey::Up);
    for (size_t i = 0, n = events.FocusableObjects().size(); i < n && events.FocusedGameObject() != grid; ++i)
        PressKey(InputKey::Tab);
    if (events.FocusedGameObject() != grid) return false;
    auto walk = [&](Int2 target) {
        for (int guard = 0; guard < 64 && cursor->Position() != target; ++guard) {
            const Int2 at = cursor->Position();
            // The arrows go as the grid shows on screen; turned, its rows and columns run backwards.
            const bool turned = scene->History().m_Forward == 1;
            const int dr = (target.x - at.x) * (turned ? -1 : 1), dc = (target.y - at.y) * (turned ? -1 : 1);
            PressKey(dr < 0   ? InputKey::Up
                     : dr > 0 ? InputKey::Down
                     : dc < 0 ? InputKey::Left
                              : InputKey::Right);
        }
        return cursor->Position() == target;
    };
    if (!walk(from)) return false;
    PressKey(InputKey::Return);
    if (!walk(to)) return false;
    PressKey(InputKey::Return);
    StepFrame();
    return true;
}

bool AutoPlayer::KeyPress(GameObject* target) {
    EventSystem& events = EventSystem::Instance();
    for (size_t i = 0, n = events.FocusableObjects().size() + 1;
         i < n && events.FocusedGameObject() != target; ++i)
        PressKey(InputKey::Tab);
    if (events.FocusedGameObject() != target) return false;
    PressKey(InputKey::Return);
    StepFrame();
    return true;
}

GameScene* AutoPlayer::Scene() {
    return GameScene::Instance();
}

std::optional<Vec2> AutoPlayer::CellCentre(Int2 pos) {
    GameScene* scene = Scene();
    LetterCell* cell = scene ? scene->CellAt(pos) : nullptr;
    auto* rt = cell ? cell->GetGameObject()->TransformAs<RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    return rt->LocalToScreen(rt->Rect().Center());
}

bool AutoPlayer::Tap(GameObject* target) {
    auto* rt = target && target->ActiveInHierarchy() ? target->TransformAs<RectTransform>() : nullptr;
    if (!rt) return false;
    TapPixel(rt->LocalToScreen(rt->Rect().Center()));
    return true;
}

void AutoPlayer::TapPixel(Vec2 pixel) {
    PointerDown(pixel);
    StepFrame();
    PointerUp(pixel);
    StepFrame();
}

bool AutoPlayer::TapCells(Int2 from, Int2 to) {
    std::optional<Vec2> a = CellCentre(from), b = CellCentre(to);
    if (!a || !b) return false;
    TapPixel(*a);
    TapPixel(*b);
    return true;
}

bool AutoPlayer::DragCells(Int2 from, Int2 to) {
    std::optional<Vec2> a = CellCentre(from), b = CellCentre(to);
    if (!a || !b) return false;
    Drag(*a, *b);
    return true;
}

bool AutoPlayer::Playable() {
    GameScene* scene = Scene();
    // A player waits for the level's opening to finish, as the reward answer is wired only then.
    return scene && scene->State() == GameScene::GameState::Start &&
           scene->StartCount() == scene->LoadCount() && !scene->IsTurning() && !scene->IsDragging();
}

bool AutoPlayer::EnterGame(double timeoutSeconds) {
    bool asked = false;
    const bool hasHome = m_Engine.Scenes().HasScene(SceneName::Home);
    return WaitFor(
        [&] {
            if (Playable()) return true;
            if (asked || Scene()) return false;
            if (!hasHome) {
                // No start-up scenes: open the level screen straight away.
                asked = true;
                m_Engine.Scenes().LoadSceneAsync(GameSceneLayout::kSceneName);
                return false;
            }
            // Leave home as the player would, once start-up has settled there.
            GameSceneManager& scenes = GameSceneManager::Instance();
            if (scenes.GetCurrentSceneName() != SceneName::Home || scenes.IsLoadScene()) return false;
            asked = true;
            if (m_EnterGame)
                m_EnterGame();
            else
                scenes.LoadScene(SceneName::GameScene, {});
            return false;
        },
        timeoutSeconds);
}

bool AutoPlayer::PassLevelComplete(int32_t loads, double timeoutSeconds) {
    // The level-complete panel waits for its next button (and a theme unlock for its collect button).
    bool tapped = false;
    return WaitFor(
        [&] {
            GameScene* s = Scene();
            if (!s) return false;
            if (s->LoadCount() != loads && Playable()) return true;
            GameCompletePanel* panel = s->m_GameCompletePanel.Get();
            if (!panel || tapped) return false;
            auto press = [&](GameObject* button) {
                return m_Input == Input::Keys ? KeyPress(button) : Tap(button);
            };
            if (panel->IsCollectShown()) {
                StepSeconds(m_Input == Input::Keys ? 0.5 : 0);
                press(panel->m_ThemeCollectBtn->GetGameObject());
            } else if (panel->IsNextShown()) {
                StepSeconds(0.5);  // the button grows in first
                tapped = press(panel->m_NextBtn->GetGameObject());
            }
            return false;
        },
        timeoutSeconds);
}

bool AutoPlayer::UseProp(int propType) {
    GameScene* scene = Scene();
    if (!scene || !WaitFor(Playable, 5)) return false;
    PropButton* button = propType == 0   ? scene->m_PropHintLetterBtn.Get()
                         : propType == 1 ? scene->m_PropWinnowerBtn.Get()
                                         : scene->m_PropRocketBtn.Get();
    if (!button || !Tap(button->GetGameObject())) return false;
    ++m_PropsTapped;
    StepSeconds(0.3);
    if (UIManager::Instance().GetUI(UIPath::FreeCoinsPanel)) {
        UIManager::Instance().CloseUI(UIPath::FreeCoinsPanel);
        WaitFor([] { return !UIManager::Instance().GetUI(UIPath::FreeCoinsPanel); }, 2);
    }
    // Let the effect land before the drags.
    StepSeconds(1.5);
    return true;
}

AutoPlayer::LevelReport AutoPlayer::PlayLevel() {
    LevelReport report;
    if (!WaitFor(Playable, 10)) {
        report.error = "the level never became playable";
        return report;
    }
    GameScene* scene = Scene();
    const double start = Time::GameTimeExact();
    const int32_t loads = scene->LoadCount();
    report.levelIndex = PlayerDataModule::Instance().CurrentLevel();
    report.theme = scene->Level().themeString;
    // Copy the answers: the level is replaced once the last one is found.
    std::vector<std::pair<std::string, std::pair<Int2, Int2>>> answers;
    for (const auto& [word, data] : scene->Level().AllAnswerDataDic)
        if (data.LetterDatas.size() > 0)
            answers.push_back({word, {data.LetterDatas.front(), data.LetterDatas.back()}});
    if (m_UseProps) UseProp(m_LevelsPlayed % 3);
    ++m_LevelsPlayed;
    for (const auto& [word, cells] : answers) {
        scene = Scene();
        if (!scene || scene->LoadCount() != loads) break;  // the level ended early
        if (!WaitFor(Playable, 5)) {
            report.error = "the screen stopped taking drags before " + word;
            return report;
        }
        bool found = false;
        for (const std::string& w : scene->FoundAnswers()) found = found || w == word;
        if (found) continue;  // restored from the record
        const bool selected = m_Input == Input::Keys   ? KeyCells(cells.first, cells.second)
                              : m_Input == Input::Taps ? TapCells(cells.first, cells.second)
                                                       : DragCells(cells.first, cells.second);
        if (!selected) {
            report.error = "no cell on screen for " + word;
            return report;
        }
        scene = Scene();
        if (scene && scene->LoadCount() == loads &&
            scene->LastCheckResult() != GameScene::CheckResult::NewAnswer) {
            report.error = "selecting " + word + " was not taken as an answer";
            return report;
        }
        ++report.answers;
    }
    const bool next = PassLevelComplete(loads, 30);
    if (!next) {
        report.error = "the next level did not open";
        return report;
    }
    report.seconds = Time::GameTimeExact() - start;
    report.ok = true;
    return report;
}

int AutoPlayer::Run(int levels, std::ostream& out) {
    const auto wallStart = std::chrono::steady_clock::now();
    int played = 0, answers = 0;
    double gameSeconds = 0;
    for (int i = 0; i < levels; ++i) {
        LevelReport r = PlayLevel();
        char line[256];
        if (!r.ok) {
            std::snprintf(line, sizeof line, "level %d: FAILED: %s", r.levelIndex + 1, r.error.c_str());
            out << line << std::endl;
            break;
        }
        ++played;
        answers += r.answers;
        gameSeconds += r.seconds;
        std::snprintf(line, sizeof line, "level %d (%s): %d answers, %.2f s", r.levelIndex + 1,
                      r.theme.c_str(), r.answers, r.seconds);
        out << line << std::endl;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "autoplay: %d of %d levels, %d answers, %.1f s game time, %.2f s wall", played, levels,
                  answers, gameSeconds, wall);
    out << summary;
    if (m_UseProps) out << ", " << m_PropsTapped << " props tapped";
    out << std::endl;
    return levels - played;
}

}  // namespace ws
