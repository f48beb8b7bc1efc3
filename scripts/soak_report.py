"""The end of a soak run (scripts/soak.sh): per system and case, in how many rounds it passed, and where
the log of each failure is. A case missing from a round (its program died or never started) counts as
failed there; a program that runs once for each row of a table (the scaled looks) runs its cases several
times a round, and a round passes only if every run of the case in it passed. Exits non-zero unless every
case passed, or was skipped, in every round.
    soak_report.py OUT ROUNDS"""

import json
import os
import re
import sys

# A test program that ctest counts as failed, from its summary: one that died or ran out of time records
# no outcome for the cases it did not reach.
FAILED_PROGRAM = re.compile(r"^\s*\d+ - (e2e_\S+) \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)",
                            re.MULTILINE)


def main(out, rounds):
    clean = True
    for system in sorted(os.listdir(out)):
        folder = os.path.join(out, system)
        if not os.path.isdir(folder):
            continue
        outcomes = {}  # (program, case) -> {round: [outcome of each run]}
        for round in range(1, rounds + 1):
            path = os.path.join(folder, f"round-{round}", "cases.jsonl")
            if not os.path.exists(path):
                continue
            with open(path, encoding="utf-8") as results:
                for line in results:
                    entry = json.loads(line)
                    outcomes.setdefault((entry["program"], entry["case"]), {}).setdefault(round, []).append(
                        entry["outcome"])
        # Each program as a whole, as ctest saw it: failed where its summary names it, else passed.
        for round in range(1, rounds + 1):
            log = os.path.join(folder, f"round-{round}", "ctest.log")
            if not os.path.exists(log):
                continue
            with open(log, encoding="utf-8", errors="replace") as text:
                failed = {name for name, _ in FAILED_PROGRAM.findall(text.read())}
            for program in failed | {name for name in re.findall(r"Test +#\d+: (e2e_\S+)", open(log).read())}:
                outcome = "fail" if program in failed else "pass"
                outcomes.setdefault((program, "(the whole program)"), {}).setdefault(round, []).append(outcome)
        print(f"\n{system}: {rounds} rounds")
        if not outcomes:
            print("  no case ran at all; see the rounds' ctest.log")
            clean = False
            continue
        for (program, case), by_round in sorted(outcomes.items()):
            passed = sum(set(runs) == {"pass"} for runs in by_round.values())
            skipped = sum(set(runs) == {"skip"} for runs in by_round.values())
            failed = [round for round in range(1, rounds + 1)
                      if round not in by_round or not set(by_round[round]) <= {"pass", "skip"}]
            mark = "ok  " if not failed else "FAIL"
            note = f", skipped in {skipped}" if skipped else ""
            runs = max(len(runs) for runs in by_round.values())
            times = f" ({runs} runs a round)" if runs > 1 else ""
            print(f"  {mark} {passed:3}/{rounds} passed{note}  {program}: {case}{times}")
            for round in failed:
                log = os.path.join(folder, f"round-{round}", "ctest.log")
                reason = ("did not run" if round not in by_round
                          else f"{by_round[round].count('fail')} of {len(by_round[round])} runs failed")
                print(f"         round {round}: {reason}; log: {log}")
            clean = clean and not failed
    print("\nsoak: every case passed in every round" if clean else "\nsoak: some cases failed (above)")
    return 0 if clean else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
