#include "systempath.h"

// Windows names are UTF-16, which a QString holds whole; inside the programs they are UTF-8.
std::string PathBytes(const QString& name) {
    return name.toStdString();
}

QString PathText(const std::string& path) {
    return QString::fromStdString(path);
}

std::string SystemPath(const QString& name) {
    return PathBytes(name);
}
