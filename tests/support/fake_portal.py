#!/usr/bin/python3
# The desktop portal's RemoteDesktop and ScreenCast interfaces as the Wayland backend sees
# them, on the session bus it runs on (a test's private one), with the consent answer and
# the monitors a test chooses. It logs every call the desktop accepts, with the time on
# CLOCK_MONOTONIC in milliseconds, so that a test reads what would have reached the
# compositor, and when. Requests, sessions, results and error replies follow the real
# portal, so that a client tested here behaves the same there.
#
# Usage: fake_portal.py --consent granted|cancelled|refused --flavour gnome|kde
#            --monitors WxH@X,Y[;WxH@X,Y...] --log FILE [--close-after-start SECONDS]
# Prints "ready" once it owns org.freedesktop.portal.Desktop; ends on SIGTERM or SIGINT.
#
# The system interpreter: Debian's python3-dbus and python3-gi are installed for it alone.
import argparse
import itertools
import signal
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
DESKTOP_PATH = "/org/freedesktop/portal/desktop"
REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
SCREEN_CAST = "org.freedesktop.portal.ScreenCast"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"

KEYBOARD, POINTER = 1, 2
RESPONSES = {"granted": 0, "cancelled": 1, "refused": 2}
FIRST_NODE_ID = 40

PROPERTY_VALUES = {
    REMOTE_DESKTOP: {"version": dbus.UInt32(1), "AvailableDeviceTypes": dbus.UInt32(3)},
    SCREEN_CAST: {
        "version": dbus.UInt32(4),
        "AvailableSourceTypes": dbus.UInt32(3),
        "AvailableCursorModes": dbus.UInt32(7),
    },
}


