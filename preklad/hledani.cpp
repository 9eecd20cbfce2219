/*
 * A dialog that runs Search on the typed words and lists up to MostShown hits, with the term in
 * the typed language first. It remembers the chosen hit's line position in chosen_ and then
 * accepts. Button and list handlers run through Guarded.
 */
#include "hledani.h"

#include "guard.h"
#include "search.h"
#include "ui_hledani.h"

#include <QTreeWidgetItem>

namespace preklad {

namespace {

// More rows would take long to lay out and no one reads them; the words can be made narrower.
constexpr std::size_t MostShown = 1000;

} // namespace

THledani::THledani(const Dictionary& dictionary, const QString& document, const QString& words,
                   QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::THledani>()), dictionary_(dictionary),
      document_(document) {
    ui->setupUi(this);
    const bool english = dictionary.direction() == Direction::English;
    // The column order follows the direction, so the first column always holds the term that was
    // searched.
    ui->nalezene->setHeaderLabels(english ? QStringList{tr("Anglicky"), tr("Česky")}
                                          : QStringList{tr("Česky"), tr("Anglicky")});
    connect(ui->hledej, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { hledejClick(); }); });
    connect(ui->slova, &QLineEdit::returnPressed, this,
            [this] { Guarded(this, [this] { hledejClick(); }); });
    connect(ui->nalezene, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        Guarded(this, [this, item] { nalezeneActivated(item); });
    });
    connect(ui->zobrazit, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { zobrazitClick(); }); });
    connect(ui->zavrit, &QPushButton::clicked, this, &QDialog::reject);
    ui->slova->setText(words);
    // Words passed in are searched at once, unless they are blank.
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
    // toStdString gives UTF-8, the encoding Search is handed here.
    const std::vector<int> found = Search(dictionary_, ui->slova->text().toStdString());
    const Direction direction = dictionary_.direction();
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < found.size() && i < MostShown; ++i) {
        const TLine line = dictionary_.DocumentEntry(found[i]);
        auto* item = new QTreeWidgetItem(
            QStringList{QString::fromStdString(TermOf(line, direction)),
                        QString::fromStdString(CounterpartOf(line, direction))});
        // The line position rides in the item, so activation can recover it without searching
        // again.
        item->setData(0, Qt::UserRole, found[i]);
        items.append(item);
    }
    ui->nalezene->addTopLevelItems(items);
    ui->nalezene->resizeColumnToContents(0);
    // The count is of all hits, not only the ones shown.
    QString count = tr("Dokument %1 – nalezeno: %2").arg(document_).arg(found.size());
    if (found.size() > MostShown) {
        count += tr(", zobrazeno prvních %1").arg(MostShown);
    }
    ui->pocet->setText(count);
    if (!items.isEmpty()) {
        // The first hit is made current so that the show button works without a click.
        ui->nalezene->setCurrentItem(items.first());
    }
}

void THledani::nalezeneActivated(QTreeWidgetItem* item) {
    // chosen_ is set before accept, so it is ready when the dialog returns.
    chosen_ = item->data(0, Qt::UserRole).toInt();
    accept();
}

void THledani::zobrazitClick() {
    // Without a current item the button does nothing.
    if (QTreeWidgetItem* item = ui->nalezene->currentItem()) {
        nalezeneActivated(item);
    }
}

} // namespace preklad
