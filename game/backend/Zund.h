#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The backend's numbered values and the ledger's item kinds.
class Zund {
public:
    GAME_NESTED_ENUM(Platform, IOS = 1, ANDROID_OS = 2, ALL_DEVICE = 99)

    GAME_NESTED_ENUM(GameState, GAME_ACTIVE = 200, GAME_MAINTENANCE = 300, GAME_DETH = 400)

    GAME_NESTED_ENUM(RequestType, None = 0, GetGifts = 1, ReceiveGifts = 2, LoadPoints = 3, AddBuyPoints = 4,
                     AddPoints = 5, UsePoints = 6, AddClientUser = 7, SendGameData = 8, ReceiveGameData = 9,
                     ReceiveComplete = 10, CheckInheritance = 11, SendSecretGameData = 12,
                     CheckInheritanceNotAutoClose = 13, LoadGameInfo = 14)

    GAME_NESTED_ENUM(StatusCode, ADD_INHERITANCE = 200, RECEIVE_INHERITANCE_DATA = 201,
                     COMPLETE_INHERITANCE = 202, SUCCESS_ADD_CLIENT_USER = 203, SUCCESS_GET_POINT = 204,
                     SUCCESS_ADD_SETTLEMENT = 205, SUCCESS_USE_HISTORY = 206, SUCCESS_ADD_FREEPOINT = 207,
                     SUCCESS_USE_FREEPOINT = 208, EXIST_GIFT = 209, SUCCESS_RECEIVE_GIFT = 210,
                     STATE_CHANGE_INHERITANCE = 211, SUCCESS_GET_GAME_INFO = 212,
                     SUCCESS_GET_HOUSE_AD_INFO = 230, ERROR_MAINTENANCE = 301, ERROR_INHERITANCE = 400,
                     ERROR_CODE_MISSING = 401, ERROR_ADD_CLIENT_USER = 402, ERROR_ADD_SETTLEMENT = 403,
                     ERROR_USE_HISTORY = 404, ERROR_ADD_FREEPOINT = 405, ERROR_USE_FREEPOINT = 406,
                     EMPTY_GIFT = 407, ERROR_RECEIVE_GIFT = 408, ERROR_GAME_MISSING = 500,
                     ERROR_CLIENT_USER_MISSING = 501, SUCCESS_GET_AD_MANAGE = 1200, NONE_AD_MANAGE = 1404)

    GAME_NESTED_ENUM(ClientUserState, USER_NORMAL = 0, USER_TEST = 1, USER_DATA_BROKEN = 2,
                     USER_DEBUG_MODE = 3)

    // Ad placement types, the keys of the backend's ad settings.
    GAME_NESTED_ENUM(AdType, BANNER = 1, ICON = 2, INTERSTITIAL = 3, WALL = 4, VIDEO = 5, NATIVE = 6)

    GAME_NESTED_ENUM(AdNetwork, NONE = -99, HIDE = 0, ADFURIKUN = 1, ADCROPS = 2, GAME_FEAT = 3, APPC = 4,
                     NEND = 5, APPLI_PROMOTION = 6, I_MOBILE = 7, ENGINE_ADS = 8, ZUCKS = 9, FLUCT = 10,
                     ADMOB = 11, AD_GENERATION = 12)

    GAME_NESTED_ENUM(HouseAd, None = 0, Dialog = 1, RandomDialog = 2, IconNative = 3, Wall = 4)

    // Consumable items; also the index into the item catalogue.
    GAME_NESTED_ENUM(Item, None = -1, Candy = 0, HintGlasses = 1)

    // Point kinds: the index into the point catalogue (only None is named).
    GAME_NESTED_ENUM(Point, None = -1)

    GAME_NESTED_ENUM(NonConsumable, HeartLimitUp = 0, AdDelete = 1, TimeSaleLimitedBox = 2, HeartLimitUp2 = 3)

    GAME_NESTED_ENUM(PurchaseOnlyOnce, BeginnerSet = 0)

    // Products that can be bought once a day: none in this game.
    enum class PurchaseOnlyOnceDay : int {};
};

} // namespace game
