#!/usr/bin/env python3
"""Lays out scene and prefab files for reading by hand: whatever fits on a line stays on one
line, short entries share a line, and the rest opens up one entry per line. The data itself
is not changed (the script checks that).

    tools/format_scene.py scenes/02-biryani-pot.json [more files...]
"""
import json
import sys

WIDTH = 110


def flat(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def pack(pieces, indent, open_, close):
    """Joins laid-out pieces: short one-line pieces share lines, long ones stand alone."""
    pad = " " * (indent + 2)
    lines, current = [], ""
    for p in pieces:
        if "\n" in p:
            if current:
                lines.append(current)
                current = ""
            lines.append(p)
        elif not current:
            current = p
        elif len(pad) + len(current) + 2 + len(p) <= WIDTH:
            current += ", " + p
        else:
            lines.append(current)
            current = p
    if current:
        lines.append(current)
    body = (",\n" + pad).join(lines)
    return open_ + " " + body + " " + close


def lay(v, indent):
    text = flat(v)
    if indent + len(text) <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return text
    if isinstance(v, list):
        return pack([lay(e, indent + 2) for e in v], indent, "[", "]")
    pieces = []
    for k, e in v.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        pieces.append(key + lay(e, indent + 2))
    return pack(pieces, indent, "{", "}")


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        text = lay(data, 0) + "\n"
        if json.loads(text) != data:
            sys.exit(f"{path}: the layout changed the data")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
