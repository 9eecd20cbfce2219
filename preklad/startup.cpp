/*
 * Turns a command-line argument into a dictionary path and a document caption into its mask bit,
 * and wraps Dictionary::Load and Dictionary::Open so that a DictionaryError becomes an empty
 * optional once its text has been shown, either on the error stream or in a message box. After a
 * successful load, LoadDictionary also reports why the index could not be stored. OpenDictionary
 * leaves that report to its caller.
 */
#include "startup.h"

#include "prompter.h"
#include "systempath.h"
#include "terminaltext.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace preklad {

QString DictionaryPath(const QString& argument) {
    if (!argument.isEmpty()) {
        return argument;
    }
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              "/../share/preklad/" + DefaultDictionaryName);
    // A dictionary in the working folder wins. The installed one is chosen only when the working
    // folder has none and the installed file exists. Otherwise the bare name is returned, so that
    // loading it reports the dictionary as missing.
    if (!QFileInfo::exists(DefaultDictionaryName) && QFileInfo::exists(installed)) {
        return installed;
    }
    return DefaultDictionaryName;
}

std::uint8_t DocumentMask(const QString& caption) {
    static const char* const captions[] = {"PMBOK",      "WBS",   "Construction", "EVM",
                                           "Government", "PMCDF", "OPM3"};
    // The captions give bits 0 to 6 in their listed order: "wbs" matches at index 1 and yields 2,
    // while "pmbok" yields 1.
    for (int bit = 0; bit < 7; ++bit) {
        if (caption.compare(captions[bit], Qt::CaseInsensitive) == 0) {
            return static_cast<std::uint8_t>(1u << bit);
        }
    }
    return 0;
}

std::optional<Dictionary> LoadDictionary(const QString& path, const std::string& encoding,
                                         ErrorOutput output) {
    // Only the encoding is set here; every other option keeps its default value.
    LoadOptions options;
    options.encoding = encoding;
    return LoadDictionary(path, options, output);
}

namespace {

// Only DictionaryError is caught and shown; any other exception reaches the caller.
template <typename Make> std::optional<Dictionary> reporting(ErrorOutput output, Make&& make) {
    try {
        return make();
    } catch (const DictionaryError& e) {
        if (output == ErrorOutput::StandardError) {
            // The text passes through TerminalSafe before it is written to the error stream.
            std::fprintf(stderr, "%s\n",
                         TerminalSafe(DictionaryErrorText(e).toStdString()).c_str());
        } else {
            prompter().error(nullptr, StartupErrorCaption(), DictionaryErrorText(e));
        }
        return std::nullopt;
    }
}

} // namespace

std::optional<Dictionary> LoadDictionary(const QString& path, const LoadOptions& options,
                                         ErrorOutput output) {
    std::optional<Dictionary> dictionary =
        reporting(output, [&] { return Dictionary::Load(PathBytes(path), options); });
    if (dictionary) {
        TellIndexProblem(*dictionary);
    }
    return dictionary;
}

std::optional<Dictionary> OpenDictionary(const QString& path, const LoadOptions& options,
                                         ErrorOutput output) {
    return reporting(output, [&] { return Dictionary::Open(PathBytes(path), options); });
}

QString TellIndexProblem(Dictionary& dictionary) {
    // A kind of None means there is nothing to report, and the empty text returned tells the
    // window so.
    const IndexProblem problem = dictionary.TakeIndexProblem();
    if (problem.kind == IndexProblem::Kind::None) {
        return {};
    }
    const QString text = IndexProblemText(problem);
    std::fprintf(stderr, "preklad: %s\n", TerminalSafe(text.toStdString()).c_str());
    return text;
}

} // namespace preklad
