#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` that wants to stand at `wanted` goes on a screen whose free area is
// `available`: at `wanted` when it fits, else moved just enough to lie wholly on the screen, and
// at the top left when the screen is smaller than the window.
QPoint PlaceOnScreen(QPoint wanted, QSize size, QRect available);

// Moves the top-level window to `wanted` on the screen there (the primary one when no screen
// is), kept wholly on that screen. The form compiler does not keep a top-level position.
void PlaceWindow(QWidget* window, QPoint wanted);
