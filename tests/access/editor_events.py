"""The editor as Orca follows it, and a double-click as a person makes it.

Typing, deleting and moving the caret send the events Orca speaks from: a
deletion tells the text it removed (Qt alone tells blanks), after Replace All
too. A double-click
selects by the character under the pointer: a run of blanks on a blank, the
word holding any other character, from either half of it.

Usage (under xvfb-run and dbus-run-session):
  editor_events.py PATH_TO_QUILLMERE
"""

import time

import pyatspi

from atspi_session import Program, check, keys, pump_events, run, type_text, wait_for, xdotool

LINE = "会議(3)から  「日本語テキスト」"


def check_events(program):
    editor = program.editor
    heard = []

    def hear(event):
        if event.source == editor:
            heard.append((event.type, event.detail1, event.any_data))

    kinds = ["object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved"]
    pyatspi.Registry.registerEventListener(hear, *kinds)
    try:
        time.sleep(0.5)
        pump_events()
        heard.clear()
        keys("End")
        type_text("ab")
        keys("BackSpace", "Left", "shift+Left", "Delete")

        def spoken():
            return [e for e in heard if e[0] != "object:text-caret-moved"]

        end = len(LINE)
        expected = [
            ("object:text-changed:insert", end, "a"),
            ("object:text-changed:insert", end + 1, "b"),
            ("object:text-changed:delete", end + 1, "b"),
            ("object:text-changed:delete", end - 1, "」"),
        ]
        wait_for(lambda: len(spoken()) >= len(expected), f"the editor's events: {heard}")
        check(spoken() == expected, f"the editor's text events: {spoken()}")
        caret = [offset for kind, offset, _ in heard if kind == "object:text-caret-moved"]
        check(caret[:3] == [end, end + 1, end + 2], f"the caret's moves: {caret}")
        check(caret[3:6] == [end + 1, end, end - 1], f"the caret's moves: {caret}")
    finally:
        pyatspi.Registry.deregisterEventListener(hear, *kinds)
    keys("ctrl+z", "ctrl+z", "ctrl+z")


def check_deletion_after_replace_all(program):
    """Replace All shows its result as a document of its own: a deletion
    from it still tells the text it removed, not the text before the replace."""
    editor = program.editor
    removed = []

    def hear(event):
        if event.source == editor:
            removed.append((event.detail1, event.any_data))

    keys("ctrl+r")
    type_text("(3)")
    keys("alt+p")
    type_text("(4)")
    keys("alt+a")
    keys("Return")  # the box that tells how many were replaced
    keys("Escape")  # the dialog
    program.expect_editor_focused("the replace dialog closed")
    pyatspi.Registry.registerEventListener(hear, "object:text-changed:delete")
    try:
        time.sleep(0.5)
        pump_events()
        removed.clear()
        keys("ctrl+Home", "Right", "Right", "Right", "Delete")
        wait_for(lambda: removed, "the deletion's event")
        check(removed == [(3, "4")], f"the deletion after Replace All: {removed}")
    finally:
        pyatspi.Registry.deregisterEventListener(hear, "object:text-changed:delete")
    keys("ctrl+z", "ctrl+z")


def double_click(program, index, side):
    text = program.editor.queryText()
    x, y, width, height = text.getCharacterExtents(index, pyatspi.DESKTOP_COORDS)
    check(width > 3, f"character {index} is {width} pixels wide")
    point_x = x + (width // 4 if side == "left" else width - width // 4 - 1)
    xdotool("mousemove", str(point_x), str(y + height // 2))
    time.sleep(0.2)
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.4)
    start, end = text.getSelection(0)
    return text.getText(start, end)


def check_double_clicks(program):
    cases = [  # character, half clicked, what is selected
        (3, "right", "3"),
        (3, "left", "3"),
        (1, "right", "会議"),
        (8, "right", "  "),
        (7, "left", "  "),
        (10, "left", "日本語"),
    ]
    for index, side, selected in cases:
        got = wait_for(lambda: double_click(program, index, side) or "<nothing>",
                       f"a selection by the double-click on {LINE[index]!r}", seconds=10)
        check(got == selected,
              f"a double-click on the {side} half of {LINE[index]!r} selected {got!r}, not {selected!r}")


def test(executable):
    program = Program(executable, {"doc.txt": (LINE + "\r\n").encode()}, ["doc.txt"])
    try:
        program.expect_editor_focused("the start")
        keys("ctrl+Home")
        check_events(program)
        check_deletion_after_replace_all(program)
        check_double_clicks(program)
    finally:
        program.stop()


if __name__ == "__main__":
    run(test)
