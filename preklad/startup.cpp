#include "startup.h"

#include "prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DictionaryPath(const QString& argument) {
    if (!argument.isEmpty()) {
        return argument;
    }
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              "/../share/preklad/" + DefaultDictionaryName);
    if (!QFileInfo::exists(DefaultDictionaryName) && QFileInfo::exists(installed)) {
        return installed;
    }
    return DefaultDictionaryName;
}

std::optional<Dictionary> LoadDictionary(const QString& path, const std::string& encoding) {
    try {
        return Dictionary::Load(path.toStdString(), encoding);
    } catch (const DictionaryError&) {
        prompter().error(nullptr, StartupErrorCaption, QString::fromUtf8(StartupErrorText));
        return std::nullopt;
    }
}

std::uint8_t DocumentMask(const QString& caption) {
    static const char* const captions[] = {"PMBOK",      "WBS",   "Construction", "EVM",
                                           "Government", "PMCDF", "OPM3"};
    for (int bit = 0; bit < 7; ++bit) {
        if (caption.compare(captions[bit], Qt::CaseInsensitive) == 0) {
            return static_cast<std::uint8_t>(1u << bit);
        }
    }
    return 0;
}
