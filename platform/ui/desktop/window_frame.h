#pragma once
// The frame the desktop puts around a top-level window (its title bar the
// frame's top edge), known before the window first shows where the desktop
// tells it: on X11 the window manager is asked for the extents it gives an
// ordinary window (_NET_REQUEST_FRAME_EXTENTS) and answers in
// _NET_FRAME_EXTENTS; elsewhere, and under a window manager that does not
// answer, it is the frame Qt reports for the window (none on X11 before the
// window is mapped).

#include <QMargins>

class QWidget;

// The frame of `window`. Off X11 its native window is made when it has none
// yet, for the platform to say. Waits at most a moment for a window manager
// that says it answers.
QMargins ExpectedFrame(QWidget& window);
