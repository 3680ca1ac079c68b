"""A screen reader's view of the calculator, over AT-SPI.

Run by atspi_test.sh against the real program on Xvfb. Walks the
accessibility tree the way Orca does, acts through AT-SPI actions and the
keyboard, and checks what a screen reader would say. Every wait polls with a
generous limit; nothing depends on timing. Exits non-zero on the first fault.
"""

import subprocess
import sys
import time

import pyatspi

ARTIFACTS = sys.argv[1] if len(sys.argv) > 1 else "."


def fail(message):
    print("FAIL: " + message, flush=True)
    screenshot("atspi-failure.png")
    sys.exit(1)


def screenshot(name):
    subprocess.run(["import", "-window", "root", f"{ARTIFACTS}/{name}"], check=False)


def fresh(acc):
    # Names and states are cached by the client library; read them anew.
    try:
        acc.clearCache()
    except AttributeError:
        pass
    return acc


def wait_for(what, probe, limit=30.0):
    deadline = time.monotonic() + limit
    while True:
        try:
            value = probe()
        except Exception:  # the tree may be rebuilt under us: try again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            fail("gave up waiting for " + what)
        time.sleep(0.1)


def walk(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from walk(child)


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, -1)


def has_state(acc, state):
    return fresh(acc).getState().contains(state)


def do_action(acc, wanted):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() == wanted.lower():
            action.doAction(i)
            return
    fail(f"{acc.name!r} has no action {wanted!r}: {names}")


def related(acc, relation_type):
    targets = []
    for relation in fresh(acc).getRelationSet():
        if relation.getRelationType() == relation_type:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def expect(what, got, wanted):
    if got != wanted:
        fail(f"{what}: got {got!r}, expected {wanted!r}")
    print(f"ok   {what}: {got!r}", flush=True)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "tovalin" and app.childCount > 0:
            return app
    return None


app = wait_for("the program on the accessibility bus", find_app)
window = wait_for("its window", lambda: app.getChildAtIndex(0))
expect("window role", window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW), True)
expect("window name", window.name, "Tovalinv2.5")


def control(role, name):
    def probe():
        for acc in walk(window):
            if acc.getRole() == role and fresh(acc).name == name:
                return acc
        return None
    return wait_for(f"{role} {name!r}", probe)


# Lists: named for their row and role before anything is picked, the current
# item as their text.
family = control(pyatspi.ROLE_COMBO_BOX, "CPU 系列")
model = control(pyatspi.ROLE_COMBO_BOX, "CPU 型号")
cpu_count = control(pyatspi.ROLE_COMBO_BOX, "CPU 数量")
expect("processor family's value at start", text_of(family), "")
expect("processor count's value at start", text_of(cpu_count), "1")
expect("model box disabled at start", has_state(model, pyatspi.STATE_ENABLED), False)

# The fixed value labels say their row.
for name in ("主板 数量 1", "键盘鼠标 数量 1", "键盘鼠标 功率 2.5"):
    expect("value label", control(pyatspi.ROLE_LABEL, name).name, name)

# A caption and the box it names are related both ways.
cdrom = control(pyatspi.ROLE_CHECK_BOX, "光驱")
labels = related(cdrom, pyatspi.RELATION_LABELLED_BY)
expect("光驱 check box labelled by", [l.name for l in labels], ["光驱"])
expect("光驱 label is a label", labels[0].getRole(), pyatspi.ROLE_LABEL)
expect("光驱 label names the box",
       [t.getRole() for t in related(labels[0], pyatspi.RELATION_LABEL_FOR)], [pyatspi.ROLE_CHECK_BOX])
expect("processor family labelled by", [l.name for l in related(family, pyatspi.RELATION_LABELLED_BY)],
       ["CPU"])

# Ticking an accessory with the screen reader's toggle action runs its row.
expect("光驱 unticked at start", has_state(cdrom, pyatspi.STATE_CHECKED), False)
do_action(cdrom, "Toggle")
wait_for("光驱 ticked", lambda: has_state(cdrom, pyatspi.STATE_CHECKED))
cdrom_count = control(pyatspi.ROLE_COMBO_BOX, "光驱 数量")
wait_for("光驱 count box enabled", lambda: has_state(cdrom_count, pyatspi.STATE_ENABLED))
cdrom_watts = control(pyatspi.ROLE_TEXT, "光驱 功率")
expect("光驱 wattage", wait_for("光驱 wattage shown", lambda: text_of(cdrom_watts)), "23")
do_action(control(pyatspi.ROLE_PUSH_BUTTON, "计算总功率"), "Press")
total = control(pyatspi.ROLE_TEXT, "总功率")
expect("total", wait_for("the total", lambda: text_of(total)), "总功率:25.5w!")

# Picking with the keyboard, as a screen reader user does: focus the list
# (through AT-SPI), then the Down arrow (a real key press) picks the next item. Xvfb runs no window manager to make
# the window active, so the window takes the X input focus itself first.
subprocess.run(["xdotool", "search", "--sync", "--name", r"^Tovalinv2\.5$", "windowfocus", "--sync"],
               check=True, timeout=30)
wait_for("the window active", lambda: has_state(window, pyatspi.STATE_ACTIVE))


def pick_next(box, what):
    box.queryComponent().grabFocus()
    wait_for(f"focus on {what}", lambda: has_state(box, pyatspi.STATE_FOCUSED))
    before = text_of(box)
    subprocess.run(["xdotool", "key", "Down"], check=True, timeout=30)
    return wait_for(f"a pick in {what}", lambda: (text_of(box) != before) and text_of(box))


expect("processor family picked", pick_next(family, "CPU 系列"), "AMD Athlon")
expect("family keeps its name after the pick", fresh(family).name, "CPU 系列")
wait_for("model box enabled", lambda: has_state(model, pyatspi.STATE_ENABLED))
expect("processor model picked", pick_next(model, "CPU 型号"), "Athlon 2800+")
expect("model keeps its name after the pick", fresh(model).name, "CPU 型号")
cpu_watts = control(pyatspi.ROLE_TEXT, "CPU 功率")
expect("processor wattage", wait_for("the processor wattage", lambda: text_of(cpu_watts)), "89")
expect("count keeps its name", fresh(cpu_count).name, "CPU 数量")
screenshot("atspi-window.png")

# Closing with the window's own button ends the program (checked by the caller).
do_action(control(pyatspi.ROLE_PUSH_BUTTON, "关闭"), "Press")
print("all checks passed", flush=True)
