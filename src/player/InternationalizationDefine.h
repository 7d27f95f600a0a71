#pragma once
// Texts the game sends out of the app.
#include <string>

namespace ws {

class InternationalizationDefine {
public:
    // The share message: product name, a line of praise, and the app's store page. Built once.
    static const std::string& ShareApp();
};

}  // namespace ws
