#include "test1.h"

#include "ioerror.h"
#include "prompter.h"
#include "resultfile.h"
#include "testreport.h"
#include "ui_test1.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace testrunner {

namespace {

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Stored texts use CR LF; the text fields want plain line breaks.
QString displayText(const QString& text) {
    QString plain = text;
    plain.replace("\r\n", "\n");
    return plain;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// Hides the field only while its size changes, so an unchanged size causes no flicker.
void resizeFont(QPlainTextEdit* field, int pointSize) {
    if (field->font().pointSize() != pointSize) {
        field->hide();
        QFont font = field->font();
        font.setPointSize(pointSize);
        field->setFont(font);
    }
}

int sizeForText(const std::string& text, int small, int large) {
    return FontSizeForLength(Utf16Length(text), small, large);
}

// The four answers share one size, set by the longest of them.
int answerSize(const DataRecord& record) {
    int longest = 0;
    for (const auto& answer : record.Answers) {
        longest = std::max(longest, Utf16Length(answer));
    }
    return FontSizeForLength(longest, 70, 210);
}

std::uint8_t chooseForm(std::optional<int> requested, std::uint8_t formCount) {
    if (requested) {
        if (*requested < 0 || *requested >= formCount) {
            throw std::out_of_range(
                QString(
                    "Test form %1 does not exist: the package holds %2 form(s), numbered from 0.")
                    .arg(*requested)
                    .arg(formCount)
                    .toStdString());
        }
        return static_cast<std::uint8_t>(*requested);
    }
    if (formCount == 0) {
        return 0;
    }
    std::random_device seed;
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, formCount - 1)(seed));
}

// Where an installed program keeps its sample packages; the file dialog starts there.
QString installedSamplesFolder() {
    const QString folder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/testrunner/samples");
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

const MonotonicClock& TForm1::defaultClock() {
    static const MonotonicClock clock;
    return clock;
}

TForm1::TForm1(StartOptions options, const MonotonicClock& clock, QWidget* parent)
    : TLocalizedForm(parent), ui(std::make_unique<Ui::TForm1>()), options_(std::move(options)),
      clock_(clock), package_(options_.scrambleKey) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    if (!mainForm()) {
        setMainForm(this);
    }
    ui->Memo1->setContentsMargins(10, 0, 0, 0);
    QPalette welcome = ui->Memo1->palette();
    welcome.setColor(QPalette::Disabled, QPalette::Text,
                     welcome.color(QPalette::Active, QPalette::Text));
    ui->Memo1->setPalette(welcome);
    setBackground(ui->Hura, Green);
    setTextColour(ui->Hura, QColor(0, 255, 255));

    radioItems = new QButtonGroup(this);
    const QList<QRadioButton*> items = {ui->RadioItem0, ui->RadioItem1, ui->RadioItem2,
                                        ui->RadioItem3};
    for (int slot = 0; slot < items.size(); ++slot) {
        radioItems->addButton(items[slot], slot);
    }
    connect(radioItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            RadioGroup1Click();
        }
    });
    for (QPlainTextEdit* memo : {ui->Memo2, ui->Memo3, ui->Memo4, ui->Memo5}) {
        memo->viewport()->setCursor(Qt::ArrowCursor);
        memo->viewport()->installEventFilter(this);
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Dalsi, &QPushButton::clicked, this, &TForm1::DalsiClick);

    Start = new QTimer(this);
    Start->setObjectName("Start");
    Start->setInterval(options_.startDelayMs);
    connect(Start, &QTimer::timeout, this, &TForm1::StartTimer);
    Start->start();
    writeCaptions(); // the layout's captions in the language selected before the window existed
    FormCreate();
}

TForm1::~TForm1() {
    if (mainForm() == this) {
        setMainForm(nullptr);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QList<QPlainTextEdit*> memos = {ui->Memo2, ui->Memo3, ui->Memo4, ui->Memo5};
        for (int slot = 0; slot < memos.size(); ++slot) {
            if (watched == memos[slot]->viewport()) {
                setSelectedSlot(slot); // Memo2Change to Memo5Change
            }
        }
    }
    return TLocalizedForm::eventFilter(watched, event);
}

