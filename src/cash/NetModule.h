#pragma once
// The game-server client. The server protocol is not spoken yet: Login is accepted and does nothing,
// so start-up already asks for it where the real login will run.
#include <functional>

#include "framework/Singleton.h"

namespace ws {

class NetModule : public Singleton<NetModule> {
public:
    // Logs in when the network is there and the player is not logged in yet; `Callback` (may be
    // empty) runs after a successful login.
    void Login(std::function<void()> Callback = {});
};

}  // namespace ws
