#pragma once
// One segment of the lucky wheel: the prize's icon and amount. The money segment shows the cash
// prize ("+$9", glowing) when the cash features are on, and 500 coins otherwise.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "player/RewardInfo.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ws {

class TurntableItem : public engine::Component {
public:
    // The icon of a prize type.
    static const char* IconPath(RewardType::Type type);
    // The segment's label.
    static std::string CountLabel(const RewardInfo& info, bool cashOn);

    void Init(const RewardInfo& info);
    void PlayMoneyAnim();
    void StopMoneyAnim();

    // Set by the template.
    engine::Handle<engine::Image> IconImage;
    engine::Handle<engine::Text> CountText;
    engine::Handle<engine::Text> CountShadow;
    engine::Handle<engine::GameObject> MoneyObj;
    engine::Handle<engine::GameObject> MoneyImage2;
    bool m_ShowMoney = false;

protected:
    void OnDestroy() override { m_Glow.Kill(); }

private:
    engine::Tween m_Glow;
};

}  // namespace ws
