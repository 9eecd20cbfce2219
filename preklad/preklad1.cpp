#include "preklad1.h"

#include "guard.h"
#include "namedcombobox.h"
#include "placement.h"
#include "prompter.h"
#include "searchdialog.h"
#include "startup.h"
#include "suggestions.h"
#include "texts.h"
#include "ui_preklad1.h"

#include <QKeyEvent>
#include <QStyle>

namespace preklad {

namespace {

const QPoint WindowPosition(234, 128);

// The definition box has no scroll bars and takes no input, so it can never show more than a
// few hundred characters, while laying out megabytes of one word would freeze the window.
constexpr qsizetype MaxShownDefinition = 4096;

QString shownDefinition(const std::string& definition) {
    QString text = QString::fromStdString(definition);
    if (text.size() <= MaxShownDefinition) {
        return text;
    }
    text.truncate(text.at(MaxShownDefinition - 1).isHighSurrogate() ? MaxShownDefinition - 1
                                                                    : MaxShownDefinition);
    return text + QStringLiteral(" …");
}

// A suggestion shows the beginning of a long term.
constexpr std::size_t SuggestedTermLength = 200;

// Suggestions wait for a pause in typing: a key release stays a look-up.
constexpr int SuggestionPauseMs = 250;

} // namespace

TForm1::TForm1(Dictionary& dictionary, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), dictionary_(dictionary) {
    NameComboBoxesByTheirAccessibleName();
    ui->setupUi(this);
    ui->anglicky->installEventFilter(this);
    colourTheFields();
    PlaceWindow(this, WindowPosition);

    connect(ui->Button2, &QPushButton::clicked, this, [this] { run([this] { Button2Click(); }); });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { run([this] { Button1Click(); }); });
    const QList<QRadioButton*> documents = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3,
                                            ui->RadioButton4, ui->RadioButton5, ui->RadioButton6,
                                            ui->RadioButton7};
    // Selection, not click: the button already selected raises nothing when clicked again.
    for (int bit = 0; bit < documents.size(); ++bit) {
        const auto mask = static_cast<std::uint8_t>(1u << bit);
        connect(documents[bit], &QRadioButton::toggled, this, [this, mask](bool checked) {
            if (checked) {
                run([this, mask] { RadioButtonClick(mask); });
            }
        });
    }
    // A dictionary opened for Czech (--from cs) shows it from the start.
    ui->smer->setCurrentIndex(dictionary.direction() == Direction::Czech ? 1 : 0);
    showDirection();
    connect(ui->smer, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([this, index] { smerChange(index); }); });
    connect(ui->hledat, &QPushButton::clicked, this, [this] { run([this] { hledatClick(); }); });
    suggestionButtons_ = {ui->navrh1, ui->navrh2, ui->navrh3, ui->navrh4, ui->navrh5};
    for (std::size_t which = 0; which < suggestionButtons_.size(); ++which) {
        connect(suggestionButtons_[which], &QPushButton::clicked, this,
                [this, which] { navrhClick(which); });
    }
    suggestionPause_.setSingleShot(true);
    suggestionPause_.setInterval(SuggestionPauseMs);
    connect(&suggestionPause_, &QTimer::timeout, this,
            [this] { run([this] { showSuggestions(); }); });
    connect(&work_, &DictionaryWork::progressed, ui->prubeh, &QProgressBar::setValue);
    hideSuggestions();
    ui->anglicky->setFocus();
    if (dictionary.Prepared(dictionary.direction())) {
        tellIndexProblem();
        return;
    }
    // A dictionary that cannot be prepared ends the program, as a start-up error does.
    prepareThen(
        dictionary.direction(),
        [this] {
            if (refreshWhenReady_) {
                ShowNearest();
            }
        },
        [](const QString& error) {
            prompter().error(nullptr, StartupErrorCaption(), error);
            prompter().endProgram(1);
        });
}

TForm1::~TForm1() = default;

