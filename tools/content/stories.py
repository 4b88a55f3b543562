# The twelve story files (date story and after story) and the scenario settings tables.
# Each chapter is written as a short script of commands; build_chapter turns it into cells.

import cast
import story_data_a
import story_data_b

VOICE_START = [1, 30, 67, 92, 110, 132, 152, 162, 181, 239, 263, 285]
VOICE_LAST = 300

# Display names: 1-12 the characters, then minor roles.
MOB_NAMES = {13: "？？？", 20: "店員", 21: "同學", 22: "工作人員", 23: "店長"}
# Minor characters drawn from single sprites (no atlas).
MOBS = {50: ("mob_clerk_01", "店員"), 51: ("mob_classmate_01", "同學"), 52: ("mob_staff_01", "工作人員"),
        53: ("mob_manager_01", "店長")}

BACKGROUNDS = {
    1: "bg_school", 2: "bg_park", 3: "bg_kitchen", 4: "bg_mati", 5: "bg_heya", 6: "bg_ekimae",
    7: "bg_foutain", 8: "bg_yuenti", 9: "bg_road", 10: "bg_camp", 11: "bg_bar", 12: "bg_hotel",
    13: "bg_izakaya", 14: "bg_cafe", 15: "bg_classroom", 16: "bg_rooftop", 17: "bg_salon",
    18: "bg_lab", 19: "bg_office", 20: "bg_beach", 21: "bg_planetarium", 22: "bg_night_street",
}
OVERLAYS = {31: "ov_sakura", 32: "ov_rain", 33: "ov_sparkle", 34: "ov_sunset"}
BG_ID = {v: k for k, v in list(BACKGROUNDS.items()) + list(OVERLAYS.items())}

BGM = {1: "bgm_daily", 2: "bgm_heart", 3: "bgm_sad", 4: "bgm_festival", 5: "bgm_night", 6: "bgm_romance"}
SE = {1: "se_door", 2: "se_footsteps", 3: "se_heartbeat", 4: "se_crowd", 5: "se_wind",
      6: "se_bell", 7: "se_phone", 8: "se_splash", 9: "se_fireworks"}
SE_ID = {v: k for k, v in SE.items()}

# Eye parts: (open A, open B) per character, and the middle / close sprites each needs.
EYES = {
    1: [("chara1_me_01", "chara1_me_02", "chara1_me_04"), ("chara1_me_03", "chara1_me_03a", "chara1_me_04")],
    2: [("chara2_me_01", "chara2_me_02", "chara2_me_05"), ("chara2_me_03", "chara2_me_04", "chara2_me_05")],
    3: [("chara3_me_01", "chara3_me_02", "chara3_me_05"), ("chara3_me_03", "chara3_me_04", "chara3_me_05")],
    4: [("chara4_me_01", "chara4_me_02", "chara4_me_04"), ("chara4_me_03", "chara4_me_03a", "chara4_me_04")],
    5: [("chara5_me_01", "chara5_me_02", "chara5_me_04"), ("chara5_me_02", "chara5_me_02a", "chara5_me_04")],
    6: [("chara6_me_01", "chara6_me_02", "chara6_me_05"), ("chara6_me_03", "chara6_me_02", "chara6_me_05")],
    7: [("chara7_me_01", "chara7_me_02", "chara7_me_05"), ("chara7_me_03", "chara7_me_04", "chara7_me_05")],
    8: [("chara8_me_01", "chara8_me_02", "chara8_me_04"), ("chara8_me_03", "chara8_me_03a", "chara8_me_04")],
    9: [("chara9_me_01", "chara9_me_02", "chara9_me_05"), ("chara9_me_03", "chara9_me_04", "chara9_me_05")],
    10: [("chara10_me_01", "chara10_me_02", "chara10_me_05"), ("chara10_me_04", "chara10_me_04a", "chara10_me_05")],
    11: [("chara11_me_01", "chara11_me_02", "chara11_me_05"), ("chara11_me_03", "chara11_me_04", "chara11_me_05")],
    12: [("chara12_me_01", "chara12_me_02", "chara12_me_05"), ("chara12_me_03", "chara12_me_04", "chara12_me_05")],
}
# Character 1's second pose (used in his date story) and the lead-in eyes the picture plays.
POSE2_1 = ("chara1_2_base_01", [("chara1_2_me_01", "chara1_2_me_02", "chara1_2_me_05"),
                                 ("chara1_2_me_02", "chara1_2_me_02a", "chara1_2_me_05")])
LEAD_IN = {1: ["chara1_2_me_03", "chara1_2_me_04"], 8: ["chara8_me_04"]}


