/*
 * Plays music and effects through AudioSource components added to its own object. Awake publishes
 * the instance and subscribes to the ad events, and Start creates the sources, so playback works
 * only after Start. Each music request goes through PlayBackgroundMusic, which either waits for a
 * late file, starts a fade-in routine or hands the clip straight to StartMusic. The waiting and
 * the fading routine share m_MusicRoutine, and the volume tween is keyed by the manager's address
 * so that other methods can end it.
 */
#include "audio/AudioManager.h"

#include "ads/AdsWrapper.h"
#include "audio/AudioModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LateAssets.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "framework/EventManager.h"
#include "player/AccessibilitySettings.h"
#include "player/PlayerDataModule.h"

namespace ws {
using namespace engine;

namespace {
const char* const kPauseEvents[] = {AdsWrapper::ADS_INTERSTITAL_OPEN, AdsWrapper::ADS_REWARD_OPEN};
// A failed show counts as an end too, so music paused for an ad comes back even when the ad never
// appears.
const char* const kPlayEvents[] = {AdsWrapper::ADS_INTERSTITAL_CLOSE, AdsWrapper::ADS_INTERSTITAL_SHOW_FAIL,
                                   AdsWrapper::ADS_REWARD_CLOSE, AdsWrapper::ADS_REWARD_SHOW_FAIL};
}  // namespace

void AudioManager::Awake() {
    // A later manager takes over the pointer here, which is why OnDestroy clears it only if it
    // still points to itself.
    s_Instance = this;
    AudioModule::Instance();  // hooks the music switch before anyone can flip it
    GameObject::DontDestroyOnLoad(GetGameObject());
    auto& bus = EventManager::Instance();
    for (const char* key : kPauseEvents)
        bus.RegisterEvent(key, EventDelegateCallback::Of(this, &AudioManager::SetAudioPause));
    for (const char* key : kPlayEvents)
        bus.RegisterEvent(key, EventDelegateCallback::Of(this, &AudioManager::SetAudioPlay));
}

void AudioManager::Start() {
    auto add = [this] {
        auto* source = GetGameObject()->AddComponent<AudioSource>();
        // Each source stays silent until a clip is set and Play is called.
        source->SetPlayOnAwake(false);
        return Handle<AudioSource>(source);
    };
    m_BackgroundAudioSource = add();
    for (int i = 0; i < MaxEffectAudioNum; ++i) m_EffectAudioSourceList.push_back(add());
    IsInit = true;
}

void AudioManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
    // Uses the same key as FadeInMusic's SetTarget, so a fade still rising ends with the manager.
    TweenManager::Instance().Kill(static_cast<const void*>(this));
    if (!EventManager::CheckInstance()) return;
    auto& bus = EventManager::Instance();
    for (const char* key : kPauseEvents)
        bus.RemoveEvent(key, EventDelegateCallback::Of(this, &AudioManager::SetAudioPause));
    // The callbacks are built from the same object and methods as in Awake, over the same key
    // lists. An event added to one of the lists is therefore registered and removed together.
    for (const char* key : kPlayEvents)
        bus.RemoveEvent(key, EventDelegateCallback::Of(this, &AudioManager::SetAudioPlay));
}

void AudioManager::OnApplicationPause(bool paused) {
    // The app can be paused before Start has created the channels.
    if (!IsInit) return;
    if (paused) {
        PauseBackgroundMusic();
        PauseAudioEffect();
    } else {
        ResumeBackgroundMusic();
    }
}

AudioSource* AudioManager::EffectChannel(int index) const {
    // The negative test comes first because -1 cast to size_t would be a huge number.
    if (index < 0 || size_t(index) >= m_EffectAudioSourceList.size()) return nullptr;
    return m_EffectAudioSourceList[size_t(index)].Get();
}

std::shared_ptr<AudioClip> AudioManager::Clip(const std::string& name) const {
    // The engine keeps every loaded clip for the run, which is the sound cache (DataManager, in the
    // puzzle layer above this one, hands out the same clips).
    if (name.empty()) return nullptr;
    return AudioClip::Load("Sounds/" + name);
}

// Leaves the volume alone: FadeInMusic sets it to 0 beforehand, while the direct path keeps what
// the channel has.
void AudioManager::StartMusic(std::shared_ptr<AudioClip> clip) {
    AudioSource* music = m_BackgroundAudioSource.Get();
    if (!music) return;
    music->SetClip(std::move(clip));
    music->SetLoop(true);
    if (music->IsPlaying())
        music->UnPause();
    else
        music->Play();
}

// Static and given a handle instead of using `this`, because the manager can be destroyed while
// the routine waits for the end of the frame.
Routine AudioManager::FadeInMusic(Handle<AudioManager> self, std::shared_ptr<AudioClip> clip) {
    co_await WaitForEndOfFrame();
    if (!self || !self->m_BackgroundAudioSource) co_return;
    Handle<AudioSource> music = self->m_BackgroundAudioSource;
    const void* key = self.Get();
    // An older fade has to end before the volume drops to 0, or two tweens would write to the same
    // channel.
    TweenManager::Instance().Kill(key);
    // Silenced before StartMusic, so the clip isn't heard at the previous volume first.
    music->SetVolume(0);
    self->StartMusic(std::move(clip));
    // The target is read once, here. With the setting at half of kFullVolume the volume rises from
    // 0 to 0.5, and a setting changed during the fade takes effect through ApplyVolumes, which
    // kills this tween.
    Tweens::To([music] { return music ? music->Volume() : 0.f; },
               [music](float v) {
                   if (music) music->SetVolume(v);
               },
               MusicVolume(), MusicFadeSeconds)
        .SetTarget(key)
        .SetLink([music] { return bool(music); });
}