void TForm1::colourTheFields() {
    QPalette nearest = ui->nejblizsi->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        nearest.setColor(group, QPalette::Base, QColor(192, 220, 192));
        nearest.setColor(group, QPalette::Text, Qt::black);
    }
    ui->nejblizsi->setPalette(nearest);
    // Display only, yet meant to be read: the definition keeps a dark text although disabled.
    QPalette definition = ui->Memo1->palette();
    definition.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    ui->Memo1->setPalette(definition);
    QPalette czech = ui->cesky->palette();
    czech.setColor(QPalette::Text, Qt::black);
    ui->cesky->setPalette(czech);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui->anglicky) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        keysPressedInInput_.insert(static_cast<QKeyEvent*>(event)->key());
        break;
    // A release whose press went elsewhere (the Enter or Esc that closed a message box) would
    // run the handler again.
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && keysPressedInInput_.remove(key->key())) {
            run([this, code = key->key()] { anglickyKeyUp(code); });
        }
        break;
    }
    case QEvent::FocusOut:
        keysPressedInInput_.clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::anglickyKeyUp(int key) {
    if (busy_) {
        refreshWhenReady_ = true;
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Taken before the look-up, even when the nearest term is empty or from an earlier text.
        ui->anglicky->setText(ui->nejblizsi->text());
        ShowTranslation();
    } else {
        ShowNearest();
    }
}

void TForm1::Button2Click() {
    ShowTranslation();
}

void TForm1::Button1Click() {
    // Only the text: the lower half keeps showing what it showed.
    ui->anglicky->setText(ui->nejblizsi->text());
}

void TForm1::RadioButtonClick(std::uint8_t mask) {
    dictionary_.FilterByDocument(mask);
    ShowNearest();
}

void TForm1::smerChange(int index) {
    const Direction direction = index == 1 ? Direction::Czech : Direction::English;
    // The text typed is in the other language now: its shown counterpart is carried over.
    const QString carried = shownCounterpart();
    prepareThen(
        direction,
        [this, direction, carried] {
            dictionary_.SetDirection(direction);
            ui->anglicky->setText(carried);
            showDirection();
            ShowNearest();
        },
        [this](const QString& error) {
            // The switch keeps showing the direction the dictionary still has.
            const QSignalBlocker blocker(ui->smer);
            ui->smer->setCurrentIndex(dictionary_.direction() == Direction::Czech ? 1 : 0);
            ShowError(this, error);
        });
}

QString TForm1::shownCounterpart() const {
    if (ui->anglicky->text().isEmpty() || dictionary_.DocumentLinesCount() == 0) {
        return {};
    }
    return QString::fromStdString(CounterpartOf(nearestLine(), dictionary_.direction()));
}

void TForm1::prepareThen(Direction direction, std::function<void()> then,
                         std::function<void(const QString&)> failed) {
    if (dictionary_.Prepared(direction)) {
        then();
        return;
    }
    busyText_ = tr("Řadím slovník, to se dělá jen poprvé…");
    setBusy(true);
    work_.start(
        [this, direction](const Progress& progress) { dictionary_.Prepare(direction, progress); },
        [this, then = std::move(then), failed = std::move(failed)](const QString& error) {
            setBusy(false);
            if (error.isEmpty()) {
                run(then);
            } else {
                Guarded(
                    this, [&] { failed(error); }, ErrorText);
            }
            tellIndexProblem();
        });
}

void TForm1::run(const std::function<void()>& handler) {
    Guarded(
        this,
        [this, &handler] {
            try {
                const Dictionary::Deferral deferral(dictionary_);
                handler();
            } catch (const ReloadNeeded&) {
                reloadThen(handler);
            }
        },
        ErrorText);
}

// As at the first start: the status row tells, typing goes on, the buttons wait.
void TForm1::reloadThen(std::function<void()> handler) {
    busyText_ = tr("Slovník se změnil, čtu ho znovu…");
    setBusy(true);
    work_.start([this](const Progress& progress) { dictionary_.Reload(progress); },
                [this, handler = std::move(handler)](const QString& error) {
                    setBusy(false);
                    if (!error.isEmpty()) {
                        ShowError(this, error);
                        return;
                    }
                    run(handler);
                    if (refreshWhenReady_ && !busy_) {
                        refreshWhenReady_ = false;
                        run([this] { ShowNearest(); });
                    }
                });
}

