#!/usr/bin/python3
"""Checks that every control the keyboard reaches has an accessible name.

Runs the program given as the only argument in its own folder twice: a
first start (it asks for a new password twice and opens the log with it),
then a start that asks for the password. It answers the dialogs by typing
and walks the AT-SPI tree of each dialog and, the first time, of each page
of the window. A control counts when it is focusable and shown (it and every
object above it showing). Prints what it checked; exits 1 on any control
without a name, or when the program does not get that far.
"""
import os
import subprocess
import sys
import time

import pyatspi

PASSWORD = "pw"
WINDOW_TITLE = "工资计算与加班记录"


class Failed(Exception):
    pass


def wait_for(what, find, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    raise Failed("timed out waiting for " + what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "paylog":
            return app
    return None


def states(node):
    try:
        return node.getState()
    except Exception:
        return None


def top_level(predicate):
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and predicate(window):
            state = states(window)
            if state is not None and state.contains(pyatspi.STATE_SHOWING):
                return window
    return None


def reachable_controls(node, path=()):
    """Focusable objects under `node` that show, with the names above them."""
    state = states(node)
    if state is None or not state.contains(pyatspi.STATE_SHOWING):
        return
    here = path + (f"{node.getRoleName()} '{node.name}'",)
    if state.contains(pyatspi.STATE_FOCUSABLE):
        yield node, here
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from reachable_controls(child, here)


def check(where, root):
    """Prints and returns the unnamed controls under `root`."""
    controls = list(reachable_controls(root))
    unnamed = [path for node, path in controls if not node.name.strip()]
    print(f"{where}: {len(controls)} controls, {len(unnamed)} without a name")
    for path in unnamed:
        print("  unnamed: " + " > ".join(path))
    if not controls:
        raise Failed(where + ": no control found")
    return unnamed


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, capture_output=True)


def x_window(title_pattern):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_pattern],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def answer_password_dialog(title):
    dialog = wait_for("the dialog " + title,
                      lambda: top_level(lambda w: w.name == title))
    unnamed = check("dialog " + title, dialog)
    window = wait_for("its X window", lambda: x_window("^" + title + "$"))
    xdotool("windowfocus", "--sync", window)
    xdotool("type", "--delay", "20", PASSWORD)
    xdotool("key", "Return")
    return unnamed


def page_tabs(window):
    for node, _ in reachable_controls(window):
        if node.getRoleName() == "page tab list":
            return node
    return None


def check_pages():
    window = wait_for("the main window",
                      lambda: top_level(lambda w: w.name.startswith(WINDOW_TITLE)))
    tabs = wait_for("the page tabs", lambda: page_tabs(window))
    x_main = wait_for("its X window", lambda: x_window("^" + WINDOW_TITLE))
    # The tab list also holds the buttons that scroll a crowded strip.
    pages = [tabs.getChildAtIndex(i) for i in range(tabs.childCount)]
    pages = [tab for tab in pages if tab is not None and tab.getRoleName() == "page tab"]
    unnamed = []
    for page, tab in enumerate(pages):
        xdotool("windowfocus", "--sync", x_main)
        xdotool("key", f"ctrl+{page + 1}")
        # The tab list is named after its current tab.
        wait_for(f"page {tab.name} after Ctrl+{page + 1}", lambda: tabs.name == tab.name,
                 timeout=10)
        time.sleep(0.5)  # the page's controls report themselves shown
        unnamed += check(f"page {page + 1} {tab.name}", window)
    if len(pages) < 4:
        raise Failed(f"only {len(pages)} pages")
    return unnamed


def print_desktop():
    """What the accessibility registry lists, to tell a missing program from
    a missing window."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        windows = [app.getChildAtIndex(j) for j in range(app.childCount)]
        print(f"  registered: {app.name}: " +
              ", ".join(f"{w.getRoleName()} '{w.name}'" for w in windows if w is not None))


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The accessibility bus and its registry up (asking for the desktop's
    # children starts both) before the program looks for them: a program
    # that finds no registry is never listed.
    _ = pyatspi.Registry.getDesktop(0).childCount
    log = open(os.path.join(os.path.dirname(program), "program.out"), "w")
    unnamed = []
    for titles, pages in ((("请设置密码", "确认密码"), True), (("请输入密码",), False)):
        process = subprocess.Popen([program], cwd=os.path.dirname(program), env=env,
                                   stdout=log, stderr=subprocess.STDOUT)
        try:
            for title in titles:
                unnamed += answer_password_dialog(title)
            if pages:
                unnamed += check_pages()
        except Failed as failure:
            print("FAILED: " + str(failure))
            print_desktop()
            return 1
        finally:
            process.terminate()
            process.wait(timeout=10)
    if unnamed:
        print(f"FAILED: {len(unnamed)} controls without a name")
        return 1
    print("every control has a name")
    return 0


if __name__ == "__main__":
    sys.exit(main())
