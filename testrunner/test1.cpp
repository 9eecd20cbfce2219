#include "test1.h"

#include "datetext.h"
#include "errortexts.h"
#include "examshape.h"
#include "fileerrortext.h"
#include "guard.h"
#include "ioerror.h"
#include "placement.h"
#include "progresswindow.h"
#include "prompter.h"
#include "questionpicture.h"
#include "resultfile.h"
#include "resultsaving.h"
#include "systemfile.h"
#include "testreport.h"
#include "ui_test1.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <random>
#include <stdexcept>

namespace testrunner {

namespace {

const char* const ResultFile = "RESULT.DAT";
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QPoint WindowPosition(303, 202);

// Stored texts use CR LF; the text fields want plain line breaks.
QString displayText(QString text) {
    return text.replace("\r\n", "\n");
}

QString displayText(const std::string& text) {
    return displayText(QString::fromStdString(text));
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

void setPointSize(QWidget* widget, int pointSize) {
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

// Only a field whose size changes is hidden, and stays hidden until the caller shows it, so an
// unchanged size causes no flicker.
void hideWhileResizing(QPlainTextEdit* field, int pointSize) {
    if (field->font().pointSize() != pointSize) {
        field->hide();
        setPointSize(field, pointSize);
    }
}

int sizeForText(const std::string& text, int small, int large) {
    return FontSizeForLength(Utf16Length(text), small, large);
}

// The four answers share one size, set by the longest of them.
int answerSize(const formats::DataRecord& record) {
    int longest = 0;
    for (const auto& answer : record.Answers) {
        longest = std::max(longest, Utf16Length(answer));
    }
    return FontSizeForLength(longest, 70, 210);
}

// A form number given on the command line that the package does not have.
struct NoSuchForm : std::out_of_range {
    NoSuchForm(int requested, int formCount)
        : std::out_of_range("no such test form"), requested(requested), formCount(formCount) {}
    int requested;
    int formCount;
};

std::uint8_t chooseForm(std::optional<int> requested, std::uint8_t formCount) {
    if (requested) {
        if (*requested < 0 || *requested >= formCount) {
            throw NoSuchForm(*requested, formCount);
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
    answerFields = {ui->Memo2, ui->Memo3, ui->Memo4, ui->Memo5};
    setWindowFlag(Qt::WindowStaysOnTopHint);
    PlaceWindow(this, WindowPosition);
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
            handle(&TForm1::RadioGroup1Click);
        }
    });
    for (QPlainTextEdit* field : answerFields) {
        field->viewport()->setCursor(Qt::ArrowCursor);
        field->viewport()->installEventFilter(this);
    }
    addCompanionControls();
    connect(ui->Button1, &QPushButton::clicked, this, [this] { handle(&TForm1::Button1Click); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { handle(&TForm1::Button2Click); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { handle(&TForm1::Button4Click); });
    connect(ui->Dalsi, &QPushButton::clicked, this, [this] {
        handle(practiceEnds()      ? &TForm1::finishPractice
               : sectionsRunning() ? &TForm1::sectionNext
                                   : &TForm1::DalsiClick);
    });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { handle(&TForm1::beginSections); });
    // Connected after the handlers, so the companions see what each step has done.
    for (QPushButton* button : {ui->Button1, ui->Button4, ui->Dalsi}) {
        connect(button, &QPushButton::clicked, this, [this] { followRun(); });
    }

    Start = new QTimer(this);
    Start->setObjectName("Start");
    Start->setInterval(options_.startDelayMs);
    connect(Start, &QTimer::timeout, this, [this] { handle(&TForm1::StartTimer); });
    connect(Start, &QTimer::timeout, this, [this] { handle(&TForm1::afterStartup); });
    Start->start();
    writeCaptions(); // the layout's captions in the language selected before the window existed
    FormCreate();
}

TForm1::~TForm1() {
    if (mainForm() == this) {
        setMainForm(nullptr);
    }
}

void TForm1::handle(void (TForm1::*handler)()) {
    Guarded(
        this,
        [this, handler] {
            // The error box stands over the window as the step left it, time line included.
            try {
                (this->*handler)();
            } catch (const QuestionReadError& e) {
                stopRun(ErrorText(e));
                showRunState();
                throw;
            } catch (...) {
                showRunState();
                throw;
            }
        },
        [](const std::exception& e) { return ErrorText(e); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t slot = 0; slot < answerFields.size(); ++slot) {
            if (watched == answerFields[slot]->viewport()) {
                setSelectedSlot(static_cast<int>(slot)); // Memo2Change to Memo5Change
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
    setPointSize(ui->Memo1, 16);
    std::string path = options_.packagePath;
    if (path.empty()) {
        path = SystemPath(prompter().openFileName(
            this, localizedForSystemDialog(Text::choosePackage), installedSamplesFolder(),
            localizedForSystemDialog(Text::packageFilter)));
    }
    PrepareSession(path);
}

void TForm1::PrepareSession(const std::string& path) {
    QString status = localized(Text::noPackage);
    std::optional<QString> errorBox; // shown once the welcome panel is in order
    const bool opened = !path.empty() && openPackage(path, status, errorBox);
    const formats::ExamShape shape =
        opened ? formats::ExamShapeOf(package_.Header()) : formats::ExamShapeForFlags(0);
    const bool usable = opened && runnable(shape.positions, status);
    ui->Button1->setEnabled(usable);
    ui->Button4->setEnabled(usable);

    showWelcomeText(shape.classExam ? Text::text34 : Text::text23);
    ui->Button4->setVisible(!shape.classExam);
    session_.QuestionCount = static_cast<std::uint8_t>(shape.positions);
    session_.TimeLimitMinutes = shape.timeLimitMinutes;

    showStatus(usable ? QString() : status);
    offerAttempt();
    for (ProgressWindow* progress : findChildren<ProgressWindow*>()) {
        progress->refreshOffer(); // the practice it offers comes from the package
    }
    if (errorBox) {
        // A mistyped path or form number is worth an error box, not only the lack of a run.
        throw std::runtime_error(errorBox->toStdString());
    }
}

// What the status line and the error box say of a path at which no package file stands;
// empty when there is a file.
std::optional<QString> TForm1::missingFile(const std::string& path, QString& status) const {
    if (KindOf(path) == FileKind::Folder) {
        status = localized(Text::packageIsFolder).arg(DisplayName(path));
        return DisplayName(path) + ": " + localized(Text::isFolder);
    }
    try {
        RequireRegularFile(path);
        return std::nullopt;
    } catch (const IoError& e) {
        status = e.code() == IoError::FileNotFound
                     ? localized(Text::packageNotFound).arg(DisplayName(path))
                     : localized(Text::packageNotOpened).arg(DisplayName(path), FileErrorReason(e));
        return FileErrorText(e);
    }
}

// Whether a run can start: the package has a form, and every question of the run's positions
// can be read and holds text, for a question that cannot be read must never be scored.
bool TForm1::runnable(int positions, QString& status) {
    if (package_.Header().FormCount == 0) {
        status = localized(Text::noForms);
        return false;
    }
    const auto unreadable = package_.FindUnreadableQuestion(positions);
    if (unreadable) {
        status = localized(Text::damagedPackage)
                     .arg(unreadable->position + 1)
                     .arg(unreadable->record)
                     .arg(FileErrorText(unreadable->error));
        return false;
    }
    if (!package_.TextsAreUtf8(positions)) {
        status = localized(Text::garbledPackage).arg(DisplayName(session_.PackagePath));
        return false;
    }
    return true;
}

// Opens the package and lets the interface follow its language; false, with the reason in
// `status` (and in `errorBox` when it deserves one), when there is no package to run.
bool TForm1::openPackage(const std::string& path, QString& status,
                         std::optional<QString>& errorBox) {
    errorBox = missingFile(path, status);
    if (errorBox) {
        return false;
    }
    if (package_.PackageOpen()) {
        package_.Close();
    }
    session_.PackagePath = path;
    try {
        package_.ReadPackageHeader(session_.PackagePath, [this](std::uint8_t formCount) {
            return chooseForm(options_.formIndex, formCount);
        });
    } catch (const formats::NotAPackageError& e) {
        status = localized(e.reason() == formats::NotAPackageError::Reason::BadExamShape
                               ? Text::badExamShape
                               : Text::notAPackage)
                     .arg(DisplayName(path));
        return false;
    } catch (const NoSuchForm& e) {
        status = localized(Text::noSuchForm).arg(e.requested).arg(e.formCount - 1);
        errorBox = localized(Text::noSuchFormBox).arg(e.requested).arg(e.formCount);
        return false;
    }
    ApplyLanguage(this, package_.Header().LanguageByte == 0 ? "cs" : "en");
    return true;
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
    // Positions 0 to 199: a run has at most 170, so the untouched last entry never counts.
    std::fill(session_.AnswerTimes.begin(), session_.AnswerTimes.begin() + 200, 0);
    session_.CurrentIndex = 0;
    ShowQuestion(questionNumber(), answerKey());
    ConfigureReviewControls();
    ui->Dalsi->setEnabled(false);
    ui->Panel1->hide();
    // The panel covered these; until now nothing could reach them.
    ui->Otazka->show();
    ui->Dalsi->show();
    beginAttempt();
}

std::int32_t TForm1::questionNumber() const {
    return runForm().QuestionNumbers[static_cast<std::size_t>(session_.CurrentIndex)];
}

std::uint8_t TForm1::answerKey() const {
    return runForm().AnswerKeys[static_cast<std::size_t>(session_.CurrentIndex)];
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
    if (slot < 0 || runStopped_ || (session_.Mode != rmTest && session_.Mode != rmLearnQuestion)) {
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
    // Only a run steps on: before it, or after a stop, there is nothing to record or evaluate.
    if (runStopped_ || !ui->Panel1->isHidden()) {
        return;
    }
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
        keepAttempt();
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
    // The current record is still the question on screen, the one just answered.
    session_.CountAnswer(answerKey(), package_.Record().Area);
    ++session_.CurrentIndex;
    keepAttempt();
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
        restoreSummaryLook();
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
    // The question layout comes first, so that a message about the new question's picture
    // never stands over the feedback of the question before.
    ConfigureReviewControls();
    ui->Dalsi->setEnabled(false);
    ShowQuestion(questionNumber(), answerKey());
}

void TForm1::showHeading() {
    ui->Otazka->setText(localized(Text::text13) + QString::number(session_.CurrentIndex + 1) + ":");
    ui->Otazka->adjustSize();
}

void TForm1::seekQuestion(std::int32_t number) {
    const auto record = static_cast<std::uint16_t>(number);
    try {
        package_.SeekQuestion(record);
    } catch (const IoError& e) {
        throw QuestionReadError({session_.CurrentIndex, record, e});
    }
}

void TForm1::showQuestionText() {
    const formats::DataRecord& record = package_.Record();
    hideWhileResizing(ui->Dotaz1, sizeForText(record.Question, 90, 270));
    ui->Dotaz1->setPlainText(displayText(record.Question));
    ui->Dotaz1->show();
}

void TForm1::ShowQuestion(std::int32_t number, std::uint8_t key) {
    seekQuestion(number);
    const formats::DataRecord& record = package_.Record();
    ui->Image1->hide();
    showQuestionText();
    session_.CountQuestionShown(record.Area);

    const int size = answerSize(record);
    if (std::any_of(answerFields.begin(), answerFields.end(),
                    [size](QPlainTextEdit* field) { return field->font().pointSize() != size; })) {
        for (QPlainTextEdit* field : answerFields) {
            field->hide();
        }
        for (QPlainTextEdit* field : answerFields) {
            setPointSize(field, size);
        }
    }
    for (std::size_t slot = 0; slot < answerFields.size(); ++slot) {
        const auto index = AnswerIndexForSlot(key, static_cast<std::uint8_t>(slot));
        answerFields[slot]->setPlainText(displayText(record.Answers[index]));
    }
    for (QPlainTextEdit* field : answerFields) {
        field->show();
    }
    setSelectedSlot(-1);
    showPicture();
    session_.QuestionShownAt = clock_.now();
}

void TForm1::showPicture() {
    const QuestionPicture picture = LoadQuestionPicture(package_.Record().PictureFile);
    // One message per question: its feedback does not repeat what its question said.
    if (!picture.message.isEmpty() && pictureReportedAt_ != session_.CurrentIndex) {
        pictureReportedAt_ = session_.CurrentIndex;
        showRunState(); // the time line under the message shows this question
        prompter().information(this, windowTitle(), picture.message);
    }
    if (picture.image.isNull()) {
        return;
    }
    ui->Image1->setPixmap(QPixmap::fromImage(picture.image));
    ui->Image1->resize(picture.image.size());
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
    seekQuestion(number);
    const formats::DataRecord& record = package_.Record();
    ui->Image1->hide();
    showQuestionText();
    const std::uint8_t given =
        session_.GivenAnswers[static_cast<std::size_t>(session_.CurrentIndex)];
    const bool correct = IsCorrectAnswer(given, key);
    const int answersSize = answerSize(record);
    if (!correct) {
        const std::size_t wrong = AnswerIndexForSlot(key, given);
        ui->Memo4->setPlainText(displayText(record.Answers[wrong]));
        ui->Memo5->setPlainText(displayText(record.Reasons[wrong]));
        setPointSize(ui->Memo4, answersSize);
        setPointSize(ui->Memo5, sizeForText(record.Reasons[wrong], 70, 210));
    }
    hideWhileResizing(ui->Memo2, answersSize);
    ui->Memo2->setPlainText(displayText(record.Answers[0]));
    ui->Memo2->show();
    hideWhileResizing(ui->Memo3, sizeForText(record.Reasons[0], 70, 210));
    ui->Memo3->setPlainText(displayText(record.Reasons[0]));
    ui->Memo3->show();
    ui->Vysvetleni->setText(QString::fromStdString(record.Explanation));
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
    results_ = EvaluateResults(session_, package_.Form(), formats::ExamShapeOf(package_.Header()));
    showSummary();
    rememberSummaryLook();
    WriteResultFiles(results_);
    endAttempt();
}

void TForm1::showSummary() {
    session_.CurrentIndex = -1;
    pictureReportedAt_ = -1; // the review shows each question anew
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
    // The last answers lie under the banner and the answer time still holds its placeholder:
    // hidden, so that nothing unseen is read to a screen reader.
    for (QWidget* unseen : {static_cast<QWidget*>(ui->Memo4), static_cast<QWidget*>(ui->Memo5),
                            static_cast<QWidget*>(ui->Cas)}) {
        unseen->hide();
    }
}

void TForm1::rememberSummaryLook() {
    summaryLook_.questionSize = ui->Dotaz1->font().pointSize();
    for (std::size_t slot = 0; slot < answerFields.size(); ++slot) {
        summaryLook_.answerSizes[slot] = answerFields[slot]->font().pointSize();
    }
    summaryLook_.timeText = ui->Cas->text();
}

void TForm1::restoreSummaryLook() {
    setPointSize(ui->Dotaz1, summaryLook_.questionSize);
    for (std::size_t slot = 0; slot < answerFields.size(); ++slot) {
        setPointSize(answerFields[slot], summaryLook_.answerSizes[slot]);
    }
    ui->Cas->setText(summaryLook_.timeText);
}

// A question that cannot be read ends the run where it stands: nothing more is scored or
// written, and no question stays on screen under a heading it does not belong to.
void TForm1::stopRun(const QString& message) {
    runStopped_ = true;
    for (QWidget* control :
         {static_cast<QWidget*>(ui->Panel1), static_cast<QWidget*>(ui->Otazka),
          static_cast<QWidget*>(ui->RadioGroup1), static_cast<QWidget*>(ui->LabelSp),
          static_cast<QWidget*>(ui->LabelSpr), static_cast<QWidget*>(ui->Hura),
          static_cast<QWidget*>(ui->Vysvetleni), static_cast<QWidget*>(ui->Cas),
          static_cast<QWidget*>(ui->Image1)}) {
        control->hide();
    }
    for (QPlainTextEdit* field : answerFields) {
        field->hide();
    }
    ui->Dotaz1->setPlainText(message);
    ui->Dotaz1->show();
    ui->Dalsi->setEnabled(false);
}

void TForm1::WriteResultFiles(const TestResults& results) {
    showRunState(); // the messages below stand over the summary, without the run's time line
    session_.ReportWritten = true;
    const std::string dateText = formats::DateText(std::time(nullptr));
    const formats::ReportTexts texts{localized(Text::text3).toStdString(),
                                     localized(Text::text4).toStdString(),
                                     localized(Text::text15).toStdString()};
    const formats::PackageHeader& header = package_.Header();
    // The result file is what the student must hand in: a report that cannot be written is
    // reported after it, and does not stop it.
    std::optional<IoError> reportFailure;
    try {
        if (!reportWrittenBefore_) {
            formats::AppendTestReport("TEST.DAT",
                                      formats::FormatTestReport(texts, dateText, header.Flags,
                                                                session_.AreaQuestions,
                                                                session_.AreaCorrect));
        }
    } catch (const IoError& e) {
        reportFailure = e;
    }
    const auto showReportFailure = [this, &reportFailure] {
        if (reportFailure) {
            ShowError(this, FileErrorText(*reportFailure));
        }
    };
    if (!header.HasFlag(formats::pfClassExam)) {
        showReportFailure();
        return;
    }

    package_.Close();
    std::optional<std::string> savedAt;
    try {
        savedAt = writeResultFile(results, dateText);
    } catch (...) {
        // The review reads the package whether or not the result could be written.
        package_.Reopen(session_.PackagePath);
        showReportFailure();
        throw;
    }
    if (!savedAt) { // given up by the student, who was told what that means
        package_.Reopen(session_.PackagePath);
        showReportFailure();
        return;
    }
    QString sent = localized(Text::text35);
    if (*savedAt != ResultFile) {
        sent += "\n\n" + localized(Text::resultSavedAt).arg(DisplayName(*savedAt));
    }
    prompter().information(this, windowTitle(), sent);
    showReportFailure();
    if (header.LanguageByte != 0) {
        prompter().endProgram(0);
        return;
    }
    package_.Reopen(session_.PackagePath);
}

std::optional<std::string> TForm1::writeResultFile(const TestResults& results,
                                                   const std::string& dateText) {
    formats::ResultRecord result;
    result.packageFileName = formats::PackageFileName(session_.PackagePath);
    result.title = package_.Header().Title;
    result.dateText = dateText;
    result.passedByte = results.Passed ? 1 : 0;
    result.minutesText = formats::FormatResultMinutes(results.TotalMinutes);
    result.percent = results.PercentCorrect;
    for (int p = session_.QuestionCount - 1; p >= 0; --p) {
        result.SetAnswer(p, session_.GivenAnswers[static_cast<std::size_t>(p)],
                         package_.Form().AnswerKeys[static_cast<std::size_t>(p)]);
    }
    return SaveResult(this, windowTitle(), ResultFile,
                      formats::EncodeResult(result, package_.ScrambleKey()));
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
    writeCompanionCaptions();
}

} // namespace testrunner
