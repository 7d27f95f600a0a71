// Music and effect channels over the silent device on a manual clock: round-robin effects, the
// music rules of the module, the player's switches, ads and app pauses, and the packaged catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsWrapper.h"
#include "audio/AudioManager.h"
#include "audio/AudioModule.h"
#include "audio/ClickAudio.h"
#include "dialogs/UiFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "player/PlayerDataModule.h"
#include "support/FailureLog.h"

namespace ws::test {
namespace {
using engine::AudioSource;

// Plays sounds through AudioModule and reads the outcome from the channels of one AudioManager
// component, which SetUp creates and runs for a frame. Effects rotate over several channels while
// music has one of its own, and the selected music name is kept apart from the clip loaded on that
// channel. Player switches, ad events and application pauses then act on both kinds, and the tests
// compare what is playing, paused or merely selected. The last test needs no manager and loads
// each named clip directly.
class AudioTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("AudioManager");
        m_Manager = go->AddComponent<AudioManager>();
        Frame();  // first run: the channels
        ASSERT_TRUE(m_Manager->IsInit);
    }
    AudioModule& Audio() { return AudioModule::Instance(); }
    PlayerDataModule& Player() { return PlayerDataModule::Instance(); }
    AudioSource* Music() { return m_Manager->BackgroundChannel(); }
    AudioSource* Effect(int i) { return m_Manager->EffectChannel(i); }
    // Gives an empty string for a null source or one without a clip, so a comparison fails instead
    // of crashing.
    static std::string Name(const AudioSource* s) { return s && s->Clip() ? s->Clip()->Name() : ""; }

    AudioManager* m_Manager = nullptr;
};

TEST_F(AudioTest, EffectsTakeTheChannelsInTurnAndAFifthCutsTheOldest) {
    const char* names[] = {"click", "answer_word", "bonus_word", "coin_collect", "word_invalid"};
    // The index moves on before it is used: from 0 the first effect lands on 1, then 2 and 3,
    // wraps to 0, and the fifth returns to 1 and replaces "click".
    const int channel[] = {1, 2, 3, 0, 1};  // the first effect after start-up uses channel 1
    for (int i = 0; i < 5; ++i) {
        Audio().PlayAudioEffect(names[i]);
        EXPECT_EQ(m_Manager->CurrentIndex(), channel[i]) << names[i];
        EXPECT_EQ(Name(Effect(channel[i])), std::string("Sounds/") + names[i]);
        EXPECT_TRUE(Effect(channel[i])->IsPlaying()) << names[i];
        EXPECT_FALSE(Effect(channel[i])->Loop());
    }
    // Five effects were started, yet the four channels are all busy: the fifth took over a playing
    // channel without stopping the others.
    for (int c = 0; c < AudioManager::MaxEffectAudioNum; ++c) EXPECT_TRUE(Effect(c)->IsPlaying()) << c;

    // Missing or empty names take no channel.
    Audio().PlayAudioEffect("no_such_sound");
    Audio().PlayAudioEffect("");
    // Still 1 from the fifth effect, so a name that cannot be played does not use up a turn.
    EXPECT_EQ(m_Manager->CurrentIndex(), 1);

    Audio().StopAudioEffect();
    for (int c = 0; c < AudioManager::MaxEffectAudioNum; ++c) EXPECT_FALSE(Effect(c)->IsPlaying()) << c;

    // The sound switch silences every effect.
    Player().SetAudioEffectState(false);
    Audio().PlayAudioEffect("click");
    for (int c = 0; c < AudioManager::MaxEffectAudioNum; ++c) EXPECT_FALSE(Effect(c)->IsPlaying()) << c;
}

TEST_F(AudioTest, SelectedMusicFadesInOnceAndIsNeverRestartedByName) {
    Audio().PlayBackgroundMusic("game_background_music_1");
    EXPECT_EQ(Audio().CurSelectBackgroundName(), "game_background_music_1");
    EXPECT_FALSE(Music()->IsPlaying()) << "starts at the end of the frame";
    Frame();
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_TRUE(Music()->Loop());
    // One frame into the fade the volume is still close to 0. The later checks use a wide window
    // near the middle and then full volume after about 5.1 s in total.
    EXPECT_LT(Music()->Volume(), 0.05f);
    Step(2.5);
    EXPECT_GT(Music()->Volume(), 0.3f);
    EXPECT_LT(Music()->Volume(), 0.95f);
    Step(2.6);
    EXPECT_FLOAT_EQ(Music()->Volume(), 1);

    // Asking for the selected music again does nothing, even while it is paused.
    Audio().PauseBackgroundMusic();
    // The name matches the current selection, so the request stops there and does not act as a
    // resume. Callers that want paused music back need another way, such as the switch below.
    Audio().PlayBackgroundMusic("game_background_music_1");
    Frame();
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_TRUE(Music()->IsPaused());
    // The switch was already on, since the music had started; setting it to true again still
    // starts playback.
    Player().SetAudioMusicState(true);  // the switch plays it again at once
    EXPECT_TRUE(Music()->IsPlaying());
}

