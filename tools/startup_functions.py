#!/usr/bin/python3
"""Writes src/app/startup-functions.txt: the program's functions run from its start until its
main window is drawn and settled, which the link places together (src/app/CMakeLists.txt).

  /usr/bin/python3 tools/startup_functions.py BUILD_DIR

BUILD_DIR is a Release build holding bin/plumalin. The program runs once under callgrind
(valgrind), on Xvfb with openbox, with a configuration of its own; the list is what callgrind
saw run in the program's own file. Run it again when the start changes much: a function run at
start and missing from the list still works, it only maps one more block of the program.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "smoke"))
from xsession import XSession, stop, wait_for  # noqa: E402

MAIN_TITLE = "Plumalin pour Ecole Primaire"
LIST = os.path.join(HERE, "..", "src", "app", "startup-functions.txt")
HEADER = """\
# The program's functions run from its start until its main window is drawn and settled, placed
# together by the link (CMakeLists.txt beside this file). Written by tools/startup_functions.py.
"""


def functions_run(profile_files, program):
    """The mangled names of the functions callgrind saw run in the program's own file.

    Callgrind gives no file ("???") for the code it finds outside the usual text section, such as
    the functions a previous list placed: a name without a file counts when the program defines it.
    """
    defined = set(subprocess.run(["nm", "--defined-only", "--format=just-symbols", program],
                                 check=True, capture_output=True, text=True).stdout.split())
    program_name = os.path.basename(program)

    def ours(object_name):
        return object_name and os.path.basename(object_name) in (program_name, "???")

    objects, functions, found = {}, {}, set()
    for path in profile_files:
        current = callee = None
        with open(path, errors="replace") as profile:
            for line in profile:
                match = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
                if not match:
                    continue
                kind, index, name = match.groups()
                table = objects if kind.endswith("ob") else functions
                if name is not None:
                    table[index] = name
                # A function called is run too, even when a profile gives no cost of its own
                # (it ran in full before the profile's part began).
                if kind == "ob":
                    current = callee = table[index]
                elif kind == "cob":
                    callee = table[index]
                elif kind == "fn":
                    callee = current
                    if ours(current):
                        found.add(functions[index])
                else:
                    if ours(callee):
                        found.add(functions[index])
                    callee = current
    names = set()
    for name in found:
        name = name.split("'")[0]  # callgrind's mark of a recursive call
        if not name.startswith("_Z") and not re.fullmatch(r"[A-Za-z_][\w.]*", name):
            continue  # "(below main)", addresses without a name
        # A complete-object constructor or destructor is another name of the base-object one,
        # whose section holds the code.
        name = re.sub(r"^(_ZN.*?)C1E", r"\1C2E", name)
        name = re.sub(r"^(_ZN.*?)D1Ev", r"\1D2Ev", name)
        if name in defined:
            names.add(name)
    return sorted(names)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.join(os.path.abspath(sys.argv[1]), "bin", "plumalin")
    work = tempfile.mkdtemp(prefix="plumalin-startup-")
    # One profile per process: a child forked by a library (before it runs another program)
    # takes the counts of its parent so far along, and writes them in its own.
    profile = os.path.join(work, "callgrind.out.%p")
    session = XSession(1024, 768)
    process = None
    try:
        env = dict(session.env, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   HOME=os.path.join(work, "home"))
        process = session.spawn(["valgrind", "--tool=callgrind", "--demangle=no",
                                 f"--callgrind-out-file={profile}", program], env=env)
        session.wait_window(MAIN_TITLE, timeout=180)
        time.sleep(8)  # the window icon and the first journal line come after the first paint
        subprocess.run(["callgrind_control", "--dump", str(process.pid)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dumped = os.path.join(work, f"callgrind.out.{process.pid}.1")
        wait_for("le profil de callgrind", lambda: os.path.exists(dumped), timeout=60)
        time.sleep(2)
    finally:
        if process is not None:
            process.kill()
            process.wait()
        session.close()
    names = functions_run([os.path.join(work, name) for name in os.listdir(work)], program)
    with open(LIST, "w") as out:
        out.write(HEADER)
        out.writelines(name + "\n" for name in names)
    print(f"{len(names)} fonctions écrites dans {os.path.relpath(LIST)}")


if __name__ == "__main__":
    main()
