#pragma once

#include <QImage>
#include <QString>

#include <string>

namespace testrunner {

// The picture a question names, or the message in the interface language that says why it is
// not shown. Both are empty for a name of three bytes or fewer, which names no picture.
struct QuestionPicture {
    QImage image;
    QString message;
};

// Reads the picture file by the name as stored, relative to the current folder. A folder is
// named as such; a FIFO or a device is refused without being read, so nothing can block.
QuestionPicture LoadQuestionPicture(const std::string& name);

} // namespace testrunner
