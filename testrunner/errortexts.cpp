#include "errortexts.h"

#include "systempath.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace testrunner {

QString DisplayName(const std::string& path) {
    const QString name = PathText(path);
    const QFileInfo file(name);
    if (QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QDir::currentPath())) {
        return file.fileName();
    }
    return QDir::toNativeSeparators(QDir::cleanPath(file.absoluteFilePath()));
}

QString ReasonText(const IoError& error) {
    if (!error.hasStandardMessage()) {
        return QString::fromStdString(error.what()); // the system's own words
    }
    if (error.systemError() == EROFS) {
        return localized(Text::readOnlyDisk); // not the user's rights: the disk's
    }
    switch (error.code()) {
    case IoError::FileNotFound:
        return localized(Text::fileNotFound);
    case IoError::AccessDenied:
        return localized(Text::accessDenied);
    case IoError::ReadPastEnd:
        return localized(Text::readPastEnd);
    case IoError::DiskFull:
        return localized(Text::diskFull);
    case IoError::FileNotOpen:
        return localized(Text::fileNotOpen);
    case IoError::NotRegularFile:
        return localized(Text::notRegularFile);
    default:
        return QString::fromStdString(error.what());
    }
}

QString FileErrorText(const IoError& error) {
    if (error.path().empty()) {
        return ReasonText(error);
    }
    return DisplayName(error.path()) + ": " + ReasonText(error);
}

QString ErrorText(const std::exception& error) {
    if (const auto* stopped = dynamic_cast<const QuestionReadError*>(&error)) {
        const formats::UnreadableQuestion& question = stopped->question();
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
