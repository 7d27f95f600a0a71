#pragma once
// The player record in the game server's login reply. Field names are the JSON keys.
#include <cstdint>
#include <string>

namespace ws {

struct DBPlayerData {
    std::string role_id;
    int32_t uid = 0;
    std::string facebook_id;
    std::string name;
    std::string head_url;
    std::string level;
    int32_t score = 0;
    int32_t balance_config = 0;
    int32_t balance_level = 0;
    std::string balance;
    int32_t newuser_cash = 0;
    int32_t alluser_cash = 0;
    // Unix seconds as decimal text.
    std::string login_time;
};

}  // namespace ws
