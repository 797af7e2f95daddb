#!/usr/bin/env bash
# Checks that clang 14 (the browser's and the fuzzers' compiler) accepts every source the
# fuzz build does not compile: the tests, tools and benchmarks, with the release build's
# flags. Syntax only, so it is quick. Needs build/release/compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/release/compile_commands.json
[[ -f $db ]] || { echo "no $db: build the release preset first" >&2; exit 2; }
python3 - "$db" <<'PY' | xargs -0 -P "$(nproc)" -n 1 bash -c 'eval "$0"'
import json, os, shlex, sys
for entry in json.load(open(sys.argv[1])):
    rel = os.path.relpath(entry["file"])
    if not rel.startswith(("tests/", "tools/", "bench/")):
        continue
    args = shlex.split(entry["command"])
    out, skip = ["clang++-14", "-fsyntax-only", "-Wno-unknown-warning-option"], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT"):
            skip = True
        elif a not in ("-MD", "-c"):
            out.append(a)
    cmd = "cd " + shlex.quote(entry["directory"]) + " && " + " ".join(map(shlex.quote, out))
    sys.stdout.write(cmd + "\0")
PY
echo "clang 14 accepts the tests, tools and benchmarks"
