#!/usr/bin/env python3
"""Kills, full disks and I/O errors injected into each system call of a
window's recovery copy write, with strace. After each, the next start must
offer exactly the copy as it was before the write or as the write made it,
never a part of one; no copy may be readable by others; and a write that met
an error must end normally, as the editing it protects goes on.

Then every file the recovery code names (the folder, each copy, lock and
replacement, found in a trace of the write and of a start's claim) is tried
as a symbolic link to a file or folder elsewhere: nothing may be written
through it, and no start may offer what it points to.

    python3 recovery_faults.py RECOVERY_DRIVER

Exits non-zero when any run broke a rule.
"""
import concurrent.futures
import os
import re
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


def named_files(log, folder, from_mark):
    """The files a traced run names (after its mark, `from_mark`): the folder
    itself as "{folder}", and the names inside it, their process id as
    "{pid}"."""
    names, marked = set(), not from_mark
    with open(log) as trace:
        for line in trace:
            if line.startswith("getppid("):
                marked = True
                continue
            if not marked:
                continue
            for name in re.findall(r'"([^"]*)"', line):
                if name == folder:
                    names.add("{folder}")
                elif name and "/" not in name and name not in (".", ".."):
                    names.add(re.sub(r"^(\.?)\d+-", r"\1{pid}-", name))
    return sorted(names)


class LinkScenario:
    """A copy's write, or a start's claim, with one file it names replaced by
    a symbolic link to a file (or folder) of the user's elsewhere."""

    def __init__(self, mode):
        self.mode = mode
        self.root = tempfile.mkdtemp(prefix="qm_recovery_links_")
        self.folder = os.path.join(self.root, "quillmere.recovery")
        self.victim = os.path.join(self.root, "victim")
        self.victim_folder = os.path.join(self.root, "victim-folder")

    def reset(self):
        for path in (self.folder, self.victim_folder):
            if os.path.islink(path):
                os.unlink(path)
            shutil.rmtree(path, ignore_errors=True)
        os.mkdir(self.victim_folder, 0o700)
        with open(self.victim, "wb") as victim:
            victim.write(b"victim")
        os.chmod(self.victim, 0o600)

    def names(self):
        self.reset()
        log = self.root + ".trace"
        if self.mode == "claim":
            run([DRIVER, "first", self.folder])
            args = ["claim", self.folder]
        else:
            args = [self.mode, self.folder]
        result = run(["strace", "-o", log, "-e",
                      "trace=getppid,openat,mkdir,newfstatat,renameat,unlinkat", DRIVER] + args)
        assert result.returncode == 0, result.stderr
        found = named_files(log, self.folder, from_mark=self.mode != "claim")
        os.unlink(log)
        return found

    def try_link(self, name):
        self.reset()
        target = self.victim_folder if name == "{folder}" else self.victim
        expected = []
        if self.mode == "claim":
            run([DRIVER, "first", self.folder])
            slot = next(n[:-len(".copy")] for n in os.listdir(self.folder) if n.endswith(".copy"))
            path = self.folder if name == "{folder}" else \
                os.path.join(self.folder, name.replace("{pid}", slot.split("-")[0]))
            if name == "{folder}" or name in ("{pid}-1.copy", "{pid}-1.lock"):
                # What the link points to is the slot's own folder or file:
                # a claim that followed it would offer the copy.
                shutil.rmtree(target, ignore_errors=True)
                os.rename(path, target)
            else:
                shutil.copyfile(os.path.join(self.folder, slot + ".copy"), target)
                os.chmod(target, 0o600)
                if os.path.lexists(path):
                    os.unlink(path)
                expected = ["new"]  # the slot's copy, found where it is
            before = self.snapshot()
            os.symlink(target, path)
            result = run([DRIVER, "claim", self.folder])
            offered = result.stdout.split()
        else:
            before = self.snapshot()
            result = run([DRIVER, self.mode, self.folder, name, target])
            offered, expected = [], []
        broken = []
        if result.returncode != 0:
            broken.append("the run failed (%d): %s" % (result.returncode, result.stderr[-300:]))
        if self.snapshot() != before:
            broken.append("changed what the link points to")
        if offered != expected:
            broken.append("offered %s" % offered)
        return ["%s, %s as a link: %s" % (self.mode, name, b) for b in broken]

    def snapshot(self):
        """What the links may point to: the file's bytes, the folder's files
        and their bytes."""
        files = {}
        for folder, _, names in os.walk(self.victim_folder):
            for name in names:
                files[os.path.join(folder, name)] = open(os.path.join(folder, name), "rb").read()
        victim = open(self.victim, "rb").read() if os.path.isfile(self.victim) else None
        return victim, files

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


def one_link_scenario(scenario):
    failures, tried = [], 0
    for name in scenario.names():
        tried += 1
        failures += scenario.try_link(name)
    scenario.cleanup()
    return tried, failures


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
    links, link_failures = 0, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for tried, found in pool.map(one_link_scenario,
                                     [LinkScenario(m) for m in ("first", "replace", "claim")]):
            links += tried
            link_failures += found
    for failure in failures + link_failures:
        print("FAIL", failure)
    print("%d faults injected, %d rules broken" % (total, len(failures)))
    print("%d files tried as links, %d rules broken" % (links, len(link_failures)))
    return 1 if failures or link_failures else 0


if __name__ == "__main__":
    sys.exit(main())
