# Quests, shop, loading tips and the two content indexes.

import cast

LOGIN_DAYS = [1, 3, 5, 7, 14, 30]
SHARES = [1, 3]


def quests():
    out = []
    qid = 1
    for i, d in enumerate(LOGIN_DAYS):
        out.append({"quest_id": qid, "title": "累積登入%d天" % d,
                    "conditions": {"need": d, "file_name": "common", "key": "LoginDayCount",
                                   "count": d, "item_no": i % 2, "gift_count": 1 if d < 7 else 2}})
        qid += 1
    for i, s in enumerate(SHARES):
        out.append({"quest_id": qid, "title": "分享到社群%d次" % s,
                    "conditions": {"need": s, "file_name": "common", "key": "ShareCount",
                                   "count": s, "item_no": (i + 1) % 2, "gift_count": 1}})
        qid += 1
    for c in range(1, 13):
        nm = cast.PROFILES[c - 1]["name"]
        out.append({"quest_id": 100 + c, "title": "看完%s的Date Story" % nm,
                    "conditions": {"need": 1, "method": "IsShowDateStory", "type": c,
                                   "count": 1, "item_no": 0, "gift_count": 2}})
    for c in range(1, 13):
        nm = cast.PROFILES[c - 1]["name"]
        out.append({"quest_id": 200 + c, "title": "看完%s的After Story" % nm,
                    "conditions": {"need": 1, "method": "IsShowAfterStory", "type": c,
                                   "count": 1, "item_no": 1, "gift_count": 2}})
    return out


def shop():
    consumable = [
        {"PrefabName": "ShopItemSingle", "TimeSaleLimited": False, "Enum": "BeginnerSet",
         "PurchaseType": "ZundPurchaseOnlyOnce", "Title": "新手組合",
         "Description": "糖果×3、提示眼鏡×3\n只能購買一次的超值組合！",
         "FileName": "shop_beginner", "IAPCatalogIDs": [0]},
        {"PrefabName": "ShopItemMulti", "TimeSaleLimited": False, "Enum": "Candy",
         "Title": "糖果", "Description": "全面回復體力「♥」",
         "FileName": "item_candy", "IAPCatalogIDs": [4, 5, 6, 7], "RowTitleFormat": "糖果×{0}"},
        {"PrefabName": "ShopItemMulti", "TimeSaleLimited": False, "Enum": "HintGlasses",
         "Title": "提示眼鏡", "Description": "顯示答案",
         "FileName": "icon_answer", "IAPCatalogIDs": [8, 9, 10, 11], "RowTitleFormat": "提示眼鏡×{0}"},
    ]
    permanent = [
        {"PrefabName": "ShopItemSingle", "TimeSaleLimited": False, "Enum": "HeartLimitUp",
         "PurchaseType": "ZundNonConsumable", "Title": "體力上限提升",
         "Description": "體力「♥」的上限永久增加4格\n已購買：{0}次／還能購買：{1}次",
         "FileName": "item_lifeup", "IAPCatalogIDs": [1, 2]},
        {"PrefabName": "ShopItemSingle", "TimeSaleLimited": False, "Enum": "AdDelete",
         "PurchaseType": "ZundNonConsumable", "Title": "移除廣告",
         "Description": "永久移除橫幅廣告與插頁廣告",
         "FileName": "shop_addelete", "IAPCatalogIDs": [3]},
        {"PrefabName": "ShopItemTimeSale", "TimeSaleLimited": True, "Enum": "TimeSaleLimitedBox",
         "PurchaseType": "ZundNonConsumable", "Title": "限時特惠組合　{0}結束",
         "Description": "糖果×10、提示眼鏡×5\n再加上體力上限永久增加4格！",
         "FileName": "shop_timesale", "IAPCatalogIDs": [12], "BoxProductIAPCatalogIDs": [5, 9, 1]},
    ]
    return {"ConsumableTab": consumable, "PermanentTab": permanent}


