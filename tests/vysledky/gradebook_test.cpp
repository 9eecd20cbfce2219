#include "gradebook_test.h"

#include "importer.h"
#include "schema.h"
#include "support.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <filesystem>
#include <set>

namespace vysledky {

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param.name;
}

namespace {

NewResult Result(const std::string& student, int right) {
    NewResult result;
    const ResultRecord record = Record(Answers(right));
    result.bytes = QByteArray::fromStdString(EncodeResultFile(record));
    result.bytes.append(student.c_str()); // distinct bytes per student
    result.scrambleKey = DefaultScrambleKey;
    result.result.student = student;
    result.result.source = student + ".dat";
    result.result.file = Decoded(record);
    result.result.rule = InferredRule();
    return result;
}

std::unique_ptr<Gradebook> Open(const QString& database) {
    return std::make_unique<Gradebook>(ParseDatabaseLocation(database));
}

TEST_P(GradebookTest, KeepsEachFileOnceAndReadsItBack) {
    auto gradebook = Open(database);
    NewResult novak = Result("Novák", 30);
    novak.result.file.title = "Zkouška \"A\"; 'B'";
    SetAnswerBits(novak.result.file.masks, 56, 3, 2);
    EXPECT_TRUE(gradebook->Add(novak).added);
    EXPECT_TRUE(gradebook->Add(Result("svoboda", 20)).added);
    const Gradebook::Added again = gradebook->Add(novak);
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.existingStudent, "Novák");

    gradebook.reset();
    gradebook = Open(database); // the data outlives the connection
    const auto results = gradebook->Results();
    ASSERT_EQ(results.size(), 2u);
    const StoredResult& first = results[0];
    EXPECT_EQ(first.student, "Novák");
    EXPECT_EQ(first.file.title, "Zkouška \"A\"; 'B'");
    EXPECT_EQ(first.file.minutesText, "  30.000");
    EXPECT_EQ(first.file.percent, 60u);
    EXPECT_EQ(first.file.passedByte, 1);
    EXPECT_EQ(first.file.masks, novak.result.file.masks);
    EXPECT_EQ(first.rule, InferredRule());
    EXPECT_EQ(gradebook->SchemaVersion(), Migrations().back().version);
}

TEST_P(GradebookTest, NewerSchemaIsRefused) {
    Open(database);
    {
        QSqlDatabase raw = RawConnection(database, "raw-newer");
        QSqlQuery(raw).exec("UPDATE schema_version SET version = 99");
    }
    QSqlDatabase::removeDatabase("raw-newer");
    try {
        Open(database);
        FAIL() << "opened a gradebook of a newer version";
    } catch (const GradebookError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

// A later release appends a step; a gradebook of the first release is brought up to it with
// its results kept.
TEST_P(GradebookTest, MigratesAnOlderSchemaKeepingTheResults) {
    Open(database)->Add(Result("novak", 40));
    std::vector<Migration> later = Migrations();
    later.push_back({later.back().version + 1,
                     {"ALTER TABLE results ADD COLUMN note TEXT"},
                     {"ALTER TABLE results ADD COLUMN note TEXT"}});
    {
        QSqlDatabase raw = RawConnection(database, "raw-later");
        Migrate(raw, raw.driverName() == "QSQLITE" ? Dialect::Sqlite : Dialect::Postgres, later);
        EXPECT_EQ(StoredSchemaVersion(raw), later.back().version);
        QSqlQuery query(raw);
        ASSERT_TRUE(query.exec("SELECT student, note FROM results"));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), "novak");
    }
    QSqlDatabase::removeDatabase("raw-later");
}

