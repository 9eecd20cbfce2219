/*
 * Writes a result file, asking the student what to do after each failure. SaveResult loops over
 * ReplaceFile and turns a thrown IoError into the failure text. It then offers a retry, another
 * path or giving up, and giving up counts only once givenUpKnowingly confirms it.
 */
#include "resultsaving.h"

#include "errortexts.h"
#include "ioerror.h"
#include "prompter.h"
#include "replacefile.h"
#include "startoptions.h"
#include "texts.h"

#include <QDir>

namespace testrunner {

namespace {

// These values are the button indexes of the failure prompt, so their order must match the list
// passed to choose.
enum Choice { Retry, SaveElsewhere, GiveUp };

bool givenUpKnowingly(QWidget* parent, const QString& caption) {
    // Only index 0, giving up, returns true; the default index 1 and any other result send the
    // student back to the three choices.
    return prompter().choose(parent, caption, localized(Text::resultGiveUpWarning),
                             {localized(Text::resultGiveUp), localized(Text::resultBack)}, 1) == 0;
}

} // namespace

std::optional<std::string> SaveResult(QWidget* parent, const QString& caption,
                                      const std::string& path, const std::string& bytes) {
    std::string target = path;
    for (;;) {
        QString failure;
        try {
            ReplaceFile(target, bytes);
            return target;
        } catch (const IoError& e) {
            failure = FileErrorText(e);
        }
        // Only a retry or a chosen path leaves this loop; a cancelled save dialog or a refused
        // give-up asks again with the same failure text.
        for (bool asking = true; asking;) {
            const int choice = prompter().choose(
                parent, caption, localized(Text::resultNotSaved).arg(failure),
                {localized(Text::resultRetry), localized(Text::resultSaveElsewhere),
                 localized(Text::resultGiveUp)},
                Retry);
            if (choice == Retry) {
                asking = false;
            } else if (choice == SaveElsewhere) {
                // The dialog starts at `path` inside the home folder; QDir::filePath leaves an
                // absolute path as it is.
                const QString chosen = prompter().saveFileName(
                    parent, localizedForSystemDialog(Text::resultSaveCaption),
                    QDir::home().filePath(QString::fromStdString(path)),
                    localizedForSystemDialog(Text::resultFilter));
                if (!chosen.isEmpty()) {
                    // The new target stays for later rounds, so a retry after a failed save
                    // elsewhere writes to the chosen path, not the original one.
                    target = SystemPath(chosen);
                    asking = false;
                }
            } else if (givenUpKnowingly(parent, caption)) { // also for a box closed
                return std::nullopt;
            }
        }
    }
}

} // namespace testrunner
