/*
 * Installs, once, an accessibility factory that wraps each QComboBox so its name is its accessible
 * name, or its current text when it has none, and its value is its current text. Both are read
 * from the widget at each query; other objects get nullptr, leaving them to Qt.
 */
#include "namedcombobox.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace preklad {

namespace {

class NamedComboBox : public QAccessibleWidget {
  public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        switch (kind) {
        case QAccessible::Name:
            return box->accessibleName().isEmpty() ? box->currentText() : box->accessibleName();
        case QAccessible::Value:
            return box->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* namedComboBox(const QString&, QObject* object) {
    // Made when the box is made, before it has its name.
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new NamedComboBox(box) : nullptr;
}

} // namespace

void NameComboBoxesByTheirAccessibleName() {
    // The static is initialised only on the first call, so repeated calls never install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBox);
        return true;
    }();
    (void)installed;
}

} // namespace preklad
