"""The AT-SPI tree Orca reads, of the main window and of every dialog.

Every object a person works with has a name; the tool-bar buttons are named
by their captions with their keys as the shortcut of their press; the open
button's drop-down is a popup its action shows; the status panels say what
they show in words; the recent files carry their whole paths; the font
dialog's colour button tells its colour. After every dialog and box the
editor has the keyboard again, with or without a window manager; the caret
panel follows a search made from the find dialog while the dialog stays.

Usage (under xvfb-run and dbus-run-session):
  screen_reader_tree.py PATH_TO_QUILLMERE [--window-manager]
"""

from atspi_session import (Program, actions, check, children, do_action, editor_text, find,
                           fresh, keys, role, run, showing, states, type_text,
                           unnamed_interactive, wait_for)

TOOL_BAR = [  # name, the keys of its press
    ("終了", ""), ("新規作成", ""), ("開く", ""), ("名前を付けて保存", ""),
    ("検索", "Ctrl+F"), ("置換", "Ctrl+R"), ("フォント変更", ""), ("バージョン情報", ""),
]


def expect_named(window, what):
    faults = unnamed_interactive(window)
    check(not faults, f"{what}: objects without a name: {faults}")


def check_main_window(program):
    expect_named(program.frame, "the main window")
    for name, shortcut in TOOL_BAR:
        button = program.button(name)
        pressed = [k for a, k in actions(button).items() if a == "Press"]
        check(pressed == [shortcut], f"the button {name}: its press's keys are {pressed}")
    # The save button, disabled until there is a change, is named all the same.
    check(program.button("上書き保存") is not None, "no save button named 上書き保存")

    expected_panels = {
        "キャレットの位置": "桁 0、行 0",
        "文書のパス": program.path("doc.txt"),
    }
    for description, name in expected_panels.items():
        check(program.panel(description).name == name,
              f"the panel {description}: {program.panel(description).name!r}")
    check(program.panel(index=1).name == "変更なし", "the modified panel says nothing")
    check(program.panel(index=2).name == "挿入", "the insert panel")


def check_drop_down(program):
    # Qt's AT-SPI bridge passes no has-popup state on (it maps none to
    # it): the button's description tells of the drop-down instead.
    button = program.button("開く")
    check("Alt+↓" in fresh(button).description, f"the open button: {button.description!r}")
    do_action(button, "ShowMenu")
    menu = wait_for(lambda: next((m for m in children(button)
                                  if role(m) == "popup menu" and showing(m)), None),
                    "the open button's drop-down")
    item = children(menu)[0]
    check(fresh(item).description == program.path("doc.txt"),
          f"the recent file's description: {item.description!r}")
    keys("Escape")
    wait_for(lambda: not showing(menu), "the drop-down to close")
    program.expect_editor_focused("the drop-down")


def font_dialog_open(program):
    keys("F6", "End", "Left")
    wait_for(lambda: program.focused().name == "フォント変更", "the font button's focus")
    keys("space")


def check_dialogs(program):
    def colour_button(window):
        button = find(window, lambda acc: role(acc) == "push button" and acc.name == "色")
        check(button is not None, "the font dialog has no button named 色")
        check("RGB" in fresh(button).description,
              f"the colour button's description: {button.description!r}")

    dialogs = [  # opened by, its title, closed by, what else to check
        (lambda: keys("ctrl+f"), "検索", ["Escape"], None),
        (lambda: keys("ctrl+r"), "置換", ["Escape"], None),
        (lambda: keys("alt+i", "v"), "バージョン情報", ["Return"], None),
        (lambda: keys("alt+f", "o"), "ファイルを開く", ["Escape"], None),
        (lambda: keys("alt+f", "n"), "保存するファイル名を指定", ["Escape"], None),
        (lambda: font_dialog_open(program), "フォント", ["Escape"], colour_button),
    ]
    for open_it, title, closers, extra in dialogs:
        open_it()
        window = program.window_named(title)
        expect_named(window, f"the dialog {title}")
        if extra:
            extra(window)
        keys(*closers)
        program.window_gone(title)
        program.expect_editor_focused(f"the dialog {title}")

    # The colour dialog, over the font dialog.
    font_dialog_open(program)
    program.window_named("フォント")
    keys("alt+c")
    colours = program.window_named("色の設定")
    expect_named(colours, "the colour dialog")
    keys("Escape")
    program.window_gone("色の設定")
    wait_for(lambda: "active" in states(program.window_named("フォント")),
             "the font dialog's focus after the colour dialog")
    keys("Escape")
    program.window_gone("フォント")
    program.expect_editor_focused("the font and colour dialogs")


def check_boxes_and_search(program):
    # Find Next from the dialog: the caret panel follows while it stays.
    keys("ctrl+f")
    program.window_named("検索")
    type_text("two")
    keys("Return")
    wait_for(lambda: program.panel("キャレットの位置").name == "桁 7、行 0",
             "the caret panel to follow Find Next: "
             + program.panel("キャレットの位置").name)
    # A box over the find dialog: its buttons are named; the find field
    # gets the keys back.
    type_text("zzz")
    keys("Return")
    box = program.window_named("Quillmere", window_role="alert")
    expect_named(box, "the not-found box")
    keys("Return")
    program.window_gone("Quillmere")
    wait_for(lambda: program.focused() is not None and role(program.focused()) == "text"
             and program.focused().name != "本文", "the find field's focus after the box")
    keys("Escape")
    program.window_gone("検索")
    program.expect_editor_focused("the find dialog and its box")

    # The close question, answered キャンセル with Esc.
    keys("End")
    type_text("!")
    wait_for(lambda: program.panel(index=1).name == "変更あり", "the modified panel")
    keys("alt+f", "x")
    question = program.window_named("確認", window_role="alert")
    expect_named(question, "the close question")
    keys("Escape")
    program.window_gone("確認")
    program.expect_editor_focused("the close question")
    check(editor_text(program.editor).startswith("one two!"), "the text after キャンセル")


def test(executable):
    program = Program(executable, {"doc.txt": b"one two\r\n"}, ["doc.txt"])
    try:
        program.expect_editor_focused("the start")
        check_main_window(program)
        check_drop_down(program)
        check_dialogs(program)
        check_boxes_and_search(program)
    finally:
        program.stop()


if __name__ == "__main__":
    run(test)
