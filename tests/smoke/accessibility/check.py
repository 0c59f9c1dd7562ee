# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds of a program on the accessibility bus, and what it can
# do there: run by accessibility_smoke.sh, with Debian's python3 and its pyatspi.
#   check.py PROGRAM TABLE   finds the program, compares its controls with TABLE,
#                            asks every box with text for its items at every offset,
#                            and drives the hidden controls and the keys.
#   check.py PROGRAM         only finds the program.
import sys
import time

import pyatspi

program = sys.argv[1]
table_path = sys.argv[2] if len(sys.argv) > 2 else None
failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def wait_for(condition, what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    fail(what)
    return False


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == program:
            return app
    return None


# A screen reader started after the program, or turned on after it, finds it.
app = None
if not wait_for(lambda: find_app() is not None, f"{program} is not on the accessibility bus", 60):
    sys.exit(1)
app = find_app()
if table_path is None:
    print(f"{program} is on the accessibility bus")
    sys.exit(0)

VOLATILE = {"focused", "active"}


def states(a):
    return sorted(pyatspi.stateToString(s) for s in a.getState().getStates()
                  if pyatspi.stateToString(s) not in VOLATILE)


def actions(a):
    try:
        act = a.queryAction()
    except NotImplementedError:
        return []
    return [act.getName(i) for i in range(act.nActions)]


def relations(a):
    out = []
    for r in a.getRelationSet():
        kind = pyatspi.relationToString(r.getRelationType())
        for i in range(r.getNTargets()):
            out.append(f"{kind}:{r.getTarget(i).name}")
    return sorted(out)


def controls(a, depth=0):
    yield depth, a
    for c in a:
        yield from controls(c, depth + 1)


def row(depth, a):
    return " | ".join([
        "  " * depth + a.getRoleName(), a.name, a.description, ",".join(states(a)),
        ",".join(actions(a)), ",".join(relations(a))]).rstrip()


def by_name(name):
    for _, a in controls(app):
        if a.name == name:
            return a
    raise SystemExit(f"no control named {name!r}")


def text_of(a):
    t = a.queryText()
    return t.getText(0, -1)


def press(a):
    act = a.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == "Press":
            return act.doAction(i)
    # Offered no Press: ask for the first action anyway, as a client may.
    return act.doAction(0) if act.nActions else False


# The controls, hidden ones included, as a table.
got = [row(d - 1, a) for d, a in controls(app) if d > 0]
with open(table_path, encoding="utf-8") as f:
    want = [line.rstrip() for line in f if line.strip() and not line.startswith("#")]
if got != want:
    fail("the controls differ from " + table_path)
    import difflib
    sys.stderr.writelines(l + "\n" for l in difflib.unified_diff(want, got, "expected", "found", lineterm=""))

BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
              pyatspi.TEXT_BOUNDARY_LINE_END]


# Every item query at every offset of every box with text answers, with an item of
# the text. A query that never returns ends in the bus's timeout, a failure.
def query_all():
    for _, a in controls(app):
        if a.getRoleName() != "text":
            continue
        t = a.queryText()
        whole = t.getText(0, -1)
        if not whole:
            continue
        for boundary in BOUNDARIES:
            for offset in range(len(whole) + 1):
                for ask in (t.getTextAtOffset, t.getTextBeforeOffset, t.getTextAfterOffset):
                    try:
                        s, start, end = ask(offset, boundary)
                    except Exception as e:  # the bus gave up waiting
                        fail(f"{a.name!r} {ask.__name__}({offset}, {boundary}): {e}")
                        return
                    now = t.getText(0, -1)
                    if start >= 0 and s != now[start:end]:
                        fail(f"{a.name!r} {ask.__name__}({offset}, {boundary}) gave {s!r} "
                             f"at {start}..{end} of {now!r}")


