#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint PlaceOnScreen(QPoint wanted, QSize size, QRect available) {
    const auto fit = [](int want, int extent, int low, int high) {
        return std::max(low, std::min(want, high + 1 - extent));
    };
    return {fit(wanted.x(), size.width(), available.left(), available.right()),
            fit(wanted.y(), size.height(), available.top(), available.bottom())};
}

void PlaceWindow(QWidget* window, QPoint wanted) {
    QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        window->move(wanted);
        return;
    }
    // The frame (title bar, borders) is known once the system's window exists; without it a
    // window that just fits would reach past the bottom of the screen by its title bar.
    window->winId();
    window->move(
        PlaceOnScreen(wanted, window->frameGeometry().size(), screen->availableGeometry()));
}
