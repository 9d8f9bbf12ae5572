# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
"""Reads Sorafumi's main window through the accessibility bus (at-spi), as a
screen reader does, and checks what it hears: every control that is shown
has a name, the current-file field is read-only and not editable, and the
other fields and lists are what their names say.

Run by accessibility_bus.sh beside the program it starts. Exit 0 when all
is well, 1 with the faults listed, 77 when the bus does not answer."""

import sys
import time

import pyatspi

# Roles of the controls a user works with; each needs a name of its own.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SEPARATOR,
}


def find_window(title, timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()  # the program may have come since the last look
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.2)
    return None


def walk(node, inside_control=False):
    """Yields (node, inside_control) for every node below `node`."""
    for child in node:
        if child is None:
            continue
        yield child, inside_control
        yield from walk(child, inside_control or child.getRole() in CONTROL_ROLES)


def states_of(node):
    return set(node.getState().getStates())


def main():
    try:
        pyatspi.Registry.getDesktop(0)
    except Exception as error:  # no accessibility bus to ask
        print(f"the accessibility bus does not answer: {error}")
        return 77
    window = find_window("Sorafumi", timeout=30)
    if window is None:
        print("the window Sorafumi is not on the accessibility bus")
        return 1
    faults = []
    by_name = {}
    for node, inside_control in walk(window):
        role = node.getRole()
        if role not in CONTROL_ROLES or inside_control:
            continue  # the entries of a list or a box are named by their text
        by_name.setdefault((role, node.name), node)
        if pyatspi.STATE_SHOWING in states_of(node) and not node.name.strip():
            faults.append(f"a shown {node.getRoleName()} has no name")
        # A box is named after its entry; its description says what it chooses.
        if role == pyatspi.ROLE_COMBO_BOX and not node.description.strip():
            faults.append(f"the box showing {node.name!r} does not say what it chooses")

    def control(role, name):
        node = by_name.get((role, name))
        if node is None:
            faults.append(f"no control of role {role} named {name!r}")
        return node

    current = control(pyatspi.ROLE_TEXT, "現在のファイル")
    if current is not None:
        states = states_of(current)
        if pyatspi.STATE_EDITABLE in states:
            faults.append("the current-file field says it is editable")
        if pyatspi.STATE_READ_ONLY not in states:
            faults.append("the current-file field does not say it is read-only")
        text = current.queryText()
        if text.getText(0, -1) != "*.*":
            faults.append(f"the current-file field reads {text.getText(0, -1)!r}, not '*.*'")
    save_name = control(pyatspi.ROLE_TEXT, "保存ファイル名")
    if save_name is not None and pyatspi.STATE_EDITABLE not in states_of(save_name):
        faults.append("the save-name field does not say it is editable")
    control(pyatspi.ROLE_TEXT, "変換後のテキスト")
    for name in ("フォルダ", "ファイル一覧", "ドロップしたファイル"):
        control(pyatspi.ROLE_LIST, name)
    for name in ("左右の区切り", "上下の区切り"):
        control(pyatspi.ROLE_SEPARATOR, name)

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
