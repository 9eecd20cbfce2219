#include "systempath.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

std::string PathBytes(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Names are bytes here, and a byte sequence that is not UTF-8 does not survive a QString: the
// folder is searched for the entry whose decoded name is the one shown.
std::string SystemPath(const QString& name) {
    const std::string encoded = PathBytes(name);
    struct stat info {};
    const QFileInfo file(name);
    if (name.isEmpty() || lstat(encoded.c_str(), &info) == 0 || file.absolutePath() == name) {
        return encoded;
    }
    const std::string folder = SystemPath(file.absolutePath());
    DIR* entries = opendir(folder.c_str());
    if (!entries) {
        return encoded;
    }
    std::string found = encoded;
    while (const dirent* entry = readdir(entries)) {
        if (PathText(entry->d_name) == file.fileName()) {
            found = (folder == "/" ? "" : folder) + "/" + entry->d_name;
            break;
        }
    }
    closedir(entries);
    return found;
}
