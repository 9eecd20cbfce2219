// The dictionary window as users feel it, on the offscreen platform:
//   typing_probe keys DICTIONARY TEXT   the time the window's thread works for each key of TEXT
//                                       after its first two letters (a slip there), the
//                                       suggestions after the pause included: median and largest
//   typing_probe start DICTIONARY       a start: until the window is shown, until the dictionary
//                                       is ready, and the longest the window did not answer
//   typing_probe switch DICTIONARY      the same for the first switch to Czech terms
//   typing_probe changed DICTIONARY cut|rewrite
//                                       typing on after the dictionary's index was cut short or
//                                       the dictionary rewritten in place (its first line moved
//                                       to its end), which the window reads again beside it:
//                                       until it is ready, and the longest it did not answer
// The index goes to $XDG_CACHE_HOME as with preklad itself.
#include "indexcache.h"
#include "preklad1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace preklad;

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the event loop, without spinning, for a while or until `until` holds.
void wait(int milliseconds, const std::function<bool()>& until = {}) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (until && until()) {
            loop.quit();
        }
    });
    check.start(5);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The longest gap between the ticks of a 5 ms timer: how long the window did not answer.
class Stalls : public QObject {
  public:
    Stalls() {
        clock_.start();
        connect(&tick_, &QTimer::timeout, this,
                [this] { longest_ = std::max(longest_, clock_.restart()); });
        tick_.start(5);
    }
    qint64 longest() const { return longest_; }

  private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

LoadOptions options() {
    LoadOptions o;
    o.indexFolder = DefaultIndexFolder();
    return o;
}

bool ready(QWidget& window) {
    return window.findChild<QComboBox*>("smer")->isEnabled();
}

int keys(const char* path, const QString& text) {
    Dictionary dictionary = Dictionary::Load(path, options());
    TForm1 window(dictionary);
    window.show();
    auto* input = window.findChild<QLineEdit*>("anglicky");
    std::vector<double> costs;
    for (int i = 0; i < text.size(); ++i) {
        const int key = text[i].toUpper().unicode();
        const double before = threadSeconds();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(text[i]));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(text[i]));
        QApplication::sendEvent(input, &press);
        QApplication::sendEvent(input, &release);
        // The pause after which the suggestions come, and their drawing.
        wait(400);
        if (i >= 2) {
            costs.push_back(threadSeconds() - before);
        }
    }
    std::sort(costs.begin(), costs.end());
    std::printf("%.1f ms median, %.1f ms at most per key\n", costs[costs.size() / 2] * 1000,
                costs.back() * 1000);
    return 0;
}

int start(const char* path) {
    QElapsedTimer clock;
    clock.start();
    Dictionary dictionary = Dictionary::Open(path, options());
    TForm1 window(dictionary);
    window.show();
    QApplication::processEvents();
    const qint64 shown = clock.elapsed();
    const Stalls stalls;
    wait(600000, [&window] { return ready(window); });
    std::printf("shown after %.3f s, ready after %.3f s, longest without answer %lld ms\n",
                static_cast<double>(shown) / 1000, static_cast<double>(clock.elapsed()) / 1000,
                static_cast<long long>(stalls.longest()));
    return 0;
}

int switchToCzech(const char* path) {
    Dictionary dictionary = Dictionary::Load(path, options());
    TForm1 window(dictionary);
    window.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    const Stalls stalls;
    window.findChild<QComboBox*>("smer")->setCurrentIndex(1);
    wait(600000, [&window] { return ready(window); });
    std::printf("ready after %.3f s, longest without answer %lld ms\n",
                static_cast<double>(clock.elapsed()) / 1000,
                static_cast<long long>(stalls.longest()));
    return 0;
}

// The index of the English terms, as the dictionary names it in the cache.
std::string indexOf(const char* path) {
    IndexSource source;
    source.path = std::filesystem::canonical(path).string();
    source.encoding = options().encoding;
    source.locale = options().locale;
    return IndexFileFor(DefaultIndexFolder(), source);
}

// The same bytes written over the file in place, its first line moved to its end: the same
// inode and size, every line somewhere else.
void rewriteInPlace(const char* path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t firstEnd = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
    std::rotate(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(firstEnd), bytes.end());
    file.seekp(0);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void type(QLineEdit& input, const QString& text, int pause) {
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&input, &press);
        QApplication::sendEvent(&input, &release);
        wait(pause);
    }
}

int changed(const char* path, const QString& how) {
    Dictionary dictionary = Dictionary::Load(path, options());
    TForm1 window(dictionary);
    window.show();
    auto* input = window.findChild<QLineEdit*>("anglicky");
    type(*input, "ri", 400);
    if (how == "cut") {
        const std::string index = indexOf(path);
        std::filesystem::resize_file(index, std::filesystem::file_size(index) / 2);
    } else {
        rewriteInPlace(path);
    }
    QElapsedTimer clock;
    clock.start();
    const Stalls stalls;
    bool waited = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { waited = waited || !ready(window); });
    watch.start(1);
    type(*input, "sk contorl", 100);
    // The suggestions after the pause may be what meets the damage first.
    wait(2000, [&waited] { return waited; });
    wait(600000, [&window] { return ready(window); });
    const qint64 readyAfter = clock.elapsed();
    wait(400);
    std::printf("%s, ready after %.3f s, longest without answer %lld ms\n",
                waited ? "read again beside the window" : "not read again",
                static_cast<double>(readyAfter) / 1000, static_cast<long long>(stalls.longest()));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Figures with a decimal point, whatever the locale the toolkit took over.
    std::setlocale(LC_NUMERIC, "C");
    const QString mode = argc > 2 ? argv[1] : "";
    if (mode == "keys" && argc == 4) {
        return keys(argv[2], QString::fromUtf8(argv[3]));
    }
    if (mode == "start" && argc == 3) {
        return start(argv[2]);
    }
    if (mode == "switch" && argc == 3) {
        return switchToCzech(argv[2]);
    }
    if (mode == "changed" && argc == 4 &&
        (QString(argv[3]) == "cut" || QString(argv[3]) == "rewrite")) {
        return changed(argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: typing_probe keys|start|switch|changed DICTIONARY [TEXT|cut|rewrite]\n");
    return 2;
}
