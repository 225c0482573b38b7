#!/usr/bin/env bash
# The font dialog of the real program, read as a screen reader reads it:
# its list of fonts names each installed family once, by its name alone,
# where the fonts of two foundries (C059 of URW's set, say) would show as
# "C059 [urw]" and "C059 [UKWN]".
# Usage (under xvfb-run): font_list_families.sh PATH_TO_QUILLMERE
set -euo pipefail

exec dbus-run-session -- /usr/bin/python3 - "$1" "$(dirname "$0")/../access" <<'PYTHON'
import sys

sys.path.insert(0, sys.argv.pop(2))
from atspi_session import Program, check, children, find, fresh, keys, role, run, wait_for


def families(dialog):
    """The entries of the dialog's list of font names."""
    # The combo box goes by the font it shows; its text field by what it is.
    names = find(dialog, lambda acc: role(acc) == "combo box" and any(
        role(child) == "text" and child.name == "フォント名" for child in children(acc)))
    check(names is not None, "the font dialog has no list of font names")
    lists = [acc for acc in children(names) if role(acc) == "list"]
    check(lists, "the list of font names has no entries to read")
    return [fresh(item).name for item in children(lists[0])]


def test(executable):
    program = Program(executable)
    try:
        keys("F6", "End", "Left")
        wait_for(lambda: program.focused() is not None and program.focused().name == "フォント変更",
                 "the font button's focus")
        keys("space")
        dialog = program.window_named("フォント")
        listed = wait_for(lambda: families(dialog), "the list of font names")
        with_foundry = [name for name in listed if name.endswith("]") and " [" in name]
        check(not with_foundry, f"families listed with their foundry: {with_foundry[:5]}")
        repeated = sorted({name for name in listed if listed.count(name) > 1})
        check(not repeated, f"families listed more than once: {repeated[:5]}")
        check("C059" in listed,
              f"C059 (fonts-urw-base35, two foundries) is not listed: {listed[:10]}")
        keys("Escape")
        program.window_gone("フォント")
    finally:
        program.stop()


run(test)
PYTHON
