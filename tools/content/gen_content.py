#!/usr/bin/env python3
"""Builds the built-in master data under content/infos/ and the placeholder
manifests under content/placeholders/ from the data modules in this folder.

Run from anywhere:  python3 tools/content/gen_content.py
The game reads the generated JSON; this script is only the authoring aid.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import cast  # noqa: E402
import routes_a  # noqa: E402
import routes_b  # noqa: E402
import routes_c  # noqa: E402
import stories  # noqa: E402
import master  # noqa: E402
import fontlist  # noqa: E402

INFOS = os.path.join(ROOT, "content", "infos")
PLACEHOLDERS = os.path.join(ROOT, "content", "placeholders")

COLORS = ["#E57373", "#64B5F6", "#FFD54F", "#81C784", "#FF8A65", "#BA68C8",
          "#4DB6AC", "#9575CD", "#F06292", "#7986CB", "#AED581", "#A1887F"]


def write_json(rel, data, root=INFOS):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- chat ----

def all_routes():
    routes = {}
    for mod in (routes_a, routes_b, routes_c):
        routes.update(mod.ROUTES)
    return routes


class Photos:
    """The global photo-name table; each character's photos get the next numbers."""

    def __init__(self):
        self.keys = []
        self.labels = {}

    def num(self, key, label):
        if key not in self.keys:
            self.keys.append(key)
            self.labels[key] = label
        return self.keys.index(key)


def message_entry(msg, photos, chara):
    # "[p:key:label]" is a photo that zooms, "[q:key:label]" one that does not.
    if msg.startswith("[p:") or msg.startswith("[q:"):
        body = msg[3:-1]
        key, _, label = body.partition(":")
        key = "c%02d_%s" % (chara, key)
        return {"type": 1 if msg[1] == "p" else 2, "num": photos.num(key, label or key)}
    return {"type": 0, "text": msg}


def forced_excellent(lime_type):
    # Steps on which a good answer would end the chat.
    return lime_type in (2, 4, 6)


def route_points(steps, target):
    n = len(steps)
    k = sum(1 for s in steps if forced_excellent(s.get("lt", 0)))
    ex = round(1.0 / n + 0.004, 3)
    good = round((target - k * ex) / (n - k), 3)
    return ex, good


def build_route(chara, route, photos):
    steps = route["steps"]
    ex, good = route_points(steps, route["target"])
    out = []
    for i, s in enumerate(steps):
        bad = -0.04 if i % 2 == 0 else -0.05
        step = {
            "message": [message_entry(m, photos, chara) for m in s["m"]],
            "answer": [{"text": s["a"][0], "point": bad},
                       {"text": s["a"][1], "point": good},
                       {"text": s["a"][2], "point": ex}],
        }
        if "wait" in s:
            step["wait"] = s["wait"]
        else:
            step["timeType"] = s.get("t", i % 3)
        if s.get("lt", 0):
            step["limeType"] = s["lt"]
        out.append(step)
    return out


def build_ending(chara, blocks, photos):
    out = []
    for who, lines in blocks:
        if who == "me":
            out.append({"myFlag": True, "lime": [{"text": t} for t in lines]})
        else:
            out.append({"myFlag": False, "lime": [message_entry(m, photos, chara) for m in lines]})
    return out


def build_chat():
    photos = Photos()
    lime = {"lime": {}, "BadEnd1": {}, "BadEnd2": {}, "DateEnd": {}}
    routes = all_routes()
    for c in range(1, 13):
        name = cast.MEMBERS[c - 1]
        r = routes[c]
        lime["lime"][name] = build_route(c, r, photos)
        for group in ("BadEnd1", "BadEnd2", "DateEnd"):
            lime[group][name] = build_ending(c, r[group], photos)
    names = {"Thumb": ["thumb_" + k for k in photos.keys],
             "Img": ["img_" + k for k in photos.keys]}
    return lime, names, photos


# ------------------------------------------------------------- manifests --

def chat_manifest(photos):
    textures = []
    for k in photos.keys:
        c = int(k[1:3])
        label = photos.labels[k]
        textures.append({"path": "Sprites/Davo/Picture/thumb_" + k, "w": 240, "h": 240,
                         "shape": "roundrect", "color": COLORS[c - 1], "label": label, "draw": "photo"})
        textures.append({"path": "Sprites/Davo/Picture/img_" + k, "w": 640, "h": 640,
                         "shape": "rect", "color": COLORS[c - 1], "label": label, "draw": "photo"})
    for c in range(1, 13):
        textures.append({"path": "Sprites/Davo/Background/lime_bg_%d" % c, "w": 1126, "h": 2000,
                         "shape": "rect", "color": COLORS[c - 1], "label": "lime_bg_%d" % c,
                         "draw": "chat_background"})
    return {"atlases": [], "textures": textures, "sounds": []}


def characters_manifest():
    home, friend, common, davo = [], [], [], []
    textures = []
    for c in range(1, 13):
        col = COLORS[c - 1]
        nm = cast.PROFILES[c - 1]["name"]
        home.append({"name": "chara_on_%d" % c, "w": 400, "h": 520, "shape": "roundrect", "color": col, "label": nm})
        home.append({"name": "chara_lock_%d" % c, "w": 400, "h": 520, "shape": "roundrect", "color": "#9E9E9E", "label": "lock %d" % c})
        friend.append({"name": "birthsam_chara_%d" % c, "w": 300, "h": 300, "shape": "circle", "color": col, "label": nm})
        common.append({"name": "icon_chara%d" % c, "w": 128, "h": 128, "shape": "circle", "color": col, "label": nm,
                       "draw": "face"})
        davo.append({"name": "chara_dialog_still%d" % c, "w": 200, "h": 200, "shape": "roundrect", "color": col, "label": "still %d" % c})
        textures.append({"path": "Sprites/Davo/Character/chara_dialog_%d" % c, "w": 512, "h": 1024,
                         "shape": "rect", "color": col, "label": nm})
        textures.append({"path": "Sprites/VoiceCheck/voice_chara%d" % c, "w": 512, "h": 768,
                         "shape": "rect", "color": col, "label": nm})
        textures.append({"path": "Sprites/Share/profile%02d" % c, "w": 600, "h": 600,
                         "shape": "rect", "color": col, "label": "profile%02d" % c})
        textures.append({"path": "Sprites/Share/still%02d" % c, "w": 600, "h": 600,
                         "shape": "rect", "color": col, "label": "still%02d" % c})
    atlases = [{"path": "SpriteAtlas/Home", "sprites": home},
               {"path": "SpriteAtlas/Friend", "sprites": friend},
               {"path": "SpriteAtlas/Common", "sprites": common},
               {"path": "SpriteAtlas/Davo", "sprites": davo}]
    return {"atlases": atlases, "textures": textures, "sounds": []}


def main():
    lime, names, photos = build_chat()
    write_json("CharacterLime.json", lime)
    write_json("LimeImgName.json", names)
    profiles = {cast.MEMBERS[i]: cast.PROFILES[i] for i in range(12)}
    write_json("CharacterProfile.json", profiles)
    write_json("chat.json", chat_manifest(photos), PLACEHOLDERS)
    write_json("characters.json", characters_manifest(), PLACEHOLDERS)
    master.write_all(write_json, PLACEHOLDERS)
    stories.write_all(write_json, PLACEHOLDERS, COLORS)
    fontlist.build()


if __name__ == "__main__":
    main()
