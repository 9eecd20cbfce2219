#pragma once

#include <QRect>

namespace preklad {

// The frame moved, and shrunk where it must be, so that it lies wholly within the available
// area of a screen.
QRect PlaceOnScreen(const QRect& frame, const QRect& available);

} // namespace preklad
