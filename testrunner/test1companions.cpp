// The window's features beside the specified flow: they reach the handlers through calls and
// follow the run after each step, and change nothing the handlers do.
#include "test1.h"

#include "accessiblenames.h"
#include "errortexts.h"
#include "ioerror.h"
#include "practicelauncher.h"
#include "practiceoffer.h"
#include "progresswindow.h"
#include "prompter.h"
#include "recordareas.h"
#include "runkeys.h"
#include "sectionscreens.h"
#include "systemfile.h"
#include "timeline.h"
#include "ui_test1.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <random>

namespace testrunner {

namespace {

// Free space: between the start buttons and "Ukonči program", and right of "Další".
const QRect WelcomeProgressPlace(412, 620, 207, 57);
const QRect ReviewProgressPlace(800, 580, 140, 57);
const char* const ReportFile = "TEST.DAT";
// Where the status line ends above the start buttons, and the height of its one line.
constexpr int StatusLineBottom = 618;
constexpr int StatusLineHeight = 20;

} // namespace

void TForm1::addCompanionControls() {
    new RunKeys(this, {ui->RadioItem0, ui->RadioItem1, ui->RadioItem2, ui->RadioItem3}, ui->Dalsi,
                ui->Panel1);
    timeLine_ = new TimeLine(this, session_, clock_);
    addAttemptControls();

    welcomeProgress_ = new QPushButton(ui->Panel1);
    welcomeProgress_->setObjectName("ProgressButton");
    welcomeProgress_->setGeometry(WelcomeProgressPlace);
    reviewProgress_ = new QPushButton(this);
    reviewProgress_->setObjectName("ReviewProgressButton");
    reviewProgress_->setGeometry(ReviewProgressPlace);
    reviewProgress_->hide();
    for (QPushButton* button : {welcomeProgress_, reviewProgress_}) {
        connect(button, &QPushButton::clicked, this, [this] { handle(&TForm1::showProgress); });
    }
    setTabOrder(ui->Button1, ui->Button4);
    setTabOrder(ui->Button4, welcomeProgress_);
    setTabOrder(welcomeProgress_, ui->Button2);
    setTabOrder(ui->Dalsi, reviewProgress_);
    addSectionControls();
    // Under the welcome panel nothing may take the focus, be pressed or be read to a screen
    // reader: the run's controls wait hidden until a run starts.
    for (QWidget* covered :
         {static_cast<QWidget*>(ui->Otazka), static_cast<QWidget*>(ui->Dalsi),
          static_cast<QWidget*>(ui->Dotaz1), static_cast<QWidget*>(ui->Memo2),
          static_cast<QWidget*>(ui->Memo3), static_cast<QWidget*>(ui->Memo4),
          static_cast<QWidget*>(ui->Memo5), static_cast<QWidget*>(ui->Vysvetleni),
          static_cast<QWidget*>(ui->Cas), static_cast<QWidget*>(ui->Hura)}) {
        covered->hide();
    }
}

void TForm1::writeCompanionCaptions() {
    welcomeProgress_->setText(localized(Text::progressButton));
    reviewProgress_->setText(localized(Text::progressButton));
    // The captions stay as they are, without a marked letter: the keys are shortcuts, named in
    // the tooltips. A caption set from code drops a shortcut, so they follow each caption.
    const std::pair<QPushButton*, Text> keys[] = {{ui->Button1, Text::startTestKey},
                                                  {ui->Button4, Text::startLearningKey},
                                                  {ui->Button2, Text::endProgramKey},
                                                  {welcomeProgress_, Text::progressKey},
                                                  {reviewProgress_, Text::progressKey}};
    for (const auto& [button, key] : keys) {
        button->setShortcut(QKeySequence(localized(key)));
        button->setToolTip(button->shortcut().toString(QKeySequence::NativeText));
    }
    NameControls(*ui, currentScreen());
    writeAttemptCaptions();
    writeSectionCaptions();
}

void TForm1::showStatus(const QString& status) {
    QLabel* line = ui->StatusLine;
    line->setWordWrap(true);
    line->setText(status);
    const QRect place = line->geometry();
    const int height = std::max(StatusLineHeight, line->heightForWidth(place.width()));
    line->setGeometry(place.x(), StatusLineBottom - height, place.width(), height);
    line->setVisible(!status.isEmpty());
}

Screen TForm1::currentScreen() const {
    if (!ui->Panel1->isHidden()) {
        return Screen::Welcome;
    }
    if (runStopped_) {
        return Screen::Stopped;
    }
    if (!breakScreen_->isHidden()) {
        return Screen::Break;
    }
    if (!sectionReview_->isHidden()) {
        return Screen::SectionReview;
    }
    if (session_.Mode == rmTest || session_.Mode == rmLearnQuestion) {
        return Screen::Question;
    }
    return session_.Mode == rmReview && session_.CurrentIndex < 0 ? Screen::Summary
                                                                  : Screen::Feedback;
}

void TForm1::showRunState() {
    const Screen screen = currentScreen();
    if (screen == Screen::Stopped) {
        hideSectionScreens(); // nothing brings a stopped run back
    }
    NameControls(*ui, screen);
    const bool running =
        screen == Screen::Question || screen == Screen::Feedback || screen == Screen::SectionReview;
    timeLine_->follow(running && session_.Mode != rmReview);
    reviewProgress_->setVisible(session_.Mode == rmReview && screen != Screen::Stopped);
}

// After each step the focus goes where the screen wants an answer, and a screen reader is told
// what came: the question with the choice, or on "Další" the verdict or the result.
void TForm1::followRun() {
    showUnansweredInReview();
    showRunState();
    switch (currentScreen()) {
    case Screen::Question:
        AnnounceQuestion(*ui, radioItems->checkedButton() ? radioItems->checkedButton()
                                                          : radioItems->button(0));
        break;
    case Screen::Feedback:
    case Screen::Summary:
        AnnounceFocus(ui->Dalsi);
        break;
    case Screen::SectionReview:
        AnnounceFocus(sectionReview_->questions());
        break;
    case Screen::Break:
        AnnounceFocus(breakScreen_->goOn());
        break;
    case Screen::Welcome:
    case Screen::Stopped:
        break;
    }
}

void TForm1::afterStartup() {
    showRunState();
    QWidget* first = ui->Button1->isEnabled() ? ui->Button1 : welcomeProgress_;
    if (!continueAttempt_->isHidden()) {
        first = continueAttempt_; // an answered run is not thrown away by a hasty Enter
    }
    first->setFocus(Qt::OtherFocusReason);
    setAttribute(Qt::WA_KeyboardFocusChange); // the focus is shown, as after a Tab
    if (options_.practiceAreas) {
        practiceRequest_ = PracticeRequest{*options_.practiceAreas, options_.practiceLimit};
        startRequestedPractice();
    }
}

const formats::TestForm& TForm1::runForm() const {
    return practice_ ? practice_->form : package_.Form();
}

void TForm1::showProgress() {
    std::string path = ReportFile;
    try {
        RequireRegularFile(path);
    } catch (const IoError& e) {
        if (e.code() != IoError::FileNotFound) {
            throw;
        }
        path.clear();
    }
    auto* window = new ProgressWindow(
        path, [this](const ReportHistory& history) { return practiceOffer(history); }, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ProgressWindow::practiceRequested, this,
            [this](const std::set<int>& areas, int limit) { requestPractice(areas, limit); });
    window->open();
}

PracticeOffer TForm1::practiceOffer(const ReportHistory& history) const {
    PracticeOffer offer;
    if (!package_.PackageOpen() || runStopped_) {
        offer.unavailable = localized(Text::practiceNoPackage);
        return offer;
    }
    try {
        return MakePracticeOffer(ReadRecordAreas(session_.PackagePath), package_.Header().Flags,
                                 WeakestAreas(history, WeakAreasShown));
    } catch (const IoError& e) {
        offer.unavailable = FileErrorText(e);
        return offer;
    }
}

void TForm1::requestPractice(const std::set<int>& areas, int limit) {
    practiceRequest_ = PracticeRequest{areas, limit};
    if (!ui->Panel1->isHidden()) {
        handle(&TForm1::startRequestedPractice);
        return;
    }
    if (!LaunchPractice(
            PracticeArguments(areas, limit, package_.ScrambleKey(), session_.PackagePath))) {
        prompter().error(this, windowTitle(), localized(Text::practiceNotStarted));
    }
}

// A practice run is a learning run over a form of its own: the learning run's start does the
// rest, and its steps take the questions from that form.
void TForm1::startRequestedPractice() {
    if (package_.Header().HasFlag(formats::pfClassExam)) {
        prompter().error(this, windowTitle(), localized(Text::practiceClassExam));
        return;
    }
    if (!ui->Button4->isEnabled()) {
        return; // the status line says why no run can start
    }
    std::mt19937 random(std::random_device{}());
    PracticePlan plan = MakePracticePlan(ReadRecordAreas(session_.PackagePath),
                                         practiceRequest_->areas, practiceRequest_->limit, random);
    if (plan.size() == 0) {
        prompter().error(this, windowTitle(), localized(Text::practiceNoQuestions));
        return;
    }
    practice_ = std::move(plan);
    session_.QuestionCount = static_cast<std::uint8_t>(practice_->size());
    Button4Click();
    followRun();
}

bool TForm1::practiceEnds() const {
    return practice_ && !runStopped_ && session_.Mode == rmLearnAnswer &&
           session_.CurrentIndex + 1 >= session_.QuestionCount;
}

// Instead of the learning run's last message, which speaks of TEST.DAT: a practice writes none.
void TForm1::finishPractice() {
    prompter().information(
        this, windowTitle(),
        PracticeSummaryText(*practice_, session_.GivenAnswers, package_.Header().Flags));
    endAttempt();
    prompter().endProgram(0);
}

} // namespace testrunner
