#pragma once

namespace server {

// The reply "status" numbers the game client knows.
enum ZundStatus : int {
    ADD_INHERITANCE = 200,
    RECEIVE_INHERITANCE_DATA = 201,
    COMPLETE_INHERITANCE = 202,
    SUCCESS_ADD_CLIENT_USER = 203,
    SUCCESS_GET_POINT = 204,
    SUCCESS_ADD_SETTLEMENT = 205,
    SUCCESS_USE_HISTORY = 206,
    EXIST_GIFT = 209,
    SUCCESS_RECEIVE_GIFT = 210,
    STATE_CHANGE_INHERITANCE = 211,
    SUCCESS_GET_GAME_INFO = 212,
    // Our own: a transfer check that found no completed transfer. Any value
    // but 202 lets the client go on.
    INHERITANCE_NOT_COMPLETED = 213,
    SUCCESS_GET_HOUSE_AD_INFO = 230,
    ERROR_MAINTENANCE = 301,
    ERROR_INHERITANCE = 400,
    ERROR_CODE_MISSING = 401,
    ERROR_ADD_CLIENT_USER = 402,
    ERROR_ADD_SETTLEMENT = 403,
    ERROR_USE_HISTORY = 404,
    EMPTY_GIFT = 407,
    ERROR_RECEIVE_GIFT = 408,
    ERROR_GAME_MISSING = 500,
    ERROR_CLIENT_USER_MISSING = 501,
};

// The game record's "state" and the game-status reply's "state".
enum ZundGameState : int {
    GAME_ACTIVE = 200,
    GAME_MAINTENANCE = 300,
    GAME_DETH = 400,
};

} // namespace server
