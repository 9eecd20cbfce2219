// Times the progress window on a report file, in its own process on the offscreen platform: from
// the moment it is asked for until it is on the screen taking events, and until it has read and
// shown the file.
//   progress_probe make-reports FILE ATTEMPTS MEGABYTES   (the attempts at the end of lines no
//                                                          report has, up to the size)
//   progress_probe window FILE
#include "progresswindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

using namespace testrunner;

namespace {

void makeReports(const std::string& path, long attempts, long megabytes) {
    std::ofstream out(path, std::ios::binary);
    const std::string junk(1023, 'x');
    for (long written = 0; written + 1024 < megabytes * 1024 * 1024; written += 1024) {
        out << junk << '\n';
    }
    for (long i = 0; i < attempts; ++i) {
        out << "Test vykonán dne: " << i % 28 + 1 << ".12.2026\r\n"
            << "Poměry správných odpovědí - po oblastech\r\n";
        for (int area = 1; area <= 10; ++area) {
            out << "Kapitola " << (area == 1 ? "1-3" : std::to_string(area + 2)) << ": "
                << (i * 7 + area * 13) % 101 << "%\r\n";
        }
        out << "\r\n";
    }
}

int timeWindow(const std::string& path) {
    QElapsedTimer clock;
    clock.start();
    ProgressWindow window(
        path, [](const ReportHistory&) { return PracticeOffer{}; }, nullptr);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    const double opened = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!QTest::qWaitFor([&window] { return window.filled(); }, 600000)) {
        return 1;
    }
    QTest::qWait(0); // the chart and the table drawn
    const double filled = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // The figures in the C locale's form, whatever the settings the application took up.
    std::printf("open %s s, read and shown %s s\n", qPrintable(QString::number(opened, 'f', 3)),
                qPrintable(QString::number(filled, 'f', 3)));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make-reports" && argc == 5) {
        makeReports(argv[2], std::stol(argv[3]), std::stol(argv[4]));
        return 0;
    }
    if (command == "window" && argc == 3) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return timeWindow(argv[2]);
    }
    std::fprintf(stderr, "usage: progress_probe make-reports FILE ATTEMPTS MEGABYTES | "
                         "progress_probe window FILE\n");
    return 2;
}
