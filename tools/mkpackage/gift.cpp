/*
 * Turns the text of a GIFT file into bank records. The bytes are decoded as UTF-8 and split into
 * blocks. Each block is either a $CATEGORY command, which sets the area for the blocks after it,
 * or a question. A question's title, [format] and the answers between its braces are taken apart.
 * Any type other than multiple choice goes to RefuseQuestionType, and the answer counts go to
 * CheckQuestionFits. Questions that pass become records with the correct answer in the first slot,
 * added by AddQuestionRecord.
 */
#include "gift.h"

#include "htmltext.h"
#include "texts.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace mkpackage {

namespace {

// GIFT's special characters are taken literally after a backslash.
bool escaped(const QString& text, qsizetype at) {
    // Counts the backslashes right before `at`; an odd count means the last one escapes it. In
    // a\\= the two backslashes escape each other and = stays special; in a\= it is literal.
    qsizetype backslashes = 0;
    while (at - backslashes > 0 && text[at - backslashes - 1] == '\\') {
        ++backslashes;
    }
    return backslashes % 2 == 1;
}

// Like indexOf, but skips matches preceded by an escaping backslash; returns -1 if there is none.
qsizetype find(const QString& text, const QString& what, qsizetype from = 0) {
    for (qsizetype at = text.indexOf(what, from); at >= 0; at = text.indexOf(what, at + 1)) {
        if (!escaped(text, at)) {
            return at;
        }
    }
    return -1;
}

QString unescaped(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash takes the next character literally, except that \n becomes a newline. A lone
        // backslash at the end is kept.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            plain += text[i] == 'n' ? QChar('\n') : text[i];
        } else {
            plain += text[i];
        }
    }
    return plain;
}

struct Block {
    QString text;
    int line = 0;
};

// The questions and commands of the file: runs of lines between blank lines, comments left out;
// a blank line inside the braces of the answers does not end a question.
std::vector<Block> blocksOf(const QString& gift) {
    std::vector<Block> blocks;
    Block current;
    // Counts unescaped braces. The count is clamped at zero, so a stray closing brace cannot stop
    // later blank lines from ending blocks.
    int depth = 0;
    const QStringList lines = gift.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const QString trimmed = line.trimmed();
        // Comment lines are dropped only outside braces; inside the answers, // stays text.
        if (depth == 0 && trimmed.startsWith("//")) {
            continue;
        }
        if (trimmed.isEmpty() && depth == 0) {
            if (!current.text.trimmed().isEmpty()) {
                blocks.push_back(current);
            }
            current = {};
            continue;
        }
        if (current.text.isEmpty()) {
            // The 1-based number of the block's first kept line, shown in messages.
            current.line = static_cast<int>(n + 1);
        }
        current.text += (current.text.isEmpty() ? "" : "\n") + line;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if ((line[i] == '{' || line[i] == '}') && !escaped(line, i)) {
                depth = std::max(0, depth + (line[i] == '{' ? 1 : -1));
            }
        }
    }
    if (!current.text.trimmed().isEmpty()) {
        blocks.push_back(current);
    }
    return blocks;
}

struct GiftAnswer {
    bool correct = false;
    std::optional<double> weight; // %n% before the text
    QString text;
    QString feedback;
};

// The answers between the braces, and the general feedback after ####. Returns the type the
// answers make when it is not multiple choice.
QString parseAnswers(const QString& inside, std::vector<GiftAnswer>& answers, QString& general) {
    QString body = inside;
    // An unescaped #### splits off the general feedback; the + 4 skips the marker itself.
    const qsizetype feedback = find(body, "####");
    if (feedback >= 0) {
        general = body.mid(feedback + 4).trimmed();
        body = body.left(feedback);
    }
    const QString trimmed = body.trimmed();
    if (trimmed.isEmpty()) {
        return "essay";
    }
    static const QStringList truths = {"T", "F", "TRUE", "FALSE"};
    // Only the part before the first # counts, so {T#well done} is true/false.
    if (truths.contains(trimmed.section('#', 0, 0).trimmed())) {
        return "truefalse";
    }
    if (trimmed.startsWith('#')) {
        return "numerical";
    }
    if (!trimmed.startsWith('=') && !trimmed.startsWith('~')) {
        return "?";
    }
    // Each unescaped = or ~ starts an answer, and = marks it correct; text before the first one is
    // ignored. The first unescaped # moves the rest of the answer into its feedback. isNull tells
    // "no feedback yet" apart from feedback that is empty.
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if ((c == '=' || c == '~') && !escaped(body, i)) {
            answers.push_back({c == '=', std::nullopt, {}, {}});
            continue;
        }
        if (answers.empty()) {
            continue;
        }
        GiftAnswer& answer = answers.back();
        if (c == '#' && !escaped(body, i) && answer.feedback.isNull()) {
            answer.feedback = "";
            continue;
        }
        (answer.feedback.isNull() ? answer.text : answer.feedback) += c;
    }
    bool anyWrong = false;
    for (GiftAnswer& answer : answers) {
        answer.text = answer.text.trimmed();
        answer.feedback = answer.feedback.trimmed();
        // An unescaped -> in any answer makes the question a matching one.
        if (find(answer.text, "->") >= 0) {
            return "matching";
        }
        // %50%Paris gives weight 50 and text "Paris"; a % without a closing one stays in the text.
        if (answer.text.startsWith('%')) {
            const qsizetype end = answer.text.indexOf('%', 1);
            if (end > 0) {
                answer.weight = answer.text.mid(1, end - 1).toDouble();
                answer.text = answer.text.mid(end + 1).trimmed();
            }
        }
        anyWrong = anyWrong || !answer.correct;
    }
    // A null string means multiple choice, which the caller tests with isEmpty. When no answer is
    // marked with ~, the question is a short answer.
    return anyWrong ? QString() : QString("shortanswer");
}

} // namespace

