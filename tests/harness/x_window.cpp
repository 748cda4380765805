/*
 * Finds another process's window on the X server, reads its pixels and place, and drives it with
 * input. WaitForWindow comes first: it searches the window tree by title and process id and keeps
 * the match in window, which the calls for capture, geometry, closing and focus then use. Key,
 * Button and PressKeycode name no window; the server routes their events like those of a real
 * device, so Focus has to come before typing. Each XTEST event is followed by XSync, so the server
 * has taken it before the caller goes on.
 */
#include "tests/harness/x_window.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

::Display* Conn(void* connection) {
    return static_cast<::Display*>(connection);
}

// A window that goes away or is covered while it is looked at makes a
// request fail; the default handler would end the test process (leaving the
// program running), so failures only make the look come back empty.
int IgnoreXError(::Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XWindowProbe::XWindowProbe() {
    connection = XOpenDisplay(nullptr);
    // Xlib keeps one error handler for the whole process, so this also covers other connections
    // the test opens.
    if (connection != nullptr) XSetErrorHandler(IgnoreXError);
}

XWindowProbe::~XWindowProbe() {
    if (connection != nullptr) XCloseDisplay(Conn(connection));
}

long XWindowProbe::WindowPid(unsigned long candidate) {
    // With True the atom is looked up, not created; None means that no client has ever named this
    // property, so no window can carry it.
    Atom pidAtom = XInternAtom(Conn(connection), "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(Conn(connection), candidate, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) {
            // Xlib hands out format 32 items as C longs, even where a long has 64 bits, so the
            // item is read as an unsigned long and not as a 32-bit integer.
            pid = *reinterpret_cast<unsigned long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// Searches depth first and returns 0 when nothing matches. It has to go below the root's direct
// children because a window manager may put the program's window inside a frame of its own.
unsigned long XWindowProbe::FindWindow(unsigned long parent, const std::string& title, long pid) {
    ::Window root = 0;
    ::Window up = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(Conn(connection), parent, &root, &up, &children, &count) == 0) return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(Conn(connection), children[i], &name) != 0 && name != nullptr) {
            XWindowAttributes attributes;
            // The title is compared first because it is already here; the process id and the map
            // state each cost another request to the server.
            if (title == name && WindowPid(children[i]) == pid &&
                XGetWindowAttributes(Conn(connection), children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
        if (found == 0) found = FindWindow(children[i], title, pid);
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool XWindowProbe::WaitForWindow(const std::string& title, long pid, double seconds) {
    if (connection == nullptr) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each look overwrites window, so after a timeout it is 0 and the methods that check it
        // return early.
        window = FindWindow(DefaultRootWindow(Conn(connection)), title, pid);
        if (window != 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<unsigned char> XWindowProbe::Capture(int* width, int* height) {
    std::vector<unsigned char> pixels;
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(Conn(connection), window, &attributes)) return pixels;
    // Only what is on top can be read back.
    XRaiseWindow(Conn(connection), window);
    XSync(Conn(connection), False);
    // The size was read a moment earlier; if the window has since shrunk or gone, the request
    // fails and the image is null. The caller's width and height are then left untouched.
    XImage* image = XGetImage(Conn(connection), window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    *width = attributes.width;
    *height = attributes.height;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xFF8040
            // gives 255, 128, 64.
            unsigned long p = XGetPixel(image, x, y);
            pixels.push_back(static_cast<unsigned char>((p >> 16) & 0xFF));
            pixels.push_back(static_cast<unsigned char>((p >> 8) & 0xFF));
            pixels.push_back(static_cast<unsigned char>(p & 0xFF));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool XWindowProbe::Geometry(int* x, int* y, int* width, int* height) {
    XWindowAttributes attributes;
    ::Display* d = Conn(connection);
    if (window == 0 || !XGetWindowAttributes(d, window, &attributes)) return false;
    ::Window child = 0;
    // The position in attributes is relative to the parent, which may be a frame, so the window's
    // own corner (0, 0) is translated to the root instead.
    if (!XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, x, y, &child)) return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

void XWindowProbe::RequestClose() {
    if (window == 0) return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(Conn(connection), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    Atom deleteWindow = XInternAtom(Conn(connection), "WM_DELETE_WINDOW", False);
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. It is a
    // request: the program itself decides when to close.
    XSendEvent(Conn(connection), window, False, NoEventMask, &event);
    XFlush(Conn(connection));
}

bool XWindowProbe::Focus() {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (window == 0 ||
        !XTestQueryExtension(Conn(connection), &eventBase, &errorBase, &major, &minor)) {
        return false;
    }
    XRaiseWindow(Conn(connection), window);
    XSetInputFocus(Conn(connection), window, RevertToParent, CurrentTime);
    XSync(Conn(connection), False);
    // True means that the requests were sent; a refused focus change is swallowed by the error
    // handler, and HasFocus tells the outcome.
    return true;
}

bool XWindowProbe::HasFocus() {
    if (window == 0) return false;
    ::Display* d = Conn(connection);
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // Up from the focus window to the root, looking for ours.
    while (focus != 0 && focus != PointerRoot) {
        if (focus == window) return true;
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d, focus, &root, &parent, &children, &count) == 0) return false;
        if (children != nullptr) XFree(children);
        if (focus == root) return false;
        focus = parent;
    }
    return false;
}

void XWindowProbe::Key(unsigned long keysym, bool down) {
    // The shift level is dropped here: a symbol that needs Shift comes out plain unless the caller
    // holds Shift down.
    KeyCode code = XKeysymToKeycode(Conn(connection), keysym);
    XTestFakeKeyEvent(Conn(connection), code, down ? True : False, CurrentTime);
    XSync(Conn(connection), False);
}

void XWindowProbe::MovePointer(int x, int y) {
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    ::Display* d = Conn(connection);
    // XTEST motion takes root coordinates: with the window's corner at (100, 50), the point (10,
    // 20) becomes (110, 70).
    XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
    XSync(d, False);
}

void XWindowProbe::Button(unsigned int button, bool down) {
    XTestFakeButtonEvent(Conn(connection), button, down ? True : False, CurrentTime);
    XSync(Conn(connection), False);
}

void XWindowProbe::PressKeycode(int keycode, bool down) {
    XTestFakeKeyEvent(Conn(connection), static_cast<unsigned int>(keycode), down ? True : False,
                      CurrentTime);
    XSync(Conn(connection), False);
}

bool XWindowProbe::FindKey(unsigned long keysym, int* keycode, int* level) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(Conn(connection), &first, &last);
    // Plain keys first, so that a character on two keys is typed the easy way.
    constexpr int kLevels = 4;
    // Levels form the outer loop: a symbol at level 1 of key 10 and level 0 of key 20 gives key
    // 20, level 0. Typist::Press reads the level as bits, 1 for Shift and 2 for the third-level
    // shift.
    for (int l = 0; l < kLevels; ++l) {
        for (int k = first; k <= last; ++k) {
            if (XkbKeycodeToKeysym(Conn(connection), static_cast<::KeyCode>(k), 0, l) == keysym) {
                *keycode = k;
                *level = l;
                return true;
            }
        }
    }
    return false;
}

int XWindowProbe::KeycodeOf(unsigned long keysym) {
    return XKeysymToKeycode(Conn(connection), keysym);
}
