/*
 * Runs the gradebook's tests once per Backend, each test getting a fresh database from the
 * fixture's SetUp. Tests open a Gradebook over a DatabaseLocation, add NewResults singly or in
 * batches, and read back StoredResults; others drive an Importer over folders and files and
 * collect each ImportedFile report through a callback. Migration tests build an older schema by
 * hand: RawConnection plus Migrate over a prefix of Migrations(), a row inserted by SQL, then a
 * Gradebook opened on it to bring it up to date. Each raw connection lives in its own block, so
 * the QSqlDatabase handle is gone before removeDatabase drops that connection name.
 */
#include "gradebook_test.h"

#include "importer.h"
#include "schema.h"
#include "support.h"
#include "texts.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <set>

namespace vysledky {

// Gives each instantiated case the backend's own name, so the test name shows which engine failed.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param.name;
}

namespace {

// The student's name is appended to the encoded record, so two students with equal answers still
// get different bytes and digests. `right` sets how many of the answers are right: Result("Novák",
// 30) reads back at 60 percent.
NewResult Result(const std::string& student, int right) {
    NewResult result;
    const formats::ResultRecord record = Record(Answers(right));
    result.bytes = QByteArray::fromStdString(formats::EncodeResult(record, DefaultScrambleKey));
    result.bytes.append(student.c_str()); // distinct bytes per student
    result.scrambleKey = DefaultScrambleKey;
    result.result.student = student;
    result.result.source = student + ".dat";
    result.result.file = record;
    result.result.rule = InferredRule();
    return result;
}

// Each call makes a new connection. Resetting the pointer and calling Open again is how a test
// shows the data was stored, not just kept in memory.
std::unique_ptr<Gradebook> Open(const QString& database) {
    return std::make_unique<Gradebook>(ParseDatabaseLocation(database));
}

// The title mixes both quote kinds and a semicolon and must come back unchanged. Position 56 is
// set beyond the usual 50, and the whole mask array must round-trip. The second Add of the very
// same NewResult reports added false.
TEST_P(GradebookTest, KeepsEachFileOnceAndReadsItBack) {
    auto gradebook = Open(database);
    NewResult novak = Result("Novák", 30);
    novak.result.file.title = "Zkouška \"A\"; 'B'";
    novak.result.file.SetAnswer(56, 3, 2);
    EXPECT_TRUE(gradebook->Add(novak).added);
    EXPECT_TRUE(gradebook->Add(Result("svoboda", 20)).added);
    EXPECT_FALSE(gradebook->Add(novak).added);

    // The old connection is closed before a new one opens, so the read goes through storage.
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
    {
        // A freshly made gradebook is stamped with the version of the last migration step.
        QSqlDatabase raw = RawConnection(database, "raw-made");
        EXPECT_EQ(StoredSchemaVersion(raw), Migrations().back().version);
    }
    QSqlDatabase::removeDatabase("raw-made");
}

// The first Open creates the schema. Raising the stored version to 99 must make the next Open
// throw a Newer error carrying 99. FAIL is reached only if no exception is thrown.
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
        EXPECT_EQ(e.kind(), GradebookError::Newer);
        EXPECT_EQ(e.version(), 99);
    }
}

// A later release appends a step; a gradebook of the first release is brought up to it with
// its results kept.
TEST_P(GradebookTest, MigratesAnOlderSchemaKeepingTheResults) {
    Open(database)->Add(Result("novak", 40));
    // `later` is today's steps plus one that adds a column. Migrate gets its dialect from the
    // driver name: QSQLITE means Sqlite, anything else Postgres.
    std::vector<Migration> later = Migrations();
    later.push_back({later.back().version + 1,
                     {"ALTER TABLE results ADD COLUMN note TEXT"},
                     {"ALTER TABLE results ADD COLUMN note TEXT"}});
    {
        QSqlDatabase raw = RawConnection(database, "raw-later");
        Migrate(raw, raw.driverName() == "QSQLITE" ? Dialect::Sqlite : Dialect::Postgres, later);
        EXPECT_EQ(StoredSchemaVersion(raw), later.back().version);
        QSqlQuery query(raw);
        // Selecting the new column together with the student shows that the step ran and that the
        // earlier row survived it.
        ASSERT_TRUE(query.exec("SELECT student, note FROM results"));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), "novak");
    }
    QSqlDatabase::removeDatabase("raw-later");
}