ForeignBank ReadGift(const QByteArray& bytes, const AreaMapping& areas, BankProblems& problems) {
    ForeignBank bank;
    std::vector<QString> names;
    QStringDecoder utf8(QStringDecoder::Utf8); // a byte-order mark is skipped
    const QString gift = utf8(bytes);
    // A file that is not valid UTF-8 yields no records at all.
    if (utf8.hasError()) {
        problems.error("", mkpackage::Texts::tr("soubor GIFT není v UTF-8; uložte ho v UTF-8"));
        return bank;
    }
    // The area and category stay in force for every following question until the next $CATEGORY;
    // categoryLine points messages at it.
    int area = 0;
    QString category;
    int categoryLine = 0;
    for (const Block& block : blocksOf(gift)) {
        QString text = block.text.trimmed();
        if (text.startsWith("$CATEGORY:")) {
            // 10 is the length of "$CATEGORY:".
            category = text.mid(10).trimmed();
            categoryLine = block.line;
            area = AreaOfCategory(category, areas);
            continue;
        }
        QString name;
        if (text.startsWith("::")) {
            // A title stands between :: and ::. Without the closing ::, the name stays empty and
            // the text is kept whole.
            const qsizetype end = find(text, "::", 2);
            name = unescaped(text.mid(2, end < 0 ? 0 : end - 2)).trimmed();
            text = end < 0 ? text : text.mid(end + 2).trimmed();
        }
        QString format;
        if (text.startsWith('[')) {
            // Lowercased, so [HTML] and [html] are treated alike.
            const qsizetype end = text.indexOf(']');
            format = text.mid(1, end - 1).toLower();
            text = text.mid(end + 1);
        }
        const qsizetype open = find(text, "{");
        const qsizetype close = open < 0 ? -1 : find(text, "}", open);
        // Without a title, up to 40 characters of text before the brace name the question in
        // messages.
        if (name.isEmpty()) {
            name = unescaped(text.left(open < 0 ? 40 : std::min<qsizetype>(open, 40))).simplified();
        }
        const QString place =
            Filled(mkpackage::Texts::tr("otázka „%1“ (řádek %2)"), {name, block.line});
        std::vector<GiftAnswer> answers;
        QString general;
        QString type = open < 0 || close < 0
                           ? QString("description")
                           : parseAnswers(text.mid(open + 1, close - open - 1), answers, general);
        // Text after the closing brace means the answers stand inside the sentence. That question
        // is refused even when its answers are multiple choice.
        if (type.isEmpty() && close >= 0 && !text.mid(close + 1).trimmed().isEmpty()) {
            type = "missing word";
        }
        if (!type.isEmpty()) {
            RefuseQuestionType(problems, place, type);
            continue;
        }
        // Lets the code tell whether CheckQuestionFits reported errors for this question alone.
        const std::size_t errorsBefore = problems.errorCount();
        const auto isCorrect = [](const GiftAnswer& a) {
            // A weight decides on its own: ~%100%Paris counts as correct, and =%50%Paris does not.
            return a.weight ? *a.weight >= 100 : a.correct;
        };
        const auto correct = std::count_if(answers.begin(), answers.end(), isCorrect);
        const auto partial = std::count_if(answers.begin(), answers.end(), [](const GiftAnswer& a) {
            return a.weight && *a.weight > 0 && *a.weight < 100;
        });
        CheckQuestionFits(problems, place, answers.size(), correct, partial, true, area, category,
                          categoryLine);
        if (problems.errorCount() > errorsBefore) {
            continue;
        }
        QStringList lost;
        // Unescapes a text and, for [html], converts it to plain text. Lost elements and pictures
        // are gathered into `lost` without duplicates.
        const auto plain = [&](const QString& raw) {
            const QString text = unescaped(raw.trimmed());
            if (format != QLatin1String("html")) {
                return text.toStdString();
            }
            const PlainText converted = HtmlToText(text);
            for (const QString& element : converted.lost + converted.pictures) {
                if (!lost.contains(element)) {
                    lost << element;
                }
            }
            return converted.text.toStdString();
        };
        formats::DataRecord record;
        record.Area = static_cast<std::uint8_t>(area);
        // The question is the text before the brace; `open` is found here, since a question
        // without braces was refused as a description.
        record.Question = plain(text.left(open));
        record.Explanation = plain(general);
        std::size_t slot = 1;
        for (const GiftAnswer& answer : answers) {
            // The correct answer takes index 0, and the others take 1, 2 and so on in file order.
            const std::size_t index = isCorrect(answer) ? 0 : slot++;
            record.Answers[index] = plain(answer.text);
            record.Reasons[index] = plain(answer.feedback);
        }
        AddQuestionRecord(bank, names, std::move(record), place, lost, problems);
    }
    // The names vector passed to AddQuestionRecord for each question goes, together with the file,
    // into the records' places.
    bank.records.places = RecordPlaces::InQuestions(problems.file(), std::move(names));
    return bank;
}

} // namespace mkpackage
