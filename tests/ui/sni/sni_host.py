"""A small StatusNotifierItem tray for the tests: a watcher (org.kde.StatusNotifierWatcher)
and a host in one, on the session bus, driven by GLib's main loop.

The watcher owns its name on a connection of its own, so that stopping it (closing that
connection) and starting it again looks to an item like a tray that restarts. It answers
IsStatusNotifierHostRegistered with true and declares its properties in its introspection
data, as Qt checks both before it uses the protocol. As host it reads every registered
item's properties, again whenever the item announces a change, and keeps what it read.

Started with host=False it is a watcher whose host has not registered yet: it answers
IsStatusNotifierHostRegistered with false, and an item that registers before the host
is not kept (there is nowhere to show it): an item must register once the host has
(register_host() says so with StatusNotifierHostRegistered). Started with silent=True it owns the name and answers nothing at
all, as a hung watcher.
"""

import time

import dbus
import dbus.bus
import dbus.lowlevel
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER_NAME = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM_IFACE = "org.kde.StatusNotifierItem"
MENU_IFACE = "com.canonical.dbusmenu"
PROPS_IFACE = "org.freedesktop.DBus.Properties"
DEFAULT_ITEM_PATH = "/StatusNotifierItem"

WATCHER_XML = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg name="xml" type="s" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
    </method>
  </interface>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>
