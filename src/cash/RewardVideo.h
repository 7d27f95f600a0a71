#pragma once
// The rewarded video of the reward screens (free coins, piggy bank, lucky wheel), as one call. The ad
// layer installs the player that shows the video through its wrapper; until one is installed no video
// is ever ready. Tests install a scripted one.
//
//   if (!RewardVideo::Show("IAP_Store", [](bool watched) { if (watched) Pay(); }))
//       UIManager::Instance().ShowMessage(GameDefine::NoAdsNotification);
#include <functional>
#include <string>
#include <utility>

namespace ws {

class RewardVideo {
public:
    // Shows a video for `placement` when one is ready and returns true; `onResult` is told later
    // whether it was watched to the end. False (and `onResult` is never called) when none is ready.
    using Player = std::function<bool(const std::string& placement, std::function<void(bool)> onResult)>;

    static bool Show(const std::string& placement, std::function<void(bool)> onResult) {
        return s_Player ? s_Player(placement, std::move(onResult)) : false;
    }
    static void SetPlayer(Player player) { s_Player = std::move(player); }

private:
    static inline Player s_Player;
};

}  // namespace ws
