#!/usr/bin/python3
"""Accepts every remote desktop consent dialog of the GNOME desktop portal, as a user would:
through the accessibility bus, it ticks "Allow remote interaction" and presses "Share".
Runs until it is ended. Usage: accept_remote_desktop.py [LOG_FILE]"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

log = open(sys.argv[1], "a", buffering=1) if len(sys.argv) > 1 else sys.stderr


def descendants(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        try:
            child = node.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        yield from descendants(child, depth + 1)


def find(root, role, name):
    for node in descendants(root):
        try:
            if node.get_role() == role and name in (node.get_name() or ""):
                return node
        except gi.repository.GLib.Error:
            continue
    return None


def act(node):
    action = node.get_action_iface()
    if action is None or action.get_n_actions() == 0:
        return False
    return action.do_action(0)


def accept(app):
    allow = find(app, Atspi.Role.CHECK_BOX, "Allow remote interaction")
    share = find(app, Atspi.Role.PUSH_BUTTON, "Share")
    if allow is None or share is None:
        return False
    if not allow.get_state_set().contains(Atspi.StateType.CHECKED):
        act(allow)
    # The tick shows in the state once the dialog has handled it.
    for _ in range(50):
        if allow.get_state_set().contains(Atspi.StateType.CHECKED):
            break
        time.sleep(0.1)
    print("accept: allowed remote interaction, pressing Share", file=log)
    return act(share)


def main():
    Atspi.init()
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and "portal" in (app.get_name() or ""):
                    if accept(app):
                        time.sleep(1)  # the dialog closes
            except gi.repository.GLib.Error as error:
                print("accept: " + str(error), file=log)
        time.sleep(0.2)


if __name__ == "__main__":
    main()
