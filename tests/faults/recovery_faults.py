#!/usr/bin/env python3
"""Kills, full disks and I/O errors injected into each system call of a
window's recovery copy write, with strace. After each, the next start must
offer exactly the copy as it was before the write or as the write made it,
never a part of one; no copy may be readable by others; and a write that met
an error must end normally, as the editing it protects goes on.

    python3 recovery_faults.py RECOVERY_DRIVER

Exits non-zero when any run broke a rule.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

from strace_points import points_after_mark

DRIVER = sys.argv[1]

# Not write: the copy's bytes are stored with pwrite64, and the writes in a
# run are the sanitizers' own probes of memory, which fail as the
# sanitizer's fault, not the program's.
SYSCALLS = [
    "openat", "mkdir", "flock", "fstat", "newfstatat", "fchmod", "pwrite64", "fsync",
    "renameat", "unlinkat", "close",
]
STORING = {"pwrite64", "fsync", "renameat", "openat", "mkdir"}


def run(args):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


class Scenario:
    """One kind of write: a window's first copy, or one over its last."""

    def __init__(self, mode, allowed):
        self.mode = mode
        self.allowed = allowed  # what the next start may offer
        self.root = tempfile.mkdtemp(prefix="qm_recovery_faults_")
        self.folder = os.path.join(self.root, "quillmere.recovery")

    def reset(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def points(self):
        """The calls the write makes after its start mark, each with its
        number among all calls of its name."""
        self.reset()
        log = self.root + ".trace"
        result = run(["strace", "-o", log, "-e", "trace=getppid," + ",".join(SYSCALLS),
                      DRIVER, self.mode, self.folder])
        assert result.returncode == 0, result.stderr
        found = points_after_mark(log)
        os.unlink(log)
        return found

    def inject(self, call, when, fault):
        self.reset()
        action = "signal=KILL" if fault == "KILL" else "error=" + fault
        result = run(["strace", "-o", "/dev/null", "-e", "trace=" + call,
                      "-e", "inject=%s:%s:when=%d" % (call, action, when),
                      DRIVER, self.mode, self.folder])
        broken = []
        if fault != "KILL" and result.returncode != 0:
            broken.append("the write disturbed its caller (%d): %s"
                          % (result.returncode, result.stderr[-300:]))
        if os.path.isdir(self.folder):
            for entry in os.listdir(self.folder):
                if os.stat(os.path.join(self.folder, entry)).st_mode & 0o077:
                    broken.append("%s readable by others" % entry)
        offered = run([DRIVER, "claim", self.folder]).stdout.split()
        if offered not in self.allowed:
            broken.append("the next start offered %s" % offered)
        return broken

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


def one_scenario(scenario):
    failures, injected = [], 0
    for call, when in scenario.points():
        faults = ["KILL", "EIO"] + (["ENOSPC"] if call in STORING else [])
        for fault in faults:
            injected += 1
            failures += ["%s, %s %s#%d: %s" % (scenario.mode, fault, call, when, broken)
                         for broken in scenario.inject(call, when, fault)]
    scenario.cleanup()
    return injected, failures


def main():
    scenarios = [Scenario("first", [[], ["new"]]), Scenario("replace", [["old"], ["new"]])]
    total, failures = 0, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for injected, found in pool.map(one_scenario, scenarios):
            total += injected
            failures += found
    for failure in failures:
        print("FAIL", failure)
    print("%d faults injected, %d rules broken" % (total, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
