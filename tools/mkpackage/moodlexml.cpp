/*
 * Converts between Moodle XML quizzes and the package's records. Reading streams the XML through
 * QuizReader, one question at a time. Category questions set the current area, and the top
 * category may carry the package settings and the indexes of empty records. Each multichoice
 * question with four answers, exactly one of them fully correct, is turned into plain text and
 * added as a record. Writing goes the other way: a top category holding the settings, one category
 * each time the area changes, and one multichoice question per non-empty record, with its picture
 * embedded as base64. Pictures that cannot be read while writing are listed in missing.
 */
#include "moodlexml.h"

#include "bankwriter.h"
#include "files.h"
#include "htmltext.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace mkpackage {

namespace {

// quiz, question, questiontext, text: a question needs four levels, a file or feedback five.
constexpr int MaxDepth = 8;
// The path Moodle uses for a course's top category. It is written as the first category and, on
// reading, is the only category whose info is searched for settings.
constexpr const char* TopCategory = "$course$/top";
// The key of the top category's info that holds what a package needs beyond its questions.
constexpr const char* SettingsKey = "mkpackage";

// The explicit size keeps every byte of the string, including any after a zero byte.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One text element as read: its raw text, the value of its format attribute (empty when absent)
// and the files embedded in it.
struct Text {
    QString text;
    QString format;
    std::vector<EmbeddedPicture> files;
};

struct Answer {
    double fraction = 0;
    Text text;
    Text feedback;
};

// Only the child elements the reader knows fill these fields; category and info matter only for
// questions of type category.
struct Question {
    QString type;
    QString name;
    // The line of the question's start tag, used to place problems.
    qint64 line = 0;
    Text questionText;
    Text generalFeedback;
    std::vector<Answer> answers;
    QString single;
    QString category; // of a category "question"
    Text info;
};

// Reads the XML of a question element by element; every element it does not know is skipped
// whole, so the depth it reaches is bounded by the elements it knows.
class QuizReader {
  public:
    QuizReader(const QByteArray& xml, BankProblems& problems) : reader_(xml), problems_(problems) {}

    // The next question, or nothing at the end of the quiz or at an error of the XML.
    std::optional<Question> next() {
        // The root element is checked only on the first call; later calls carry on inside quiz.
        if (!started_) {
            started_ = true;
            if (!nextElement() || reader_.name() != QLatin1String("quiz")) {
                fail(mkpackage::Texts::tr("není Moodle XML: kořenový prvek musí být quiz"));
                return std::nullopt;
            }
        }
        while (nextElement()) {
            // Anything at quiz level other than a question is skipped whole, together with its
            // contents.
            if (reader_.name() != QLatin1String("question")) {
                skip();
                continue;
            }
            Question question;
            question.type = reader_.attributes().value("type").toString();
            question.line = reader_.lineNumber();
            readQuestion(question);
            if (failed_) {
                return std::nullopt;
            }
            return question;
        }
        // The loop also ends on a reader error. That error is recorded here unless fail has
        // already recorded one.
        if (reader_.hasError() && !failed_) {
            fail(reader_.errorString());
        }
        return std::nullopt;
    }

    bool failed() const { return failed_; }

  private:
    // The next start element at the current level; false at the end of the level.
    bool nextElement() {
        // Text, comments and other tokens between elements are passed over; only start tags, end
        // tags and a DTD stop the loop.
        while (!reader_.atEnd() && !failed_) {
            const QXmlStreamReader::TokenType token = reader_.readNext();
            // A document type definition is refused outright, so nothing it declares reaches the
            // texts.
            if (token == QXmlStreamReader::DTD) {
                fail(mkpackage::Texts::tr("XML s definicí typu dokumentu (<!DOCTYPE>) se "
                                          "nečte; Moodle ji nepíše"));
                return false;
            }
            if (token == QXmlStreamReader::StartElement) {
                // depth_ counts open elements: quiz is 1, question 2, questiontext 3 and text 4. A
                // ninth level ends reading with an error.
                if (++depth_ > MaxDepth) {
                    fail(mkpackage::Texts::tr("prvky jsou vnořené hlouběji, než otázka "
                                              "potřebuje"));
                    return false;
                }
                return true;
            }
            // An end tag seen here closes the parent, so the caller's loop over children ends with
            // the parent's end already consumed.
            if (token == QXmlStreamReader::EndElement) {
                --depth_;
                return false;
            }
        }
        return false;
    }

