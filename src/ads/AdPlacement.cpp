/*
 * Turns placement values into text by using the value as an index, so each table must keep its
 * enum's order; a value outside the table gives an empty string.
 */
#include "ads/AdPlacement.h"

namespace ws {

std::string AdPlacement::Name(Reward placement) {
    static const char* const kNames[] = {"IAP_Store",        "Game_Screen", "Piggy_Bank",
                                         "Daily_Puzzle_Box", "Lucky_Spin",  "Life_Add"};
    const int i = int(placement);
    return i >= 0 && i < 6 ? kNames[i] : "";
}

std::string AdPlacement::Name(Interstitital placement) {
    static const char* const kNames[] = {"Level_Start", "Level_Complete"};
    const int i = int(placement);
    return i >= 0 && i < 2 ? kNames[i] : "";
}

}  // namespace ws