// Bad files are refused by name and reason; everything else still comes in.
TEST_P(GradebookTest, ImportRefusesBadInputAndKeepsTheRest) {
    // Three inputs are good: novak.dat, svoboda/RESULT.DAT and dvorak.dat given directly. Five are
    // refused: a file under another scramble key, an empty file, one cut short by three bytes, one
    // not a result at all, and an empty folder, which is reported as one entry.
    TempDir dir;
    const auto root = dir.path();
    WriteResult((root / "trida/novak.dat").string(), Record(Answers(30)));
    WriteResult((root / "trida/svoboda/RESULT.DAT").string(), Record(Answers(20)));
    WriteResult((root / "trida/cizi.dat").string(), Record(Answers(35)), 0x3C);
    WriteBytes((root / "trida/prazdny.dat").string(), "");
    const std::string cut = formats::EncodeResult(Record(Answers(10)), DefaultScrambleKey);
    WriteBytes((root / "trida/zkraceny.dat").string(), cut.substr(0, cut.size() - 3));
    WriteBytes((root / "trida/obrazek.dat").string(), "GIF89a\x01\x00\x01\x00");
    std::filesystem::create_directories(root / "prazdna");
    WriteResult((root / "dvorak.dat").string(), Record(Answers(45)));

    auto gradebook = Open(database);
    // No package info is given, so results are checked without a package.
    Importer importer(*gradebook, DefaultScrambleKey, nullptr);
    std::vector<ImportedFile> files;
    const auto collect = [&files](const ImportedFile& file) { files.push_back(file); };
    const ImportTally tally = importer.Import(
        {(root / "trida").string(), (root / "prazdna").string(), (root / "dvorak.dat").string()},
        collect);
    EXPECT_EQ(tally.Count(ImportedFile::Refused), 5);
    EXPECT_EQ(tally.Count(ImportedFile::Imported), 3);
    std::map<std::string, ImportedFile::Kind> kinds;
    for (const ImportedFile& file : files) {
        kinds[std::filesystem::path(file.path).filename().string()] = file.kind;
        // Each report line must begin with the path of its own file, so the teacher can tell which
        // file a reason belongs to.
        EXPECT_TRUE(file.line.startsWith(QString::fromStdString(file.path)))
            << file.line.toStdString();
    }
    const std::map<std::string, ImportedFile::Kind> expected = {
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
    // Names come from the file stem, or from the folder name for RESULT.DAT, which yields svoboda.
    // The list is sorted so the check does not depend on the order Results returns.
    EXPECT_EQ(students, (std::vector<std::string>{"dvorak", "novak", "svoboda"}));

    files.clear();
    // A second import of a file already stored reports AlreadyThere and adds no row.
    importer.Import({(root / "dvorak.dat").string()}, collect);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].kind, ImportedFile::AlreadyThere);
    EXPECT_EQ(gradebook->Results().size(), 3u);
}

