#pragma once
// MoneyButton: the coin counter in the top bar. For now it carries only what the answer board needs
// to pay a coin reward into it (where flying coins end); the count-up, the shop action and the coin
// burst come with the counter itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace ws {

class MoneyButton : public engine::Component {
public:
    // The counter's coin icon; flying coins end at its position. Set by the template.
    engine::Handle<engine::Transform> CoinIconTrf;
};

}  // namespace ws
