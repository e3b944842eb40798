/*
 * Opens one X server connection per module on first use and wraps the Xlib requests the window
 * layer makes: creating tagged top-level windows, moving, titling, showing and drawing into them,
 * draining events, and reading the screen size, DPI and the list of tagged windows. Each public
 * function builds a session, which holds the connection's mutex for the whole call and makes the
 * one connection attempt. Without DISPLAY or a reachable server the display stays null, and every
 * function returns early with nothing, false or an empty list. A successful connect installs the
 * module's error handler in the process-wide chain; the connection's destructor removes it before
 * closing the display. Windows carry _NET_WM_PID and a two-word handle property, which
 * tagged_windows reads back.
 */
#include "platform/win32/x11_connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <mutex>

#include <unistd.h>

#include "platform/win32/debug_output.h"
#include "platform/win32/x11_error_handler.h"

namespace zt1::win32::x11 {

namespace {

// A property of two 32-bit CARDINAL words holding the layer's 64-bit window handle, low word
// first.
constexpr const char* handle_property = "_LUMIVEX_HWND";

int on_error(Display* display, XErrorEvent* error);

struct connection {
    std::mutex mutex;
    // Set by the first session whether or not the connect succeeds, so a missing server is never
    // retried later in the process.
    bool tried = false;
    Display* display = nullptr;
    // Both atoms are interned once on connect: create_window registers the delete protocol with
    // them and poll uses them to recognise close requests.
    Atom wm_protocols = 0;
    Atom wm_delete_window = 0;
    handler_link handler;

    ~connection() {
        if (display == nullptr) return;
        // The handler lives in this module: once unloaded, Xlib would call into nothing.
        remove_handler(on_error, handler);
        XCloseDisplay(display);
    }
};

// A function-local static, built on first use and destroyed when the program exits or the module
// unloads.
connection& the_connection() {
    static connection c;
    return c;
}

// Errors on our own connection (a window the server has already dropped)
// are reported, not fatal; other connections keep the handler they had.
int on_error(Display* display, XErrorEvent* error) {
    connection& c = the_connection();
    // Calls from other layer copies in the chain carry a null display; they are answered here and
    // never treated as X errors.
    if (answer_chain_call(display, error, c.handler)) return 0;
    if (display == c.display) {
        char text[128] = {};
        XGetErrorText(display, error->error_code, text, sizeof(text) - 1);
        OutputDebugStringA((std::string("X11 error: ") + text + "\n").c_str());
        return 0;
    }
    // Errors of other connections go to the handler displaced at install time, or are dropped when
    // there was none.
    const XErrorHandler previous = c.handler.previous;
    return previous != nullptr ? previous(display, error) : 0;
}

// Locks and opens on first use; display stays null without a server.
struct session {
    connection& c = the_connection();
    // Declared after c, so the lock is taken on the connection c refers to, and it is held from
    // before the constructor body until the session is destroyed.
    std::lock_guard<std::mutex> lock{c.mutex};
    session() {
        if (!c.tried) {
            c.tried = true;
            const char* name = std::getenv("DISPLAY");
            // An empty DISPLAY counts as no server.
            if (name != nullptr && name[0] != '\0') {
                // A busy server may refuse a connection for a moment.
                for (int attempt = 0; attempt < 20 && c.display == nullptr; ++attempt) {
                    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
                    c.display = XOpenDisplay(name);
                }
                if (c.display != nullptr) {
                    c.wm_protocols = XInternAtom(c.display, "WM_PROTOCOLS", False);
                    c.wm_delete_window = XInternAtom(c.display, "WM_DELETE_WINDOW", False);
                    // Installed only after a successful connect, matching the destructor, which
                    // removes it only when display is set.
                    install_handler(on_error, c.handler);
                }
            }
        }
    }
    Display* d() const { return c.display; }
};

// The character of a key as Windows would give it: control characters as
// XLookupString makes them (Return, Backspace, Escape, Control with a
// letter), Delete none, everything else from the keysym, which names every
// Unicode character where XLookupString has only Latin-1 bytes.
char32_t key_character(KeySym keysym, const char* text, int n) {
    // Delete gives no character, so no WM_CHAR is made for it.
    if (keysym == XK_Delete || keysym == XK_KP_Delete) return 0;
    // A single ASCII byte is taken as it is: Return gives 0x0D, Control+A gives 0x01.
    if (n == 1 && static_cast<unsigned char>(text[0]) < 0x80) return static_cast<unsigned char>(text[0]);
    // Latin-1 keysyms equal their code points, e.g. keysym 0xE9 gives U+00E9.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return static_cast<char32_t>(keysym);
    // Unicode keysyms are 0x01000000 plus the code point, e.g. 0x010020AC gives U+20AC.
    if ((keysym & 0xFF000000) == 0x01000000) return static_cast<char32_t>(keysym & 0x00FFFFFF);
    // The Euro sign also has a keysym of its own outside that range.
    if (keysym == XK_EuroSign) return 0x20AC;
    return 0;
}

}  // namespace

bool connected() {
    session s;
    return s.d() != nullptr;
}

unsigned long create_window(int x, int y, int width, int height, const std::string& title, unsigned long transient_for,
                            std::uint64_t handle) {
    session s;
    if (s.d() == nullptr) return 0;
    Display* d = s.d();
    const int screen = DefaultScreen(d);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(d, screen);
    // Selects exactly the events poll turns into layer events, plus StructureNotify.
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            KeyReleaseMask | StructureNotifyMask;
    // X rejects zero sizes, so a width or height of 0 or less becomes 1.
    const Window w = XCreateWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(width > 0 ? width : 1),
                                   static_cast<unsigned>(height > 0 ? height : 1), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(d, w, title.c_str());
    // With WM_DELETE_WINDOW registered, the window manager sends a ClientMessage instead of
    // disconnecting the client; poll turns it into close_request.
    XSetWMProtocols(d, w, &the_connection().wm_delete_window, 1);
    // A fixed-size dialog: the window manager must not resize it.
    XSizeHints* hints = XAllocSizeHints();
    // Equal minimum and maximum sizes keep the window at its given size.
    hints->flags = PPosition | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(d, w, hints);
    XFree(hints);
    if (transient_for != 0) XSetTransientForHint(d, w, transient_for);
    // Lets tagged_windows and copies in other processes tell which process made the window.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // The 64-bit handle is split for two format-32 words: 0x0000000100000002 is stored as {2, 1}.
    // Xlib takes format-32 data as longs.
    const long words[2] = {static_cast<long>(handle & 0xFFFFFFFFu), static_cast<long>(handle >> 32)};
    XChangeProperty(d, w, XInternAtom(d, handle_property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words), 2);
    // Flushed so the requests reach the server before the lock is released, without waiting for a
    // reply.
    XFlush(d);
    return w;
}

void destroy_window(unsigned long window) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    XDestroyWindow(s.d(), window);
    XFlush(s.d());
}