// One batch: files already there, the same bytes twice, and new ones; each file is added once
// per student, so the same bytes under another name are a result of their own.
TEST_P(GradebookTest, AddsABatchOnce) {
    // novak is stored first on its own. In the batch, dvorak is new; svoboda is novak's bytes
    // under another student, so also new; zeman is new. zeman's second copy repeats a file within
    // the batch, novak is already there, and svoboda repeats as well, so these three are false.
    auto gradebook = Open(database);
    const NewResult novak = Result("novak", 30);
    ASSERT_TRUE(gradebook->Add(novak).added);
    NewResult copy = novak;
    copy.result.student = "svoboda";
    const std::vector<Gradebook::Added> added = gradebook->Add(
        {Result("dvorak", 40), copy, Result("zeman", 10), Result("zeman", 10), novak, copy});
    ASSERT_EQ(added.size(), 6u);
    EXPECT_TRUE(added[0].added);
    EXPECT_TRUE(added[1].added);
    EXPECT_TRUE(added[2].added);
    EXPECT_FALSE(added[3].added);
    EXPECT_FALSE(added[4].added);
    EXPECT_FALSE(added[5].added);
    // Equal bytes give equal digests whatever the student, so the two svoboda entries share one
    // digest.
    EXPECT_EQ(added[1].digest, added[4].digest);
    EXPECT_NE(added[0].id, added[2].id);
    // Rows come back in the order they were added: novak, dvorak, svoboda, zeman, so svoboda is
    // third and shares novak's digest.
    const auto results = gradebook->Results();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[2].student, "svoboda");
    EXPECT_EQ(results[2].digest, results[0].digest);
}

// A gradebook of the release that kept each file once in all is brought to keeping it once per
// student, with its results and their ids.
TEST_P(GradebookTest, MigratesToOneFilePerStudent) {
    // The SHA-256 of the bytes as hex text is the form the older schema kept in its digest column.
    const NewResult novak = Result("novak", 40);
    const QString digest =
        QCryptographicHash::hash(novak.bytes, QCryptographicHash::Sha256).toHex();
    {
        QSqlDatabase raw = RawConnection(database, "raw-once");
        // The first two steps make the schema of the release that kept each file once in all.
        const std::vector<Migration> once(Migrations().begin(), Migrations().begin() + 2);
        Migrate(raw, raw.driverName() == "QSQLITE" ? Dialect::Sqlite : Dialect::Postgres, once);
        QSqlQuery insert(raw);
        ASSERT_TRUE(insert.prepare(
            "INSERT INTO results (digest, student, source, package_file, title, date_text, "
            "passed, minutes, percent, answer_masks, question_count, threshold, time_limit, "
            "rule_from_package, scramble_key, content, imported_at) VALUES (?, 'novak', "
            "'novak.dat', 'zkouska.dat', 'Zkouška', '15.12.2026', 1, '30.000', 80, '0', 50, 60, "
            "60, 0, 0, ?, 'then')"));
        insert.addBindValue(digest);
        insert.addBindValue(novak.bytes);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("raw-once");
    // Opening migrates the database. The same bytes for novak are still known, but under svoboda
    // they are now a new row. Ids 1 and 2 show the old row kept its id through the migration.
    auto gradebook = Open(database);
    EXPECT_FALSE(gradebook->Add(novak).added);
    NewResult copy = novak;
    copy.result.student = "svoboda";
    EXPECT_TRUE(gradebook->Add(copy).added);
    const auto results = gradebook->Results();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].id, 1);
    EXPECT_EQ(results[1].id, 2);
    EXPECT_EQ(results[0].student, "novak");
    EXPECT_EQ(results[0].digest, digest.toStdString());
    EXPECT_EQ(results[1].student, "svoboda");
    EXPECT_EQ(results[1].digest, results[0].digest);
}

