"""Checks a diagnostics folder written with no game located: the whole virtual screen
captured, the overlay of its size, every window with the search's fields, Vardel's own
window (its title starts with OWN_TITLE) named as such, none chosen, the screens and the
version in system.json, the log's start line in log.txt. Prints one line on success.
    no_game_folder.py FOLDER OWN_TITLE VERSION"""
import json
import struct
import sys

if len(sys.argv) != 4:
    print("no_game_folder.py: usage: no_game_folder.py FOLDER OWN_TITLE VERSION", file=sys.stderr)
    sys.exit(2)
folder, own_title, version = sys.argv[1:]


def png_size(name):
    with open(f"{folder}/{name}", "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", name
    return struct.unpack(">II", head[16:24])


seen = json.load(open(f"{folder}/seen.json"))
system = json.load(open(f"{folder}/system.json"))
windows = json.load(open(f"{folder}/windows.json"))
assert seen["capture"] == "the whole virtual screen", seen["capture"]
v = system["virtualScreen"]
assert png_size("capture.png") == (v["right"] - v["left"], v["bottom"] - v["top"]), (png_size("capture.png"), v)
assert png_size("overlay.png") == png_size("capture.png")
own = [w for w in windows if w["title"].startswith(own_title)]
assert own and own[0]["search"] == "Vardel's own window", own
assert not any(w["search"] == "chosen" for w in windows), "a window was chosen with no game"
assert all({"title", "class", "rect", "visible", "minimised", "search"} <= w.keys() for w in windows)
assert system["monitors"] and system["version"] == version, system
assert all(m["hdr"] is False for m in system["monitors"]), system["monitors"]
assert '"event":"start"' in open(f"{folder}/log.txt").read()
print(f"ok no game: capture {png_size('capture.png')}, {len(windows)} windows, own window named as such")
