/*
 * Builds the texts the user sees for files and errors: a path as DisplayName shortens it, an
 * IoError as that name and its reason, and any other exception by its type.
 */
#include "errortexts.h"

#include "fileerrortext.h"
#include "systempath.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

namespace testrunner {

QString DisplayName(const std::string& path) {
    const QString name = PathText(path);
    const QFileInfo file(name);
    // Both sides are cleaned, so "./TEST.DAT" or "a/../TEST.DAT" in the current folder shows as
    // "TEST.DAT".
    if (QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QDir::currentPath())) {
        return file.fileName();
    }
    return QDir::toNativeSeparators(QDir::cleanPath(file.absoluteFilePath()));
}

QString FileErrorText(const IoError& error) {
    if (error.path().empty()) {
        return FileErrorReason(error);
    }
    return DisplayName(error.path()) + ": " + FileErrorReason(error);
}

QString ErrorText(const std::exception& error) {
    if (const auto* stopped = dynamic_cast<const QuestionReadError*>(&error)) {
        const formats::UnreadableQuestion& question = stopped->question();
        // The position is shown counted from 1.
        return localized(Text::runCannotGoOn)
            .arg(question.position + 1)
            .arg(question.record)
            .arg(FileErrorText(question.error));
    }
    if (const auto* file = dynamic_cast<const IoError*>(&error)) {
        return FileErrorText(*file);
    }
    return QString::fromStdString(error.what());
}

} // namespace testrunner
