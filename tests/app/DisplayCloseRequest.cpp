/*
 * Finds every window on the default X display whose name equals a title by walking the window tree
 * down from the root. It then sends each one the WM_PROTOCOLS client message carrying
 * WM_DELETE_WINDOW, as a window manager does when a window is closed.
 */
#include "tests/app/DisplayCloseRequest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

namespace {

void FindTitled(Display* display, Window window, const std::string& title,
                std::vector<Window>& found)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        if (title == name)
            found.push_back(window);
        XFree(name);
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // When the query fails, this branch is left unsearched. On success the child list is freed
    // after the recursion.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        FindTitled(display, children[i], title, found);
    if (children)
        XFree(children);
}

} // namespace

int SendDisplayCloseRequest(const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    // Without a display no window was reached, so the count is 0.
    if (!display)
        return 0;
    std::vector<Window> windows;
    FindTitled(display, DefaultRootWindow(display), title, windows);
    for (const Window window : windows) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    // XSync makes the server take the queued events before the connection closes.
    XSync(display, False);
    XCloseDisplay(display);
    return static_cast<int>(windows.size());
}
