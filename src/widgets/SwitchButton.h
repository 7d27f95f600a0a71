#pragma once
// A two-state toggle (the music and sound switches): a tap plays "click", flips the state, tells
// clickAction the new state and redraws the pictures. Pictures and sprites are set by the template.
//
//   switchButton->AddListener(PlayerDataModule::Instance().AudioMusicState(),
//                             [](bool on) { PlayerDataModule::Instance().SetAudioMusicState(on); });
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "framework/Base.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace ws {

class SwitchButton : public Base {
public:
    engine::Handle<engine::Button> m_Btn;
    engine::Handle<engine::Image> m_Image;
    std::shared_ptr<engine::Sprite> m_SpriteOn, m_SpriteOff;
    // Optional background that changes with the state.
    engine::Handle<engine::Image> m_Backgroud;
    std::shared_ptr<engine::Sprite> m_BgOn, m_BgOff;
    bool isOn = false;
    std::function<void(bool)> clickAction;

    // The button's enabled flag (a disabled switch takes no taps).
    bool ButtonEnabled() const;
    void SetButtonEnabled(bool enabled);

    // Sets the state and the callback without calling it, then redraws.
    virtual void AddListener(bool on, std::function<void(bool)> callback);
    // The user's toggle (bound to the button's click).
    virtual void SwitchState();
    // Redraws the pictures from isOn; the plain switch also gives the picture its native size.
    virtual void UpdateState();

protected:
    void Awake() override;
    void Start() override { OnFirstRun(); }
    // Binds the click to SwitchState and redraws.
    virtual void OnFirstRun();
    void DrawPictures();
};

}  // namespace ws