    // Reads to the end of the current element and gives its text; elements inside it count
    // against the depth, so that no nesting takes more than a question needs.
    QString elementText() {
        QString text;
        // level is the depth of this element, whose start tag nextElement has already counted, and
        // only its own end tag drops depth_ below it. For a text element at depth 4, a nested b
        // goes to 5 and back to 4, and the closing text tag brings depth_ to 3, which returns.
        const int level = depth_;
        while (!reader_.atEnd() && !failed_) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth_ > MaxDepth) {
                    fail(mkpackage::Texts::tr("prvky jsou vnořené hlouběji, než otázka "
                                              "potřebuje"));
                }
                break;
            case QXmlStreamReader::EndElement:
                if (--depth_ < level) {
                    return text;
                }
                break;
            case QXmlStreamReader::Characters:
                // Characters of nested elements are appended too, so "a" followed by a nested b
                // holding "b" gives "ab".
                text += reader_.text();
                break;
            default:
                break;
            }
        }
        // Getting here means the document ended or broke inside the element, and a reader error is
        // recorded.
        if (reader_.hasError()) {
            fail(reader_.errorString());
        }
        return text;
    }

    // Skipping reads the element through elementText and drops the text, so unknown elements still
    // count toward the depth limit.
    void skip() { elementText(); }

    // <text>, <file> of a text element such as <questiontext format="html">.
    Text readText() {
        Text text;
        // The format attribute belongs to the opening tag and must be read before nextElement
        // moves the reader past it.
        text.format = reader_.attributes().value("format").toString();
        while (nextElement()) {
            if (reader_.name() == QLatin1String("text")) {
                text.text = elementText();
            } else if (reader_.name() == QLatin1String("file")) {
                const QString name = reader_.attributes().value("name").toString();
                // The file content is base64 text; the decoded bytes are kept under the file's
                // name attribute.
                const QByteArray bytes = QByteArray::fromBase64(elementText().toLatin1());
                text.files.push_back({name, bytes});
            } else {
                skip();
            }
        }
        return text;
    }

    void readQuestion(Question& question) {
        while (nextElement()) {
            const auto name = reader_.name();
            if (name == QLatin1String("name")) {
                // The name's own text child is read through readText and trimmed; its format and
                // files are dropped.
                question.name = readText().text.trimmed();
            } else if (name == QLatin1String("questiontext")) {
                question.questionText = readText();
            } else if (name == QLatin1String("generalfeedback")) {
                question.generalFeedback = readText();
            } else if (name == QLatin1String("single")) {
                question.single = elementText().trimmed();
            } else if (name == QLatin1String("category")) {
                question.category = readText().text.trimmed();
            } else if (name == QLatin1String("info")) {
                question.info = readText();
            } else if (name == QLatin1String("answer")) {
                Answer answer;
                // A missing or unreadable fraction reads as 0, the same as a wrong answer.
                answer.fraction = reader_.attributes().value("fraction").toDouble();
                // The answer's format is read from the answer tag itself, because its text child
                // and its feedback are siblings inside it.
                answer.text.format = reader_.attributes().value("format").toString();
                while (nextElement()) {
                    if (reader_.name() == QLatin1String("text")) {
                        answer.text.text = elementText();
                    } else if (reader_.name() == QLatin1String("feedback")) {
                        answer.feedback = readText();
                    } else if (reader_.name() == QLatin1String("file")) {
                        // Files inside an answer are not kept. The empty entry only marks that one
                        // was there, which reading reports later as lost formatting.
                        answer.text.files.push_back({});
                        skip();
                    } else {
                        skip();
                    }
                }
                question.answers.push_back(std::move(answer));
            } else {
                skip();
            }
            // Stops at the first failure, so no more elements are read after an error.
            if (failed_) {
                return;
            }
        }
    }

    // Only the first failure is recorded, at the reader's current line. Later calls do nothing,
    // and every loop checks failed_ to stop.
    void fail(const QString& reason) {
        if (!failed_) {
            failed_ = true;
            problems_.error(
                Filled(mkpackage::Texts::tr("řádek souboru %1"), {reader_.lineNumber()}), reason);
        }
    }

    QXmlStreamReader reader_;
    BankProblems& problems_;
    bool started_ = false;
    bool failed_ = false;
    int depth_ = 0;
};

// The plain text of a text element, with what it lost and its pictures.
PlainText plainOf(const Text& text) {
    // Plain and markdown texts are taken as they are, with no pictures and nothing lost. Any other
    // format, including none, is parsed as HTML.
    if (text.format == QLatin1String("plain_text") || text.format == QLatin1String("markdown")) {
        return {text.text, {}, {}};
    }
    return HtmlToText(text.text);
}