// While the dictionary is prepared only typing goes on; what needs the dictionary waits.
void TForm1::setBusy(bool busy) {
    busy_ = busy;
    QWidget* const waiting[] = {ui->Button1, ui->Button2, ui->GroupBox1, ui->smer, ui->hledat};
    QWidget* focused = QApplication::focusWidget();
    // A control that loses the focus because it waits gets it back afterwards.
    const bool waits =
        std::any_of(std::begin(waiting), std::end(waiting),
                    [focused](QWidget* w) { return focused && w->isAncestorOf(focused); }) ||
        std::find(std::begin(waiting), std::end(waiting), focused) != std::end(waiting);
    if (busy && waits) {
        focusBeforeBusy_ = focused;
    }
    for (QWidget* control : waiting) {
        control->setEnabled(!busy);
    }
    if (busy) {
        refreshWhenReady_ = false;
        hideSuggestions();
        ui->prubeh->setValue(0);
    } else {
        if (focusBeforeBusy_) {
            focusBeforeBusy_->setFocus();
        }
        focusBeforeBusy_ = nullptr;
    }
    showStatusRow();
}

void TForm1::tellIndexProblem() {
    const QString problem = TellIndexProblem(dictionary_);
    if (!problem.isEmpty()) {
        status_ = problem;
        showStatusRow();
    }
}

// The status row shares its place with the suggestions, which come first. A text too long for
// the row is shortened in the middle; its tool tip and a screen reader give it whole.
void TForm1::showStatusRow() {
    const bool suggesting = !suggestions_.empty();
    const QString text = busy_ ? busyText_ : status_;
    QRect row = ui->stav->geometry();
    row.setRight((busy_ ? ui->prubeh->geometry().left() : ui->cesky->geometry().right()) - 4);
    ui->stav->setGeometry(row);
    ui->stav->setText(ui->stav->fontMetrics().elidedText(text, Qt::ElideMiddle, row.width()));
    ui->stav->setToolTip(text);
    ui->stav->setAccessibleName(text);
    ui->stav->setVisible(!suggesting && !text.isEmpty());
    ui->prubeh->setVisible(!suggesting && busy_);
}

