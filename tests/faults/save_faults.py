#!/usr/bin/env python3
"""Kills and I/O errors injected into each system call of one document save
and one settings write, with strace; after each, the target must hold exactly
its old or its new bytes, nothing else may be left in its folder once the
next save has run, no temporary file may be readable by others, and a save
that failed must have said so.

    python3 save_faults.py SAVE_DRIVER [--table]

Exits non-zero when any run broke a rule; --table prints the summary table
(Markdown) that the README shows.
"""
import concurrent.futures
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

from strace_points import points_after_mark

DRIVER = sys.argv[1]
PRINT_TABLE = "--table" in sys.argv

# The system calls a save makes that a fault can hit. fstat and flock are
# not listed apart: the faults that matter there are covered by the openat,
# read and write calls around them. Nor is write: the save stores its bytes
# with pwrite64, and the writes in a run are the sanitizers' own probes of
# memory, which fail as the sanitizer's fault, not the program's.
SYSCALLS = [
    "openat", "flock", "fstat", "newfstatat", "faccessat2", "fstatfs", "pread64", "pwrite64",
    "fsync", "ftruncate", "fchmod", "fchown", "flistxattr", "fgetxattr", "fsetxattr",
    "linkat", "renameat", "unlinkat", "mkdir", "unlink", "close",
]
# Errors worth injecting into each call: a full disk where bytes are stored,
# an I/O error anywhere.
STORING = {"pwrite64", "fsync", "ftruncate", "fsetxattr", "linkat", "renameat", "mkdir"}

# One Japanese line and one ASCII line, repeated: a modest document.
OLD_DOCUMENT = ("古い内容の行です。\r\nold line\r\n" * 400).encode()
NEW_DOCUMENT = ("新しい内容の行です。\r\nnew line\r\n" * 500).encode()
SHORTER_NEW_DOCUMENT = ("新しい内容の行です。\r\nnew line\r\n" * 200).encode()


