#!/usr/bin/env python3
# Compares the final state dumps (the last line of each output) field by field, the log and the
# run tracks' pace and ghost aside;
# prints the first differing paths.
import json
import sys


def last_dump(path):
    lines = [l for l in open(path, encoding="utf-8", errors="replace") if l.startswith("{")]
    if not lines:
        sys.exit(f"{path}: no state dump")
    d = json.loads(lines[-1])
    d.pop("log", None)
    d.pop("track", None)  # pace and ghost: from other runs' files, not in a replay
    return d


def diff(a, b, path, out):
    if type(a) is not type(b):
        out.append(f"{path}: {a!r} vs {b!r}")
    elif isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                out.append(f"{path}.{k}: only in one")
            else:
                diff(a[k], b[k], f"{path}.{k}", out)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(f"{path}: {len(a)} items vs {len(b)}")
        for i, (x, y) in enumerate(zip(a, b)):
            diff(x, y, f"{path}.{i}", out)
    elif a != b:
        out.append(f"{path}: {a!r} vs {b!r}")


out = []
diff(last_dump(sys.argv[1]), last_dump(sys.argv[2]), "", out)
for line in out[:12]:
    print("  " + line)
sys.exit(1 if out else 0)
