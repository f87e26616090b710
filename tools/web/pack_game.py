#!/usr/bin/python3
"""Packs the game's files for the browser version.

    pack_game.py SOURCE_TREE SOUNDS_DIR STAGING_DIR SITE_DIR

Lays the files out as an installed game's share/khana-kitchen (scenes/, assets/ with the sounds
in assets/sounds/) under STAGING_DIR/game, made small for a first visit: the sounds as Ogg
Vorbis, the emoji font cut down to the emoji the sprites and scenes draw, every other font as
it is. Writes SITE_DIR/game.data and game.data.js (emscripten's file packager: the page mounts
it at /game) and copies the pages the game opens as links into SITE_DIR/game/ so the page can
open them in a new tab.
"""
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

# Files of the game, as the desktop installs them; the engine's demo scene stays behind.
GAME_SUFFIXES = {".json", ".svg", ".html", ".txt", ".po"}
LINKED_PAGES = {".html"}


def copy_tree(src: Path, dst: Path, skip=()):
    for f in sorted(src.rglob("*")):
        if not f.is_file() or f.suffix not in GAME_SUFFIXES or f.name in skip or f.name == "README.md":
            continue
        out = dst / f.relative_to(src)
        out.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(f, out)


def emoji_code_points(tree: Path):
    """Every code point the sprites draw as emoji, and any character beyond the UI font's
    usual range that a scene or text names (drawn with the emoji font as a fallback)."""
    points = set()
    for f in list((tree / "assets").rglob("*.json")) + list((tree / "scenes").rglob("*.json")):
        text = f.read_text(encoding="utf-8")
        for seq in re.findall(r'"emoji"\s*:\s*"([0-9a-fA-F-]+)"', text):
            points.update(int(p, 16) for p in seq.split("-") if p)
        points.update(ord(c) for c in text if ord(c) >= 0x2000)
    # Joiners and variation selectors that emoji sequences are built with.
    points.update({0x200D, 0xFE0F, 0xFE0E, 0x20E3})
    return sorted(points)


def pack_fonts(tree: Path, game: Path):
    fonts = json.loads((tree / "assets" / "fonts.json").read_text(encoding="utf-8"))
    out_dir = game / "fonts"
    out_dir.mkdir(parents=True, exist_ok=True)
    for role, font in fonts.items():
        if not isinstance(font, dict) or "file" not in font:
            continue
        src = Path(font["file"])
        if not src.is_absolute():
            src = tree / "assets" / src
        dst = out_dir / src.name
        if role == "emoji":
            points = ",".join(f"U+{p:04X}" for p in emoji_code_points(tree))
            subprocess.run([sys.executable, "-m", "fontTools.subset", str(src), f"--unicodes={points}",
                            f"--output-file={dst}", "--layout-features=*", "--no-hinting"], check=True)
        else:
            shutil.copyfile(src, dst)
        font["file"] = f"/game/fonts/{src.name}"
    (game / "assets" / "fonts.json").write_text(json.dumps(fonts, indent=1) + "\n", encoding="utf-8")


def pack_sounds(tree: Path, sounds_dir: Path, game: Path):
    manifest_path = tree / "assets" / "sounds.json"
    manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
    out_dir = game / "assets" / "sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, sound in manifest["sounds"].items():
        file = sound["file"]
        src = sounds_dir / file
        if not src.exists():
            src = tree / "assets" / "sounds" / file
        if file.endswith(".wav"):
            ogg = file[:-4] + ".ogg"
            subprocess.run(["oggenc", "-Q", "-q", "2", "-o", str(out_dir / ogg), str(src)], check=True)
            sound["file"] = ogg
        else:
            shutil.copyfile(src, out_dir / file)
    (game / "assets" / "sounds.json").write_text(json.dumps(manifest, indent=1) + "\n", encoding="utf-8")


def main():
    tree, sounds_dir, staging, site = (Path(a) for a in sys.argv[1:5])
    game = staging / "game"
    if game.exists():
        shutil.rmtree(game)
    copy_tree(tree / "scenes", game / "scenes", skip={"00-demo.json"})
    copy_tree(tree / "assets", game / "assets")
    pack_fonts(tree, game)
    pack_sounds(tree, sounds_dir, game)
    po = tree / "po"
    if po.is_dir():
        copy_tree(po, game / "po")

    emscripten = Path(os.environ.get("EMSCRIPTEN_ROOT") or "/usr/share/emscripten")
    subprocess.run([sys.executable, str(emscripten / "tools" / "file_packager.py"), str(site / "game.data"),
                    "--preload", f"{game}@/game", f"--js-output={site / 'game.data.js'}", "--no-node"],
                   check=True, stdout=subprocess.DEVNULL)

    linked = site / "game"
    if linked.exists():
        shutil.rmtree(linked)
    for f in sorted(game.rglob("*")):
        if f.is_file() and f.suffix in LINKED_PAGES:
            out = linked / f.relative_to(game)
            out.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(f, out)


if __name__ == "__main__":
    main()