TEST_F(AudioTest, MusicSwitchedOffRecordsTheNewMusicAndSwitchingOnPlaysItAtOnce) {
    Audio().PlayBackgroundMusic("game_background_music_1");
    Step(0.1);
    ASSERT_TRUE(Music()->IsPlaying());
    // Switching off stops the channel at once, with no frame needed in between.
    Player().SetAudioMusicState(false);
    EXPECT_FALSE(Music()->IsPlaying());

    Audio().PlayBackgroundMusic("letter_select_1");
    Step(0.1);
    // The selection and the loaded clip now differ on purpose: the name is recorded while the
    // channel keeps the old clip, and switching on uses the recorded name to load the right one.
    EXPECT_EQ(Audio().CurSelectBackgroundName(), "letter_select_1");
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(Name(Music()), "Sounds/game_background_music_1");

    // A marker volume. A fade-in would begin near 0 and overwrite it, so finding 0.7 afterwards
    // shows that the switch starts the music directly.
    Music()->SetVolume(0.7f);
    Player().SetAudioMusicState(true);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(Name(Music()), "Sounds/letter_select_1");
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.7f) << "no fade-in";
}

TEST_F(AudioTest, AdsAndAppPausesSilenceBothButOnlyTheMusicComesBack) {
    Audio().PlayBackgroundMusic("game_background_music_1");
    Step(0.1);
    struct Case {
        const char* pause;
        const char* resume;  // null: the app goes to the background and back
    };
    // Both ways an ad can finish, closed or failed to show, must bring the music back; otherwise a
    // failed ad would leave the game silent.
    const Case cases[] = {{AdsWrapper::ADS_INTERSTITAL_OPEN, AdsWrapper::ADS_INTERSTITAL_CLOSE},
                          {AdsWrapper::ADS_INTERSTITAL_OPEN, AdsWrapper::ADS_INTERSTITAL_SHOW_FAIL},
                          {AdsWrapper::ADS_REWARD_OPEN, AdsWrapper::ADS_REWARD_CLOSE},
                          {AdsWrapper::ADS_REWARD_OPEN, AdsWrapper::ADS_REWARD_SHOW_FAIL},
                          {nullptr, nullptr}};
    for (const Case& c : cases) {
        // Labels the case by its resume event, because two cases share each pause event.
        std::string what = c.pause ? c.resume : "app pause";
        Audio().PlayAudioEffect("level_complete_celebrate");
        // Fetched after the effect is played, since every effect moves the index. Over the five
        // cases the channels are 1, 2, 3, 0 and 1, so the last one reuses a channel left paused by
        // the first.
        AudioSource* effect = Effect(m_Manager->CurrentIndex());
        ASSERT_TRUE(effect->IsPlaying()) << what;
        if (c.pause)
            EventManager::Instance().TriggerEvent(c.pause);
        else
            Engine().SetApplicationPaused(true);
        EXPECT_FALSE(Music()->IsPlaying()) << what;
        EXPECT_TRUE(effect->IsPaused()) << what;
        if (c.resume)
            EventManager::Instance().TriggerEvent(c.resume);
        else
            Engine().SetApplicationPaused(false);
        EXPECT_TRUE(Music()->IsPlaying()) << what;
        // The effect is held as paused, not stopped, and the resume passes it over, so a sound cut
        // off by an ad does not finish later out of place.
        EXPECT_TRUE(effect->IsPaused()) << what << ": effects stay silent";
    }
    // With the music switched off nothing comes back.
    Player().SetAudioMusicState(false);
    Audio().PlayAudioEffect("click");
    // The closing event has to respect the player's switch; resuming without asking it would start
    // music the player turned off.
    EventManager::Instance().TriggerEvent(AdsWrapper::ADS_REWARD_OPEN);
    EventManager::Instance().TriggerEvent(AdsWrapper::ADS_REWARD_CLOSE);
    EXPECT_FALSE(Music()->IsPlaying());
}

