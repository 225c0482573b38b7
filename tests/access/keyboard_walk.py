"""Every command from the keyboard alone, as a person who uses no mouse.

The menus by their access keys, the tool bar by F6 and the arrows (the font
command lives only there), the open button's drop-down by Alt+Down, the
editor's own menu by the Menu key, the dialogs by their keys; each command's
effect is read back from the AT-SPI tree, the files and the settings.

Usage (under xvfb-run and dbus-run-session):
  keyboard_walk.py PATH_TO_QUILLMERE [--window-manager]
"""

from atspi_session import (Program, check, editor_text, find, fresh, keys, role, run, states,
                           type_text, wait_for)


def title_is(program, name):
    wait_for(lambda: fresh(program.frame).name == f"Quillmere - [{name}]",
             f"the caption to name {name}: {program.frame.name!r}")


def text_is(program, text, after):
    wait_for(lambda: editor_text(program.editor) == text,
             f"the text {text!r} after {after}: {editor_text(program.editor)!r}")


def selected(program):
    text = program.editor.queryText()
    if text.getNSelections() == 0:
        return ""
    start, end = text.getSelection(0)
    return text.getText(start, end)


def to_tool_bar_button(program, name, moves):
    keys("F6", *moves)
    wait_for(lambda: program.focused() is not None and program.focused().name == name,
             f"the tool-bar button {name}'s focus")


def file_commands(program):
    # Open, from the File menu: its dialog takes a typed path.
    keys("alt+f", "o")
    program.window_named("ファイルを開く")
    type_text(program.path("b.txt"))
    keys("Return")
    title_is(program, "b.txt")
    program.expect_editor_focused("Open")

    # A recent file from 開きなおす: b.txt is on top, a.txt below it.
    keys("alt+f", "r", "Down", "Return")
    title_is(program, "a.txt")

    # The open button's drop-down, reached through the tool bar.
    to_tool_bar_button(program, "開く", ["Right", "Right"])
    keys("alt+Down", "Down", "Down", "Return")
    title_is(program, "b.txt")
    program.expect_editor_focused("the drop-down")

    # 履歴の消去 empties 開きなおす, which is then disabled.
    keys("alt+f", "r", "c")
    file_menu = find(program.frame, lambda acc: role(acc) == "menu item" and acc.name == "ファイル(F)")
    reopen = find(file_menu, lambda acc: role(acc) == "menu item" and acc.name == "開きなおす(R)")
    wait_for(lambda: "sensitive" not in states(reopen), "開きなおす to be disabled")
    program.expect_editor_focused("履歴の消去")

    # New, the File menu's first item, which has no access key; F10 opens
    # the File menu.
    keys("F10", "Return")
    title_is(program, "新規ファイル")
    text_is(program, "", "New")


def edit_commands(program):
    type_text("hello world")
    keys("ctrl+a", "ctrl+c", "End", "ctrl+v")
    text_is(program, "hello worldhello world", "Copy and Paste")
    keys("ctrl+a", "ctrl+x")
    text_is(program, "", "Cut")
    keys("ctrl+v")
    text_is(program, "hello worldhello world", "Paste")
    keys("ctrl+Home", "shift+End", "ctrl+Delete")
    text_is(program, "", "Delete")
    # 元に戻す from the editor's own menu, opened with the Menu key.
    keys("Menu", "Down", "Return")
    text_is(program, "hello worldhello world", "元に戻す")
    program.expect_editor_focused("the editor's menu")


def search_commands(program):
    keys("ctrl+Home", "ctrl+f")
    program.window_named("検索")
    type_text("world")
    keys("Return")
    wait_for(lambda: selected(program) == "world", "Find Next to select world")
    keys("Escape")
    program.window_gone("検索")
    keys("F3")
    wait_for(lambda: selected(program) == "world" and program.editor.queryText().caretOffset == 22,
             "F3 to select the second world")

    keys("ctrl+r")
    program.window_named("置換")
    type_text("world")
    keys("alt+p")
    type_text("there")
    keys("alt+a")
    program.window_named("Quillmere", window_role="alert")
    keys("Return")
    program.window_gone("Quillmere")
    keys("Escape")
    program.window_gone("置換")
    text_is(program, "hello therehello there", "Replace All")


def saving_and_settings(program):
    keys("alt+f", "n")
    program.window_named("保存するファイル名を指定")
    type_text("c.txt")
    keys("Return")
    title_is(program, "c.txt")
    with open(program.path("c.txt"), "rb") as saved:
        check(saved.read() == b"hello therehello there\r\n", "Save As wrote another text")

    keys("End")
    type_text("!")
    keys("ctrl+s")
    wait_for(lambda: open(program.path("c.txt"), "rb").read() == b"hello therehello there!\r\n",
             "Save to write the change")

    # The font command is a tool-bar button alone.
    to_tool_bar_button(program, "フォント変更", ["End", "Left"])
    keys("space")
    program.window_named("フォント")
    keys("alt+s", "ctrl+a")
    type_text("20")
    keys("Return")
    program.window_gone("フォント")
    program.expect_editor_focused("the font dialog")

    keys("alt+i", "v")
    program.window_named("バージョン情報")
    keys("Return")
    program.window_gone("バージョン情報")
    program.expect_editor_focused("the About box")

    # Exit, from the tool bar.
    to_tool_bar_button(program, "終了", [])
    keys("space")
    check(program.wait_for_exit() == 0, "the program ended with an error")
    with open(program.path("quillmere.INI"), encoding="cp932") as settings:
        check("Size=20" in settings.read(), "the font's size was not kept")


def test(executable):
    program = Program(executable, {"a.txt": b"alpha\r\n", "b.txt": b"bravo\r\n"}, ["a.txt"])
    try:
        program.expect_editor_focused("the start")
        file_commands(program)
        edit_commands(program)
        search_commands(program)
        saving_and_settings(program)
    finally:
        program.stop()


if __name__ == "__main__":
    run(test)