void TForm1::FormCreate() {
    hide();
    ui->Memo1->appendPlainText(displayText(localized(Text::text23)));
}

void TForm1::StartTimer() {
    Start->stop();
    session_.StartupDone = true;
    QFont font = ui->Memo1->font();
    font.setPointSize(16);
    ui->Memo1->setFont(font);
    QString path = options_.packagePath;
    if (path.isEmpty()) {
        path = prompter().openFileName(this, localized(Text::choosePackage),
                                       installedSamplesFolder(), localized(Text::packageFilter));
    }
    PrepareSession(path);
}

void TForm1::PrepareSession(const QString& path) {
    bool opened = false;
    const QFileInfo file(path);
    if (!path.isEmpty() && file.isFile()) {
        if (package_.PackageOpen()) {
            package_.Close();
        }
        session_.PackagePath = path.toStdString();
        package_.ReadPackageHeader(session_.PackagePath, [this](std::uint8_t formCount) {
            return chooseForm(options_.formIndex, formCount);
        });
        ApplyLanguage(this, package_.Header().LanguageByte == 0 ? "cs" : "en");
        opened = true;
    }
    const bool hasForms = opened && package_.Header().FormCount >= 1;
    ui->Button1->setEnabled(hasForms);
    ui->Button4->setEnabled(hasForms);

    const std::uint8_t flags = opened ? package_.Header().Flags : 0;
    const RunParameters parameters = RunParametersForFlags(flags);
    showWelcomeText(parameters.classExam ? Text::text34 : Text::text23);
    ui->Button4->setVisible(!parameters.classExam);
    session_.QuestionCount = parameters.questionCount;
    session_.TimeLimitMinutes = parameters.timeLimitMinutes;

    ui->StatusLine->setText(!opened     ? localized(Text::noPackage)
                            : !hasForms ? localized(Text::noForms)
                                        : QString());
    ui->StatusLine->setVisible(!hasForms);
    if (!path.isEmpty() && !file.isFile()) {
        // A mistyped path is worth an error box, not only the silent lack of a package.
        throw IoError(file.exists() ? IoError::AccessDenied : IoError::FileNotFound);
    }
}

void TForm1::showWelcomeText(Text text) {
    ui->Memo1->clear();
    ui->Memo1->appendPlainText(displayText(localized(text)));
    ui->Memo1->moveCursor(QTextCursor::Start);
}

void TForm1::Button1Click() {
    session_.Mode = rmTest;
    StartRun();
}

void TForm1::Button2Click() {
    prompter().endProgram(0);
}

void TForm1::Button4Click() {
    session_.Mode = rmLearnQuestion;
    StartRun();
}

void TForm1::StartRun() {
    std::fill(session_.AnswerTimes.begin(), session_.AnswerTimes.begin() + 200, 0);
    session_.CurrentIndex = 0;
    ShowQuestion(questionNumber(), answerKey());
    ConfigureReviewControls();
    ui->Dalsi->setEnabled(false);
    ui->Panel1->hide();
}

std::int32_t TForm1::questionNumber() const {
    return package_.Form().QuestionNumbers[static_cast<std::size_t>(session_.CurrentIndex)];
}

std::uint8_t TForm1::answerKey() const {
    return package_.Form().AnswerKeys[static_cast<std::size_t>(session_.CurrentIndex)];
}

int TForm1::selectedSlot() const {
    return radioItems->checkedId();
}

void TForm1::setSelectedSlot(int slot) {
    if (slot < 0) {
        radioItems->setExclusive(false);
        if (QAbstractButton* checked = radioItems->checkedButton()) {
            checked->setChecked(false);
        }
        radioItems->setExclusive(true);
    } else {
        radioItems->button(slot)->setChecked(true);
    }
}