void move_resize(unsigned long window, int x, int y, int width, int height) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    // The size hints are replaced first, so the window manager accepts the new fixed size instead
    // of keeping the old minimum and maximum.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PPosition | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(s.d(), window, hints);
    XFree(hints);
    XMoveResizeWindow(s.d(), window, x, y, static_cast<unsigned>(width > 0 ? width : 1),
                      static_cast<unsigned>(height > 0 ? height : 1));
    XFlush(s.d());
}

void set_title(unsigned long window, const std::string& title) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    XStoreName(s.d(), window, title.c_str());
    XFlush(s.d());
}

void show(unsigned long window, bool visible) {
    session s;
    if (s.d() == nullptr || window == 0) return;
    if (visible) {
        // XMapRaised maps the window and puts it on top of the stacking order.
        XMapRaised(s.d(), window);
    } else {
        XUnmapWindow(s.d(), window);
    }
    XFlush(s.d());
}

void put_pixels(unsigned long window, int x, int y, const std::uint32_t* pixels, int width, int height,
                int stride_pixels) {
    session s;
    if (s.d() == nullptr || window == 0 || width <= 0 || height <= 0) return;
    Display* d = s.d();
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    // 0x00RRGGBB words are the pixels of the usual 24- and 32-bit TrueColor visuals.
    if ((depth != 24 && depth != 32) || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
        visual->blue_mask != 0xFF) {
        return;
    }
    // Wraps the caller's buffer without copying; each row is stride_pixels * 4 bytes, e.g. 2560
    // for a stride of 640. The alpha byte lies outside the colour masks and is not drawn.
    XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, stride_pixels * 4);
    if (image == nullptr) return;
    // Declares the words' bytes as least significant first, their memory layout on a little-endian
    // host; Xlib converts to the server's order.
    image->byte_order = LSBFirst;
    GC gc = DefaultGC(d, screen);
    XPutImage(d, window, gc, image, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Cleared so that XDestroyImage frees only the XImage and not the caller's pixels.
    image->data = nullptr;  // the caller's pixels
    XDestroyImage(image);
    XFlush(d);
}