def patterns(c):
    base = "chara%d_base_01" % c
    (ea, _, _), (eb, _, _) = EYES[c]
    m = lambda k: "chara%d_mouth_%02d" % (c, k)  # noqa: E731
    table = {
        "1": [base + ".png", ea + ".png", m(1) + ".png"],   # calm
        "2": [base + ".png", ea + ".png", m(2) + ".png"],   # smile
        "3": [base + ".png", eb + ".png", m(1) + ".png"],   # serious
        "4": [base + ".png", eb + ".png", m(3) + ".png"],   # shy / surprised
    }
    if c == 1:
        b2, ((e2, _, _), (e3, _, _)) = POSE2_1
        table["5"] = [b2 + ".png", e2 + ".png", m(2) + ".png"]   # costume, smile
        table["6"] = [b2 + ".png", e3 + ".png", m(3) + ".png"]   # costume, flustered
    return table


def still_patterns(c):
    s = "still%d_cg_" % c
    second = s + ("atama_02" if c == 7 else "face_02")
    return {"1": [s + "01.png"], "2": [s + "01.png", second + ".png"], "3": [s + "01.png", s + "face_03.png"]}


class Builder:
    def __init__(self, c):
        self.c = c
        self.next_voice = VOICE_START[c - 1]
        self.last_voice = (VOICE_START[c] - 1) if c < 12 else VOICE_LAST

    def voice(self):
        if self.next_voice > self.last_voice:
            return None
        v = self.next_voice
        self.next_voice += 1
        return v

    def chapter(self, chapter_def):
        c = self.c
        bg = [BG_ID[chapter_def["bg"]]]
        cells = [{"bg_id": list(bg), "bgm_id": chapter_def["bgm"], "effect_id": 2, "effect_duration": 1.0,
                  "auto": True, "is_box_visible": False}]
        shown = None       # (id, pattern) of the picture on screen
        pending = {}       # keys to put on the next text cell
        gray = False

        def base_cell(bg_ids):
            cell = {"bg_id": list(bg_ids), "effect_duration": 0.5}
            cell.update(pending)
            pending.clear()
            return cell

        def picture(cell, cid, pat, anim_in):
            nonlocal shown
            anim = 0
            if shown is None or shown[0] != cid:
                anim = anim_in
            entry = {"character_id": cid, "pattern_id": pat, "position": 2, "animation": anim,
                     "duration": 0.5 if anim else 0.0, "grayScale": gray and cid <= 12}
            if shown is not None and shown[0] == cid and shown[1] != pat and cid > 100:
                cell["event"] = {"face_slow_fade": 0.8}
            cell["character"] = [entry]
            shown = (cid, pat)

        for cmd in chapter_def["script"]:
            kind = cmd[0]
            if kind == "bg":
                bg = [BG_ID[cmd[1]]]
                cell = {"bg_id": list(bg), "effect_duration": 0.8, "auto": True, "is_box_visible": False}
                if len(cmd) > 2:
                    cell["bgm_id"] = cmd[2]
                cells.append(cell)
                shown = None
            elif kind == "bgm":
                pending["bgm_id"] = cmd[1]
            elif kind == "bgm_fadeout":
                pending["bgm_fadeout"] = True
                pending["bgm_fadeout_duration"] = 1.0
            elif kind == "se":
                pending["se"] = [{"se_id": SE_ID[cmd[1]], "repeat_flg": False}]
            elif kind == "gray":
                gray = cmd[1]
            elif kind in ("he", "me", "nar", "mob", "still", "over", "shake", "veil"):
                ids = list(bg)
                if kind == "over":
                    ids.append(BG_ID[cmd[1]])
                    cmd = cmd[2:]
                    kind = cmd[0]
                cell = base_cell(ids)
                cell["is_box_visible"] = True
                if kind == "shake":
                    cell["multi_effect"] = [{"id": 1, "value_id": 2}]
                    cmd = cmd[1:]
                    kind = cmd[0]
                if kind == "veil":
                    cell["multi_effect"] = [{"id": 5, "value_id": cmd[1]}]
                    cell["effect_duration"] = 0.6
                    cmd = cmd[2:]
                    kind = cmd[0]
                if kind == "he":
                    picture(cell, c, cmd[1], 1)
                    cell["name_id"] = c
                    cell["text"] = cmd[2]
                    v = self.voice()
                    if v:
                        cell["voice"] = [{"voice_id": v, "repeat_flg": False}]
                elif kind == "me":
                    if shown is not None:
                        picture(cell, shown[0], shown[1], 0)
                    cell["text"] = cmd[1]
                elif kind == "nar":
                    cell["text"] = cmd[1]
                    shown = None
                elif kind == "mob":
                    mob = cmd[1]
                    picture(cell, mob, 1, 1)
                    cell["name_id"] = cmd[2]
                    cell["text"] = cmd[3]
                elif kind == "still":
                    _, pat, who, text = cmd
                    picture(cell, 100 + c, pat, 1)
                    cell["text"] = text
                    if who == "he":
                        cell["name_id"] = c
                        v = self.voice()
                        if v:
                            cell["voice"] = [{"voice_id": v, "repeat_flg": False}]
                cells.append(cell)
            elif kind == "eyes":
                # The close is a line the player taps past: an auto cell would wait for ever
                # while the eyelids are shut. The open that follows may advance by itself.
                text = cmd[1] if len(cmd) > 1 else "（我輕輕閉上了眼睛。）"
                close = {"bg_id": list(bg), "effect_duration": 1.0, "is_box_visible": True, "text": text,
                         "multi_effect": [{"id": 3, "value_id": 1}]}
                reopen = {"bg_id": list(bg), "effect_duration": 1.0, "auto": True, "is_box_visible": False,
                          "multi_effect": [{"id": 3, "value_id": 6}]}
                for cell in (close, reopen):
                    if shown is not None:
                        picture(cell, shown[0], shown[1], 0)
                    cells.append(cell)
            elif kind == "white":
                for eid in (3, 4):
                    cell = {"bg_id": list(bg), "effect_id": eid, "effect_duration": 0.6, "auto": True,
                            "is_box_visible": False}
                    cells.append(cell)
                shown = None
            elif kind == "veil_off":
                pending["multi_effect"] = [{"id": 5, "value_id": 31}]
            else:
                raise ValueError("unknown story command %r" % (cmd,))
        cells.append({"bg_id": list(bg), "effect_id": 1, "effect_duration": 1.5, "bgm_fadeout": True,
                      "bgm_fadeout_duration": 1.5, "auto": True, "is_box_visible": False})
        return cells