void AudioManager::PlayBackgroundMusic(const std::string& AudioName, bool delay) {
    if (!m_BackgroundAudioSource || AudioName.empty()) return;
    // Asked before Clip, so no load is tried while the file is still on its way.
    if (engine::LateAssets::Pending("Sounds/" + AudioName)) {
        // Drops an earlier wait or pending fade, so that one doesn't start its music after this
        // request.
        StopCoroutine(m_MusicRoutine);
        m_MusicRoutine = StartCoroutine(MusicOnArrival(Handle<AudioManager>(this), AudioName, delay));
        return;
    }
    auto clip = Clip(AudioName);
    if (!clip) return;
    if (delay) {
        StopCoroutine(m_MusicRoutine);
        m_MusicRoutine = StartCoroutine(FadeInMusic(Handle<AudioManager>(this), std::move(clip)));
    } else {
        StartMusic(std::move(clip));
    }
}

float AudioManager::MusicVolume() {
    // Both sides become float before the division, so half of kFullVolume gives 0.5 and not 0.
    return float(AccessibilitySettings::MusicVolume()) / float(AccessibilitySettings::kFullVolume);
}

float AudioManager::EffectVolume() {
    return float(AccessibilitySettings::EffectVolume()) / float(AccessibilitySettings::kFullVolume);
}

void AudioManager::ApplyVolumes() {
    // A fade-in still rising would carry on to its old target.
    TweenManager::Instance().Kill(static_cast<const void*>(this));
    if (AudioSource* music = m_BackgroundAudioSource.Get()) music->SetVolume(MusicVolume());
    for (auto& h : m_EffectAudioSourceList)
        if (AudioSource* c = h.Get()) c->SetVolume(EffectVolume());
}

engine::Routine AudioManager::MusicOnArrival(Handle<AudioManager> self, std::string name, bool delay) {
    // The name is the routine's own copy, since the caller's string may be gone by the time the
    // file arrives.
    co_await engine::WaitWhile([name] { return engine::LateAssets::Pending("Sounds/" + name); });
    // Goes back through the public entry, which loads the clip and picks fade-in or direct start
    // as for a file that was there from the beginning.
    if (AudioManager* manager = self.Get()) manager->PlayBackgroundMusic(name, delay);
}

void AudioManager::StopBackgroundMusic() {
    AudioSource* music = m_BackgroundAudioSource.Get();
    if (music && music->Clip() && music->IsPlaying()) music->Stop();
}

void AudioManager::PauseBackgroundMusic() {
    AudioSource* music = m_BackgroundAudioSource.Get();
    if (music && music->Clip() && music->IsPlaying()) music->Pause();
}

void AudioManager::ResumeBackgroundMusic() {
    // The switch is checked here because ad events and the app's return call this directly,
    // without passing AudioModule.
    if (!PlayerDataModule::Instance().AudioMusicState()) return;
    AudioSource* music = m_BackgroundAudioSource.Get();
    if (music && music->Clip()) music->UnPause();
}

void AudioManager::PlayAudioEffect(const std::string& AudioName) {
    if (m_EffectAudioSourceList.empty() || AudioName.empty()) return;
    auto clip = Clip(AudioName);
    if (!clip) return;
    // Steps before use: from the initial 0 the first effect goes to channel 1, then 2, 3 and 0.
    // With four channels, 3 + 1 reaches MaxEffectAudioNum and wraps.
    m_CurrentIndex = m_CurrentIndex + 1 >= MaxEffectAudioNum ? 0 : m_CurrentIndex + 1;
    AudioSource* channel = m_EffectAudioSourceList[size_t(m_CurrentIndex)].Get();
    if (!channel) return;
    if (channel->IsPlaying()) channel->Stop();
    channel->SetClip(std::move(clip));
    channel->SetLoop(false);
    // Set on every play, so the effect follows the current setting whatever the channel had
    // before.
    channel->SetVolume(EffectVolume());
    channel->Play();
}

void AudioManager::StopAudioEffect() {
    for (auto& h : m_EffectAudioSourceList)
        if (AudioSource* c = h.Get(); c && c->Clip() && c->IsPlaying()) c->Stop();
}

void AudioManager::PauseAudioEffect() {
    for (auto& h : m_EffectAudioSourceList)
        if (AudioSource* c = h.Get(); c && c->Clip() && c->IsPlaying()) c->Pause();
}

void AudioManager::SetAudioPause(const EventInfo&) {
    PauseBackgroundMusic();
    PauseAudioEffect();
}

void AudioManager::SetAudioPlay(const EventInfo&) {
    ResumeBackgroundMusic();
}

}  // namespace ws
