/*
 * Loads a question's picture or builds the message in the interface language that says why none is
 * shown. LoadQuestionPicture sorts the name with KindOf and answers at once for a missing name, a
 * folder or another kind of entry. Only a regular file goes on to readPicture, whose null image
 * becomes the unreadable-picture message.
 */
#include "questionpicture.h"

#include "ioerror.h"
#include "systemfile.h"
#include "texts.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>

namespace testrunner {

namespace {

// The reader is chosen by the file's extension, as for a file opened by name.
QImage readPicture(const std::string& name) {
    QFile file;
    try {
        // The handle from OpenRegularFile is handed to QFile, which closes it; a false return and
        // a thrown IoError both give a null image.
        if (!file.open(OpenRegularFile(name, O_RDONLY), QIODevice::ReadOnly,
                       QFileDevice::AutoCloseHandle)) {
            return {};
        }
    } catch (const IoError&) {
        return {};
    }
    // The lowercased suffix picks the reader, so "A.GIF" is read as gif; with no suffix the format
    // is empty and QImageReader detects it from the content.
    const QByteArray format = QFileInfo(QString::fromStdString(name)).suffix().toLower().toLatin1();
    return QImageReader(&file, format).read();
}

} // namespace

QuestionPicture LoadQuestionPicture(const std::string& name) {
    // Checked before KindOf, so such a name never reaches the file system.
    if (name.size() <= 3) {
        return {};
    }
    const QString shown = QString::fromStdString(name);
    switch (KindOf(name)) {
    case FileKind::Missing:
        // This message is built as text1 and text2 around the name, not as one text with a
        // placeholder.
        return {{}, localized(Text::text1) + shown + localized(Text::text2)};
    case FileKind::Folder:
        return {{}, localized(Text::pictureIsFolder).arg(shown)};
    case FileKind::Other:
        return {{}, localized(Text::pictureNotAFile).arg(shown)};
    case FileKind::Regular:
        break;
    }
    QImage image = readPicture(name);
    if (image.isNull()) {
        return {{}, localized(Text::unreadablePicture).arg(shown)};
    }
    return {std::move(image), {}};
}

} // namespace testrunner