def story_specs():
    specs = {}
    specs.update(story_data_a.STORIES)
    specs.update(story_data_b.STORIES)
    return specs


def voice_table():
    table = {}
    for c in range(1, 13):
        first = VOICE_START[c - 1]
        last = (VOICE_START[c] - 1) if c < 12 else VOICE_LAST
        for n in range(first, last + 1):
            table[str(n)] = "v%02d_%03d.ogg" % (c, n - first + 1)
    return table


SCENES = {
    "street": ["bg_school", "bg_park", "bg_mati", "bg_ekimae", "bg_foutain", "bg_yuenti", "bg_road", "bg_camp"],
    "sea": ["bg_beach"],
    "night": ["bg_planetarium", "bg_night_street", "bg_rooftop"],
}
FILTER_WASH = {"filter00": "#FFE0B220", "filter01": "#C5E1A520", "filter02": "#9575CD28", "filter03": "#FFB74D28"}
OVERLAY_STYLE = {"ov_sakura": ("petals", "#F8BBD0"), "ov_rain": ("rain", "#BBDEFB"),
                 "ov_sparkle": ("sparkle", "#FFF59D"), "ov_sunset": ("sunset", "#FF8A65")}
# Where the parts sit on the 512 x 1024 body: the pivot puts each part's centre on the face.
EYES_SIZE, EYES_CENTRE_Y = (230, 100), 254
MOUTH_SIZE, MOUTH_CENTRE_Y = (120, 50), 340


def part_pivot(size, centre_y):
    return [0.5, round(0.5 - (512 - centre_y) / size[1], 4)]


def scene_style(name):
    for style, names in SCENES.items():
        if name in names:
            return style
    return "room"


