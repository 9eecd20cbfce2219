// Drives the dictionary window on a dictionary and saves what it shows as PNG files: a
// translation, the closest terms offered for a slip of the keyboard, a Czech term translated,
// and the search in the dictionary.
#include "application.h"
#include "interfacelanguage.h"
#include "preklad1.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

using namespace preklad;

namespace {

void save(QWidget* widget, const QString& folder, const QString& name) {
    const QString file = QDir(folder).absoluteFilePath(name);
    widget->grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

void retype(QWidget& window, const QString& text) {
    auto* input = window.findChild<QLineEdit*>("anglicky");
    input->clear();
    QTest::keyClicks(input, text);
    QTest::qWait(50);
}

} // namespace

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: preklad_shots DICTIONARY OUTPUT_FOLDER [cs|en]\n");
        return 2;
    }
    QCoreApplication::setApplicationName("preklad"); // names the catalogue
    SelectLanguage("preklad", args.value(3, "cs"));
    const QString folder = args[2];
    QDir().mkpath(folder);
    Dictionary dictionary = Dictionary::Load(args[1].toStdString());
    TForm1 window(dictionary);
    window.show();
    QTest::qWait(50);
    retype(window, "proj");
    QTest::mouseClick(window.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QTest::qWait(50);
    save(&window, folder, "preklad-translation.png");

    retype(window, "shedule");
    // The suggestions come after a pause in typing.
    (void)QTest::qWaitFor([&window] { return window.findChild<QWidget*>("navrhy")->isVisible(); });
    save(&window, folder, "preklad-suggestions.png");

    // The Czech terms are sorted beside the window the first time.
    auto* direction = window.findChild<QComboBox*>("smer");
    direction->setCurrentIndex(1);
    (void)QTest::qWaitFor([direction] { return direction->isEnabled(); });
    retype(window, "riz");
    QTest::keyClick(window.findChild<QLineEdit*>("anglicky"), Qt::Key_Return);
    QTest::qWait(50);
    save(&window, folder, "preklad-czech.png");

    window.findChild<QComboBox*>("smer")->setCurrentIndex(0);
    QTimer::singleShot(200, [&folder] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QTest::keyClicks(dialog->findChild<QLineEdit*>("slova"), "earned value");
        QTest::mouseClick(dialog->findChild<QPushButton*>("hledej"), Qt::LeftButton);
        // The search runs beside the dialog.
        auto* found = dialog->findChild<QTreeWidget*>("nalezene");
        (void)QTest::qWaitFor([found] { return found->topLevelItemCount() > 0; });
        QTest::qWait(50);
        save(dialog, folder, "preklad-search.png");
        dialog->reject();
    });
    QTest::mouseClick(window.findChild<QPushButton*>("hledat"), Qt::LeftButton);
    return 0;
}