"""


def plain(value):
    """A D-Bus value as plain Python values (bytes for byte arrays)."""
    if isinstance(value, dbus.Array) and value.signature == "y":
        return bytes(value)
    if isinstance(value, (dbus.Array, list)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Struct, tuple)):
        return tuple(plain(v) for v in value)
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16, dbus.UInt32,
                          dbus.UInt64, dbus.Byte)):
        return int(value)
    return value


class Item:
    """A registered item as the host last read it."""

    def __init__(self, service, path):
        self.service = service  # the bus name it is reached at
        self.path = path
        self.properties = {}  # name -> plain value, from the last complete read
        self.reads = 0  # complete reads of its properties


class _WatcherObject(dbus.service.Object):
    def __init__(self, tray, connection):
        super().__init__(connection, WATCHER_PATH)
        self._tray = tray

    @dbus.service.method("org.freedesktop.DBus.Introspectable", in_signature="",
                         out_signature="s")
    def Introspect(self):
        return WATCHER_XML

    @dbus.service.method(PROPS_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self._properties()[str(name)]

    @dbus.service.method(PROPS_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._properties()

    def _properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(
                [i.service + i.path for i in self._tray.items.values()], signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(self._tray.host),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(WATCHER_NAME, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        service = str(service)
        if service.startswith("/"):
            name, path = str(sender), service
        else:
            name, path = service, DEFAULT_ITEM_PATH
        if not self._tray.host:
            self._tray.unkept.append(name)
            self._tray.log("item not kept, no host yet: %s%s" % (name, path))
            return
        self._tray._add_item(name, path)
        self.StatusNotifierItemRegistered(name + path)

    @dbus.service.method(WATCHER_NAME, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER_NAME, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(WATCHER_NAME, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass

    @dbus.service.signal(WATCHER_NAME, signature="")
    def StatusNotifierHostRegistered(self):
        pass


class Tray:
    """The watcher and host. `address` is the session bus; `log` is called with a line for
    each thing that happens (registration, reads)."""

    def __init__(self, address, log=print):
        DBusGMainLoop(set_as_default=True)
        self.address = address
        self.log = log
        self.items = {}  # service name -> Item
        self.registrations = 0  # items registered since the test began, counted again
        self.host = True  # whether the host has registered with the watcher
        self.unkept = []  # items that registered while no host was there, by bus name
        self._watcher_connection = None
        self._watcher = None
        # The host's own connection: it reads the items and watches their names.
        self.bus = dbus.bus.BusConnection(address)
        self.bus.add_signal_receiver(self._name_owner_changed, "NameOwnerChanged",
                                     "org.freedesktop.DBus", "org.freedesktop.DBus",
                                     "/org/freedesktop/DBus")
        self._item_signals = []

    # -- the watcher's life --

    def start(self, host=True, silent=False):
        """Owns the watcher's name on a new connection; with a registered host, or (host=False)
        one that registers later with register_host(); silent=True: a watcher that answers
        no call."""
        assert self._watcher is None
        self.host = host
        self._watcher_connection = dbus.bus.BusConnection(self.address)
        if silent:
            # Every call reaches this filter first and stays unanswered.
            self._watcher_connection.add_message_filter(
                lambda connection, message: dbus.lowlevel.HANDLER_RESULT_HANDLED)
            self._watcher = True
        else:
            self._watcher = _WatcherObject(self, self._watcher_connection)
        reply = self._watcher_connection.request_name(WATCHER_NAME,
                                                      dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
        if reply != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
            raise RuntimeError("cannot own %s (reply %d)" % (WATCHER_NAME, reply))
        self.log("watcher: started%s" % (" (silent)" if silent else "" if host else
                                          " (no host yet)"))

    def register_host(self):
        """The host registers with the watcher, which says so."""
        assert isinstance(self._watcher, _WatcherObject) and not self.host
        self.host = True
        self._watcher.StatusNotifierHostRegistered()
        self.log("host: registered")

    def stop(self):
        """Gives up the name and forgets every item, as a tray that ends."""
        if self._watcher is None:
            return
        if isinstance(self._watcher, _WatcherObject):
            self._watcher.remove_from_connection()
        self._watcher_connection.close()
        self._watcher = None
        self._watcher_connection = None
        for match in self._item_signals:
            match.remove()
        self._item_signals = []
        self.items.clear()
        self.log("watcher: stopped")

    @property
    def running(self):
        return self._watcher is not None

    # -- the host --

    def _add_item(self, service, path):
        item = Item(service, path)
        self.items[service] = item
        self.registrations += 1
        self.log("item registered: %s%s" % (service, path))
        for signal in ("NewIcon", "NewToolTip", "NewTitle", "NewStatus", "NewMenu"):
            self._item_signals.append(self.bus.add_signal_receiver(
                lambda *args, s=service: self._read(s), signal, ITEM_IFACE, service, path))
        self._read(service)

    def _read(self, service):
        item = self.items.get(service)
        if item is None:
            return

        def done(values, item=item):
            if self.items.get(item.service) is not item:
                return
            item.properties = plain(values)
            item.reads += 1
            self.log("item read %d: %s tooltip=%r" % (item.reads, item.service,
                                                        item.properties.get("ToolTip")))

        def failed(error, item=item):
            self.log("item read failed: %s: %s" % (item.service, error))

        self.bus.get_object(service, item.path, introspect=False).GetAll(
            ITEM_IFACE, dbus_interface=PROPS_IFACE, reply_handler=done, error_handler=failed)

    def _name_owner_changed(self, name, old, new):
        if name in self.items and not new:
            del self.items[name]
            self.log("item gone: %s" % name)

    # -- what a test asks of an item --

    def item(self):
        """The one registered item that has been read, or None."""
        for item in self.items.values():
            if item.reads > 0:
                return item
        return None

    def on_bus(self, name):
        """Whether a connection has the bus name `name`."""
        return bool(self.bus.name_has_owner(name))

    def call(self, item, interface, method, *args, path=None):
        proxy = self.bus.get_object(item.service, path or item.path, introspect=False)
        return getattr(proxy, method)(*args, dbus_interface=interface, timeout=10)

    def menu_layout(self, item):
        """The menu as [(id, properties)] of the root's children, read with GetLayout."""
        menu_path = item.properties.get("Menu")
        _revision, layout = self.call(item, MENU_IFACE, "GetLayout", dbus.Int32(0),
                                      dbus.Int32(-1), dbus.Array([], signature="s"),
                                      path=menu_path)
        children = []
        for child in layout[2]:
            child_id, props, _sub = child
            children.append((int(child_id), plain(props)))
        return children

    def click(self, item, item_id):
        self.call(item, MENU_IFACE, "Event", dbus.Int32(item_id), "clicked",
                  dbus.Int32(0, variant_level=1), dbus.UInt32(int(time.time())),
                  path=item.properties.get("Menu"))

    def menu_event(self, item, item_id, event):
        self.call(item, MENU_IFACE, "Event", dbus.Int32(item_id), event,
                  dbus.Int32(0, variant_level=1), dbus.UInt32(int(time.time())),
                  path=item.properties.get("Menu"))


def wait_for(predicate, seconds, what):
    """Runs the main loop until `predicate()` gives a true value, which it returns; raises
    TimeoutError naming `what` after `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    tick = GLib.timeout_add(20, lambda: True)  # wakes the loop to look again
    try:
        while True:
            result = predicate()
            if result:
                return result
            if time.monotonic() > deadline:
                raise TimeoutError("timed out after %g s waiting for %s" % (seconds, what))
            context.iteration(True)
    finally:
        GLib.source_remove(tick)


def main():
    """Run alone: a watcher and host on the session bus until ended (SIGTERM); it writes
    "ready" on standard output once it owns its name."""
    import os
    import signal
    import sys

    tray = Tray(os.environ["DBUS_SESSION_BUS_ADDRESS"], log=lambda line: None)
    tray.start()
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    loop.run()
    sys.exit(0)


if __name__ == "__main__":
    main()
