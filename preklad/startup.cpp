#include "startup.h"

#include "prompter.h"
#include "terminaltext.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace preklad {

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

std::optional<Dictionary> LoadDictionary(const QString& path, const std::string& encoding,
                                         ErrorOutput output) {
    LoadOptions options;
    options.encoding = encoding;
    return LoadDictionary(path, options, output);
}

std::optional<Dictionary> LoadDictionary(const QString& path, const LoadOptions& options,
                                         ErrorOutput output) {
    try {
        return Dictionary::Load(QFile::encodeName(path).toStdString(), options);
    } catch (const DictionaryError& e) {
        if (output == ErrorOutput::StandardError) {
            std::fprintf(stderr, "%s\n",
                         TerminalSafe(DictionaryErrorText(e).toStdString()).c_str());
        } else {
            prompter().error(nullptr, StartupErrorCaption(), DictionaryErrorText(e));
        }
        return std::nullopt;
    }
}

} // namespace preklad