TEST_F(AudioTest, WithoutAManagerNothingPlaysAndTheSubscriptionsGo) {
    // Immediate destruction, so the checks below see the result without waiting for a frame. A
    // subscription that outlived the component would let the next ad event call into a destroyed
    // object.
    engine::Object::DestroyImmediate(m_Manager->GetGameObject());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_FALSE(EventManager::Instance().HasEvent(AdsWrapper::ADS_REWARD_OPEN));
    Audio().PlayBackgroundMusic("game_background_music_1");
    Audio().PlayAudioEffect("click");
    Audio().Vibrate();
    // Without a manager the request is dropped before the name is recorded, unlike the
    // switched-off case, where the name is kept for later.
    EXPECT_EQ(Audio().CurSelectBackgroundName(), "");
}

// The level screen's list holds the home piece alone, so any start index wraps to it and the music
// that the home screen chose goes on.
TEST_F(AudioTest, GameMusicStartsAtARandomIndexAndWrapsToTheList) {
    Audio().PlayBackgroundMusic("game_background_music_1");
    Frame();
    // Repeated because the start index is random; with a list of one, each index wraps to 0. The
    // name equals the current selection, so the music is not restarted.
    for (int visit = 0; visit < 3; ++visit) {
        Audio().PlayGameBackgroundMusic();
        Frame();
        EXPECT_EQ(Audio().CurGameBackgroundIndex, 0) << visit;
        ASSERT_TRUE(Music()->IsPlaying()) << visit;
        EXPECT_EQ(Name(Music()), "Sounds/game_background_music_1") << visit;
    }

    // With three entries the index steps first and is then wrapped: 0 becomes 1 and picks "b",
    // while 2 becomes 3, wraps to 0 and picks "a".
    Audio().GameBackgroundMusic = {"a", "b", "c"};
    Audio().CurGameBackgroundIndex = 0;
    Audio().PlayGameBackgroundMusic();
    EXPECT_EQ(Audio().CurGameBackgroundIndex, 1);
    EXPECT_EQ(Audio().CurSelectBackgroundName(), "b");
    Audio().CurGameBackgroundIndex = 2;
    Audio().PlayGameBackgroundMusic();
    EXPECT_EQ(Audio().CurGameBackgroundIndex, 0);
    EXPECT_EQ(Audio().CurSelectBackgroundName(), "a");
}

TEST_F(AudioTest, ClickAudioPlaysItsEffectOnATap) {
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Tile", canvas);
    // The size and the image give the tile an area on the canvas for the tap to hit.
    go->TransformAs<engine::RectTransform>()->SetSizeDelta({300, 300});
    go->AddComponent<engine::Image>();
    auto* click = go->AddComponent<ClickAudio>();
    Tap(go);
    EXPECT_EQ(Name(Effect(1)), "Sounds/click");
    // The name is read at each tap, so a change after the component was added takes effect on the
    // next one.
    click->ClickName = "prop_letter";
    Tap(go);
    EXPECT_EQ(Name(Effect(2)), "Sounds/prop_letter");
    click->playAudio = false;
    Tap(go);
    // The index stays at 2, so with playAudio off the tap does not even take a channel.
    EXPECT_EQ(m_Manager->CurrentIndex(), 2);
}

// Every sound the game names is packaged.
TEST(AudioCatalogue, EveryNamedSoundIsPackaged) {
    std::vector<std::string> names = {"game_background_music_1",
                                      "game_background_music_2",
                                      "game_background_music_3",
                                      "click",
                                      "dialog_show",
                                      "dialog_close",
                                      "daily_reward_dialog_show",
                                      "daily_rewardbox_reward_show",
                                      "coin_collect_start",
                                      "coin_collect",
                                      "CollectFail",
                                      "answer_word",
                                      "bonus_word",
                                      "bonus_word_again",
                                      "word_invalid",
                                      "encourage_show",
                                      "prop_letter",
                                      "prop_shuffle",
                                      "prop_winnower",
                                      "rocket_launch",
                                      "rocket_explode",
                                      "level_complete_celebrate",
                                      "complete_rewardbox",
                                      "complete_next_show",
                                      "luckyplaterotate",
                                      "scenery_switch"};
    // Adds seven select and seven deselect sounds, numbered 0 to 6, to the fixed names above.
    for (int i = 0; i <= 6; ++i) {
        names.push_back("letter_select_" + std::to_string(i));
        names.push_back("letter_deselect_" + std::to_string(i));
    }
    // This test has no fixture to boot the engine, so the assets folder must be set before the
    // first load.
    engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
    for (const std::string& n : names) {
        auto clip = engine::AudioClip::Load("Sounds/" + n);
        // Stops at a missing clip because the next line dereferences it; the length check then
        // catches a file that loads but holds almost no sound.
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_GT(clip->Length(), 0.02) << n;
    }
}

}  // namespace
}  // namespace ws::test
