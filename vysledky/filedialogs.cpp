#include "filedialogs.h"

#include "texts.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace vysledky {

QStringList FileDialogs::resultFiles(QWidget* parent) {
    return QFileDialog::getOpenFileNames(parent, Texts::tr("Soubory s výsledky"), QString(),
                                         Texts::tr("Výsledky (*.dat *.DAT);;Všechny soubory (*)"));
}

QString FileDialogs::folder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, Texts::tr("Složka s výsledky"));
}

QString FileDialogs::package(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, Texts::tr("Testový balík"), QString(),
        Texts::tr("Testové balíky (*.dat *.DAT);;Všechny soubory (*)"));
}

QString FileDialogs::saveFile(QWidget* parent, const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, Texts::tr("Uložit"), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace vysledky
