#!/usr/bin/env python3
"""Fills a score server's classic board for the README's picture of the world leaderboards.

post-runs.py ORIGIN RUNS-DIR PLAYER-DIR: each RUNS-DIR/run-N/replays/best-classic-normal.replay
is a classic run of the built-in player; its mark is taken off (a player's own run has none, as
the server's tests do with theirs), and it goes to the server under a player of its own with a
display name, until the server has accepted it. The run of 21 is the player of PLAYER-DIR, whose
key is written there for the game that shoots the screen.
"""
import json
import pathlib
import sys
import time
import urllib.error
import urllib.request

origin, runs, player = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
NAMES = {31: "MightyHeron27", 26: "CalmLynx64", 21: "BraveOtter42", 16: "JollyWren15", 12: "KeenGecko80",
         8: "SunnySeal33"}
PLAYER_TARGET = 21


def call(method, path, key, body=None):
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(origin + path, data=data, method=method,
                                 headers={"Authorization": "Bearer " + key, "Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(req, timeout=30) as r:
            return r.status, json.loads(r.read() or b"null")
    except urllib.error.HTTPError as e:
        return e.code, json.loads(e.read() or b"null")


def without_mark(text):
    # The replay's last line is the FNV-1a sum of everything before it.
    body = "".join(line for line in text.splitlines(True)[:-1] if line != "autoplay\n")
    h = 14695981039346656037
    for b in body.encode():
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return body + f"sum {h:016x}\n"


for _ in range(400):
    try:
        urllib.request.urlopen(origin + "/v1/health", timeout=1)
        break
    except OSError:
        time.sleep(0.05)

for n, (target, name) in enumerate(NAMES.items()):
    key = f"{n + 1:064x}"
    if target == PLAYER_TARGET:
        (player / "scores-key").write_text(key + "\n")
    replay = without_mark((runs / f"run-{target}/replays/best-classic-normal.replay").read_text())
    end = next(line for line in replay.splitlines() if line.startswith("end "))
    score = json.loads(end.split(" ", 2)[2])["score"]
    call("PUT", "/v1/players/me", key, {"name": name})
    status, run = call("POST", "/v1/runs", key, {"board": "classic-normal", "score": score, "replay": replay})
    while status == 202:
        time.sleep(0.2)
        status, run = call("GET", "/v1/runs/" + run["id"], key)
    if status != 201:
        sys.exit(f"post-runs.py: the run of {score} was not accepted: {status} {run}")