// Bad files are refused by name and reason; everything else still comes in.
TEST_P(GradebookTest, ImportRefusesBadInputAndKeepsTheRest) {
    TempDir dir;
    const auto root = dir.path();
    WriteResult((root / "trida/novak.dat").string(), Record(Answers(30)));
    WriteResult((root / "trida/svoboda/RESULT.DAT").string(), Record(Answers(20)));
    ResultShape otherKey = Answers(35);
    otherKey.scrambleKey = 0x3C;
    WriteResult((root / "trida/cizi.dat").string(), Record(otherKey));
    WriteBytes((root / "trida/prazdny.dat").string(), "");
    const std::string cut = EncodeResultFile(Record(Answers(10)));
    WriteBytes((root / "trida/zkraceny.dat").string(), cut.substr(0, cut.size() - 3));
    WriteBytes((root / "trida/obrazek.dat").string(), "GIF89a\x01\x00\x01\x00");
    std::filesystem::create_directories(root / "prazdna");
    WriteResult((root / "dvorak.dat").string(), Record(Answers(45)));

    auto gradebook = Open(database);
    Importer importer(*gradebook, DefaultScrambleKey, nullptr);
    const auto files = importer.Import({QString::fromStdString((root / "trida").string()),
                                        QString::fromStdString((root / "prazdna").string()),
                                        QString::fromStdString((root / "dvorak.dat").string())});
    EXPECT_TRUE(AnyRefused(files));
    std::map<QString, ImportedFile::Kind> kinds;
    for (const ImportedFile& file : files) {
        kinds[QFileInfo(file.path).fileName()] = file.kind;
        EXPECT_TRUE(file.line.startsWith(file.path)) << file.line.toStdString();
    }
    const std::map<QString, ImportedFile::Kind> expected = {
        {"novak.dat", ImportedFile::Imported},  {"RESULT.DAT", ImportedFile::Imported},
        {"dvorak.dat", ImportedFile::Imported}, {"cizi.dat", ImportedFile::Refused},
        {"prazdny.dat", ImportedFile::Refused}, {"zkraceny.dat", ImportedFile::Refused},
        {"obrazek.dat", ImportedFile::Refused}, {"prazdna", ImportedFile::Refused}};
    EXPECT_EQ(kinds, expected);
    std::vector<std::string> students;
    for (const StoredResult& stored : gradebook->Results()) {
        students.push_back(stored.student);
    }
    std::sort(students.begin(), students.end());
    EXPECT_EQ(students, (std::vector<std::string>{"dvorak", "novak", "svoboda"}));

    const auto again = importer.Import({QString::fromStdString((root / "dvorak.dat").string())});
    EXPECT_EQ(again.at(0).kind, ImportedFile::AlreadyThere);
    EXPECT_EQ(gradebook->Results().size(), 3u);
}

// Two processes import the same class at once: every file once, none lost.
TEST_P(GradebookTest, TwoProcessesImportingAtOnce) {
    TempDir dir;
    constexpr int Files = 60;
    for (int i = 0; i < Files; ++i) {
        ResultShape shape = Answers(i % 50);
        shape.minutes = 20 + i;
        WriteResult(dir.file("trida/s" + std::to_string(i) + ".dat"), Record(shape));
    }
    std::vector<std::unique_ptr<QProcess>> imports;
    for (int i = 0; i < 2; ++i) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "C.UTF-8");
        process->setProcessEnvironment(environment);
        process->start(VYSLEDKY_BINARY,
                       {"--db", database, "import", QString::fromStdString(dir.file("trida"))});
        imports.push_back(std::move(process));
    }
    int importedLines = 0;
    int alreadyLines = 0;
    for (auto& process : imports) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        const QString output = QString::fromUtf8(process->readAllStandardOutput());
        importedLines += static_cast<int>(output.count(": imported as "));
        alreadyLines += static_cast<int>(output.count(": already there "));
    }
    EXPECT_EQ(importedLines, Files);
    EXPECT_EQ(alreadyLines, Files);
    const auto results = Open(database)->Results();
    std::set<std::string> students;
    for (const StoredResult& stored : results) {
        students.insert(stored.student);
    }
    EXPECT_EQ(results.size(), static_cast<std::size_t>(Files));
    EXPECT_EQ(students.size(), static_cast<std::size_t>(Files));
}

} // namespace
} // namespace vysledky