void TForm1::RadioGroup1Click() {
    // Only a question waiting for its answer takes a choice; the summary screen and the
    // feedback still forward clicks on the answer fields, which must not change what was given.
    const int slot = selectedSlot();
    if (slot < 0 || (session_.Mode != rmTest && session_.Mode != rmLearnQuestion)) {
        return;
    }
    ui->Dalsi->setEnabled(true);
    session_.GivenAnswers[static_cast<std::size_t>(session_.CurrentIndex)] =
        static_cast<std::uint8_t>(slot);
}

void TForm1::RecordAnswerTime() {
    session_.AnswerTimes[static_cast<std::size_t>(session_.CurrentIndex)] =
        ElapsedTenths(clock_.now() - session_.QuestionShownAt);
}

void TForm1::DalsiClick() {
    switch (session_.Mode) {
    case rmTest:
        stepTest();
        break;
    case rmReview:
        stepReview();
        break;
    case rmLearnQuestion:
        RecordAnswerTime();
        session_.Mode = rmLearnAnswer;
        ConfigureReviewControls();
        ShowQuestionFeedback(questionNumber(), answerKey());
        break;
    case rmLearnAnswer:
        stepLearnAnswer();
        break;
    }
}

void TForm1::stepTest() {
    RecordAnswerTime();
    const auto position = static_cast<std::size_t>(session_.CurrentIndex);
    if (IsCorrectAnswer(session_.GivenAnswers[position], package_.Form().AnswerKeys[position])) {
        CountArea(session_.AreaCorrect, package_.Record().Area);
    }
    ++session_.CurrentIndex;
    if (session_.CurrentIndex >= session_.QuestionCount) {
        EvaluateTest();
        return;
    }
    showHeading();
    ShowQuestion(questionNumber(), answerKey());
    ui->Dalsi->setEnabled(false);
}

void TForm1::stepReview() {
    ++session_.CurrentIndex;
    if (session_.CurrentIndex >= session_.QuestionCount) {
        // The review goes round: after the last position the summary screen comes again.
        ConfigureReviewControls();
        showSummary();
        return;
    }
    showHeading();
    ui->Otazka->show();
    setBackground(ui->Hura, Green);
    ui->Hura->setText(localized(Text::text12));
    ui->Cas->show();
    ShowQuestionFeedback(questionNumber(), answerKey());
}

void TForm1::stepLearnAnswer() {
    ++session_.CurrentIndex;
    if (session_.CurrentIndex >= session_.QuestionCount) {
        if (!session_.ReportWritten) {
            prompter().information(this, windowTitle(), localized(Text::text11));
        }
        prompter().endProgram(0);
        return;
    }
    session_.Mode = rmLearnQuestion;
    ui->Cas->hide();
    showHeading();
    ShowQuestion(questionNumber(), answerKey());
    ui->Dalsi->setEnabled(false);
    ConfigureReviewControls();
}

void TForm1::showHeading() {
    ui->Otazka->setText(localized(Text::text13) + QString::number(session_.CurrentIndex + 1) + ":");
    ui->Otazka->adjustSize();
}

void TForm1::showQuestionText() {
    const DataRecord& record = package_.Record();
    resizeFont(ui->Dotaz1, sizeForText(record.Question, 90, 270));
    ui->Dotaz1->setPlainText(displayText(fromUtf8(record.Question)));
    ui->Dotaz1->show();
}

void TForm1::ShowQuestion(std::int32_t number, std::uint8_t key) {
    package_.SeekQuestion(static_cast<std::uint16_t>(number));
    const DataRecord& record = package_.Record();
    ui->Image1->hide();
    showQuestionText();
    CountArea(session_.AreaQuestions, record.Area);

    const int size = answerSize(record);
    const QList<QPlainTextEdit*> memos = {ui->Memo2, ui->Memo3, ui->Memo4, ui->Memo5};
    if (std::any_of(memos.begin(), memos.end(),
                    [size](QPlainTextEdit* memo) { return memo->font().pointSize() != size; })) {
        for (QPlainTextEdit* memo : memos) {
            memo->hide();
        }
        for (QPlainTextEdit* memo : memos) {
            resizeFont(memo, size);
        }
    }
    for (int slot = 0; slot < memos.size(); ++slot) {
        const auto index = AnswerIndexForSlot(key, static_cast<std::uint8_t>(slot));
        memos[slot]->setPlainText(displayText(fromUtf8(record.Answers[index])));
    }
    for (QPlainTextEdit* memo : memos) {
        memo->show();
    }
    setSelectedSlot(-1);
    showPicture();
    session_.QuestionShownAt = clock_.now();
}

