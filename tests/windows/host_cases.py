#!/usr/bin/python3
"""Runs test cases of a Windows build made in another system (the Debian 13 system of scripts/debian13.sh) on
this one, under this system's Wine: the installer that is shipped, tried under a second Wine.

  host_cases.py CASES.json MAP...   CASES.json: `ctest --show-only=json-v1` of the build, inside;
                                    MAP: INSIDE=OUTSIDE, a path prefix as seen inside and here

Each case runs with its command and environment, the paths mapped and WINE set to this system's Wine.
Exits 0 when every case passes, 1 when one fails, and 2 when the cases cannot be read."""

import json
import os
import re
import shutil
import subprocess
import sys


def mapped(text, maps):
    """The text with each inside path, where it starts the text or follows "=" or "Z:", as seen here."""
    for inside, outside in maps:
        text = re.sub(r"(^|=|Z:)" + re.escape(inside) + r"(?=/|$)", lambda match: match.group(1) + outside, text)
    return text


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            cases = json.load(f)["tests"]
    except (OSError, ValueError, KeyError) as error:
        print(f"error: {sys.argv[1]}: {error}")
        return 2
    maps = [tuple(pair.split("=", 1)) for pair in sys.argv[2:]]
    wine = shutil.which("wine64", path="/usr/lib/wine:" + os.environ.get("PATH", "")) or shutil.which("wine")
    if not cases or not wine:
        print("error: no cases" if not cases else "error: no Wine on this system")
        return 2
    failed = []
    for case in cases:
        properties = {item["name"]: item["value"] for item in case.get("properties", [])}
        env = dict(os.environ)
        for setting in properties.get("ENVIRONMENT", []):
            name, value = setting.split("=", 1)
            env[name] = mapped(value, maps)
        env["WINE"] = wine
        command = [mapped(part, maps) for part in case["command"]]
        print(f"==> {case['name']} under {wine}", flush=True)
        if subprocess.run(command, env=env, stdin=subprocess.DEVNULL).returncode != 0:
            failed.append(case["name"])
    print(f"{len(cases) - len(failed)} of {len(cases)} passed" + (f"; failed: {', '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
