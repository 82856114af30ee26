#!/usr/bin/env python3
"""Plants faults in the scene logic one at a time and says which tests catch each.

    tools/planted-faults.py SCRATCH_TREE [--jobs N] [--only NUMBER...]

SCRATCH_TREE is a copy of the sources that may be spoiled: a worktree made for this
(`git worktree add --detach ../scratch HEAD`), configured and built once in its build/. Each
fault below is written into it, the tree is built and every test run, the fault is taken out
again, and a table gives the fault, its file and the tests that failed. A fault that no test
catches is a missing test. Run by hand; it is no part of ./test or CI.
"""

import argparse
import pathlib
import subprocess
import sys

# (what, file, text as it is, text with the fault)
FAULTS = [
    ("the end of the news met without StopSound", "game/frontend/news.cpp",
     "is_playing() && StopSound)", "is_playing())"),
    ("the door closed by a tap anywhere once the crew is aboard", "game/launch/drive_to_moon.cpp",
     "if (DoorClose && on_door())", "if (DoorClose)"),
    ("a flight of 219 frames", "game/launch/earth_to_mars.hpp",
     "kFlightFrames = 220;", "kFlightFrames = 219;"),
    ("no cheer after the last hole", "game/surface/drilling.cpp",
     "        completion_cheer();\n        set_drill_button_shown(false);",
     "        set_drill_button_shown(false);"),
    ("the drilling's hole counter set in its scene file", "assets/scenes/7-drilling.json",
     '"behaviours": [ { "type": "Drilling" } ]',
     '"behaviours": [ { "type": "Drilling", "fields": { "HoleCounter": 3 } } ]'),
    ("the drilling's drill switched on in its scene file", "assets/scenes/7-drilling.json",
     '"behaviours": [ { "type": "Drilling" } ]',
     '"behaviours": [ { "type": "Drilling", "fields": { "DrillStp": true } } ]'),
    ("the final scene's UFO counter set in its scene file", "assets/scenes/9-final.json",
     '"fields": {"moveSpeed": 5,', '"fields": {"UFOCounter": 2, "moveSpeed": 5,'),
    ("the second switch bound to an object without its script", "assets/scenes/3-boarding.json",
     '"target": { "ref": "DriveToMoon" }, "method": "OnBtn2"',
     '"target": { "ref": "Rocket" }, "method": "OnBtn2"'),
    ("a climbing animation's step misspelt", "assets/scenes/3-boarding.json",
     '"method": "AnimsStop"', '"method": "AnimStop"'),
    ("the stairs sound missing from the boarding", "assets/scenes/3-boarding.json",
     '    { "name": "StairsS", "audio": { "clip": "stairs" } },\n', ''),
    ("ten task voices in the cheer, not eleven", "assets/prefabs/Cheer.json",
     ',\n    { "name": "Task11", "audio": { "clip": "task11" } }', ''),
    ("the rover's end of the first phase changed apart from the rocks'",
     "game/surface/machine_controle.cpp",
     "(Construction::RockCounter == Construction::kLowerRocksDone ||",
     "(Construction::RockCounter == 12 ||"),
]


def run(cmd, cwd):
    return subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)


def failed_tests(tree, jobs):
    built = run(["cmake", "--build", "build", "-j", str(jobs)], tree)
    if built.returncode != 0:
        return ["(the build fails)"]
    tested = run(["ctest", "-j", str(jobs)], tree / "build")
    names = []
    for line in tested.stdout.splitlines():
        # "  12 - Suite.Name (Failed)"
        if " - " in line and line.rstrip().endswith(")") and line.lstrip()[:1].isdigit():
            names.append(line.split(" - ", 1)[1].rsplit(" (", 1)[0])
    return names


def summary(caught):
    """The tests of the scenes first, then the runs of the whole game; three at the most."""
    if not caught:
        return "**nothing**"
    whole_runs = ("cli.", "autoplay.", "packaging.")
    named = sorted(caught, key=lambda t: (t.startswith(whole_runs), t))[:3]
    more = f" and {len(caught) - len(named)} more" if len(caught) > len(named) else ""
    return ", ".join(named) + more


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tree", type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--only", type=int, nargs="*", help="fault numbers, from 1")
    args = parser.parse_args()
    if not (args.tree / "build" / "CMakeCache.txt").exists():
        sys.exit(f"{args.tree}/build is not configured")
    uncaught = 0
    print("| # | fault | file | caught by |\n|---|---|---|---|")
    for number, (what, name, before, after) in enumerate(FAULTS, 1):
        if args.only and number not in args.only:
            continue
        path = args.tree / name
        text = path.read_text()
        if text.count(before) != 1:
            print(f"| {number} | {what} | {name} | (its text is no longer there once) |")
            continue
        path.write_text(text.replace(before, after))
        try:
            caught = failed_tests(args.tree, args.jobs)
        finally:
            path.write_text(text)
        uncaught += not caught
        print(f"| {number} | {what} | `{name}` | {summary(caught)} |", flush=True)
    failed_tests(args.tree, args.jobs)  # leaves the tree built as it was
    sys.exit(1 if uncaught else 0)


main()