def manifest(colors):
    atlases, textures, sounds = [], [], []
    for c in range(1, 13):
        col = colors[c - 1]
        names = set()
        for parts in patterns(c).values():
            names.update(p[:-4] for p in parts)
        for eye in EYES[c]:
            names.update(eye)
        if c == 1:
            for eye in POSE2_1[1]:
                names.update(eye)
        names.update(LEAD_IN.get(c, []))
        eyes = list(EYES[c]) + (POSE2_1[1] if c == 1 else [])
        opens = {e[0] for e in eyes}
        serious = {EYES[c][1][0]} | ({POSE2_1[1][1][0]} if c == 1 else set())
        # An open eye that is also another's half-closed frame is drawn half closed (a narrow look).
        middles = {e[1] for e in eyes}
        closes = {e[2] for e in eyes} | set(LEAD_IN.get(c, []))
        sprites = []
        for n in sorted(names):
            if "_base" in n:
                sprites.append({"name": n, "w": 512, "h": 1024, "shape": "figure", "color": col, "label": n,
                                "style": "pose2" if "_2_base" in n else "pose1"})
                continue
            if "_mouth_" in n:
                style = {"01": "calm", "02": "smile", "03": "open"}.get(n[-2:], "calm")
                sprites.append({"name": n, "w": MOUTH_SIZE[0], "h": MOUTH_SIZE[1], "shape": "mouth", "color": col,
                                "label": n, "style": style, "pivot": part_pivot(MOUTH_SIZE, MOUTH_CENTRE_Y)})
                continue
            # Open, half-closed and closed eyes differ in shape, so a blink shows.
            style = "closed" if n in closes else ("half" if n in middles else
                                                  ("open_b" if n in serious else "open_a"))
            sprites.append({"name": n, "w": EYES_SIZE[0], "h": EYES_SIZE[1], "shape": "eyes", "color": col,
                            "label": n, "style": style, "pivot": part_pivot(EYES_SIZE, EYES_CENTRE_Y)})
        atlases.append({"path": "SpriteAtlas/Character%d" % c, "sprites": sprites})
        still = set()
        for parts in still_patterns(c).values():
            still.update(p[:-4] for p in parts)
        ss = []
        for n in sorted(still):
            if n.endswith("cg_01"):
                ss.append({"name": n, "w": 1126, "h": 2000, "shape": "still", "color": col, "label": n})
                continue
            style = "head" if "atama" in n else ("surprised" if n.endswith("_03") else "happy")
            ss.append({"name": n, "w": 400, "h": 300, "shape": "face", "color": col, "label": n, "style": style})
        atlases.append({"path": "SpriteAtlas/Still%d" % c, "sprites": ss})
    for mob, (sprite, label) in MOBS.items():
        textures.append({"path": "Sprites/Story/MobCharacter/" + sprite, "w": 512, "h": 1024,
                         "shape": "figure", "style": "mob", "color": "#%02X%02X%02X" % (90 + mob, 80, 70 + mob),
                         "accent": "#78909C", "label": label})
    for i, name in BACKGROUNDS.items():
        textures.append({"path": "Sprites/Story/Background/" + name, "w": 1126, "h": 2000, "shape": "scene",
                         "style": scene_style(name),
                         "color": "#%02X%02X%02X" % (60 + i * 7, 90 + i * 5, 140 - i * 3), "label": name})
    for name, (style, color) in OVERLAY_STYLE.items():
        textures.append({"path": "Sprites/Story/Filter/" + name, "w": 1126, "h": 2000, "shape": "overlay",
                         "style": style, "color": color, "label": name})
    for name, color in FILTER_WASH.items():
        textures.append({"path": "Sprites/Story/Filter/" + name, "w": 1126, "h": 2000, "shape": "wash",
                         "color": color, "label": name})
    for i, name in BGM.items():
        sounds.append({"path": "Sounds/" + name, "kind": "tone", "freq": 220 + 40 * i, "seconds": 4.0})
    for i, name in SE.items():
        sounds.append({"path": "Sounds/" + name, "kind": "chirp", "freq": 600 + 90 * i, "seconds": 0.4})
    for n, fname in voice_table().items():
        n = int(n)
        c = int(fname[1:3])
        seconds = 0.5
        if n == 7:
            seconds = 8.0   # the voice check starts this sample 6.5 s in
        elif n == 30:
            seconds = 4.0   # ... and this one 2.8 s in
        sounds.append({"path": "Sounds/Voices/" + fname[:-4], "kind": "tone",
                       "freq": 300 + 40 * c + (n % 7) * 10, "seconds": seconds})
    return {"atlases": atlases, "textures": textures, "sounds": sounds}


def write_all(write_json, placeholders, colors):
    specs = story_specs()
    for c in range(1, 13):
        b = Builder(c)
        chapters = [b.chapter(specs[c]["date"]), b.chapter(specs[c]["after"])]
        write_json("nuvanuva/chara%02d.json" % c, chapters)
    names = {str(c): {"name": cast.PROFILES[c - 1]["name"]} for c in range(1, 13)}
    names.update({str(k): {"name": v} for k, v in MOB_NAMES.items()})
    write_json("nuvanuva/conf_display_name.json", names)
    bgs = {str(k): {"file_name": v + ".png"} for k, v in list(BACKGROUNDS.items()) + list(OVERLAYS.items())}
    write_json("nuvanuva/conf_bg_img.json", bgs)
    write_json("nuvanuva/conf_voice.json", voice_table())
    write_json("nuvanuva/conf_bgm.json", {str(k): v + ".ogg" for k, v in BGM.items()})
    write_json("nuvanuva/conf_se.json", {str(k): v + ".ogg" for k, v in SE.items()})
    table = {str(c): patterns(c) for c in range(1, 13)}
    table.update({str(100 + c): still_patterns(c) for c in range(1, 13)})
    table.update({str(k): {"1": [v[0] + ".png"]} for k, v in MOBS.items()})
    write_json("nuvanuva/conf_character.json", table)
    write_json("story.json", manifest(colors), placeholders)
