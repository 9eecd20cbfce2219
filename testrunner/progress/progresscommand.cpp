#include "progresscommand.h"

#include "errortexts.h"
#include "ioerror.h"
#include "localizedforms.h"
#include "progresstexts.h"
#include "reportreader.h"

#include <cstdio>

namespace testrunner {

int PrintProgress(const std::string& path) {
    std::string text;
    try {
        text = ReadReportFile(path);
    } catch (const IoError& e) {
        std::fprintf(stderr, "testrunner: %s\n", qPrintable(FileErrorText(e)));
        return 1;
    }
    const ReportHistory history = ReadTestReports(text, LocaleDayOrder());
    if (!history.attempts.empty()) {
        SelectLanguage(QString::fromStdString(history.attempts.back().language));
    }
    std::fputs(ProgressTable(history, DisplayName(path)).toUtf8().constData(), stdout);
    return 0;
}

} // namespace testrunner
