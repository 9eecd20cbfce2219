/*
 * Builds and drives the search dialog. The constructor labels the two columns by the dictionary's
 * direction, routes the search button, Return in the word field, row activation and the show
 * button through Guarded with ErrorText, and searches at once when the given words are not blank.
 * hledejClick hands a search job and a completion callback to work_: the job fills a shared Found,
 * and the callback shows it through showFound. Each row keeps its entry's position in column 0's
 * user data, which nalezeneActivated reads back into chosen_ before accepting.
 */
#include "searchdialog.h"

#include "guard.h"
#include "search.h"
#include "texts.h"
#include "ui_searchdialog.h"

#include <QTreeWidgetItem>

namespace preklad {

namespace {

// More rows would take long to lay out and no one reads them; the words can be made narrower.
constexpr std::size_t MostShown = 1000;
// A row shows the beginning of a long term.
constexpr std::size_t MostShownCharacters = 500;

} // namespace

THledani::THledani(const Dictionary& dictionary, const QString& document, const QString& words,
                   QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::THledani>()), dictionary_(dictionary),
      document_(document) {
    ui->setupUi(this);
    const bool english = dictionary.direction() == Direction::English;
    // The first column holds the term in the dictionary's own language and the second its
    // counterpart, matching TermOf and CounterpartOf used for the rows.
    ui->nalezene->setHeaderLabels(english ? QStringList{tr("Anglicky"), tr("Česky")}
                                          : QStringList{tr("Česky"), tr("Anglicky")});
    connect(ui->hledej, &QPushButton::clicked, this, [this] {
        Guarded(
            this, [this] { hledejClick(); }, ErrorText);
    });
    connect(ui->slova, &QLineEdit::returnPressed, this, [this] {
        Guarded(
            this, [this] { hledejClick(); }, ErrorText);
    });
    connect(ui->nalezene, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        Guarded(
            this, [this, item] { nalezeneActivated(item); }, ErrorText);
    });
    connect(ui->zobrazit, &QPushButton::clicked, this, [this] {
        Guarded(
            this, [this] { zobrazitClick(); }, ErrorText);
    });
    connect(ui->zavrit, &QPushButton::clicked, this, &QDialog::reject);
    ui->slova->setText(words);
    // Blank or white-space-only words start no search, so the dialog opens with an empty list.
    if (!words.trimmed().isEmpty()) {
        hledejClick();
    }
    ui->slova->setFocus();
}

THledani::~THledani() = default;

QString THledani::words() const {
    return ui->slova->text();
}

void THledani::hledejClick() {
    ui->nalezene->clear();
    ui->pocet->setText(tr("Hledám…"));
    struct Found {
        std::size_t count = 0;
        std::vector<std::pair<int, QStringList>> rows;
    };
    // Both callbacks share this struct, so the results outlive whichever of them finishes last.
    // count is the full number of matches, while rows holds at most MostShown of them.
    auto found = std::make_shared<Found>();
    // The words are copied into the job when it starts, so editing the field afterwards does not
    // change a search already running.
    work_.start(
        [this, found, words = ui->slova->text().toStdString()](const Progress& progress) {
            // The rows come from the text the search read.
            dictionary_.Consistent([&] {
                const std::vector<int> positions = Search(dictionary_, words, progress);
                const Direction direction = dictionary_.direction();
                found->count = positions.size();
                found->rows.clear();
                // Only the first MostShown positions become rows. For example, 2500 matches give a
                // count of 2500 and 1000 rows, and showFound then adds the note of how many are
                // shown.
                for (std::size_t i = 0; i < positions.size() && i < MostShown; ++i) {
                    const TLine line = dictionary_.DocumentEntry(positions[i], MostShownCharacters);
                    found->rows.emplace_back(
                        positions[i],
                        QStringList{QString::fromStdString(TermOf(line, direction)),
                                    QString::fromStdString(CounterpartOf(line, direction))});
                }
                return 0;
            });
        },
        [this, found](const QString& error) {
            // A non-empty error replaces the count text, and no rows are added.
            if (!error.isEmpty()) {
                ui->pocet->setText(error);
                return;
            }
            showFound(found->count, found->rows);
        });
}

void THledani::showFound(std::size_t count, const std::vector<std::pair<int, QStringList>>& rows) {
    QList<QTreeWidgetItem*> items;
    for (const auto& [position, texts] : rows) {
        auto* item = new QTreeWidgetItem(texts);
        // The entry's position rides in column 0's user data, and nalezeneActivated reads it back
        // from there.
        item->setData(0, Qt::UserRole, position);
        items.append(item);
    }
    ui->nalezene->addTopLevelItems(items);
    ui->nalezene->resizeColumnToContents(0);
    QString text = tr("Dokument %1 – nalezeno: %2").arg(document_).arg(count);
    if (count > MostShown) {
        text += tr(", zobrazeno prvních %1").arg(MostShown);
    }
    ui->pocet->setText(text);
    if (!items.isEmpty()) {
        ui->nalezene->setCurrentItem(items.first());
    }
}

void THledani::nalezeneActivated(QTreeWidgetItem* item) {
    // The choice records the position, the term as shown in column 0, and MostShownCharacters as
    // the limit the row text was built with.
    chosen_ = {item->data(0, Qt::UserRole).toInt(), item->text(0).toStdString(),
               MostShownCharacters};
    accept();
}

void THledani::zobrazitClick() {
    // With no current row the button does nothing.
    if (QTreeWidgetItem* item = ui->nalezene->currentItem()) {
        nalezeneActivated(item);
    }
}

} // namespace preklad