class AccessDenied(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.AccessDenied"


class Failed(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.Failed"


class UnknownProperty(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.UnknownProperty"


def parse_monitors(text):
    """'1280x720@0,0;1024x768@1280,0' -> [((1280, 720), (0, 0)), ...]"""
    monitors = []
    for item in text.split(";"):
        size, position = item.split("@")
        width, height = size.split("x")
        x, y = position.split(",")
        monitors.append(((int(width), int(height)), (int(x), int(y))))
    return monitors


def log_word(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return ("%.3f" % value).rstrip("0").rstrip(".")
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    return str(int(value))


def sender_part(sender):
    """The caller's unique name as it appears in request and session paths."""
    return sender.lstrip(":").replace(".", "_")


class CallLog:
    def __init__(self, path):
        self.file = open(path, "a", encoding="utf-8")

    def write(self, method, *args):
        milliseconds = int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000)
        words = [str(milliseconds), method] + [log_word(arg) for arg in args]
        self.file.write(" ".join(words) + "\n")
        self.file.flush()


class Request(dbus.service.Object):
    """One call's answer: Response comes from the main loop once the call has returned,
    unless the caller closed the request first."""

    def __init__(self, bus, path, response, results, after=None):
        super().__init__(bus, path)
        self.closed = False
        GLib.idle_add(self.respond, response, results, after)

    def respond(self, response, results, after):
        if not self.closed:
            self.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
            self.remove_from_connection()
            if after:
                after()
        return False

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        self.closed = True
        self.remove_from_connection()

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, portal, path, sender):
        super().__init__(portal.bus, path)
        self.portal = portal
        self.path = path
        self.sender = sender
        self.devices_asked = KEYBOARD | POINTER
        self.devices_selected = False
        self.sources = None  # (types, multiple, cursor_mode) once selected
        self.starting = False
        self.started = False
        self.devices = 0
        self.streams = []  # [(node id, (width, height), (x, y))]

    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        self.portal.log.write("Close")
        self.end(notify=False)

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass

    def end(self, notify):
        """Closed goes out only when the desktop ends the session, not when its owner does."""
        if self.path not in self.portal.sessions:
            return
        del self.portal.sessions[self.path]
        if notify:
            self.Closed(dbus.Dictionary({}, signature="sv"))
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, options):
        super().__init__(bus, DESKTOP_PATH)
        self.bus = bus
        self.options = options
        self.log = CallLog(options.log)
        self.sessions = {}
        self.tokens = itertools.count(1)

    # --- requests and sessions -------------------------------------------------------------

    def request(self, sender, options, response=0, results=None, after=None):
        token = str(options.get("handle_token", "fake%d" % next(self.tokens)))
        path = "%s/request/%s/%s" % (DESKTOP_PATH, sender_part(sender), token)
        Request(self.bus, path, response, results or {}, after)
        return dbus.ObjectPath(path)

    def session(self, handle, sender):
        """The caller's own open session, as the real portal looks it up."""
        session = self.sessions.get(str(handle))
        if session is None or session.sender != sender:
            raise AccessDenied("Invalid session")
        return session

    def device_session(self, handle, sender, device):
        session = self.session(handle, sender)
        if not session.started or not session.devices & device:
            name = "keyboard" if device == KEYBOARD else "pointer"
            raise Failed("Session doesn't have access to a device of type: " + name)
        return session

    def streams_for(self, session):
        types, multiple, cursor_mode = session.sources
        monitors = self.options.monitors if multiple else self.options.monitors[:1]
        return [(FIRST_NODE_ID + i, size, position) for i, (size, position) in enumerate(monitors)]

    def stream_results(self, session):
        streams = []
        for node_id, size, position in session.streams:
            properties = {"size": dbus.Struct(size, signature="ii"), "source_type": dbus.UInt32(1)}
            if self.options.flavour == "gnome":
                properties["position"] = dbus.Struct(position, signature="ii")
            streams.append(dbus.Struct(
                (dbus.UInt32(node_id), dbus.Dictionary(properties, signature="sv")),
                signature="ua{sv}"))
        return dbus.Array(streams, signature="(ua{sv})")

    # --- RemoteDesktop -----------------------------------------------------------------------

    @dbus.service.method(REMOTE_DESKTOP, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        self.log.write("CreateSession")
        token = str(options.get("session_handle_token", "fake%d" % next(self.tokens)))
        path = "%s/session/%s/%s" % (DESKTOP_PATH, sender_part(sender), token)
        if path in self.sessions:
            raise Failed("Session already exists")
        self.sessions[path] = Session(self, path, sender)
        return self.request(sender, options, results={"session_handle": dbus.String(path)})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SelectDevices(self, handle, options, sender):
        session = self.session(handle, sender)
        if session.starting or session.started:
            raise Failed("Can only select devices before starting")
        session.devices_asked = int(options.get("types", KEYBOARD | POINTER))
        session.devices_selected = True
        self.log.write("SelectDevices", session.devices_asked)
        return self.request(sender, options)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="osa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Start(self, handle, parent_window, options, sender):
        session = self.session(handle, sender)
        if session.starting or session.started:
            raise Failed("Can only start once")
        session.starting = True
        self.log.write("Start", str(parent_window))
        response = RESPONSES[self.options.consent]
        if response != 0:
            # A refused or cancelled start ends the session, as the real portal does.
            return self.request(sender, options, response, after=lambda: session.end(True))
        session.devices = session.devices_asked
        results = {"devices": dbus.UInt32(session.devices)}
        if session.sources is not None:
            session.streams = self.streams_for(session)
            results["streams"] = self.stream_results(session)
        return self.request(sender, options, 0, results, after=lambda: self.started(session))

    def started(self, session):
        session.started = True
        if self.options.close_after_start is not None:
            GLib.timeout_add(int(self.options.close_after_start * 1000),
                             lambda: session.end(True))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}dd", sender_keyword="sender")
    def NotifyPointerMotion(self, handle, options, dx, dy, sender):
        self.device_session(handle, sender, POINTER)
        self.log.write("NotifyPointerMotion", float(dx), float(dy))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}udd", sender_keyword="sender")
    def NotifyPointerMotionAbsolute(self, handle, options, stream, x, y, sender):
        session = self.device_session(handle, sender, POINTER)
        # The real portal checks the position against every stream's size, whichever
        # stream is named; the compositor then places it on the named one.
        if not any(0 <= x < size[0] and 0 <= y < size[1] for _, size, _ in session.streams):
            raise Failed("Invalid position")
        self.log.write("NotifyPointerMotionAbsolute", int(stream), float(x), float(y))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu", sender_keyword="sender")
    def NotifyPointerButton(self, handle, options, button, state, sender):
        self.device_session(handle, sender, POINTER)
        self.log.write("NotifyPointerButton", int(button), int(state))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}dd", sender_keyword="sender")
    def NotifyPointerAxis(self, handle, options, dx, dy, sender):
        self.device_session(handle, sender, POINTER)
        self.log.write("NotifyPointerAxis", float(dx), float(dy))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}ui", sender_keyword="sender")
    def NotifyPointerAxisDiscrete(self, handle, options, axis, steps, sender):
        self.device_session(handle, sender, POINTER)
        self.log.write("NotifyPointerAxisDiscrete", int(axis), int(steps))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu", sender_keyword="sender")
    def NotifyKeyboardKeycode(self, handle, options, keycode, state, sender):
        self.device_session(handle, sender, KEYBOARD)
        self.log.write("NotifyKeyboardKeycode", int(keycode), int(state))

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu", sender_keyword="sender")
    def NotifyKeyboardKeysym(self, handle, options, keysym, state, sender):
        self.device_session(handle, sender, KEYBOARD)
        self.log.write("NotifyKeyboardKeysym", int(keysym), int(state))

    # --- ScreenCast --------------------------------------------------------------------------

    @dbus.service.method(SCREEN_CAST, in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SelectSources(self, handle, options, sender):
        session = self.session(handle, sender)
        if session.starting or session.started:
            raise Failed("Sources must be selected before starting")
        session.sources = (int(options.get("types", 1)), bool(options.get("multiple", False)),
                           int(options.get("cursor_mode", 1)))
        self.log.write("SelectSources", *session.sources)
        return self.request(sender, options)

    # --- properties --------------------------------------------------------------------------

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        value = PROPERTY_VALUES.get(str(interface), {}).get(str(name))
        if value is None:
            raise UnknownProperty("No such property: %s.%s" % (interface, name))
        return value

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(PROPERTY_VALUES.get(str(interface), {}), signature="sv")


def main():
    parser = argparse.ArgumentParser(description="A desktop portal for tests.")
    parser.add_argument("--consent", choices=RESPONSES, required=True)
    parser.add_argument("--flavour", choices=("gnome", "kde"), required=True)
    parser.add_argument("--monitors", type=parse_monitors, required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--close-after-start", type=float, metavar="SECONDS")
    options = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, options)
    reply = bus.request_name(BUS_NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    if reply != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        sys.exit("fake_portal: %s is taken on this bus" % BUS_NAME)

    loop = GLib.MainLoop()
    for number in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, lambda: loop.quit())
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
