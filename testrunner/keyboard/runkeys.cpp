#include "runkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace testrunner {

namespace {

bool isConfirmKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The slot of a digit key 1 to 4, or -1.
int slotOfKey(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return -1;
    }
    return key.key() >= Qt::Key_1 && key.key() <= Qt::Key_4 ? key.key() - Qt::Key_1 : -1;
}

bool withoutCommandModifiers(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

} // namespace

RunKeys::RunKeys(QWidget* window, QList<QAbstractButton*> choices, QAbstractButton* next,
                 QWidget* welcome)
    : QObject(window), window_(window), choices_(std::move(choices)), next_(next),
      welcome_(welcome) {
    // The application sees a key before the widget with the focus, whichever that is.
    qApp->installEventFilter(this);
}

bool RunKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != window_ && !window_->isAncestorOf(widget))) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (event->type() == QEvent::KeyRelease) {
        released(key);
        return false;
    }
    return welcome_->isVisible() ? welcomeKey(key) : runKey(key);
}

bool RunKeys::repeated(const QKeyEvent& key) {
    // A press without a release this long after the last is taken as new: the release may have
    // gone to a message box that stood over the window meanwhile.
    constexpr quint64 longestRepeatGap = 1000;
    KeyState& state = keys_[key.key()];
    const quint64 at = key.timestamp();
    const bool repeat = key.isAutoRepeat() ||
                        (state.down && at - state.pressedAt < longestRepeatGap) ||
                        (at != 0 && at == state.releasedAt);
    state.down = true;
    state.pressedAt = at;
    return repeat;
}

void RunKeys::released(const QKeyEvent& key) {
    if (!isConfirmKey(key.key())) {
        return;
    }
    KeyState& state = keys_[key.key()];
    state.down = false;
    state.releasedAt = key.timestamp();
}

bool RunKeys::runKey(const QKeyEvent& key) {
    const int slot = slotOfKey(key);
    const bool confirm = isConfirmKey(key.key()) && withoutCommandModifiers(key);
    const bool ours = slot >= 0 || key.key() == Qt::Key_Escape || confirm;
    if (!ours || (confirm ? repeated(key) : key.isAutoRepeat())) {
        return ours;
    }
    QWidget* focus = QApplication::focusWidget();
    if (confirm && qobject_cast<QAbstractItemView*>(focus) && window_->isAncestorOf(focus)) {
        return false; // a list opens its item itself
    }
    // Another button reached by Tab, such as "Průběh výsledků" or a check box, is pressed as it
    // says; an answer's choice confirms it.
    auto* focused = qobject_cast<QAbstractButton*>(focus);
    if (confirm && focused && focused != next_ && !choices_.contains(focused) &&
        window_->isAncestorOf(focused)) {
        if (focused->isEnabled()) {
            focused->click();
        }
        return true;
    }
    if (slot >= 0) {
        QAbstractButton* choice = choices_[slot];
        if (choice->isVisible() && choice->isEnabled()) {
            choice->click();
            choice->setFocus(Qt::ShortcutFocusReason);
        }
    } else if (key.key() != Qt::Key_Escape && next_->isVisible() && next_->isEnabled()) {
        next_->click();
    }
    return true;
}

bool RunKeys::welcomeKey(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return false;
    }
    if (repeated(key)) {
        return true;
    }
    if (!withoutCommandModifiers(key)) {
        return false;
    }
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!focused || !welcome_->isAncestorOf(focused) || !focused->isEnabled()) {
        return false;
    }
    focused->click();
    return true;
}

} // namespace testrunner