// A result stored by any older release, its digest then hex text, is still known by its bytes
// once the gradebook is brought up to date, and the digest is stored as its 32 bytes.
TEST_P(GradebookTest, MigratesFromEveryOlderVersionKeepingTheDigests) {
    const NewResult novak = Result("novak", 40);
    const QString digest =
        QCryptographicHash::hash(novak.bytes, QCryptographicHash::Sha256).toHex();
    // One round for each older schema: migrated through 1, 2, … up to all steps but the last. Each
    // round starts from its own fresh database.
    for (std::size_t steps = 1; steps < Migrations().size(); ++steps) {
        // Failures in a round are labelled with the last version that round applied.
        SCOPED_TRACE(Migrations()[steps - 1].version);
        const QString older = GetParam().fresh();
        {
            QSqlDatabase raw = RawConnection(older, "raw-older");
            const std::vector<Migration> then(Migrations().begin(), Migrations().begin() + steps);
            Migrate(raw, raw.driverName() == "QSQLITE" ? Dialect::Sqlite : Dialect::Postgres, then);
            QSqlQuery insert(raw);
            ASSERT_TRUE(insert.prepare(
                "INSERT INTO results (digest, student, source, package_file, title, date_text, "
                "passed, minutes, percent, answer_masks, question_count, threshold, time_limit, "
                "rule_from_package, scramble_key, content, imported_at) VALUES (?, 'novak', "
                "'novak.dat', 'zkouska.dat', 'Zkouška', '15.12.2026', 1, '30.000', 80, '0', 50, "
                "60, 60, 0, 0, ?, 'then')"));
            insert.addBindValue(digest);
            insert.addBindValue(novak.bytes);
            ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase("raw-older");
        {
            // After migration the bytes still match the stored row, and the digest still reads
            // back as the hex text it started as.
            auto gradebook = Open(older);
            EXPECT_FALSE(gradebook->Add(novak).added);
            const auto results = gradebook->Results();
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0].digest, digest.toStdString());
        }
        {
            QSqlDatabase raw = RawConnection(older, "raw-migrated");
            QSqlQuery query(raw);
            // In storage the digest is now the 32 raw bytes of SHA-256 rather than 64 hex
            // characters.
            ASSERT_TRUE(query.exec("SELECT length(digest) FROM results"));
            ASSERT_TRUE(query.next());
            EXPECT_EQ(query.value(0).toInt(), 32);
        }
        QSqlDatabase::removeDatabase("raw-migrated");
    }
}

// A result stored before the import looked copied answers up by their key is found by it once
// the gradebook is brought up to date.
TEST_P(GradebookTest, ResultsOfAnOlderSchemaAreFoundAsCopiesOnceMigrated) {
    TempDir dir;
    formats::ResultRecord novak = Record(Answers(30));
    QStringList words;
    // The older schema kept masks as text: each word in hex, the words separated by spaces.
    for (std::uint32_t word : novak.masks) {
        words << QString::number(word, 16);
    }
    {
        QSqlDatabase raw = RawConnection(database, "raw-keyless");
        // The first three steps make the schema from before copied answers were looked up by their
        // key.
        const std::vector<Migration> keyless(Migrations().begin(), Migrations().begin() + 3);
        Migrate(raw, raw.driverName() == "QSQLITE" ? Dialect::Sqlite : Dialect::Postgres, keyless);
        QSqlQuery insert(raw);
        ASSERT_TRUE(insert.prepare(
            "INSERT INTO results (digest, student, source, package_file, title, date_text, "
            "passed, minutes, percent, answer_masks, question_count, threshold, time_limit, "
            "rule_from_package, scramble_key, content, imported_at) VALUES ('d', 'novak', "
            "'novak.dat', ?, ?, '15.12.2026', 1, '30.000', 80, ?, 50, 60, 60, 0, 0, ?, 'then')"));
        insert.addBindValue(QString::fromStdString(novak.packageFileName));
        insert.addBindValue(QString::fromStdString(novak.title));
        insert.addBindValue(words.join(' '));
        insert.addBindValue(QByteArray("bytes"));
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("raw-keyless");
    // A different date gives svoboda different bytes with the same answers. That is not an
    // identical file, yet the import must find novak's migrated row by its answers.
    novak.dateText = "16.12.2026";
    WriteResult(dir.file("svoboda.dat"), novak);
    auto gradebook = Open(database);
    std::vector<ImportedFile> files;
    Importer(*gradebook, DefaultScrambleKey, nullptr)
        .Import({dir.file("svoboda.dat")},
                [&files](const ImportedFile& file) { files.push_back(file); });
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].line.endsWith("; UPOZORNĚNÍ: stejné odpovědi jako novak"))
        << files[0].line.toStdString();
}

