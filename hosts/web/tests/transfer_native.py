#!/usr/bin/env python3
"""The desktop's side of the save file test (scripts/web-test.sh), through plumvale-sim's export
and import, which are the desktop's own (game/store/SaveTransfer).

  transfer_native.py fixture SIM FILES   native.plumvale exported by the simulator into FILES, and
                                         native.json: its records as the store holds them
  transfer_native.py check SIM RESULTS   every file the page reported in RESULTS imported by the
                                         simulator: a good one gives the page's records, a refused
                                         one is refused with the page's reason; one check line each
                                         is appended to RESULTS
"""
import base64
import json
import os
import subprocess
import sys
import tempfile

# What a farm of the desktop holds: integers at the store's edges, the 64-bit numbers kept as
# text, text of other scripts.
NATIVE_RECORDS = [
    ("int", "file_complete_tutorial", "1"),
    ("int", "itemlevel_type0_file", "3"),
    ("int", "file_boot_count", "2147483647"),
    ("int", "a_native_negative", "-7"),
    ("text", "gamescore_file", "123456789012345678"),
    ("text", "gametotalscore_file", "999999999999999999"),
    ("text", "end_timestamp_file", "1500000000"),
    ("text", "a_native_text", "Plumvale 梅 café"),
]


def run_sim(sim, data, script):
    """The last state the script printed, or an error string."""
    done = subprocess.run([sim, "--data", data, "-"], input=script.encode("utf-8"),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    lines = [line for line in done.stdout.decode("utf-8", "replace").splitlines() if line.strip()]
    if done.returncode != 0 or not lines:
        return "plumvale-sim exited %d: %s %s" % (done.returncode, lines[-1:] if lines else "",
                                                  done.stderr.decode("utf-8", "replace")[-400:])
    return json.loads(lines[-1])


def fixture(sim, files):
    files = os.path.abspath(files)
    os.makedirs(files, exist_ok=True)
    target = os.path.join(files, "native.plumvale")
    script = "".join("record %s %s %s\n" % record for record in NATIVE_RECORDS)
    script += "export %s\nstate\n" % target
    with tempfile.TemporaryDirectory() as data:
        state = run_sim(sim, data, script)
    if isinstance(state, str) or not state["transfer"]["ok"]:
        print("the simulator did not export the fixture: %s" % (state if isinstance(state, str)
                                                                 else state["transfer"]),
              file=sys.stderr)
        return 1
    with open(os.path.join(files, "native.json"), "w", encoding="utf-8") as out:
        json.dump(state["records"], out, ensure_ascii=False)
    return 0


def check(sim, results_path):
    reported = []
    with open(results_path, encoding="utf-8") as results:
        for line in results:
            entry = json.loads(line)
            if "file" in entry:
                reported.append(entry)
    checks = []
    with tempfile.TemporaryDirectory() as work:
        for entry in reported:
            path = os.path.join(work, os.path.basename(entry["file"]))
            with open(path, "wb") as out:
                out.write(base64.b64decode(entry["base64"]))
            data = os.path.join(work, "data-" + os.path.basename(path))
            state = run_sim(sim, data, "import %s\nstate\n" % path)
            if isinstance(state, str):
                checks.append(("the desktop imports %s" % entry["file"], False, state))
                continue
            transfer = state["transfer"] or {}
            if "records" in entry:
                checks.append(("the desktop imports the browser's export %s" % entry["file"],
                               transfer.get("ok") is True, transfer.get("reason")))
                checks.append(("the desktop reads the browser's records, kinds and all",
                               state["records"] == entry["records"],
                               json.dumps(state["records"], ensure_ascii=False)))
            else:
                checks.append(("the desktop refuses %s with the page's reason" % entry["file"],
                               transfer.get("ok") is False and
                               transfer.get("reason") == entry["refused"],
                               "desktop: %s; page: %s" % (transfer.get("reason"), entry["refused"])))
    if not any("records" in entry for entry in reported):
        checks.append(("the page reported its export for the desktop", False, ""))
    with open(results_path, "a", encoding="utf-8") as results:
        for name, ok, detail in checks:
            results.write(json.dumps({"check": name, "ok": ok, "detail": str(detail or ""),
                                      "phase": "desktop"}, ensure_ascii=False) + "\n")
    return 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("fixture", "check"):
        print(__doc__, file=sys.stderr)
        return 64
    if sys.argv[1] == "fixture":
        return fixture(sys.argv[2], sys.argv[3])
    return check(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    sys.exit(main())