TIPS = [
    ("關於「♥」", "點擊正在回信中的他，就能送出「♥」。\n送滿10個，他馬上就會回覆妳！"),
    ("體力回復", "「♥」每30秒會回復1格。\n用完的時候，不妨先去看看其他人的訊息吧。"),
    ("糖果", "使用「糖果」可以讓體力「♥」全部回復。\n任務獎勵和登入獎勵都拿得到喔！"),
    ("提示眼鏡", "不知道怎麼回覆的時候，就戴上「提示眼鏡」。\n每個回答的好壞一目了然！"),
    ("好感度", "好感度達到80%以上，就能迎接約會結局。\n用心選擇每一句回覆吧。"),
    ("白色閃爍", "畫面出現白色閃爍的時候，對話可能會因為妳的回覆而結束。\n請慎重地回答！"),
    ("After Story", "以95%以上的好感度完成約會，\n就有機會解鎖更甜蜜的After Story。"),
    ("新的男角", "和他約會之後，新的男角就會傳訊息給妳。\n一共有十二位男角等著妳！"),
    ("重新開始", "在好友畫面的個人資料裡，\n隨時都能從頭開始和他的對話。"),
    ("暱稱", "妳的暱稱隨時都能在「我的頁面」變更。\n他們會用這個名字叫妳喔。"),
    ("登入獎勵", "每天登入都能玩一次刮刮樂，\n刮出糖果或提示眼鏡！"),
    ("最喜歡的他", "在個人資料裡點擊愛心，\n就能把他設定為最喜歡的人。"),
]


def tips():
    return [{"title": t, "description": d} for t, d in TIPS]


def shop_manifest():
    sprites = [
        {"name": "shop_beginner", "w": 240, "h": 240, "shape": "roundrect", "color": "#F8BBD0", "label": "新手組合"},
        {"name": "item_candy", "w": 200, "h": 200, "shape": "circle", "color": "#FF80AB", "label": "candy"},
        {"name": "icon_answer", "w": 200, "h": 200, "shape": "circle", "color": "#80D8FF", "label": "hint"},
        {"name": "item_lifeup", "w": 200, "h": 200, "shape": "roundrect", "color": "#FF5252", "label": "life up"},
        {"name": "shop_addelete", "w": 240, "h": 240, "shape": "roundrect", "color": "#B0BEC5", "label": "no ads"},
        {"name": "shop_timesale", "w": 320, "h": 240, "shape": "roundrect", "color": "#FFD740", "label": "sale box"},
    ]
    return {"atlases": [{"path": "SpriteAtlas/Shop", "sprites": sprites}], "textures": [], "sounds": []}


def quest_manifest():
    # The quest rows show the reward icon and the receive button of these names.
    sprites = [
        {"name": "pre_a", "w": 120, "h": 120, "shape": "circle", "color": "#80D8FF", "label": "hint"},
        {"name": "pre_b", "w": 120, "h": 120, "shape": "circle", "color": "#FF80AB", "label": "candy"},
        {"name": "pre_1", "w": 220, "h": 90, "shape": "roundrect", "color": "#BDBDBD", "label": "未達成"},
        {"name": "pre_2", "w": 220, "h": 90, "shape": "roundrect", "color": "#FF4081", "label": "領取"},
    ]
    return {"atlases": [{"path": "SpriteAtlas/Quest", "sprites": sprites}], "textures": [], "sounds": []}


def mypage_manifest():
    # My Page's volume steps and the on/off icons of its switches.
    sprites = [{"name": "mypage_option_sound%d" % step, "w": 84, "h": 84, "shape": "circle",
                "color": ["#BDBDBD", "#F8BBD0", "#F48FB1", "#E8466E"][step], "label": str(step)}
               for step in range(4)]
    sprites += [
        {"name": "mypage_option_notice_on", "w": 84, "h": 84, "shape": "roundrect", "color": "#66BB6A", "label": "ON"},
        {"name": "mypage_option_notice_off", "w": 84, "h": 84, "shape": "roundrect", "color": "#BDBDBD", "label": "OFF"},
    ]
    return {"atlases": [{"path": "SpriteAtlas/MyPage", "sprites": sprites}], "textures": [], "sounds": []}


def write_all(write_json, placeholders):
    write_json("Quest.json", quests())
    write_json("Shop.json", shop())
    write_json("Tips.json", tips())
    write_json("FileInfos.json", {"Files": {}, "SpriteAtlas": {}, "Sprites": {}, "Sounds": {}, "All": {}})
    write_json("CacheFiles.json", {})
    write_json("shop.json", shop_manifest(), placeholders)
    write_json("quest.json", quest_manifest(), placeholders)
    write_json("mypage.json", mypage_manifest(), placeholders)