void TForm1::showPicture() {
    const std::string& name = package_.Record().PictureFile;
    if (name.size() <= 3) {
        return;
    }
    const QString file = fromUtf8(name);
    if (!QFileInfo(file).isFile()) {
        prompter().information(this, windowTitle(),
                               localized(Text::text1) + file + localized(Text::text2));
        return;
    }
    const QImage picture = QImageReader(file).read();
    if (picture.isNull()) {
        prompter().information(this, windowTitle(), localized(Text::unreadablePicture).arg(file));
        return;
    }
    ui->Image1->setPixmap(QPixmap::fromImage(picture));
    ui->Image1->resize(picture.size());
    ui->Image1->show();
}

void TForm1::ConfigureReviewControls() {
    const bool questionLayout = session_.Mode == rmTest || session_.Mode == rmLearnQuestion;
    ui->RadioGroup1->setVisible(questionLayout);
    setTextColour(ui->Memo4, questionLayout ? palette().color(QPalette::WindowText) : Red);
    setTextColour(ui->Memo5, ui->Memo4->palette().color(QPalette::Text));
    ui->LabelSp->hide();
    for (QWidget* control :
         {static_cast<QWidget*>(ui->LabelSpr), static_cast<QWidget*>(ui->Vysvetleni),
          static_cast<QWidget*>(ui->Cas), static_cast<QWidget*>(ui->Hura)}) {
        control->setVisible(!questionLayout);
    }
    ui->Hura->setText(localized(Text::text27));
}

void TForm1::ShowQuestionFeedback(std::int32_t number, std::uint8_t key) {
    package_.SeekQuestion(static_cast<std::uint16_t>(number));
    const DataRecord& record = package_.Record();
    ui->Image1->hide();
    showQuestionText();
    const std::uint8_t given =
        session_.GivenAnswers[static_cast<std::size_t>(session_.CurrentIndex)];
    const bool correct = IsCorrectAnswer(given, key);
    const int answersSize = answerSize(record);
    if (!correct) {
        const std::size_t wrong = AnswerIndexForSlot(key, given);
        ui->Memo4->setPlainText(displayText(fromUtf8(record.Answers[wrong])));
        ui->Memo5->setPlainText(displayText(fromUtf8(record.Reasons[wrong])));
        for (auto [memo, size] :
             {std::pair{ui->Memo4, answersSize},
              std::pair{ui->Memo5, sizeForText(record.Reasons[wrong], 70, 210)}}) {
            QFont font = memo->font();
            font.setPointSize(size);
            memo->setFont(font);
        }
    }
    resizeFont(ui->Memo2, answersSize);
    ui->Memo2->setPlainText(displayText(fromUtf8(record.Answers[0])));
    ui->Memo2->show();
    resizeFont(ui->Memo3, sizeForText(record.Reasons[0], 70, 210));
    ui->Memo3->setPlainText(displayText(fromUtf8(record.Reasons[0])));
    ui->Memo3->show();
    ui->Vysvetleni->setText(fromUtf8(record.Explanation));
    ui->Vysvetleni->setCursorPosition(0);
    ui->Cas->setText(QString::fromStdString(
        FormatAnswerTime(session_.AnswerTimes[static_cast<std::size_t>(session_.CurrentIndex)])));
    ui->LabelSp->setVisible(!correct);
    ui->Hura->setVisible(correct);
    ui->Memo4->setVisible(!correct);
    ui->Memo5->setVisible(!correct);
    showPicture();
}

