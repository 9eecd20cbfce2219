#include "bank.h"
#include "ioerror.h"
#include "scramble.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw BankError((path + ": " + file.errorString()).toStdString());
    }
    return file.readAll();
}

// A bank may take its records from another bank ("recordsFrom", relative to the bank), so that
// two packages share one set of questions.
QByteArray withSharedRecords(const QByteArray& json, const QString& bankPath) {
    QJsonObject bank = QJsonDocument::fromJson(json).object();
    if (!bank.contains("recordsFrom")) {
        return json;
    }
    const QString source = QFileInfo(bankPath).dir().filePath(bank.value("recordsFrom").toString());
    const QJsonObject other = QJsonDocument::fromJson(readFile(source)).object();
    if (!other.contains("records")) {
        throw BankError(("recordsFrom: " + source + " holds no records").toStdString());
    }
    bank.insert("records", other.value("records"));
    bank.remove("recordsFrom");
    return QJsonDocument(bank).toJson();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("mkpackage");
    QCommandLineParser parser;
    parser.setApplicationDescription("Builds a test package from a JSON question bank.");
    parser.addHelpOption();
    const QCommandLineOption key("scramble-key", "Byte key of the scrambled texts.", "K");
    parser.addOption(key);
    parser.addPositionalArgument("BANK", "The question bank (JSON).");
    parser.addPositionalArgument("PACKAGE", "The package file to write.");
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        std::fprintf(stderr, "mkpackage: give a question bank and a package file; see --help\n");
        return 2;
    }
    std::uint8_t scrambleKey = DefaultScrambleKey;
    if (parser.isSet(key) && !ParseScrambleKey(parser.value(key).toStdString(), scrambleKey)) {
        std::fprintf(stderr, "mkpackage: --scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF\n");
        return 2;
    }
    try {
        const QByteArray bank = withSharedRecords(readFile(files[0]), files[0]);
        PackageContents contents = ParseQuestionBank(bank);
        contents.scrambleKey = scrambleKey;
        const std::string bytes = EncodePackage(contents);
        QSaveFile output(files[1]);
        if (!output.open(QIODevice::WriteOnly) ||
            output.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !output.commit()) {
            std::fprintf(stderr, "mkpackage: %s: %s\n", qPrintable(files[1]),
                         qPrintable(output.errorString()));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkpackage: %s: %s\n", qPrintable(files[0]), e.what());
        return 1;
    }
    return 0;
}
