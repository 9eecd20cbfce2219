#include "build.h"

#include "bankfile.h"
#include "files.h"
#include "formgenerator.h"
#include "testforms.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mkpackage {

namespace {

// A table given on its own: the settings come from the options, whose problems name them, and
// the forms are generated with the shares of the table's records.
QuestionBank bankOfTable(const QString& table, const PackageSettings& settings,
                         BankProblems& problems) {
    QuestionBank bank;
    bank.header.Title = settings.title.toStdString();
    CheckTitle(bank.header.Title, "--title", problems);
    bank.header.LanguageByte = static_cast<std::uint8_t>(settings.language);
    for (const auto& [name, bit] : FlagNames) {
        if (settings.flags.contains(name)) {
            bank.header.Flags |= bit;
        }
    }
    BankProblems found(table, true);
    Records records = LoadRecords(table, found);
    bank.records = std::move(records.list);
    bank.places = std::move(records.places);
    bank.recordsFile = table;
    if (!found.hasErrors()) {
        FormRequest request;
        request.count = settings.forms;
        request.positions = PositionsPerForm(bank.header.Flags);
        request.seed = settings.seed;
        request.place.clear();
        bank.forms = GenerateForms(request, bank.records, found);
    }
    problems.merge(found);
    return bank;
}

// The files the build reads, each with what it is to the teacher.
std::vector<std::pair<QString, QString>>
inputsOf(const BuildRequest& request, const QuestionBank& bank, const PictureCheck& pictures) {
    std::vector<std::pair<QString, QString>> inputs;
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
    const int positions = PositionsPerForm(contents.header.Flags);
    const auto empty = std::count_if(contents.records.begin(), contents.records.end(),
                                     [](const formats::DataRecord& r) { return r.Area == 0; });
    QStringList lines;
    lines << Filled(mkpackage::Texts::tr("%1: „%2“, jazyk %3, %4, forem: %5"),
                    {request.package, contents.header.Title, contents.header.LanguageByte,
                     DescribePositions(contents.header.Flags), contents.forms.size()});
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
        lines << Filled(mkpackage::Texts::tr("  forma %1: %2"),
                        {f, DescribeForm(contents.forms[f], positions, contents.records)});
    }
    return TerminalLines(lines);
}

} // namespace

bool IsCsvTable(const QString& path) {
    return path.endsWith(".csv", Qt::CaseInsensitive);
}

std::string BuildPackage(const BuildRequest& request, BankProblems& problems) {
    const QString folder = QFileInfo(request.bank).path();
    BankProblems found(IsCsvTable(request.bank) ? QString() : request.bank);
    QuestionBank bank;
    try {
        bank = IsCsvTable(request.bank) ? bankOfTable(request.bank, request.settings, found)
                                        : LoadQuestionBank(request.bank, found);
    } catch (const BankError& e) {
        found.merge(e);
    }
    const PictureCheck pictures = CheckPictures(
        bank.records, bank.places, request.pictures.isEmpty() ? folder : request.pictures, found);
    BankProblems ofRecords = bank.places.problems();
    WarnAboutUnreportedAreas(bank.header.Flags, bank.records, bank.places, ofRecords);
    found.merge(ofRecords);
    for (const auto& [input, role] : inputsOf(request, bank, pictures)) {
        if (SameFile(request.package, input)) {
            found.error(
                "",
                mkpackage::Texts::tr("balík %1 by přepsal soubor %2 (%3), ze kterého se staví; "
                                     "dejte balíku jiné jméno"),
                {QDir::toNativeSeparators(request.package), QDir::toNativeSeparators(input), role});
        }
    }
    problems.merge(found);
    if (problems.hasErrors()) {
        return {};
    }
    WriteOutputFile(request.package,
                    QByteArray::fromStdString(formats::EncodePackage(bank, request.scrambleKey)));
    return summary(request, bank, pictures);
}

} // namespace mkpackage
