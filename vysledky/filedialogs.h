#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vysledky {

// The window's file dialogs, replaced by window tests.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // Each returns nothing when the user cancels.
    virtual QStringList resultFiles(QWidget* parent);
    virtual QString folder(QWidget* parent);
    virtual QString package(QWidget* parent);
    virtual QString saveFile(QWidget* parent, const QString& filter, const QString& suffix);
};

} // namespace vysledky
