#!/usr/bin/python3
"""Writes the site's service worker from its template with the version and the files it keeps.

    stamp_site.py SITE_DIR SW_TEMPLATE

The version is a hash of every file the worker keeps offline, so any change of the game is a
new worker; version.txt holds it too, for a look from outside.
"""
import hashlib
import json
import sys
from pathlib import Path

site, template = Path(sys.argv[1]), Path(sys.argv[2])
skip = {"sw.js", "version.txt"}
files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name not in skip)
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
version = digest.hexdigest()[:16]
# The page itself is kept under the folder's address ("./"), as a visitor opens it.
kept = ["./"] + [f for f in files if f != "index.html"]
text = template.read_text(encoding="utf-8").replace("@VERSION@", version).replace("@FILES@", json.dumps(kept))
(site / "sw.js").write_text(text, encoding="utf-8")
(site / "version.txt").write_text(version + "\n", encoding="utf-8")