// A byte-identical copy under another name is a result of its own, and every result of those
// bytes is warned of the others, in one batch or later; the same file under the same name
// again is no news.
TEST_P(GradebookTest, ImportKeepsAnIdenticalCopyAndWarnsOfIt) {
    // bartos.dat and kopie.dat are byte-identical in one folder, and treti.dat is a third copy in
    // another.
    TempDir dir;
    WriteResult(dir.file("trida/bartos.dat"), Record(Answers(30)));
    std::filesystem::copy_file(dir.file("trida/bartos.dat"), dir.file("trida/kopie.dat"));
    std::filesystem::create_directories(dir.file("pozde"));
    std::filesystem::copy_file(dir.file("trida/bartos.dat"), dir.file("pozde/treti.dat"));
    auto gradebook = Open(database);
    Importer importer(*gradebook, DefaultScrambleKey, nullptr);
    std::vector<ImportedFile> files;
    const auto collect = [&files](const ImportedFile& file) { files.push_back(file); };
    // The first import reports bartos, then kopie, each warned of the other. The second reports
    // kopie.dat as already there, then imports treti, warned of both earlier names.
    importer.Import({dir.file("trida")}, collect);
    importer.Import({dir.file("trida/kopie.dat"), dir.file("pozde")}, collect);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_TRUE(files[0].line.endsWith("importováno jako bartos; UPOZORNĚNÍ: totožný soubor "
                                       "jako kopie"))
        << files[0].line.toStdString();
    EXPECT_TRUE(files[1].line.endsWith("importováno jako kopie; UPOZORNĚNÍ: totožný soubor "
                                       "jako bartos"))
        << files[1].line.toStdString();
    EXPECT_EQ(files[2].kind, ImportedFile::AlreadyThere);
    EXPECT_TRUE(files[2].line.endsWith("kopie.dat: už je v databázi (kopie)"))
        << files[2].line.toStdString();
    EXPECT_TRUE(files[3].line.endsWith("; UPOZORNĚNÍ: totožný soubor jako bartos, kopie"))
        << files[3].line.toStdString();

    // Identical files are listed under identicalTo and do not also count as same answers.
    const auto rows = EvaluateStudents(gradebook->Results(), nullptr);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].warnings.identicalTo, (std::vector<std::string>{"kopie", "treti"}));
    EXPECT_EQ(rows[0].warnings.sameAnswers, 0);
    EXPECT_EQ(WarningText(rows[1].warnings), "totožný soubor jako bartos, treti");
}

// A copied file with another byte changed, and a second result of a student: all added and
// counted, each told (files imported together warn of each other).
TEST_P(GradebookTest, ImportWarnsOfTheSameAnswersAndOfASecondResult) {
    // novak and svoboda differ only in the date, so their answers match but their bytes do not.
    // zeman appears twice with different answers, once in each folder.
    TempDir dir;
    formats::ResultRecord novak = Record(Answers(30));
    WriteResult(dir.file("trida/novak.dat"), novak);
    novak.dateText = "16.12.2026";
    WriteResult(dir.file("trida/svoboda.dat"), novak);
    WriteResult(dir.file("trida/zeman.dat"), Record(Answers(20)));
    WriteResult(dir.file("oprava/zeman.dat"), Record(Answers(25)));
    auto gradebook = Open(database);
    Importer importer(*gradebook, DefaultScrambleKey, nullptr);
    std::vector<ImportedFile> files;
    const auto collect = [&files](const ImportedFile& file) { files.push_back(file); };
    importer.Import({dir.file("trida")}, collect);
    // Importing oprava separately still finds zeman's earlier result from the first import; its
    // one warning is the only one in this tally.
    const ImportTally later = importer.Import({dir.file("oprava")}, collect);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_TRUE(files[0].line.endsWith("; UPOZORNĚNÍ: stejné odpovědi jako svoboda"))
        << files[0].line.toStdString();
    EXPECT_TRUE(files[1].warned);
    EXPECT_TRUE(files[1].line.endsWith("; UPOZORNĚNÍ: stejné odpovědi jako novak"))
        << files[1].line.toStdString();
    EXPECT_FALSE(files[2].warned);
    EXPECT_TRUE(files[3].line.endsWith("; UPOZORNĚNÍ: výsledků studenta z tohoto balíku: 2"))
        << files[3].line.toStdString();
    EXPECT_EQ(later.warned, 1);

    // Four rows: novak, svoboda and both of zeman's results, each zeman row counting two results.
    // zeman's answers differ from the others, so sameAnswers stays false.
    const auto rows = EvaluateStudents(gradebook->Results(), nullptr);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].warnings.sameAnswersAs, std::vector<std::string>{"svoboda"});
    EXPECT_EQ(rows[1].warnings.sameAnswersAs, std::vector<std::string>{"novak"});
    EXPECT_EQ(rows[2].warnings.resultsOfStudent, 2);
    EXPECT_EQ(rows[3].warnings.resultsOfStudent, 2);
    EXPECT_FALSE(rows[2].warnings.sameAnswers);
}