def run(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


class Scenario:
    """A save of one target in a folder of its own."""

    def __init__(self, name, kind, mode):
        self.name = name
        self.kind = kind
        self.mode = mode
        self.folder = tempfile.mkdtemp(prefix="qm_faults_")
        self.target = os.path.join(self.folder, "target.INI" if kind == "settings" else "doc.txt")
        self.bytes_file = os.path.join(tempfile.mkdtemp(prefix="qm_faults_in_"), "new")
        with open(self.bytes_file, "wb") as out:
            out.write(NEW_DOCUMENT)
        self.old = self.new = b""

    def args(self, tag="new"):
        if self.kind == "document":
            return [DRIVER, "document", self.target, self.bytes_file]
        return [DRIVER, "settings", self.target, tag]

    def reset(self):
        for entry in os.listdir(self.folder):
            os.unlink(os.path.join(self.folder, entry))
        if self.kind == "document":
            with open(self.target, "wb") as out:
                out.write(OLD_DOCUMENT)
        else:
            assert run(self.args("old")).returncode == 0
        os.chmod(self.target, self.mode)

    def contents(self):
        try:
            with open(self.target, "rb") as source:
                return source.read()
        except FileNotFoundError:
            return None

    def strays(self):
        """The files left beside the target, as paths."""
        return sorted(os.path.join(self.folder, e) for e in os.listdir(self.folder)
                      if e != os.path.basename(self.target))

    def prepare(self):
        """Learns the old and new bytes and which calls the save makes."""
        self.reset()
        self.old = self.contents()
        log = self.folder + ".trace"
        result = run(["strace", "-o", log, "-e", "trace=getppid," + ",".join(SYSCALLS)]
                     + self.args())
        assert result.returncode == 0, result.stderr
        self.new = self.contents()
        assert self.new != self.old
        # Only SYSCALLS and the mark are traced.
        self.points = points_after_mark(log)
        self.trace = open(log).read()
        os.unlink(log)

    def inject(self, call, when, fault):
        """One run with one fault; the list of rules it broke."""
        self.reset()
        action = "signal=KILL" if fault == "KILL" else "error=" + fault
        result = run(["strace", "-o", "/dev/null", "-e", "trace=" + call,
                      "-e", "inject=%s:%s:when=%d" % (call, action, when)] + self.args())
        broken = self.judge(call, fault, result)
        for stray in self.strays():
            if os.stat(stray).st_mode & 0o077 and not self.mode & 0o077:
                broken.append("leaked: %s readable by others" % stray)
        strays_after_fault = len(self.strays())
        if run(self.args()).returncode != 0 or self.contents() != self.new:
            broken.append("the next save failed")
        if self.strays():
            broken.append("stray files after the next save: %s" % self.strays())
        return broken, strays_after_fault

    def judge(self, call, fault, result):
        """The rules the fault's run broke, judged as it left the target."""
        broken = []
        now = self.contents()
        if now not in (self.old, self.new):
            broken.append("damaged")
        if result.returncode == 0 and now != self.new:
            broken.append("reported success but did not save")
        if fault != "KILL" and result.returncode not in (0, 1):
            broken.append("crashed (%d): %s" % (result.returncode, result.stderr[-300:]))
        return broken

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(os.path.dirname(self.bytes_file), ignore_errors=True)


class InPlaceScenario(Scenario):
    """A document save, as the window makes it, of a target with a second
    name: written in place, its old bytes kept as a recovery copy until the
    file is whole again. A target the fault left torn is survived only when
    the next start offers its old bytes."""

    def __init__(self, name):
        super().__init__(name, "document", 0o600)
        # Shorter than the old bytes: a write cut before its truncate leaves
        # the old tail after the new text.
        write(self.bytes_file, SHORTER_NEW_DOCUMENT)
        self.links = tempfile.mkdtemp(prefix="qm_faults_links_")
        self.recovery = os.path.join(tempfile.mkdtemp(prefix="qm_faults_settings_"),
                                     "quillmere.recovery")
        self.offered_runs = 0
        self.offered_torn = 0

    def args(self, tag="new"):
        return super().args(tag) + [self.recovery]

    def reset(self):
        super().reset()
        shutil.rmtree(self.recovery, ignore_errors=True)
        other = os.path.join(self.links, "other-name.txt")
        if os.path.exists(other):
            os.unlink(other)
        os.link(self.target, other)

    def strays(self):
        left = os.listdir(self.recovery) if os.path.isdir(self.recovery) else []
        return super().strays() + [os.path.join(self.recovery, e) for e in sorted(left)]

    def offered(self):
        """What the next start offers, as (kind, path, text); it discards them."""
        lines = run([DRIVER, "offered", self.recovery]).stdout.decode().splitlines()
        return [(kind, bytes.fromhex(path).decode(), bytes.fromhex(text))
                for kind, path, text in (line.split(" ") for line in lines)]

    def judge(self, call, fault, result):
        broken = super().judge(call, fault, result)
        if self.contents() != read(os.path.join(self.links, "other-name.txt")):
            broken.append("the second name lost the file")
        offered = self.offered()
        if any(copy != ("interrupted-save", self.target, self.old) for copy in offered):
            broken.append("the next start offered something else than the old bytes")
        self.offered_runs += bool(offered)
        if "damaged" in broken and offered:
            broken.remove("damaged")
            self.offered_torn += 1
        # A copy stays after a save that ended only when its removal failed.
        if fault != "KILL" and offered and call not in ("unlink", "unlinkat"):
            broken.append("a save that ended left its copy")
        return broken

    def cleanup(self):
        super().cleanup()
        shutil.rmtree(self.links, ignore_errors=True)
        shutil.rmtree(os.path.dirname(self.recovery), ignore_errors=True)


def fault_runs(scenario):
    runs = []
    for call, when in scenario.points:
        runs.append((call, when, "KILL"))
        runs.append((call, when, "EIO"))
        if call in STORING:
            runs.append((call, when, "ENOSPC"))
    return runs


def check_private_creation(scenario):
    """Every file the save creates starts readable by the owner alone and
    gets its name only after the target's mode was given."""
    problems = []
    given = False
    for line in scenario.trace.splitlines():
        if re.match(r"openat\(.*(O_CREAT|O_TMPFILE)", line) and not re.search(r", 0600\)", line):
            problems.append("created wider than 0600: " + line)
        if line.startswith("fchmod("):
            given = True
        # A recovery copy is made 0600, the mode it keeps, before its rename.
        if re.match(r"(linkat|renameat)\(", line) and not given and \
                not re.search(r'\.copy"\) = ', line):
            problems.append("named before its mode was given: " + line)
    return problems


def read(path):
    with open(path, "rb") as source:
        return source.read()


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def extra_cases():
    """The saves a plain replacement would get wrong, and two closes at once.
    Each gives a table row and the rules it broke."""
    rows = []
    failures = []
    folder = tempfile.mkdtemp(prefix="qm_faults_")
    new_file = folder + ".new"
    write(new_file, NEW_DOCUMENT)

    def save(path):
        return run([DRIVER, "document", path, new_file])

    def check(name, command, ok, strays_expected=None):
        strays = len(os.listdir(folder)) - (strays_expected or 0)
        rows.append((name, command, 1, 1 if ok else 0, 0 if ok else 1, strays))
        if not ok:
            failures.append(name)
        if strays:
            failures.append("%s: stray files %s" % (name, os.listdir(folder)))

    doc = os.path.join(folder, "doc.txt")
    other = os.path.join(folder, "other-name.txt")
    write(doc, OLD_DOCUMENT)
    os.link(doc, other)
    result = save(doc)
    check("hard link kept", "ln doc.txt other-name.txt; save doc.txt",
          result.returncode == 0 and read(other) == NEW_DOCUMENT
          and os.stat(doc).st_ino == os.stat(other).st_ino, 2)
    os.unlink(other)

    os.setxattr(doc, "user.origin", b"scanner")
    result = save(doc)
    check("extended attribute kept", "setfattr -n user.origin -v scanner doc.txt; save doc.txt",
          result.returncode == 0 and os.getxattr(doc, "user.origin") == b"scanner", 1)
    os.unlink(doc)

    # A file mounted over the name (as /etc/hosts is in containers) cannot be
    # renamed over: the rename fails with EBUSY and the file is written in place.
    write(doc, OLD_DOCUMENT)
    result = run(["strace", "-o", "/dev/null", "-e", "trace=renameat",
                  "-e", "inject=renameat:error=EBUSY", DRIVER, "document", doc, new_file])
    check("rename refused (EBUSY): written in place",
          "strace -e inject=renameat:error=EBUSY; save doc.txt",
          result.returncode == 0 and read(doc) == NEW_DOCUMENT, 1)
    os.unlink(doc)

    long_name = os.path.join(folder, "n" * 250)
    write(long_name, OLD_DOCUMENT)
    result = save(long_name)
    check("250-byte name saved", "save a file named with 250 bytes",
          result.returncode == 0 and read(long_name) == NEW_DOCUMENT, 1)
    os.unlink(long_name)

    # Two closes at once: each must succeed, and the file must hold the whole
    # of one close's sections, never a mix and never nothing.
    ini = os.path.join(folder, "quillmere.INI")
    expected = {}
    for tag in ("first", "second"):
        assert run([DRIVER, "settings", ini, "old"]).returncode == 0
        assert run([DRIVER, "settings", ini, tag]).returncode == 0
        expected[tag] = read(ini)
    rounds = 10
    good = 0
    for _ in range(rounds):
        assert run([DRIVER, "settings", ini, "old"]).returncode == 0
        closes = [subprocess.Popen([DRIVER, "settings", ini, tag], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE) for tag in ("first", "second")]
        codes = [close.wait() for close in closes]
        for close in closes:
            close.stdout.close()
            close.stderr.close()
        if codes == [0, 0] and read(ini) in expected.values() and os.listdir(folder) == [
                "quillmere.INI"]:
            good += 1
    rows.append(("two instances closing together", "two settings writes started at once",
                 rounds, good, rounds - good, len(os.listdir(folder)) - 1))
    if good != rounds:
        failures.append("two instances closing together: %d of %d rounds lost a close"
                        % (rounds - good, rounds))
    shutil.rmtree(folder, ignore_errors=True)
    os.unlink(new_file)
    return rows, failures


def main():
    scenarios = [
        Scenario("document save (private 0600 file)", "document", 0o600),
        Scenario("settings write at close", "settings", 0o600),
        InPlaceScenario("document saved in place (hard link), old bytes kept"),
    ]
    failures = []
    rows = []

    def one_scenario(scenario):
        found = []
        table = []
        scenario.prepare()
        found += ["%s: %s" % (scenario.name, p) for p in check_private_creation(scenario)]
        runs = fault_runs(scenario)
        for fault in ("KILL", "ENOSPC", "EIO"):
            chosen = [r for r in runs if r[2] == fault]
            damaged = survived = strays = 0
            for call, when, _ in chosen:
                broken, left = scenario.inject(call, when, fault)
                strays += left
                if "damaged" in broken:
                    damaged += 1
                else:
                    survived += 1
                found += ["%s, %s %s#%d: %s" % (scenario.name, fault, call, when, b)
                          for b in broken]
            how = "signal=KILL" if fault == "KILL" else "error=" + fault
            table.append((scenario.name, "strace -e inject=SYSCALL:%s:when=N" % how,
                          len(chosen), survived, damaged, strays))
        scenario.cleanup()
        return table, found

    # The two saves run side by side, each in a folder of its own.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for table, found in pool.map(one_scenario, scenarios):
            rows += table
            failures += found
    table, found = extra_cases()
    rows += table
    failures += found

    if PRINT_TABLE:
        print("| Save | Fault (command) | Injected | Survived | Damaged | Left until the next save |")
        print("|---|---|---|---|---|---|")
        for name, command, injected, survived, damaged, strays in rows:
            print("| %s | `%s` | %d | %d | %d | %d |" % (name, command, injected, survived,
                                                        damaged, strays))
    for scenario in scenarios:
        if isinstance(scenario, InPlaceScenario):
            print("%s: the next start offered the old bytes after %d runs, %d of them with the"
                  " file torn" % (scenario.name, scenario.offered_runs, scenario.offered_torn))
    for failure in failures:
        print("FAIL", failure)
    print("%d faults injected, %d rules broken" % (sum(r[2] for r in rows), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
