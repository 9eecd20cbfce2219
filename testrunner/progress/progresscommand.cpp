#include "progresscommand.h"

#include "errortexts.h"
#include "ioerror.h"
#include "localizedforms.h"
#include "progresstexts.h"
#include "reportreader.h"
#include "terminaltext.h"

#include <cstdio>

namespace testrunner {

namespace {

// Every line through TerminalSafe: the file's texts must not reach the terminal as commands.
void printSafely(std::FILE* out, const QString& text) {
    for (const QString& line : text.split('\n')) {
        std::fprintf(out, "%s\n", TerminalSafe(line.toStdString()).c_str());
    }
}

} // namespace

int PrintProgress(const std::string& path) {
    ReportHistory history;
    try {
        history = ReadReportHistory(path);
    } catch (const IoError& e) {
        printSafely(stderr, "testrunner: " + FileErrorText(e));
        return 1;
    }
    if (!history.attempts.empty()) {
        SelectLanguage(QString::fromStdString(history.attempts.back().language));
    }
    QString table = ProgressTable(history, DisplayName(path));
    table.chop(1); // its last line end
    printSafely(stdout, table);
    return 0;
}

} // namespace testrunner
