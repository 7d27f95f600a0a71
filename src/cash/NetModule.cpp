#include "cash/NetModule.h"

namespace ws {

void NetModule::Login(std::function<void()>) {}

}  // namespace ws
