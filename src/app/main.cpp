#include <cstdio>

#include "engine/core/Log.h"

int main(int, char**) {
    engine::Log::Info("app", "Wordseek starting");
    return 0;
}