// The start of a question as its name in Moodle's lists: on one line, whole characters, none
// that XML does not take.
QString shortName(const QString& question) {
    // Stops once 60 UTF-16 units are taken, but lets a low surrogate through so a pair is never
    // split: a character outside the BMP that starts at unit 60 gives 61 units. Control characters
    // become spaces, and simplified then joins runs of spaces and trims the ends.
    QString name;
    for (const QChar c : question) {
        if (name.size() >= 60 && !c.isLowSurrogate()) {
            break;
        }
        name += c.unicode() < 0x20 ? QChar(' ') : c;
    }
    return name.simplified();
}

// toStdString gives UTF-8 bytes.
std::string bytesOf(const QString& text) {
    return text.toStdString();
}

} // namespace

int AreaOfCategory(const QString& category, const AreaMapping& mapping) {
    // An explicit --area mapping for the last path segment wins: for "$course$/top/Area 3", the
    // segment "Area 3" is looked up first.
    const QString last = category.section('/', -1).trimmed();
    if (mapping.contains(last)) {
        return mapping.value(last);
    }
    // Otherwise the first run of digits in that segment counts: "Area 3" gives 3, while "Area 12"
    // and "Intro" give 0, meaning no area.
    const QRegularExpressionMatch number = QRegularExpression("\\d+").match(last);
    const int area = number.hasMatch() ? number.captured().toInt() : 0;
    return area >= 1 && area <= 10 ? area : 0;
}

void AddQuestionRecord(ForeignBank& bank, std::vector<QString>& names, formats::DataRecord record,
                       const QString& place, const QStringList& lost, BankProblems& problems) {
    // One warning per question names every element whose formatting was lost.
    if (!lost.isEmpty()) {
        problems.warning(place,
                         mkpackage::Texts::tr("formátování se ztrácí, balík má jen prostý "
                                              "text (%1)"),
                         {lost.join(", ")});
    }
    CheckRecordTexts(
        record,
        [&](std::size_t field) {
            // Each field's problem is placed by the question and by the CSV column name of that
            // field.
            return Filled("%1, %2", {place, CsvColumns[field]});
        },
        problems);
    bank.records.list.push_back(std::move(record));
    // names stays parallel to the records: entry i names record i.
    names.push_back(place);
}

void RefuseQuestionType(BankProblems& problems, const Place& place, const QString& type) {
    problems.error(place,
                   mkpackage::Texts::tr("otázka typu %1; do balíku jdou jen otázky s "
                                        "výběrem jedné ze čtyř odpovědí (multichoice)"),
                   {type});
}

void CheckQuestionFits(BankProblems& problems, const Place& place, std::size_t answers,
                       long long correct, long long partial, bool singleChoice, int area,
                       const QString& category, long long categoryLine) {
    // All three checks run, so one question can get up to three errors; the caller compares error
    // counts to decide whether to skip it.
    if (answers != 4) {
        problems.error(place,
                       mkpackage::Texts::tr("má %1 odpovědí; otázka v balíku jich má právě "
                                            "čtyři"),
                       {answers});
    }
    // A question with single set to false allows several choices and is refused, even if its
    // fractions fit.
    if (correct != 1 || partial != 0 || !singleChoice) {
        problems.error(place,
                       mkpackage::Texts::tr("správných odpovědí (fraction 100): %1, částečně "
                                            "bodovaných: %2; otázka v balíku má právě jednu "
                                            "správnou a ostatní za 0 bodů"),
                       {correct, partial});
    }
    if (area == 0) {
        problems.error(place,
                       mkpackage::Texts::tr("kategorie „%1“ (řádek %2) neudává oblast: dejte "
                                            "do jejího jména číslo od 1 do 10, nebo ji "
                                            "přiřaďte volbou --area"),
                       {category, categoryLine});
    }
}