def letters():
    model = by_name("zone du modèle")
    answer = by_name("zone de réponse")
    model.queryEditableText().setTextContents("LAC")
    wait_for(lambda: text_of(model) == "LAC", "the model word is not LAC")
    query_all()

    # Hidden buttons: nothing happens. The letter pressed after them clicks later than
    # they would have.
    sheet = by_name("feuille d'impression")
    press(by_name("ne plus voir les infos"))
    press(by_name("imprimer le mot"))
    press(by_name("L"))
    wait_for(lambda: text_of(answer) == "L", "the L key did not type L")
    if "showing" not in states(by_name("infos")):
        fail("pressing the hidden hide button withdrew the info button")
    if text_of(sheet) != "":
        fail(f"pressing the hidden print button printed {text_of(sheet)!r}")
    sheet.queryEditableText().setTextContents("LAC")
    if text_of(sheet) != "":
        fail(f"the hidden print sheet took {text_of(sheet)!r}")

    # The blue key erases the selected letters, the white key the word; neither takes
    # the focus.
    focused = [a.name for _, a in controls(app) if a.getState().contains(pyatspi.STATE_FOCUSED)]
    answer.queryText().addSelection(0, 1)
    press(by_name("touche bleue : effacer la sélection"))
    wait_for(lambda: text_of(answer) == "", "the blue key did not erase the selection")
    press(by_name("L"))
    wait_for(lambda: text_of(answer) == "L", "the L key did not type L")
    press(by_name("touche blanche : nouveau mot"))
    wait_for(lambda: text_of(answer) == "", "the white key did not empty the answer")
    now = [a.name for _, a in controls(app) if a.getState().contains(pyatspi.STATE_FOCUSED)]
    if now != focused:
        fail(f"the keys moved the focus from {focused} to {now}")

    typing_heard(model, "DE")


# What the bus hears of a typed word: each key inserts its letter, and nothing else
# (no deletion of the whole text and insertion of it again).
def typing_heard(box, keys):
    import subprocess
    from gi.repository import Atspi, GLib
    heard = []

    def on_change(event):
        if event.source.name == box.name:
            heard.append((event.type.split(":")[-1], event.detail1, event.any_data))

    listener = Atspi.EventListener.new(on_change)
    listener.register("object:text-changed")
    box.queryAction().doAction(0)  # SetFocus
    wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), f"{box.name!r} took no focus")
    subprocess.run(["xdotool", "key", "End"], check=True, timeout=10)
    context = GLib.MainContext.default()

    def heard_insert(entry):
        while context.iteration(False):
            pass
        return entry in heard

    start = len(text_of(box))
    for i, key in enumerate(keys):
        subprocess.run(["xdotool", "type", key], check=True, timeout=10)
        # The next key's insertion comes after anything the box said of this one.
        wait_for(lambda: heard_insert(("insert", start + i, key)), f"no insertion of {key!r} heard")
    listener.deregister("object:text-changed")
    want = [("insert", start + i, key) for i, key in enumerate(keys)]
    if heard[: len(want)] != want:
        fail(f"typing {keys!r} into {box.name!r} was heard as {heard}")


def bubbles():
    query_all()
    counter = by_name("bulles touchées")
    counter.queryEditableText().setTextContents("4")
    if text_of(counter) != "0":
        fail(f"the hidden touch counter took {text_of(counter)!r}")
    info = by_name("infos")
    press(by_name("ne plus voir les boutons et les infos"))
    wait_for(lambda: "showing" not in states(info), "the buttons were not withdrawn")
    press(info)
    # Two ticks of the seconds box: a click that the press set going has come by then.
    seconds = by_name("temps passé en secondes")
    for _ in range(2):
        before = text_of(seconds)
        wait_for(lambda: text_of(seconds) != before, "the seconds box stopped")
    if "showing" in states(info) or "showing" in states(by_name("aide")):
        fail("pressing the hidden info button brought the buttons back")
    if text_of(counter) != "0":
        fail(f"the touch counter is {text_of(counter)!r}")


{"motamo": letters, "bullico": bubbles}[program]()
if failures:
    sys.exit(1)
print(f"{program}: the accessibility bus shows and drives every control as it should")
