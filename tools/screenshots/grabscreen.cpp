// Saves what an X display shows to a PNG: for windows of programs this project cannot drive from
// inside, such as the Windows build under Wine.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: grabscreen FILE.png\n", stderr);
        return 2;
    }
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return screen.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