ForeignBank ReadMoodleXml(const QByteArray& xml, const AreaMapping& areas, BankProblems& problems) {
    ForeignBank bank;
    QuizReader reader(xml, problems);
    std::vector<QString> names;
    QJsonArray emptyRecords;
    int area = 0;
    QString category;
    qint64 categoryLine = 0;
    // The category state carries across questions: each question takes the area of the last
    // category before it.
    while (const std::optional<Question> question = reader.next()) {
        const QString place = Filled(mkpackage::Texts::tr("otázka „%1“ (řádek %2)"),
                                     {question->name, question->line});
        if (question->type == QLatin1String("category")) {
            category = question->category;
            categoryLine = question->line;
            area = AreaOfCategory(category, areas);
            // Info that is not JSON gives a null document, and then no settings are taken.
            const QJsonDocument info = QJsonDocument::fromJson(question->info.text.toUtf8());
            if (category == QLatin1String(TopCategory) && info.isObject() &&
                info.object().contains(SettingsKey)) {
                // Only the SettingsKey sub-object becomes bank.settings, as compact JSON;
                // emptyRecords sits beside it in the same object.
                const QJsonObject settings = info.object();
                bank.settings = QJsonDocument(settings.value(SettingsKey).toObject())
                                    .toJson(QJsonDocument::Compact);
                emptyRecords = settings.value("emptyRecords").toArray();
            }
            continue;
        }
        if (question->type != QLatin1String("multichoice")) {
            RefuseQuestionType(problems, place, question->type);
            continue;
        }
        const std::size_t errorsBefore = problems.errorCount();
        // correct counts answers with fraction 100 or more, and partial those strictly between 0
        // and 100; a negative fraction counts as neither.
        const auto correct = std::count_if(question->answers.begin(), question->answers.end(),
                                           [](const Answer& a) { return a.fraction >= 100; });
        const auto partial =
            std::count_if(question->answers.begin(), question->answers.end(),
                          [](const Answer& a) { return a.fraction > 0 && a.fraction < 100; });
        CheckQuestionFits(problems, place, question->answers.size(), correct, partial,
                          question->single != QLatin1String("false"), area, category, categoryLine);
        // Only this question's own errors are counted, so a question that fails CheckQuestionFits
        // is left out and reading goes on with the next.
        if (problems.errorCount() > errorsBefore) {
            continue;
        }
        formats::DataRecord record;
        record.Area = static_cast<std::uint8_t>(area);
        QStringList lost;
        // take converts one text and merges its lost element names into lost, adding each name
        // once.
        const auto take = [&lost](const Text& text) {
            const PlainText plain = plainOf(text);
            for (const QString& element : plain.lost) {
                if (!lost.contains(element)) {
                    lost << element;
                }
            }
            return plain;
        };
        const PlainText questionText = take(question->questionText);
        record.Question = bytesOf(questionText.text);
        record.Explanation = bytesOf(take(question->generalFeedback).text);
        std::size_t slot = 1;
        for (const Answer& answer : question->answers) {
            // The correct answer always goes to slot 0 and the others to 1, 2 and 3 in their
            // order: answers A, B, C, D with B correct give B, A, C, D. Only four answers with one
            // correct get here, so the index never passes 3.
            const std::size_t index = answer.fraction >= 100 ? 0 : slot++;
            record.Answers[index] = bytesOf(take(answer.text).text);
            record.Reasons[index] = bytesOf(take(answer.feedback).text);
            if (!answer.text.files.empty() || !answer.feedback.files.empty()) {
                lost << "file";
            }
        }
        // Only the first picture of the question text is kept, with the embedded file of the same
        // name; any further pictures are reported as lost.
        if (!questionText.pictures.isEmpty()) {
            const QString picture = questionText.pictures.front();
            record.PictureFile = bytesOf(picture);
            for (const EmbeddedPicture& file : question->questionText.files) {
                if (file.name == picture) {
                    bank.pictures.push_back(file);
                }
            }
            if (questionText.pictures.size() > 1) {
                lost << "img";
            }
        }
        AddQuestionRecord(bank, names, std::move(record), place, lost, problems);
    }
    // A bank written by mkpackage keeps its empty records where they were.
    for (const QJsonValue& value : emptyRecords) {
        // A value that is not an integer reads as -1, which the cast to size_t makes too large, so
        // it is passed over like any index past the end. Indexes are inserted in array order, each
        // into the list as rebuilt so far. The writer lists them in ascending order, so records
        // [A, empty, B] written with emptyRecords [1] come back from [A, B] as [A, empty, B].
        const auto at = static_cast<std::size_t>(value.toInt(-1));
        if (at <= bank.records.list.size()) {
            bank.records.list.insert(bank.records.list.begin() + static_cast<std::ptrdiff_t>(at),
                                     formats::DataRecord{});
            // The empty record gets an empty name, so names stays in step with the records.
            names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), QString());
        }
    }
    bank.records.places = RecordPlaces::InQuestions(problems.file(), std::move(names));
    return bank;
}