void TForm1::hledatClick() {
    // The search reads the dictionary in another thread: no suggestions are made meanwhile.
    suggestionPause_.stop();
    THledani dialog(dictionary_, documentCaption(), searchedWords_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    searchedWords_ = dialog.words();
    if (accepted && dialog.chosen().position >= 0) {
        run([this, choice = dialog.chosen()] { ShowFound(choice); });
    }
}

// The choice is held by the handler: showing it, or reading the file again first, hides the
// suggestions.
void TForm1::navrhClick(std::size_t which) {
    if (which < suggestions_.size()) {
        run([this, choice = suggestions_[which]] { ShowFound(choice); });
    }
}

// A line edit holds no more than its maximum length, so a longer text need not be decoded.
TLine TForm1::nearestLine() const {
    return dictionary_.NearestLine(ui->anglicky->text().toStdString(),
                                   static_cast<std::size_t>(ui->cesky->maxLength()));
}

void TForm1::ShowNearest() {
    // The term state comes first: a document without lines fails the look-up below and leaves
    // the window in it, with the earlier nearest term. The suggestions may belong to another
    // list of the document.
    hideSuggestions();
    ui->Memo1->clear();
    ui->Label3->hide();
    ui->cesky->hide();
    ui->Memo1->hide();
    ui->logo->show();
    const TLine line = nearestLine();
    ui->nejblizsi->setText(QString::fromStdString(TermOf(line, dictionary_.direction())));
    ui->nejblizsi->setCursorPosition(0);
    suggestionPause_.start();
}

void TForm1::ShowTranslation() {
    hideSuggestions();
    showTranslationOf(nearestLine());
    suggestionPause_.start();
}

void TForm1::ShowFound(const Choice& choice) {
    const std::optional<TLine> chosen =
        dictionary_.ChosenEntry(choice, static_cast<std::size_t>(ui->cesky->maxLength()));
    if (!chosen) {
        // The file was changed and has the term no more: it stands typed, with its nearest term.
        ui->anglicky->setText(QString::fromStdString(choice.term));
        ShowNearest();
        ui->anglicky->setFocus();
        return;
    }
    const TLine& line = *chosen;
    const QString term = QString::fromStdString(TermOf(line, dictionary_.direction()));
    ui->anglicky->setText(term);
    ui->nejblizsi->setText(term);
    ui->nejblizsi->setCursorPosition(0);
    showTranslationOf(line);
    hideSuggestions();
    suggestionPause_.stop();
    ui->anglicky->setFocus();
}

void TForm1::showTranslationOf(const TLine& line) {
    ui->Memo1->setPlainText(shownDefinition(line.Definition));
    ui->cesky->setText(QString::fromStdString(CounterpartOf(line, dictionary_.direction())));
    ui->cesky->setCursorPosition(0);
    ui->logo->hide();
    ui->Label3->show();
    ui->cesky->show();
    ui->Memo1->show();
}

// Nothing changes while a term begins with the text: the row stays hidden.
void TForm1::showSuggestions() {
    if (busy_) {
        return;
    }
    // The terms come from the text the suggestions were made from.
    suggestions_ = dictionary_.Consistent([this, typed = ui->anglicky->text().toStdString()] {
        std::vector<Choice> made;
        for (const int position : Suggest(dictionary_, typed)) {
            const TLine line = dictionary_.DocumentEntry(position, SuggestedTermLength);
            made.push_back({position, TermOf(line, dictionary_.direction()), SuggestedTermLength});
        }
        return made;
    });
    if (suggestions_.empty()) {
        hideSuggestions();
        return;
    }
    // Every suggestion gets a button beside the label: the row is shared so that short terms
    // stay whole and long ones are shortened alike; the tool tip and a screen reader give each
    // term whole.
    const int count = static_cast<int>(suggestions_.size());
    const QFontMetrics metrics = ui->navrh1->fontMetrics();
    const int frame = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin) +
                           style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    // Texts are not whole pixels wide: a whole term keeps a pixel or two to spare.
    const int padding = frame + 2;
    std::vector<int> widths;
    for (const Choice& choice : suggestions_) {
        widths.push_back(metrics.horizontalAdvance(QString::fromStdString(choice.term)) + padding);
    }
    const int room =
        ui->navrhy->width() - ui->Label6->sizeHint().width() - count * ui->navrhyLayout->spacing();
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    int share = room / std::max(count, 1);
    int left = room;
    for (int i = 0; i < count; ++i) {
        share = left / (count - i);
        if (sorted[static_cast<std::size_t>(i)] > share) {
            break;
        }
        left -= sorted[static_cast<std::size_t>(i)];
    }
    for (std::size_t which = 0; which < suggestionButtons_.size(); ++which) {
        QPushButton* button = suggestionButtons_[which];
        button->setVisible(which < suggestions_.size());
        if (which >= suggestions_.size()) {
            continue;
        }
        const QString term = QString::fromStdString(suggestions_[which].term);
        const int width = std::min(widths[which], share);
        // A button would take "&" for its shortcut key.
        button->setText(
            metrics.elidedText(term, Qt::ElideMiddle, width - frame).replace("&", "&&"));
        button->setFixedWidth(width);
        button->setToolTip(term);
        button->setAccessibleName(term);
    }
    ui->navrhy->show();
    showStatusRow();
}

void TForm1::hideSuggestions() {
    suggestions_.clear();
    ui->navrhy->hide();
    showStatusRow();
}

// The labels name the language of their fields.
void TForm1::showDirection() {
    const bool english = dictionary_.direction() == Direction::English;
    ui->Label1->setText(english ? tr("Anglicky") : tr("Česky"));
    ui->Label3->setText(english ? tr("Česky") : tr("Anglicky"));
}

QString TForm1::documentCaption() const {
    for (const QRadioButton* button : ui->GroupBox1->findChildren<QRadioButton*>()) {
        if (button->isChecked()) {
            return button->text();
        }
    }
    return {};
}

} // namespace preklad
