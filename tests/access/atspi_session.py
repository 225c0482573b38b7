"""The real program as a screen reader and a keyboard-only user meet it.

Shared by the accessibility tests: it turns the desktop's screen-reader flag
on (as Orca does) on the private D-Bus session the test runs in, starts the
program from a scratch folder, optionally under a window manager, and reads
the program's AT-SPI tree with pyatspi. Keys go through xdotool, as a
person's would.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

# The roles a person works with, as opposed to those that only hold or show.
INTERACTIVE_ROLES = {
    "push button", "push button menu", "toggle button", "check box", "radio button",
    "menu item", "check menu item", "radio menu item", "combo box", "text", "entry",
    "password text", "spin button", "slider", "scroll bar", "list item", "table cell",
    "page tab", "tree item", "link",
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def turn_screen_reader_on():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what, seconds=20.0):
    """Returns condition()'s first true value; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def fresh(acc):
    """`acc` with what libatspi cached of it dropped: names and states change."""
    Atspi.Accessible.clear_cache(acc)
    return acc


def role(acc):
    return acc.getRoleName()


def states(acc):
    return {pyatspi.stateToString(s) for s in fresh(acc).getState().getStates()}


def children(acc):
    return [c for c in fresh(acc) if c is not None]


def walk(acc):
    yield acc
    for child in children(acc):
        yield from walk(child)


def actions(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}


def do_action(acc, name):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise Failure(f"{describe(acc)} has no action {name}")


def describe(acc):
    return f"{role(acc)} {acc.name!r}"


def find(root, predicate):
    for acc in walk(root):
        if predicate(acc):
            return acc
    return None


def showing(acc):
    return "showing" in states(acc)


def unnamed_interactive(root):
    """The objects a person works with, on screen, that a screen reader
    cannot name."""
    faults = []
    for acc in walk(root):
        if role(acc) not in INTERACTIVE_ROLES or not showing(acc):
            continue
        if not fresh(acc).name.strip():
            path = []
            parent = acc
            while parent is not None and role(parent) not in ("frame", "dialog", "application"):
                path.append(f"{role(parent)}[{parent.getIndexInParent()}]")
                parent = parent.parent
            faults.append(" / ".join(reversed(path)))
    return faults


def editor_text(editor):
    text = editor.queryText()
    return text.getText(0, text.characterCount)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout.strip()


def keys(*names, delay=60):
    xdotool("key", "--delay", str(delay), *names)
    time.sleep(0.2)


def type_text(text):
    xdotool("type", "--delay", "40", text)
    time.sleep(0.2)


class WindowManager:
    """openbox, when a test runs with one; nothing otherwise."""

    def __init__(self, wanted):
        self.process = None
        if not wanted:
            return
        self.process = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

        def running():
            found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   capture_output=True, text=True)
            return "window id" in found.stdout

        wait_for(running, "the window manager")

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait()


class Program:
    """The program, copied into a scratch folder that keeps its settings."""

    def __init__(self, executable, files=None, arguments=()):
        self.folder = tempfile.mkdtemp()
        self.executable = os.path.join(self.folder, "quillmere")
        shutil.copy(executable, self.executable)
        for name, data in (files or {}).items():
            with open(self.path(name), "wb") as out:
                out.write(data)
        env = dict(os.environ)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.process = subprocess.Popen([self.executable, *arguments], cwd=self.folder, env=env)
        self.app = wait_for(self._find_app, "the program on the AT-SPI bus")
        self.frame = wait_for(lambda: self._frame(), "the main window")
        self.window_id = wait_for(
            lambda: xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                            "--name", "^Quillmere - "),
            "the main window on the X server").split()[0]

    def path(self, name):
        return os.path.join(self.folder, name)

    def _find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _frame(self):
        for window in children(self.app):
            if role(window) == "frame" and window.name.startswith("Quillmere - "):
                return window
        return None

    def windows(self):
        return children(self.app)

    def window_named(self, name, window_role="dialog"):
        def found():
            for window in self.windows():
                if role(window) == window_role and fresh(window).name == name and showing(window):
                    return window
            return None
        return wait_for(found, f"the {window_role} {name!r}")

    def window_gone(self, name):
        def gone():
            return all(fresh(w).name != name or not showing(w) for w in self.windows())
        wait_for(gone, f"{name!r} to close")

    @property
    def editor(self):
        return find(self.frame, lambda acc: role(acc) == "text" and acc.name == "本文")

    def panel(self, description=None, index=None):
        bar = find(self.frame, lambda acc: role(acc) == "status bar")
        labels = [acc for acc in children(bar) if role(acc) == "label"]
        if index is not None:
            return fresh(labels[index])
        return next(fresh(acc) for acc in labels if acc.description == description)

    def button(self, name):
        bar = find(self.frame, lambda acc: role(acc) == "tool bar")
        return next(acc for acc in children(bar) if fresh(acc).name == name)

    def focused(self):
        """The object that has the keyboard focus in the program, if any."""
        for window in self.windows():
            found = find(window, lambda acc: "focused" in states(acc))
            if found is not None:
                return found
        return None

    def x_focus(self):
        return xdotool("getwindowfocus", "-f")

    def expect_editor_focused(self, after):
        """The editor has the focus and keys reach it: Ctrl+End and Ctrl+Home
        move its caret (the text is not empty)."""
        wait_for(lambda: self.focused() is not None and self.focused().name == "本文",
                 f"the editor's focus after {after}")
        check(self.x_focus() == self.window_id,
              f"after {after} the X focus is on window {self.x_focus()}, not the main window")
        text = self.editor.queryText()
        keys("ctrl+End")
        wait_for(lambda: text.caretOffset == text.characterCount > 0,
                 f"Ctrl+End to reach the editor after {after}")
        keys("ctrl+Home")
        wait_for(lambda: text.caretOffset == 0, f"Ctrl+Home to reach the editor after {after}")

    def wait_for_exit(self, seconds=20):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def run(test):
    """Runs test(executable, with_window_manager) and reports as ctest reads it."""
    executable = sys.argv[1]
    with_window_manager = "--window-manager" in sys.argv[2:]
    Atspi.set_timeout(5000, -1)
    turn_screen_reader_on()
    manager = WindowManager(with_window_manager)
    try:
        test(executable)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
    finally:
        manager.stop()
    print("PASS")