QByteArray WriteMoodleXml(const formats::PackageContents& contents, const QString& pictures,
                          QStringList& missing) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement("quiz");
    // Writes the element with its text child; an empty format leaves out the attribute.
    const auto textElement = [&](const QString& element, const QString& format,
                                 const QString& text) {
        writer.writeStartElement(element);
        if (!format.isEmpty()) {
            writer.writeAttribute("format", format);
        }
        writer.writeTextElement("text", text);
        writer.writeEndElement();
    };
    const auto category = [&](const QString& path, const QString& info) {
        writer.writeStartElement("question");
        writer.writeAttribute("type", "category");
        writer.writeStartElement("category");
        writer.writeTextElement("text", path);
        writer.writeEndElement();
        textElement("info", "plain_text", info);
        writer.writeEndElement();
    };

    // What Moodle has no field for: the settings, the forms, the empty records.
    QJsonArray emptyRecords;
    // Records with area 0 are the empty ones and get no question, so their indexes go into the top
    // category's info for ReadMoodleXml to put back.
    for (std::size_t r = 0; r < contents.records.size(); ++r) {
        if (contents.records[r].Area == 0) {
            emptyRecords.append(static_cast<qint64>(r));
        }
    }
    QJsonObject info;
    // The bank JSON is parsed back into an object so that it nests in info as an object, not as a
    // quoted string.
    info.insert(SettingsKey, QJsonDocument::fromJson(WriteBankJson(contents, "moodle")).object());
    info.insert("emptyRecords", emptyRecords);
    category(TopCategory, QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));

    // Language byte 0 gives Czech category names and any other value English ones; either way the
    // area number in the name lets AreaOfCategory read it back.
    const bool czech = contents.header.LanguageByte == 0;
    int area = 0;
    int number = 0;
    for (const formats::DataRecord& record : contents.records) {
        if (record.Area == 0) {
            continue;
        }
        ++number;
        // A category is written each time the area changes, so records in areas 1, 1, 2, 1 give
        // three categories, the last repeating area 1; on reading, each question takes the last
        // one before it.
        if (record.Area != area) {
            area = record.Area;
            category(QString("%1/%2 %3").arg(TopCategory, czech ? "Oblast" : "Area").arg(area), {});
        }
        const QString question = utf8(record.Question);
        writer.writeStartElement("question");
        writer.writeAttribute("type", "multichoice");
        writer.writeStartElement("name");
        // number counts written questions only and is zero-padded to four digits, so the seventh
        // one's name starts "0007" before the first words of the question.
        writer.writeTextElement(
            "text", QString("%1 %2").arg(number, 4, 10, QChar('0')).arg(shortName(question)));
        writer.writeEndElement();

        writer.writeStartElement("questiontext");
        writer.writeAttribute("format", "html");
        QString html = TextToHtml(question);
        const QString picture = utf8(record.PictureFile);
        QByteArray pictureBytes;
        if (!picture.isEmpty()) {
            // The picture name is percent-encoded inside the URL, while the file element below
            // carries it as it is.
            html += QString("<img src=\"@@PLUGINFILE@@/%1\" alt=\"\">")
                        .arg(QString::fromUtf8(QUrl::toPercentEncoding(picture)));
            try {
                pictureBytes = ReadInputFile(QDir(pictures).filePath(picture));
            } catch (const BankError&) {
                if (!missing.contains(picture)) {
                    missing << picture;
                }
            }
        }
        writer.writeTextElement("text", html);
        if (!pictureBytes.isEmpty()) {
            writer.writeStartElement("file");
            writer.writeAttribute("name", picture);
            writer.writeAttribute("path", "/");
            writer.writeAttribute("encoding", "base64");
            writer.writeCharacters(QString::fromLatin1(pictureBytes.toBase64()));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        textElement("generalfeedback", "html", TextToHtml(utf8(record.Explanation)));
        writer.writeTextElement("defaultgrade", "1");
        writer.writeTextElement("penalty", "0");
        writer.writeTextElement("hidden", "0");
        writer.writeTextElement("single", "true");
        writer.writeTextElement("shuffleanswers", "true");
        writer.writeTextElement("answernumbering", "abc");
        // Slot 0 holds the correct answer, so only the first answer gets fraction 100; the reader
        // uses that fraction to put it back in slot 0.
        for (std::size_t a = 0; a < record.Answers.size(); ++a) {
            writer.writeStartElement("answer");
            writer.writeAttribute("fraction", a == 0 ? "100" : "0");
            writer.writeAttribute("format", "html");
            writer.writeTextElement("text", TextToHtml(utf8(record.Answers[a])));
            textElement("feedback", "html", TextToHtml(utf8(record.Reasons[a])));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

} // namespace mkpackage
