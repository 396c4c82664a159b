// SPDX-License-Identifier: GPL-3.0-or-later

// Covers a part of the X11 screen with a window of its own, as another program's window would,
// until told to go: the test of uncovering needs a window it places itself, on a display
// without a window manager.
//
// Usage: cover_x11_area <x> <y> <width> <height> (root coordinates); the display comes from
// DISPLAY. Prints "covered" once the window is on the screen, then waits for a line (or the end)
// on standard input, destroys the window, and prints "uncovered" once the server has done so.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{

bool readNumber(const char *text, int &value)
{
    char *end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < 0 || number > 65535)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    int x = 0, y = 0, width = 0, height = 0;
    if (argc != 5 || !readNumber(argv[1], x) || !readNumber(argv[2], y) ||
        !readNumber(argv[3], width) || !readNumber(argv[4], height) || width == 0 || height == 0) {
        std::fprintf(stderr, "usage: cover_x11_area <x> <y> <width> <height>\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cover_x11_area: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    // Placed where asked, as no window manager would place it otherwise; a grey of its own.
    attributes.override_redirect = True;
    attributes.background_pixel = 0x808080;
    attributes.event_mask = ExposureMask;
    const Window cover =
        XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapRaised(display, cover);
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != Expose);
    XSync(display, False);
    std::cout << "covered" << std::endl;

    std::string line;
    std::getline(std::cin, line);
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    std::cout << "uncovered" << std::endl;
    return 0;
}
