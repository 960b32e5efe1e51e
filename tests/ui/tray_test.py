#!/usr/bin/python3
"""The Qt tray for real, on the trays of today's desktops: the launcher in a temporary
launcher directory, on a virtual X display (Xvfb) or a headless Wayland compositor
(weston), with a StatusNotifierItem tray (the test's own watcher and host,
sni/sni_host.py, on the private session bus) or an XEmbed tray (trayer). Run it under
dbus-run-session.

    tray_test.py --tray sni|xembed --display x11|wayland --case early|late \
        LAUNCHER FAKEJVM ICON

early: the tray is there first. While the hosted main still runs (the fake runtime's
    main waits for a file), the tray shows the profile's icon: the host has read the
    item's tooltip (the profile's label) and pixmaps (the profile's icon), or the
    XEmbed icon window shows the icon's picture. Then: on the StatusNotifierItem tray,
    the menu read with GetLayout is Edit Logs, Edit Configuration, a separator, About, a
    separator, Exit, a click on each runs its handler, and Activate (the primary action)
    shows About; on the XEmbed tray a left double click shows About. A tray that
    restarts gets the icon again; Exit ends the launcher with status 0.
late: no tray at start. The launcher says once that there is none yet (and, with a
    terminal, serves the commands typed on it meanwhile), and shows its icon in the tray
    that starts 3 s later.
silent: a watcher that answers nothing is there at start: it counts as no tray (the
    notice, the terminal's commands), and neither it nor a watcher that restarts as a
    silent one holds up the start or the event loop (D-Bus waits 25 s for an answer);
    the icon appears in the answering watcher that takes its place, and again after the
    silent one.
creating: the tray starts while the VM is being created (the fake runtime's creation
    waits for a file meanwhile): the tray has the icon before the hosted main runs,
    which then keeps the launcher's thread.
nohost: the watcher is there but no host has registered with it: no tray (the notice)
    until the host registers, then the icon appears. The watcher restarts and its host
    registers only after the launcher has heard of the new watcher: the icon comes back.

The launcher's trace (TARVEL_UI_TRACE=1) tells what it did. Exits 77 (skipped) when a
tool or package the test needs is missing.
"""

import argparse
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77


def skip(reason):
    print("SKIPPED: " + reason)
    sys.exit(SKIP)


def missing(what):
    """The test lacks what ./scripts/test installs: a skip, a failure under CI (CI=true)."""
    if os.environ.get("CI") == "true":
        print("FAILED: %s (./scripts/test installs it; under CI a missing tool is a failure)"
              % what)
        sys.exit(1)
    skip(what)


sys.dont_write_bytecode = True  # leaves the source tree as it is
try:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sni"))
    import sni_host
except ImportError as error:
    missing("the test's tray needs python3-dbus and python3-gi (%s)" % error)

LABEL = "Tarvel SNI"
MENU = ["Edit Logs", "Edit Configuration", "-", "About", "-", "Exit"]
CONFIRM = "If you modify this file, please restart this application"


class Failure(Exception):
    pass