// Reports read a gradebook that is there; they make none.
TEST_P(GradebookTest, ReportsNeedAGradebook) {
    const DatabaseLocation location = ParseDatabaseLocation(database);
    try {
        // A temporary is built only to see whether opening throws. On SQLite the file is missing;
        // other engines have an empty database that is not a gradebook.
        Gradebook(location, Gradebook::Access::ReadExisting);
        FAIL() << "a report opened a gradebook that was never made";
    } catch (const GradebookError& e) {
        EXPECT_EQ(e.kind(), location.kind == DatabaseLocation::Sqlite
                                ? GradebookError::Missing
                                : GradebookError::NotAGradebook);
    }
    // Refusing must not leave an empty file behind on SQLite.
    if (location.kind == DatabaseLocation::Sqlite) {
        EXPECT_FALSE(QFileInfo::exists(location.path));
    }
    Open(database)->Add(Result("novak", 40));
    // Once a gradebook exists, read-only access opens it and finds the one result.
    EXPECT_EQ(Gradebook(location, Gradebook::Access::ReadExisting).Results().size(), 1u);
}

// Two processes import the same class at once: every file once, none lost.
TEST_P(GradebookTest, TwoProcessesImportingAtOnce) {
    // Answers cycle with i % 50, and minutes 20 + i differ for every i, so files i and i + 50
    // still have different bytes. That makes 60 distinct results.
    TempDir dir;
    constexpr int Files = 60;
    for (int i = 0; i < Files; ++i) {
        ResultShape shape = Answers(i % 50);
        shape.minutes = 20 + i;
        WriteResult(dir.file("trida/s" + std::to_string(i) + ".dat"), Record(shape));
    }
    std::vector<std::unique_ptr<QProcess>> imports;
    // Both processes start before either is awaited, so their imports overlap on the same
    // database.
    for (int i = 0; i < 2; ++i) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The counted phrases are the English report texts, so each child's locale is fixed.
        environment.insert("LC_ALL", "C.UTF-8");
        process->setProcessEnvironment(environment);
        process->start(VYSLEDKY_BINARY,
                       {"--db", database, "import", QString::fromStdString(dir.file("trida"))});
        imports.push_back(std::move(process));
    }
    int importedLines = 0;
    int alreadyLines = 0;
    for (auto& process : imports) {
        // Each process may take up to 120000 ms, two minutes.
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        const QString output = QString::fromUtf8(process->readAllStandardOutput());
        importedLines += static_cast<int>(output.count(": imported as "));
        alreadyLines += static_cast<int>(output.count(": already there "));
    }
    // Across both processes each file is imported exactly once and reported already there exactly
    // once: 60 of each.
    EXPECT_EQ(importedLines, Files);
    EXPECT_EQ(alreadyLines, Files);
    const auto results = Open(database)->Results();
    std::set<std::string> students;
    for (const StoredResult& stored : results) {
        students.insert(stored.student);
    }
    // Sixty rows with sixty distinct students mean no file was lost and none was stored twice.
    EXPECT_EQ(results.size(), static_cast<std::size_t>(Files));
    EXPECT_EQ(students.size(), static_cast<std::size_t>(Files));
}

} // namespace
} // namespace vysledky
