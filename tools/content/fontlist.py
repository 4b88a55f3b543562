#!/usr/bin/env python3
"""Regenerates content/infos/TextFont/TextFontData.txt, the characters the game font
can draw (the name input accepts only these).

It takes every character used by the built-in master data, templates and the game's
source texts, plus the Traditional-Chinese characters of Big5 (levels 1 and 2),
kana, full-width forms and printable ASCII.  Run it again whenever texts change:
    python3 tools/content/fontlist.py
"""
import json
import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "infos", "TextFont", "TextFontData.txt")

SOURCE_DIRS = ["game", "engine", "platform", "app", "config"]
# The game's font (the engine's fallback face); only characters it can draw are listed.
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SOURCE_EXT = (".cpp", ".h", ".json")


def json_strings(node, out):
    if isinstance(node, str):
        out.update(node)
    elif isinstance(node, dict):
        for k, v in node.items():
            out.update(k)
            json_strings(v, out)
    elif isinstance(node, list):
        for v in node:
            json_strings(v, out)


def content_chars():
    chars = set()
    for sub in ("infos", "Prefabs"):
        base = os.path.join(ROOT, "content", sub)
        for dirpath, _, files in os.walk(base):
            for f in files:
                if not f.endswith(".json"):
                    continue
                with open(os.path.join(dirpath, f), encoding="utf-8-sig") as fh:
                    try:
                        json_strings(json.load(fh), chars)
                    except ValueError:
                        pass
    return chars


def source_chars():
    chars = set()
    for d in SOURCE_DIRS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, d)):
            for f in files:
                if f.endswith(SOURCE_EXT):
                    with open(os.path.join(dirpath, f), encoding="utf-8", errors="ignore") as fh:
                        chars.update(ch for ch in fh.read() if ord(ch) > 0x7F)
    return chars


def big5_hanzi():
    # Big5 levels 1 and 2: the frequent and the less frequent Traditional-Chinese characters,
    # so that a nickname or a new text rarely meets a missing glyph.
    chars = set()
    for lead in list(range(0xA4, 0xC7)) + list(range(0xC9, 0xFA)):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            try:
                chars.add(bytes([lead, trail]).decode("big5"))
            except UnicodeDecodeError:
                pass
    # Big5 symbols row (punctuation, brackets, arrows, hearts and stars).
    for lead in (0xA1, 0xA2):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            try:
                chars.add(bytes([lead, trail]).decode("big5"))
            except UnicodeDecodeError:
                pass
    return chars


def fixed_sets():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3041, 0x3097))   # hiragana
    chars.update(chr(c) for c in range(0x30A1, 0x30FB))   # katakana
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))   # full-width forms
    chars.update("ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩˊˇˋ˙")
    chars.update("、。，．・：；？！「」『』（）【】《》〈〉～…—─●○◎◆◇■□★☆♥♡♪←→↑↓・％＃＆＊＠")
    return chars


def font_coverage():
    """The code points the font file covers, or None when fc-query or the font is missing."""
    if not shutil.which("fc-query") or not os.path.exists(FONT_FILE):
        return None
    out = subprocess.run(["fc-query", "--index", "0", "--format=%{charset}", FONT_FILE],
                         capture_output=True, text=True).stdout
    covered = set()
    for part in out.split():
        lo, _, hi = part.partition("-")
        covered.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return covered or None


def build():
    generic = big5_hanzi() | fixed_sets()
    used = content_chars() | source_chars()
    covered = font_coverage()
    if covered is not None:
        generic = {ch for ch in generic if ord(ch) in covered or ch == " "}
        for ch in sorted(used):
            if ord(ch) >= 0x20 and not ch.isspace() and ord(ch) not in covered:
                print("warning: the font cannot draw %r (U+%04X)" % (ch, ord(ch)))
    chars = generic | used
    chars = sorted(ch for ch in chars if ch in (" ", "\u3000") or (ord(ch) >= 0x20 and not ch.isspace()))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        for i in range(0, len(chars), 64):
            f.write("".join(chars[i:i + 64]) + "\n")
    return len(chars)


if __name__ == "__main__":
    print("%d characters" % build())