class Test:
    def __init__(self, args):
        self.args = args
        self.tmp = tempfile.mkdtemp(prefix="tarvel-tray.")
        self.processes = []  # started here, ended at the end
        self.launcher = None
        self.err_log = os.path.join(self.tmp, "stderr.log")
        self.tray = None
        self.events = []

    # -- helpers --

    def log(self, line):
        self.events.append(line)
        print("  " + line, flush=True)

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.processes.append(process)
        return process

    def transcript(self):
        try:
            with open(self.err_log, encoding="utf-8", errors="replace") as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def lines(self, prefix):
        return [l for l in self.transcript() if l.startswith("TarvelLauncher: " + prefix)]

    def wait(self, predicate, seconds, what):
        def check():
            if self.launcher is not None and self.launcher.poll() is not None:
                result = predicate()
                if result:
                    return result
                raise Failure("the launcher ended (status %d) while waiting for %s"
                              % (self.launcher.returncode, what))
            return predicate()
        try:
            return sni_host.wait_for(check, seconds, what)
        except TimeoutError as error:
            raise Failure(str(error))

    def fake_log(self):
        try:
            with open(os.path.join(self.tmp, "fakejvm.log")) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def opened(self):
        try:
            with open(os.path.join(self.tmp, "opened.txt")) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    # -- the setting --

    def start_display(self):
        env = os.environ.copy()
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        self.display_env = {"XDG_RUNTIME_DIR": runtime}
        if self.args.display == "x11":
            for tool in ("Xvfb", "xdotool"):
                if shutil.which(tool) is None:
                    missing("%s is not installed" % tool)
            # A display number of its own, away from the low numbers that other tests' servers
            # take and give back (a server that is ending can remove the socket of a new one
            # on its number); the next one when it is taken.
            number = ""
            for attempt in range(20):
                candidate = str(300 + (os.getpid() * 7 + attempt * 131) % 4000)
                read_fd, write_fd = os.pipe()
                server = self.start(["Xvfb", ":" + candidate, "-displayfd", str(write_fd),
                                     "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                     # no reset when the last client leaves (the check
                                     # below): a client meanwhile would be dropped
                                     "-noreset"],
                                    pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(self.tmp, "display.log"), "a"))
                os.close(write_fd)
                # The number, then a line feed in a write of its own: the pipe stays open
                # until both have come (a closed pipe would end the server). A server that
                # cannot have the number ends without writing.
                text = b""
                while not text.endswith(b"\n"):
                    chunk = os.read(read_fd, 64)
                    if not chunk:
                        break
                    text += chunk
                os.close(read_fd)
                number = text.decode().strip()
                # A server that says it is ready but refuses a client is given up for
                # another number (seen with several servers starting at once).
                if number and shutil.which("xdpyinfo") is not None and subprocess.run(
                        ["xdpyinfo", "-display", ":" + number], stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL).returncode != 0:
                    server.kill()
                    server.wait()
                    number = ""
                    continue
                if number:
                    break
            if not number:
                raise Failure("Xvfb did not start")
            self.display_env["DISPLAY"] = ":" + number
        else:
            if shutil.which("weston") is None:
                missing("weston is not installed")
            if not any(os.path.exists(os.path.join(d, "qt6/plugins/platforms/libqwayland-generic.so"))
                       for d in ("/usr/lib/x86_64-linux-gnu", "/usr/lib")):
                missing("Qt's Wayland platform (qt6-wayland) is not installed")
            socket = "wayland-tarvel"
            env["XDG_RUNTIME_DIR"] = runtime
            self.start(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                        "--idle-time=0", "--no-config"], env=env,
                       stdout=open(os.path.join(self.tmp, "display.log"), "w"),
                       stderr=subprocess.STDOUT)
            path = os.path.join(runtime, socket)
            self.wait(lambda: os.path.exists(path), 30, "weston's socket")
            self.display_env["WAYLAND_DISPLAY"] = socket

    def make_launcher_dir(self):
        d = os.path.join(self.tmp, "launcher")
        os.mkdir(d)
        self.dir = d
        shutil.copy(self.args.launcher, os.path.join(d, "TarvelLauncher"))
        module = os.path.join(os.path.dirname(self.args.launcher), "libtarvel_ui_qt.so")
        if os.path.exists(module):
            shutil.copy(module, d)
        shutil.copy(self.args.icon, os.path.join(d, "app.ico"))
        with open(os.path.join(d, "TarvelLaunch.ini"), "w") as f:
            f.write("[sni]\nMainClass=org.tarvel.Waits\nIcon=app.ico\nLabel=%s\n"
                    "Configfile=app.cfg\nConfigFileLogItem=log\n" % LABEL)
        with open(os.path.join(d, "app.cfg"), "w") as f:
            f.write("[tarvel]\nlog=logs/app.log\n")
        registry = os.path.join(self.tmp, "registry.reg")
        with open(registry, "w") as f:
            f.write('REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime '
                    'Environment\\1.3]\n"RuntimeLib"="%s"\n' % self.args.fakejvm)
        # The desktop's opener, as the editor: it writes down what it was asked to open.
        bin_dir = os.path.join(self.tmp, "bin")
        os.mkdir(bin_dir)
        opener = os.path.join(bin_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' % os.path.join(self.tmp, "opened.txt"))
        os.chmod(opener, 0o755)
        os.makedirs(os.path.join(self.tmp, "home"))
        self.launcher_env = {
            "PATH": bin_dir + ":/usr/bin:/bin",
            "HOME": os.path.join(self.tmp, "home"),
            "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "TARVEL_UI": "qt",
            "TARVEL_UI_TRACE": "1",
            "TARVEL_REGISTRY": registry,
            "TARVEL_SYSTEM_DIR": os.path.join(self.tmp, "system"),
            "FAKEJVM_LOG": os.path.join(self.tmp, "fakejvm.log"),
        }
        self.launcher_env.update(self.display_env)
        os.mkdir(os.path.join(self.tmp, "system"))

    def start_launcher(self, stdin=subprocess.DEVNULL, **extra_env):
        env = dict(self.launcher_env)
        env.update(extra_env)
        self.launcher = self.start([os.path.join(self.dir, "TarvelLauncher"), "sni"], cwd=self.dir,
                                   env=env, stdin=stdin, stdout=subprocess.DEVNULL,
                                   stderr=open(self.err_log, "w"))

    # -- what is checked --

    def icon_rgba(self):
        """The profile's icon as ImageMagick decodes it: (width, height, RGBA bytes)."""
        if shutil.which("convert") is None:
            missing("ImageMagick (convert) is not installed")
        out = subprocess.run(["convert", self.args.icon + "[0]", "-depth", "8", "rgba:-"],
                             check=True, capture_output=True).stdout
        side = int(round((len(out) // 4) ** 0.5))
        return side, side, out

    def check_pixmaps(self, item):
        """True when the item's pixmaps hold the profile's icon at its own size."""
        width, height, rgba = self.expected_icon
        for w, h, argb in item.properties.get("IconPixmap", []):
            if (w, h) != (width, height) or len(argb) != w * h * 4:
                continue
            same = True
            for i in range(w * h):
                a, r, g, b = argb[4 * i:4 * i + 4]
                er, eg, eb, ea = rgba[4 * i:4 * i + 4]
                # A partly transparent pixel may pass through premultiplied form on
                # its way, which rounds its colour by up to 255 / (2 a) + 1.
                if a != ea or any(abs(c - e) * a > 128 + a
                                  for c, e in ((r, er), (g, eg), (b, eb))):
                    same = False
                    break
            if same:
                return True
        return False

    def shown_item(self, what):
        """Waits until the host has read an item whose tip and icon are the profile's."""
        def ready():
            item = self.tray.item()
            if item is None:
                return None
            tip = item.properties.get("ToolTip")
            if not tip or tip[2] != LABEL or not self.check_pixmaps(item):
                return None
            return item
        return self.wait(ready, 30, what)

    def menu_ids(self, item):
        layout = self.tray.menu_layout(item)
        shown = []
        ids = {}
        for item_id, props in layout:
            if props.get("visible", True) is False:
                continue
            if props.get("type") == "separator":
                shown.append("-")
            else:
                label = props.get("label", "")
                shown.append(label)
                ids[label] = item_id
        if shown != MENU:
            raise Failure("menu read with GetLayout is %r, not %r" % (shown, MENU))
        self.log("menu: " + "|".join(shown))
        return ids

    def while_main_waits(self, resume, shown, seen):
        """The tray's icon while the hosted main waits for the file `resume`: waits for main
        to start and for `shown()` (which gives the icon's item or window), fails when main
        returned meanwhile, logs `seen` and lets main return; gives what `shown` gave."""
        self.wait(lambda: "main waiting" in self.fake_log(), 30, "the hosted main to start")
        result = shown()
        if "main resumed" in self.fake_log():
            raise Failure("main returned before the tray had the icon")
        self.log("while main runs: " + seen)
        open(resume, "w").close()
        self.wait(lambda: "main resumed" in self.fake_log(), 30, "main to return")
        return result

    def count(self, prefix):
        return len(self.lines(prefix))

    def end_with_exit(self, item, ids):
        self.tray.click(item, ids["Exit"])
        try:
            status = self.launcher.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the launcher did not end after Exit")
        if status != 0:
            raise Failure("exit status %d after Exit" % status)
        self.log("Exit: status 0")

    # -- the cases --

    def run_early(self):
        self.tray.start()
        resume = os.path.join(self.tmp, "resume")
        self.start_launcher(FAKEJVM_MAIN_WAIT=resume)
        item = self.while_main_waits(
            resume, lambda: self.shown_item("the item's tooltip and icon while main runs"),
            "tooltip %r, pixmaps are the profile's icon" % LABEL)

        ids = self.menu_ids(item)
        log_file = os.path.join(self.dir, "logs/app.log")
        self.tray.click(item, ids["Edit Logs"])
        self.wait(lambda: log_file in self.opened(), 20, "Edit Logs to open the log file")
        self.log("Edit Logs: opened " + log_file)

        self.tray.click(item, ids["About"])
        about = "about: About - " + LABEL
        self.wait(lambda: self.count(about) == 1, 20, "About from the menu")
        self.log("About: " + about)
        # The primary action (a left click) shows About too; the secondary one (a middle
        # click) and the host's context-menu request do nothing.
        self.tray.call(item, sni_host.ITEM_IFACE, "SecondaryActivate", 1, 1)
        self.tray.call(item, sni_host.ITEM_IFACE, "ContextMenu", 1, 1)
        self.tray.call(item, sni_host.ITEM_IFACE, "Activate", 1, 1)
        self.wait(lambda: self.count(about) == 2, 20, "About from Activate")
        self.log("Activate: " + about)
        if self.count("about: ") != 2:
            raise Failure("SecondaryActivate or ContextMenu showed About")

        # A tray that restarts gets the item again.
        before = self.tray.registrations
        self.tray.stop()
        self.tray.start()
        self.wait(lambda: self.tray.registrations > before, 30, "the item in the restarted tray")
        item = self.shown_item("the item's tooltip and icon in the restarted tray")
        ids = self.menu_ids(item)
        self.log("restarted tray: item registered again with the profile's tip and icon")

        self.tray.click(item, ids["Edit Configuration"])
        self.wait(lambda: self.count("confirm: " + CONFIRM) == 1, 20, "the confirmation")
        if self.args.display == "x11":
            # OK is the default button: Return answers it.
            def box():
                r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Information$"],
                                   capture_output=True, text=True, env=self.xenv())
                return r.stdout.split()
            window = self.wait(box, 20, "the confirmation's window")[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.xenv())
            subprocess.run(["xdotool", "key", "Return"], env=self.xenv())
            config = "app.cfg"  # the profile's text, as the profile gives it
            self.wait(lambda: config in self.opened(), 20, "Edit Configuration to open its file")
            self.log("Edit Configuration: confirmed, opened " + config)
        else:
            self.log("Edit Configuration: confirmation shown (left open: no input here)")
        self.end_with_exit(item, ids)

    def run_late(self):
        master, slave = pty.openpty()
        t0 = time.monotonic()
        self.start_launcher(stdin=slave)
        os.close(slave)
        notice = "TarvelLauncher: no system tray yet"
        self.wait(lambda: any(l.startswith(notice) for l in self.transcript()), 20,
                  "the notice that no tray is there")
        self.log("notice: " + [l for l in self.transcript() if l.startswith(notice)][0])
        # Commands typed on the terminal reach the menu while no tray is there.
        self.wait(lambda: "main waiting" in self.fake_log() or self.count("tray: icon: ") > 0,
                  20, "the start to finish")
        os.write(master, b"About\n")
        about = "about: About - " + LABEL
        self.wait(lambda: self.count(about) == 1, 20, "About typed on the terminal")
        self.log("terminal: About -> " + about)

        time.sleep(max(0.0, t0 + 3.0 - time.monotonic()))  # the tray comes 3 s late
        self.tray.start()
        item = self.shown_item("the item in the tray that came 3 s late")
        self.log("tray 3 s late: item registered with the profile's tip and icon")
        ids = self.menu_ids(item)
        notices = [l for l in self.transcript() if l.startswith(notice)]
        if len(notices) != 1:
            raise Failure("the notice was written %d times" % len(notices))
        self.end_with_exit(item, ids)
        os.close(master)

    def typed(self, master, command, seconds, what):
        """Types a menu command on the launcher's terminal; waits for its About."""
        about = "about: About - " + LABEL
        before = self.count(about)
        os.write(master, command.encode() + b"\n")
        self.wait(lambda: self.count(about) > before, seconds, what)

    def run_silent(self):
        master, slave = pty.openpty()
        self.tray.start(silent=True)
        self.start_launcher(stdin=slave)
        os.close(slave)
        # An unanswered watcher costs the start at most about a second, not D-Bus's 25 s
        # (twice: the launcher's question and Qt's own).
        self.wait(lambda: any(l.startswith("callstaticvoidmethod") for l in self.fake_log()),
                  15, "the hosted main with a silent watcher on the bus")
        notice = "TarvelLauncher: no system tray yet"
        if not any(l.startswith(notice) for l in self.transcript()):
            raise Failure("no notice that no tray is there with a silent watcher")
        self.log("silent watcher at start: main ran, notice written")
        self.typed(master, "About", 10, "About typed on the terminal")

        self.tray.stop()
        self.tray.start()
        item = self.shown_item("the item in the answering watcher after the silent one")
        self.log("answering watcher: item registered with the profile's tip and icon")

        # A watcher that restarts as a silent one leaves the event loop running.
        self.tray.stop()
        self.tray.start(silent=True)
        self.typed(master, "About", 10, "About typed while a silent watcher restarted")
        self.log("silent watcher after a restart: the terminal's About still answered")
        before = self.tray.registrations
        self.tray.stop()
        self.tray.start()
        self.wait(lambda: self.tray.registrations > before, 30, "the item after the silent one")
        item = self.shown_item("the item in the watcher after the silent restart")
        self.log("answering watcher again: the icon is back")
        self.end_with_exit(item, self.menu_ids(item))
        os.close(master)

    def run_creating(self):
        created = os.path.join(self.tmp, "created")
        resume = os.path.join(self.tmp, "resume")
        self.start_launcher(FAKEJVM_CREATE_WAIT=created, FAKEJVM_MAIN_WAIT=resume)
        self.wait(lambda: "create waiting" in self.fake_log(), 30, "the VM's creation")
        if self.args.tray == "xembed":
            self.start_trayer()
        else:
            self.tray.start()
        open(created, "w").close()
        what = "the icon of the tray that started while the VM was made"
        if self.args.tray == "xembed":
            window = self.while_main_waits(resume, lambda: self.shown_icon(what), what)
            self.exit_by_menu(window)
        else:
            item = self.while_main_waits(resume, lambda: self.shown_item(what), what)
            self.end_with_exit(item, self.menu_ids(item))

    def run_nohost(self):
        self.tray.start(host=False)
        self.start_launcher()
        notice = "TarvelLauncher: no system tray yet"
        self.wait(lambda: any(l.startswith(notice) for l in self.transcript()), 20,
                  "the notice that no tray is there")
        self.wait(lambda: any(l.startswith("callstaticvoidmethod") for l in self.fake_log()),
                  20, "the hosted main")
        self.log("watcher without a host: notice written")
        self.tray.register_host()
        item = self.shown_item("the item once the host registered")
        self.log("host registered: item shown with the profile's tip and icon")

        # The restarted watcher's host registers after the launcher has had the news of
        # the new watcher, and after the item, if it is still there, has registered
        # again by itself (Qt's item does when a watcher starts): that registration,
        # made before the host, is not kept.
        old = item.service
        self.tray.stop()
        self.tray.start(host=False)
        started = "tray: news: a StatusNotifierWatcher started (watcher without a host)"
        self.wait(lambda: self.count(started) >= 1, 20,
                  "the launcher's news of the restarted watcher")
        self.wait(lambda: old in self.tray.unkept or not self.tray.on_bus(old), 20,
                  "the old item to register again or to leave the bus")
        self.tray.register_host()
        item = self.shown_item("the item in the restarted watcher once its host registered")
        self.log("restarted watcher, host after its news: the icon is back")
        self.end_with_exit(item, self.menu_ids(item))

    # -- an XEmbed tray (trayer) --

    def start_trayer(self):
        self.trayer = self.start(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                                  "request", "--height", "32"], env=self.xenv(),
                                 stdout=subprocess.DEVNULL,
                                 stderr=open(os.path.join(self.tmp, "display.log"), "a"))
        # Its panel holds the tray manager's window once it owns the tray selection.
        def ready():
            for panel in self.x("xdotool", "search", "--name", "^panel$").split():
                children = re.search(r"(\d+) child", self.x("xwininfo", "-id", panel, "-children"))
                if children and int(children.group(1)) > 0:
                    return True
            return False
        self.wait(ready, 30, "trayer's panel")
        self.log("trayer: started")

    def stop_trayer(self):
        self.trayer.terminate()
        self.trayer.wait(timeout=10)
        self.log("trayer: stopped")

    def x(self, *argv):
        return subprocess.run(list(argv), capture_output=True, text=True, env=self.xenv()).stdout

    def icon_window(self):
        """The launcher's window embedded in trayer's panel: (id, x, y, width, height)."""
        panels = self.x("xdotool", "search", "--name", "^panel$").split()
        for panel in panels:
            for line in self.x("xwininfo", "-id", panel, "-tree").splitlines():
                if '"TarvelLauncher": ("TarvelLauncher"' in line:
                    window = line.split()[0]
                    geometry = dict(l.split("=", 1) for l in self.x(
                        "xdotool", "getwindowgeometry", "--shell", window).split())
                    return (window, int(geometry["X"]), int(geometry["Y"]),
                            int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
        return None

    def shows_profile_icon(self, window):
        """True when a third of the window's pixels or more are the profile icon's green and yellow
        (the built-in icon is blue and white; an unpainted window shows the panel)."""
        raw = subprocess.run(["import", "-window", window[0], "-depth", "8", "rgb:-"],
                             capture_output=True, env=self.xenv()).stdout
        pixels = len(raw) // 3
        if pixels == 0:
            return False
        ours = 0
        for i in range(pixels):
            r, g, b = raw[3 * i:3 * i + 3]
            if (g >= 100 and r < 80 and b < 80) or (r > 200 and g > 200 and b < 80):
                ours += 1
        return ours * 3 >= pixels

    def shown_icon(self, what):
        def ready():
            window = self.icon_window()
            return window if window is not None and self.shows_profile_icon(window) else None
        window = self.wait(ready, 30, what)
        self.log("icon window %s (%dx%d) shows the profile's icon" % (window[0], window[3],
                                                                       window[4]))
        return window

    def menu_window(self, icon):
        """The open menu, found from the outside: the launcher's shown top-level window (by its
        WM_CLASS), not the icon, that no window manager manages (override-redirect, as every
        popup)."""
        for window in self.x("xdotool", "search", "--onlyvisible", "--class",
                             "^TarvelLauncher$").split():
            if int(window) == int(icon, 0):
                continue
            if "Override Redirect State: yes" in self.x("xwininfo", "-id", window):
                return window
        return None

    def picture(self, window):
        """What a window shows, as raw pixels: it changes when a menu's highlight moves."""
        return subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                              capture_output=True, env=self.xenv()).stdout

    def exit_by_menu(self, window):
        """Opens the menu with a right-button press on the icon and takes Exit, its last item."""
        menu = "menu: " + "|".join(MENU)
        opened = self.count(menu)
        cx, cy = window[1] + window[3] // 2, window[2] + window[4] // 2
        self.x("xdotool", "mousemove", str(cx), str(cy), "mousedown", "3")
        self.wait(lambda: self.count(menu) > opened, 20, "the menu to open on the press")
        self.x("xdotool", "mouseup", "3")
        self.log("right-button press: " + menu)
        popup = self.wait(lambda: self.menu_window(window[0]), 20, "the menu's window")
        # The pointer leaves the menu, so that no item is highlighted; a menu's picture that
        # stays the same for a moment has taken that in.
        self.x("xdotool", "mousemove", "0", "767")
        last = [None]

        def still():
            now = self.picture(popup)
            same = now == last[0]
            last[0] = now
            if not same:
                time.sleep(0.1)
            return same
        self.wait(still, 10, "the menu's picture to settle")
        # From no highlight, Up takes the last item, Exit. A press that reaches the menu
        # before it has taken the keyboard changes nothing and is sent again.
        for _ in range(20):
            before = self.picture(popup)
            self.x("xdotool", "key", "Up")
            try:
                self.wait(lambda: self.picture(popup) != before, 1, "a highlight")
            except Failure:
                continue
            break
        else:
            raise Failure("no item of the menu was highlighted")
        self.x("xdotool", "key", "Return")
        try:
            status = self.launcher.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the launcher did not end after Exit")
        if status != 0:
            raise Failure("exit status %d after Exit" % status)
        self.log("Exit: status 0")

    def run_xembed_early(self):
        self.start_trayer()
        resume = os.path.join(self.tmp, "resume")
        self.start_launcher(FAKEJVM_MAIN_WAIT=resume)
        window = self.while_main_waits(
            resume, lambda: self.shown_icon("the profile's icon in the tray while main runs"),
            "the tray shows the profile's icon")

        # A double click with the left button shows About.
        cx, cy = window[1] + window[3] // 2, window[2] + window[4] // 2
        self.x("xdotool", "mousemove", str(cx), str(cy), "click", "--repeat", "2", "--delay",
               "80", "1")
        about = "about: About - " + LABEL
        self.wait(lambda: self.count(about) == 1, 20, "About from a double click")
        self.log("double click: " + about)

        # A tray that restarts gets the icon back.
        self.stop_trayer()
        self.start_trayer()
        window = self.shown_icon("the icon in the restarted tray")
        self.log("restarted tray: the icon is back")
        self.exit_by_menu(window)

    def run_xembed_late(self):
        t0 = time.monotonic()
        self.start_launcher()
        notice = "TarvelLauncher: no system tray yet"
        self.wait(lambda: any(l.startswith(notice) for l in self.transcript()), 20,
                  "the notice that no tray is there")
        self.wait(lambda: self.count("tray: icon: ") > 0, 20, "the start to finish")
        time.sleep(max(0.0, t0 + 3.0 - time.monotonic()))  # the tray comes 3 s late
        self.start_trayer()
        window = self.shown_icon("the icon in the tray that came 3 s late")
        self.log("tray 3 s late: the icon is there")
        self.exit_by_menu(window)

    def xenv(self):
        env = os.environ.copy()
        env.update(self.display_env)
        return env

    def run(self):
        self.expected_icon = self.icon_rgba()
        self.start_display()
        self.make_launcher_dir()
        self.tray = sni_host.Tray(os.environ["DBUS_SESSION_BUS_ADDRESS"], log=self.log)
        if self.args.tray == "xembed":
            for tool in ("trayer", "xwininfo", "import"):
                if shutil.which(tool) is None:
                    missing("%s is not installed" % tool)
            if self.args.case == "creating":
                self.run_creating()
            else:
                getattr(self, "run_xembed_" + self.args.case)()
        else:
            getattr(self, "run_" + self.args.case)()

    def cleanup(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", choices=("x11", "wayland"), required=True)
    parser.add_argument("--case", choices=("early", "late", "creating", "silent", "nohost"), required=True)
    parser.add_argument("--tray", choices=("sni", "xembed"), default="sni")
    parser.add_argument("launcher")
    parser.add_argument("fakejvm")
    parser.add_argument("icon")
    args = parser.parse_args()
    args.launcher, args.fakejvm, args.icon = (os.path.abspath(p) for p in
                                              (args.launcher, args.fakejvm, args.icon))
    if args.tray == "xembed" and args.display != "x11":
        parser.error("an XEmbed tray needs --display x11")
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        missing("a session bus: run the test under dbus-run-session")
    test = Test(args)
    try:
        test.run()
    except Exception as error:  # a Failure, or a call on the bus that went wrong
        if not isinstance(error, Failure):
            traceback.print_exc(file=sys.stdout)
        print("FAILED: %s" % error)
        launcher = getattr(test, "launcher", None)
        if launcher is not None:
            print("--- the launcher %s" % ("still runs" if launcher.poll() is None
                                          else "ended with status %d" % launcher.returncode))
        print("--- launcher's standard error:")
        print("\n".join(test.transcript()))
        try:
            with open(os.path.join(test.tmp, "display.log")) as f:
                print("--- the display server's and the tray's output:\n" + f.read())
        except FileNotFoundError:
            pass
        test.cleanup()
        sys.exit(1)
    print("--- launcher's standard error:")
    print("\n".join(test.transcript()))
    test.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main()