void TForm1::EvaluateTest() {
    ui->Otazka->hide();
    session_.Mode = rmReview;
    ConfigureReviewControls();
    session_.CurrentIndex = -1;
    results_ = EvaluateResults(session_, package_.Form(), package_.Header().Flags);
    showSummary();
    WriteResultFiles(results_);
}

void TForm1::showSummary() {
    session_.CurrentIndex = -1;
    ui->Otazka->hide();
    ui->Image1->hide();
    setBackground(ui->Hura, results_.Passed ? Green : Red);
    ui->Hura->setText(localized(results_.Passed ? Text::text5 : Text::text6));
    ui->Dotaz1->setPlainText(localized(Text::text7));
    ui->Memo2->setPlainText(QString::number(results_.PercentCorrect) + localized(Text::text8));
    ui->Memo3->setPlainText(localized(Text::text9) +
                            QString::fromStdString(FormatSummaryMinutes(results_.TotalMinutes)) +
                            localized(Text::text10));
    ui->Vysvetleni->setText(localized(Text::text11) + localized(Text::text12));
    ui->Vysvetleni->setCursorPosition(0);
}

void TForm1::WriteResultFiles(const TestResults& results) {
    session_.ReportWritten = true;
    const std::string dateText =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    const ReportTexts texts{localized(Text::text3).toStdString(),
                            localized(Text::text4).toStdString(),
                            localized(Text::text15).toStdString()};
    const PackageHeader& header = package_.Header();
    AppendTestReport("TEST.DAT", FormatTestReport(texts, dateText, header.Flags,
                                                  session_.AreaQuestions, session_.AreaCorrect));
    if (!header.HasFlag(pfClassExam)) {
        return;
    }

    ResultRecord result;
    result.packageFileName = PackageFileName(session_.PackagePath);
    result.title = header.Title;
    result.dateText = dateText;
    result.passed = results.Passed;
    result.totalMinutes = results.TotalMinutes;
    result.percentCorrect = results.PercentCorrect;
    result.scrambleKey = package_.ScrambleKey();
    for (int p = session_.QuestionCount - 1; p >= 0; --p) {
        SetAnswerBits(result.answerMasks, static_cast<std::uint8_t>(p),
                      session_.GivenAnswers[static_cast<std::size_t>(p)],
                      package_.Form().AnswerKeys[static_cast<std::size_t>(p)]);
    }
    package_.Close();
    try {
        WriteResultFile("RESULT.DAT", result);
    } catch (...) {
        // The review reads the package whether or not the result could be written.
        package_.Reopen(session_.PackagePath);
        throw;
    }
    prompter().information(this, windowTitle(), localized(Text::text35));
    if (header.LanguageByte != 0) {
        prompter().endProgram(0);
        return;
    }
    package_.Reopen(session_.PackagePath);
}

void TForm1::RefreshCaptions() {
    hide();
    TLocalizedForm::RefreshCaptions();
    ui->Memo1->clear();
    ui->Memo1->appendPlainText(displayText(localized(Text::text23)));
    writeCaptions();
    if (session_.StartupDone) {
        show();
    }
}

void TForm1::writeCaptions() {
    ui->LabelSp->setText(localized(Text::text24));
    ui->LabelSpr->setText(localized(Text::text25));
    ui->Dalsi->setText(localized(Text::text26));
    ui->Hura->setText(localized(Text::text27));
    ui->Panel1Caption->setText(localized(Text::text28));
    ui->Button1->setText(localized(Text::text29));
    ui->Button2->setText(localized(Text::text30));
    ui->Button4->setText(localized(Text::text32));
    ui->Otazka->setText(localized(Text::text33));
    for (QLabel* label : {ui->LabelSp, ui->LabelSpr, ui->Otazka}) {
        label->adjustSize(); // labels fit their captions, whatever the language
    }
}

} // namespace testrunner
