// Types a term into the dictionary window and saves the translation it shows as a PNG file.
#include "application.h"
#include "preklad1.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using namespace preklad;

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: preklad_shots DICTIONARY OUTPUT_FOLDER\n");
        return 2;
    }
    Dictionary dictionary = Dictionary::Load(args[1].toStdString());
    TForm1 window(dictionary);
    window.show();
    QTest::qWait(50);
    QTest::keyClicks(window.findChild<QLineEdit*>("anglicky"), "proj");
    QTest::mouseClick(window.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QTest::qWait(50);
    const QString file = QDir(args[2]).absoluteFilePath("preklad-translation.png");
    QDir().mkpath(args[2]);
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
    return 0;
}