std::vector<event> poll() {
    std::vector<event> events;
    session s;
    if (s.d() == nullptr) return events;
    Display* d = s.d();
    // Drains everything queued now without blocking; each event is turned into at most one layer
    // event.
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        event out{};
        switch (e.type) {
        case Expose:
            // Only the last Expose of a series (count 0) is kept, giving one repaint per series.
            if (e.xexpose.count != 0) continue;
            out.kind = event::expose;
            out.window = e.xexpose.window;
            break;
        case ButtonPress:
        case ButtonRelease:
            out.kind = e.type == ButtonPress ? event::button_press : event::button_release;
            out.window = e.xbutton.window;
            out.x = e.xbutton.x;
            out.y = e.xbutton.y;
            // X button numbers: 1 left, 2 middle, 3 right, 4 and 5 wheel.
            out.button = e.xbutton.button;
            out.state = e.xbutton.state;
            break;
        case MotionNotify:
            out.kind = event::motion;
            out.window = e.xmotion.window;
            out.x = e.xmotion.x;
            out.y = e.xmotion.y;
            out.state = e.xmotion.state;
            break;
        case KeyPress:
        case KeyRelease: {
            out.kind = e.type == KeyPress ? event::key_press : event::key_release;
            out.window = e.xkey.window;
            out.state = e.xkey.state;
            char text[8] = {};
            KeySym keysym = 0;
            // Applies the state's modifiers; n is the number of bytes written into text.
            const int n = XLookupString(&e.xkey, text, sizeof(text), &keysym, nullptr);
            out.keysym = keysym;
            out.character = key_character(keysym, text, n);
            break;
        }
        case MappingNotify:
            // A changed keyboard map: later keys must be read with the new one.
            XRefreshKeyboardMapping(&e.xmapping);
            continue;
        case ClientMessage:
            // Other client messages are dropped.
            if (static_cast<Atom>(e.xclient.message_type) != s.c.wm_protocols ||
                static_cast<Atom>(e.xclient.data.l[0]) != s.c.wm_delete_window) {
                continue;
            }
            out.kind = event::close_request;
            out.window = e.xclient.window;
            break;
        // Everything else, such as the MapNotify and ConfigureNotify that StructureNotifyMask
        // brings, is dropped.
        default: continue;
        }
        events.push_back(out);
    }
    return events;
}

bool screen_size(int& width, int& height) {
    session s;
    if (s.d() == nullptr) return false;
    width = DisplayWidth(s.d(), DefaultScreen(s.d()));
    height = DisplayHeight(s.d(), DefaultScreen(s.d()));
    return true;
}

bool resource_dpi(int& dpi) {
    session s;
    if (s.d() == nullptr) return false;
    // The string belongs to Xlib and is not freed here.
    const char* resources = XResourceManagerString(s.d());
    if (resources == nullptr) return false;
    const char* at = std::strstr(resources, "Xft.dpi:");
    if (at == nullptr) return false;
    // 8 is the length of "Xft.dpi:"; strtod skips the blank after it, so "Xft.dpi:\t96" gives 96.
    const double value = std::strtod(at + 8, nullptr);
    // A value outside 24 to 1000 counts as unknown; inside, it is rounded, so 143.5 gives 144.
    if (value < 24.0 || value > 1000.0) return false;
    dpi = static_cast<int>(value + 0.5);
    return true;
}

namespace {

// Succeeds only for exactly count 32-bit CARDINAL values; a property of any other type, format or
// length is ignored.
bool cardinals(Display* d, Window w, Atom property, long count, std::vector<unsigned long>& out) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, count, False, XA_CARDINAL, &type, &format, &items, &after, &data) !=
            Success ||
        data == nullptr) {
        return false;
    }
    const bool ok = type == XA_CARDINAL && format == 32 && items == static_cast<unsigned long>(count);
    if (ok) {
        // Xlib hands format-32 data back as C longs, one per item.
        const auto* words = reinterpret_cast<const unsigned long*>(data);  // format 32 comes as longs
        out.assign(words, words + count);
    }
    // Freed whether or not the shape matched.
    XFree(data);
    return ok;
}

}  // namespace

std::vector<tagged_window> tagged_windows() {
    std::vector<tagged_window> result;
    session s;
    if (s.d() == nullptr) return result;
    Display* d = s.d();
    const Window root = DefaultRootWindow(d);
    Window root_return = 0;
    Window parent_return = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The root's children come bottom of the stacking order first, which the result keeps.
    if (XQueryTree(d, root, &root_return, &parent_return, &children, &count) == 0) return result;
    const Atom handle_atom = XInternAtom(d, handle_property, False);
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    for (unsigned i = 0; i < count; ++i) {
        std::vector<unsigned long> handle;
        // Windows without the handle property, those of other clients, are skipped.
        if (!cardinals(d, children[i], handle_atom, 2, handle)) continue;
        tagged_window t;
        t.window = children[i];
        t.handle = (static_cast<std::uint64_t>(handle[1] & 0xFFFFFFFFu) << 32) | (handle[0] & 0xFFFFFFFFu);
        std::vector<unsigned long> pid;
        // process stays 0 when the window has no _NET_WM_PID.
        if (cardinals(d, children[i], pid_atom, 1, pid)) t.process = static_cast<long>(pid[0]);
        XWindowAttributes attributes{};
        // A window gone between listing and querying is skipped; its X error goes to on_error and
        // is only reported.
        if (XGetWindowAttributes(d, children[i], &attributes) == 0) continue;
        t.width = attributes.width;
        t.height = attributes.height;
        t.viewable = attributes.map_state == IsViewable;
        Window child = 0;
        // Translating the client origin to the root gives the client area's screen position, even
        // inside a window manager frame.
        XTranslateCoordinates(d, children[i], root, 0, 0, &t.x, &t.y, &child);
        Window owner = 0;
        if (XGetTransientForHint(d, children[i], &owner) != 0) t.transient_for = owner;
        char* name = nullptr;
        // XFetchName allocates the title, which is freed after copying.
        if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
            t.title = name;
            XFree(name);
        }
        result.push_back(std::move(t));
    }
    if (children != nullptr) XFree(children);
    return result;
}

}  // namespace zt1::win32::x11
