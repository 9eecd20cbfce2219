/*
 * Builds a package file from one input, chosen by extension: a CSV table, a Moodle XML or GIFT
 * bank, or a JSON bank. Tables, and foreign banks given a --title, take their settings from the
 * options and get generated forms. A foreign bank with stored settings is parsed like a JSON bank,
 * with its own records. BuildPackage then checks pictures and areas and makes sure that no output
 * overwrites an input. It merges every problem into the caller's collector and, only when there
 * are no errors, writes the package and its embedded pictures and returns a summary. Problems are
 * first gathered per file, so each line names its source.
 */
#include "build.h"

#include "bankfile.h"
#include "files.h"
#include "formgenerator.h"
#include "gift.h"
#include "testforms.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mkpackage {

namespace {

// Records given on their own: the settings come from the options, whose problems name them,
// and the forms are generated with the shares of the records.
QuestionBank bankOfRecords(Records records, const PackageSettings& settings, BankProblems& found,
                           BankProblems& problems) {
    QuestionBank bank;
    bank.header.Title = settings.title.toStdString();
    // Title problems go straight into `problems` under the option's name, not into the table's
    // collector, so they carry no file prefix.
    CheckTitle(bank.header.Title, "--title", problems);
    bank.header.LanguageByte = static_cast<std::uint8_t>(settings.language);
    for (const auto& [name, bit] : FlagNames) {
        // Each option name found in FlagNames sets its bit; other names are ignored here.
        if (settings.flags.contains(name)) {
            bank.header.Flags |= bit;
        }
    }
    bank.header.Shape = settings.examShape;
    bank.records = std::move(records.list);
    bank.places = std::move(records.places);
    // Forms are generated only when the records gave no error; otherwise the bank has no forms and
    // only the record errors are reported.
    if (!found.hasErrors()) {
        FormRequest request;
        request.count = settings.forms;
        request.positions = PositionsPerForm(bank.header);
        // Without an exam shape the forms have one section.
        request.sections = bank.header.Shape ? bank.header.Shape->sections : 1;
        request.seed = settings.seed;
        request.place.clear();
        bank.forms = GenerateForms(request, bank.records, found);
    }
    problems.merge(found);
    return bank;
}

QuestionBank bankOfTable(const QString& table, const PackageSettings& settings,
                         BankProblems& problems) {
    BankProblems found(table, true);
    Records records = LoadRecords(table, found);
    QuestionBank bank = bankOfRecords(std::move(records), settings, found, problems);
    bank.recordsFile = table;
    return bank;
}

// A Moodle XML or GIFT bank: with the settings mkpackage keeps in it, or else those of the
// options, as a table's. Its embedded pictures go to `pictures`.
QuestionBank bankOfQuestions(const BuildRequest& request, std::vector<EmbeddedPicture>& pictures,
                             BankProblems& problems) {
    // The collector is named after the bank and marked as a table, so the foreign reader's places
    // follow the file's name after a comma.
    BankProblems found(request.bank, true);
    const QByteArray bytes = ReadInputFile(request.bank);
    ForeignBank foreign = IsMoodleXml(request.bank) ? ReadMoodleXml(bytes, request.areas, found)
                                                    : ReadGift(bytes, request.areas, found);
    pictures = std::move(foreign.pictures);
    // A --title overrides any settings kept in the bank.
    if (!request.settings.title.isEmpty()) {
        return bankOfRecords(std::move(foreign.records), request.settings, found, problems);
    }
    if (foreign.settings.isEmpty()) {
        problems.merge(found);
        problems.error("", mkpackage::Texts::tr("banka nenese nastavení balíku; zadejte --title "
                                                "(a --language, --flags, --forms)"));
        return {};
    }
    BankProblems settings(request.bank);
    // The stored settings are parsed as a JSON bank whose loader ignores the name, merges the
    // reader's problems into the records' collector and moves out the foreign records. A second
    // call would therefore get none.
    QuestionBank bank = ParseQuestionBank(foreign.settings, settings,
                                          [&](const QString&, BankProblems& fromRecords) {
                                              fromRecords.merge(found);
                                              return std::move(foreign.records);
                                          });
    // No separate records file was read, so none is listed among the inputs.
    bank.recordsFile.clear();
    problems.merge(settings);
    return bank;
}

// The files the build reads, each with what it is to the teacher.
std::vector<std::pair<QString, QString>>
inputsOf(const BuildRequest& request, const QuestionBank& bank, const PictureCheck& pictures) {
    std::vector<std::pair<QString, QString>> inputs;
    // A table input is already listed as the records file by bankOfTable, so it is not listed
    // twice.
    if (!IsCsvTable(request.bank)) {
        inputs.emplace_back(request.bank, mkpackage::Texts::tr("banka"));
    }
    if (!bank.recordsFile.isEmpty()) {
        inputs.emplace_back(bank.recordsFile,
                            mkpackage::Texts::tr("soubor, ze kterého se čtou záznamy"));
    }
    for (const QString& picture : pictures.found) {
        inputs.emplace_back(picture, mkpackage::Texts::tr("obrázek k otázce"));
    }
    return inputs;
}

std::string summary(const BuildRequest& request, const formats::PackageContents& contents,
                    const PictureCheck& pictures) {
    const int positions = PositionsPerForm(contents.header);
    const auto empty = std::count_if(contents.records.begin(), contents.records.end(),
                                     [](const formats::DataRecord& r) { return r.Area == 0; });
    QStringList lines;
    lines << Filled(mkpackage::Texts::tr("%1: „%2“, jazyk %3, %4, forem: %5"),
                    {request.package, contents.header.Title, contents.header.LanguageByte,
                     DescribePositions(contents.header), contents.forms.size()});
    lines << (pictures.missing == 0
                  ? Filled(
                        mkpackage::Texts::tr("  záznamů: %1 (prázdných %2), obrázků: %3, všechny "
                                             "nalezeny"),
                        {contents.records.size(), empty, pictures.named})
                  : Filled(mkpackage::Texts::tr(
                               "  záznamů: %1 (prázdných %2), obrázků: %3, z toho chybí "
                               "%4 (viz varování)"),
                           {contents.records.size(), empty, pictures.named, pictures.missing}));
    for (std::size_t f = 0; f < contents.forms.size(); ++f) {
        // Forms are numbered from 0 in the summary.
        lines << Filled(mkpackage::Texts::tr("  forma %1: %2"),
                        {f, DescribeForm(contents.forms[f], positions, contents.records)});
    }
    return TerminalLines(lines);
}

} // namespace

