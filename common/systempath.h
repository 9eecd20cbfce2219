#pragma once

#include <QString>

#include <string>

// The path the programs open for a name the toolkit holds (a command-line argument, a name typed
// or chosen): the system's bytes on Linux, UTF-8 on Windows, whose file names are UTF-16 and
// reach the system as such from there.
std::string PathBytes(const QString& name);

// A path as the toolkit shows it; the inverse of PathBytes.
QString PathText(const std::string& path);

// The path the programs open for a file name the file dialog returned, in the platform's form:
// the system's bytes on Linux, where a name that is not valid UTF-8 comes back from the dialog
// changed and the entry of its folder that decodes the same is the file the user chose; UTF-8 on
// Windows.
std::string SystemPath(const QString& name);
