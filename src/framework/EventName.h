/*
 * Gives publishers and subscribers shared constants, so a misspelt key fails to compile instead of
 * naming a list that nobody publishes to. The event bus hashes and compares the text, not the
 * pointer, so two constants with equal text would share one list of subscribers. A key says
 * nothing about its payload type: both sides must agree on what the std::any holds.
 */
#pragma once
// Keys of the game's event bus. Each constant's name is its text. The advertising keys live in
// AdsWrapper.
namespace ws {

// Holds only static constants, so no instance is needed to use a key.
class EventName {
public:
    static constexpr const char* UI_EVENT_BACK_ESCAPE = "UI_EVENT_BACK_ESCAPE";
    static constexpr const char* UI_EVENT_EFFECTLAYER_STATE = "UI_EVENT_EFFECTLAYER_STATE";
    static constexpr const char* UI_EVENT_PLAY_HOME_ANI = "UI_EVENT_PLAY_HOME_ANI";
    static constexpr const char* UI_EVENT_REFRESH_MONEY_NUM = "UI_EVENT_REFRESH_MONEY_NUM";
    static constexpr const char* UI_EVENT_REFRESH_PROP_NUM = "UI_EVENT_REFRESH_PROP_NUM";
    static constexpr const char* UI_EVENT_COIN_ANIMATION = "UI_EVENT_COIN_ANIMATION";
    static constexpr const char* UI_EVENT_BALANCE_ANIMATION = "UI_EVENT_BALANCE_ANIMATION";
    static constexpr const char* UI_EVENT_CASH_UPDATE = "UI_EVENT_CASH_UPDATE";
    static constexpr const char* UI_EVENT_EXIST_SHOW_DIALOG = "UI_EVENT_EXIST_SHOW_DIALOG";
    static constexpr const char* UI_EVENT_CLOSE_ALL_DIALOG = "UI_EVENT_CLOSE_ALL_DIALOG";
    static constexpr const char* NET_LOGIN_SUCCESS = "NET_LOGIN_SUCCESS";
    static constexpr const char* NET_DRAWALBALANCE_STATE = "NET_DRAWALBALANCE_STATE";
    static constexpr const char* GAME_PLAY_CAN_CLICK_BUTTON = "GAME_PLAY_CAN_CLICK_BUTTON";
    static constexpr const char* GAME_TRUNTABLE_CLOSE = "GAME_TRUNTABLE_CLOSE";
    static constexpr const char* GAME_TRUNTABLE_SPIN = "GAME_TRUNTABLE_SPIN";
    static constexpr const char* LUCKYPLATE_UPDATE_NUM = "LUCKYPLATE_UPDATE_NUM";
    static constexpr const char* REMOTESETTING_CALLBACK = "REMOTESETTING_CALLBACK";
};

}  // namespace ws