bool IsCsvTable(const QString& path) {
    return path.endsWith(".csv", Qt::CaseInsensitive);
}

bool IsMoodleXml(const QString& path) {
    return path.endsWith(".xml", Qt::CaseInsensitive);
}

bool IsQuestionBank(const QString& path) {
    return IsMoodleXml(path) || path.endsWith(".gift", Qt::CaseInsensitive);
}

std::string BuildPackage(const BuildRequest& request, BankProblems& problems) {
    const QString folder = QFileInfo(request.bank).path();
    // Tables and foreign banks prefix problems with their own file name, so `found` gets no file
    // name; a JSON bank's problems get the bank's path.
    const bool ownPlaces = IsCsvTable(request.bank) || IsQuestionBank(request.bank);
    BankProblems found(ownPlaces ? QString() : request.bank);
    QuestionBank bank;
    std::vector<EmbeddedPicture> embedded;
    try {
        bank = IsCsvTable(request.bank)       ? bankOfTable(request.bank, request.settings, found)
               : IsQuestionBank(request.bank) ? bankOfQuestions(request, embedded, found)
                                              : LoadQuestionBank(request.bank, found);
    } catch (const BankError& e) {
        // After a read failure the build goes on with an empty bank, to report the other problems,
        // and stops before writing.
        found.merge(e);
    }
    // Pictures that come inside the bank are written beside the package; the others are looked
    // for as a JSON bank's.
    const QDir packageFolder = QFileInfo(request.package).dir();
    // A copy is made so that the names of embedded pictures are cleared only for CheckPictures,
    // which then does not look for them on disk; the package keeps the names.
    std::vector<formats::DataRecord> looked = bank.records;
    for (formats::DataRecord& record : looked) {
        if (std::any_of(embedded.begin(), embedded.end(), [&](const EmbeddedPicture& picture) {
                return picture.name == QString::fromStdString(record.PictureFile);
            })) {
            record.PictureFile.clear();
        }
    }
    PictureCheck pictures = CheckPictures(
        looked, bank.places, request.pictures.isEmpty() ? folder : request.pictures, found);
    for (const EmbeddedPicture& picture : embedded) {
        const QString path = packageFolder.filePath(picture.name);
        // Names that are empty, start with a dot or hold a slash or backslash are refused, so each
        // picture lands straight in the package folder. For example, "../x.png" and ".x" are
        // refused.
        if (picture.name.isEmpty() || picture.name.contains('/') || picture.name.contains('\\') ||
            picture.name.startsWith('.')) {
            found.error("", mkpackage::Texts::tr("obrázek „%1“ v bance nemá jméno souboru"),
                        {picture.name});
        } else if (SameFile(path, request.bank)) {
            found.error("",
                        mkpackage::Texts::tr("obrázek %1 by přepsal banku; dejte balík do jiné "
                                             "složky"),
                        {QDir::toNativeSeparators(path)});
        }
        // Embedded pictures always count as named, even with an error, and never as missing.
        ++pictures.named;
    }
    BankProblems ofRecords = bank.places.problems();
    WarnAboutUnreportedAreas(bank.header.Flags, bank.records, bank.places, ofRecords);
    found.merge(ofRecords);
    for (const auto& [input, role] : inputsOf(request, bank, pictures)) {
        // The package path is compared with each input: the bank, the records file and the
        // pictures found. The error names the role of the input it would overwrite.
        if (SameFile(request.package, input)) {
            found.error(
                "",
                mkpackage::Texts::tr("balík %1 by přepsal soubor %2 (%3), ze kterého se staví; "
                                     "dejte balíku jiné jméno"),
                {QDir::toNativeSeparators(request.package), QDir::toNativeSeparators(input), role});
        }
    }
    problems.merge(found);
    // This also counts errors that `problems` held before the call, so any of them stops the
    // writing.
    if (problems.hasErrors()) {
        return {};
    }
    WriteOutputOrBankError(request.package, QByteArray::fromStdString(
                                                formats::EncodePackage(bank, request.scrambleKey)));
    for (const EmbeddedPicture& picture : embedded) {
        // The package is written before the pictures, which go beside it under their own names.
        WriteOutputOrBankError(packageFolder.filePath(picture.name), picture.bytes);
    }
    // The summary is made only after all writing is done.
    return summary(request, bank, pictures);
}

} // namespace mkpackage
