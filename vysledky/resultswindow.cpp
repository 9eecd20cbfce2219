/*
 * Main window of the results view. It shows the gradebook's students and items through two
 * sorting, filtering proxy models, runs one background import at a time, loads a test package and
 * exports reports. refresh evaluates the gradebook against the package into studentsModel_,
 * analyses those rows into itemsModel_, then rebuilds the package filter; that reapplies the
 * filter and redraws both charts. Every slot runs its body through guarded, so an exception goes
 * to Guarded with DescribeError instead of out of the event loop. An import reports through the
 * Counted, Progressed and Finished signals.
 */
#include "resultswindow.h"

#include "charts.h"
#include "exports.h"
#include "guard.h"
#include "pdfreport.h"
#include "prompter.h"
#include "reporttables.h"
#include "systempath.h"
#include "texts.h"
#include "ui_resultswindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace vysledky {

namespace {

QString utf8(const std::string& text) {
    // The size is passed explicitly, so embedded null bytes are kept and no terminator is needed.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList localPaths(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // Only local files are taken; other URLs in a drop are ignored.
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    return paths;
}

QSortFilterProxyModel* sortedView(QAbstractItemModel* model, QObject* parent) {
    auto* view = new QSortFilterProxyModel(parent);
    view->setSourceModel(model);
    // Rows sort by SortRole instead of the displayed text, and are filtered on PackageRole of
    // column 0 with the pattern PackageFilterChange sets.
    view->setSortRole(SortRole);
    view->setFilterRole(PackageRole);
    view->setFilterKeyColumn(0);
    return view;
}

} // namespace

ResultsWindow::ResultsWindow(Gradebook& gradebook, WindowOptions options, FileDialogs& dialogs,
                             QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::ResultsWindow>()), gradebook_(gradebook),
      options_(std::move(options)), dialogs_(dialogs),
      studentsView_(sortedView(&studentsModel_, this)), itemsView_(sortedView(&itemsModel_, this)) {
    ui->setupUi(this);
    ui->studentsTable->setModel(studentsView_);
    ui->itemsTable->setModel(itemsView_);
    // By name, the files that do not add up first.
    ui->studentsTable->sortByColumn(StudentsModel::Student, Qt::AscendingOrder);
    ui->studentsTable->sortByColumn(StudentsModel::Flag, Qt::DescendingOrder);
    ui->itemsTable->sortByColumn(ItemsModel::Position, Qt::AscendingOrder);
    ui->answersTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->itemsSplitter->setSizes({800, 420});
    ui->studentsSplitter->setSizes({400, 320});
    ui->itemsLeftSplitter->setSizes({400, 320});

    connect(ui->importFilesButton, &QPushButton::clicked, this, &ResultsWindow::ImportFilesClick);
    connect(ui->importFolderButton, &QPushButton::clicked, this, &ResultsWindow::ImportFolderClick);
    connect(ui->cancelImportButton, &QPushButton::clicked, this, &ResultsWindow::CancelImportClick);
    // Hides the progress bar and Cancel, and enables the import and package buttons, before any
    // import exists.
    showImporting(false);
    connect(ui->packageButton, &QPushButton::clicked, this, &ResultsWindow::PackageClick);
    connect(ui->packageFilter, &QComboBox::currentIndexChanged, this,
            &ResultsWindow::PackageFilterChange);
    connect(ui->exportStudentsCsvButton, &QPushButton::clicked, this,
            &ResultsWindow::ExportStudentsCsvClick);
    connect(ui->exportItemsCsvButton, &QPushButton::clicked, this,
            &ResultsWindow::ExportItemsCsvClick);
    connect(ui->exportXlsxButton, &QPushButton::clicked, this, &ResultsWindow::ExportXlsxClick);
    connect(ui->exportPdfButton, &QPushButton::clicked, this, &ResultsWindow::ExportPdfClick);
    connect(ui->itemsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ResultsWindow::ItemSelectionChange);

    if (!options_.packagePath.isEmpty()) {
        // A package given in the options is loaded before the first refresh so the evaluation uses
        // it. If loading fails, guarded handles it and refresh still runs without a package.
        guarded([&] { ChoosePackage(options_.packagePath); });
    }
    guarded([&] { refresh(); });
}

// An import still running is cancelled and waited for: it writes to the gradebook.
ResultsWindow::~ResultsWindow() {
    import_.reset();
}

void ResultsWindow::guarded(const std::function<void()>& body) {
    Guarded(this, body, DescribeError);
}

void ResultsWindow::ImportPaths(const QStringList& paths) {
    // A second import is ignored while one runs; drops and the import buttons are also disabled
    // meanwhile.
    if (import_) {
        return;
    }
    std::vector<std::string> given;
    for (const QString& path : paths) {
        given.push_back(PathBytes(path));
    }
    // The job receives the package as it is now; showImporting disables the package button, so it
    // cannot change until Finished.
    import_ = std::make_unique<ImportJob>(gradebook_.Location(), options_.scrambleKey, package_,
                                          std::move(given));
    connect(import_.get(), &ImportJob::Counted, this, &ResultsWindow::ImportCounted);
    connect(import_.get(), &ImportJob::Progressed, this, &ResultsWindow::ImportProgressed);
    connect(import_.get(), &ImportJob::Finished, this, &ResultsWindow::ImportFinished);
    // A range of 0 to 0 shows a busy bar until Counted gives the real total.
    ui->importProgress->setRange(0, 0); // counting the files
    showImporting(true);
    statusBar()->showMessage(tr("Import běží…"));
    import_->Start();
}

void ResultsWindow::CancelImportClick() {
    guarded([&] {
        if (import_) {
            import_->Cancel();
            // Cancel is disabled so it is pressed once; Finished still arrives and restores the
            // buttons.
            ui->cancelImportButton->setEnabled(false);
            statusBar()->showMessage(tr("Import se ruší; uložené soubory zůstanou…"));
        }
    });
}

void ResultsWindow::ImportCounted(int total) {
    // With no files, the total is 0; the minimum of 1 keeps the bar from falling back into the
    // busy state.
    guarded([&] { ui->importProgress->setRange(0, std::max(total, 1)); });
}

void ResultsWindow::ImportProgressed(int done) {
    guarded([&] { ui->importProgress->setValue(done); });
}

void ResultsWindow::ImportFinished(const ImportTally& tally, const QStringList& notable,
                                   int notableCount, const QString& error) {
    guarded([&] {
        // Deleting the job here would destroy it inside its own emit. Releasing makes import_ null
        // at once, so a new import may start, and Qt deletes the job later.
        import_.release()->deleteLater(); // it is still delivering this signal
        showImporting(false);
        // The tables are refreshed before any message, so files saved before an error or cancel
        // are already shown.
        refresh();
        if (!error.isEmpty()) {
            statusBar()->showMessage(error);
            prompter().error(this, windowTitle(), error);
            return;
        }
        reportImport(tally, notable, notableCount);
    });
}

// While an import runs it cannot be started again, nor the package changed under it; the bar
// and Cancel are shown only then, so nothing hidden takes the focus.
void ResultsWindow::showImporting(bool importing) {
    ui->importProgress->setVisible(importing);
    ui->cancelImportButton->setVisible(importing);
    ui->cancelImportButton->setEnabled(importing);
    ui->importFilesButton->setEnabled(!importing);
    ui->importFolderButton->setEnabled(!importing);
    ui->packageButton->setEnabled(!importing);
    // Drops go through ImportPaths too, so they are refused while importing.
    setAcceptDrops(!importing);
    if (importing) {
        ui->importProgress->setValue(0);
        // Cancel takes the focus, since the import buttons that may have held it were just
        // disabled.
        ui->cancelImportButton->setFocus();
    }
}

void ResultsWindow::ChoosePackage(const QString& path) {
    try {
        // package_ and packagePath_ are assigned only after a successful load, so a failed load
        // keeps the previous package.
        package_ = LoadPackageInfo(PathBytes(path), options_.scrambleKey);
        packagePath_ = PathBytes(path);
    } catch (const std::exception& e) {
        // The error is rethrown with the package's path in its text, for guarded to report.
        throw std::runtime_error(PackageErrorText(path, e).toStdString());
    }
    showPackage();
}

void ResultsWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries at least one local file, matching what dropEvent can
    // import.
    if (!localPaths(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void ResultsWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = localPaths(event->mimeData());
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        guarded([&] { ImportPaths(paths); });
    }
}

void ResultsWindow::ImportFilesClick() {
    guarded([&] {
        const QStringList files = dialogs_.resultFiles(this);
        if (!files.isEmpty()) {
            ImportPaths(files);
        }
    });
}

void ResultsWindow::ImportFolderClick() {
    guarded([&] {
        const QString folder = dialogs_.folder(this);
        if (!folder.isEmpty()) {
            ImportPaths({folder});
        }
    });
}

void ResultsWindow::PackageClick() {
    guarded([&] {
        const QString path = dialogs_.package(this);
        if (!path.isEmpty()) {
            ChoosePackage(path);
            // The evaluation depends on the package, so the tables are rebuilt after a new one is
            // chosen.
            refresh();
        }
    });
}

void ResultsWindow::PackageFilterChange() {
    guarded([&] {
        const QString key = ui->packageFilter->currentData().toString();
        // The key is escaped and anchored, so it must match a row's package whole. The empty key
        // of the "all packages" entry gives an empty pattern, which shows every row.
        const QString pattern =
            key.isEmpty() ? QString() : "^" + QRegularExpression::escape(key) + "$";
        studentsView_->setFilterRegularExpression(pattern);
        itemsView_->setFilterRegularExpression(pattern);
        // Both charts are drawn from the filtered views, so they follow the new filter.
        refreshScoreChart();
        refreshFacilityChart();
    });
}

void ResultsWindow::ExportStudentsCsvClick() {
    guarded([&] {
        const QString target = exportTarget(tr("CSV (*.csv)"), "csv");
        if (!target.isEmpty()) {
            // The export takes every row of the model, not only the rows the filter shows.
            ExportCsv(PathBytes(target), StudentsTable(studentsModel_.rows()), {}, inputs());
        }
    });
}

void ResultsWindow::ExportItemsCsvClick() {
    guarded([&] {
        const QString target = exportTarget(tr("CSV (*.csv)"), "csv");
        if (!target.isEmpty()) {
            // ItemsTable is told whether a package is loaded, since without one the items have no
            // question texts.
            ExportCsv(PathBytes(target), ItemsTable(itemsModel_.rows(), package() != nullptr), {},
                      inputs());
        }
    });
}

void ResultsWindow::ExportXlsxClick() {
    guarded([&] {
        const QString target = exportTarget(tr("Sešit XLSX (*.xlsx)"), "xlsx");
        if (!target.isEmpty()) {
            ExportXlsx(PathBytes(target),
                       {StudentsTable(studentsModel_.rows()),
                        ItemsTable(itemsModel_.rows(), package() != nullptr)},
                       inputs());
        }
    });
}

void ResultsWindow::ExportPdfClick() {
    guarded([&] {
        const QString target = exportTarget(tr("Zpráva PDF (*.pdf)"), "pdf");
        if (!target.isEmpty()) {
            ExportPdf(PathBytes(target), studentsModel_.rows(), itemsModel_.rows(), package(),
                      inputs());
        }
    });
}

void ResultsWindow::ItemSelectionChange() {
    guarded([&] {
        showQuestion(selectedItem());
        refreshFacilityChart();
    });
}

std::vector<ReadFile> ResultsWindow::inputs() const {
    const DatabaseLocation& location = gradebook_.Location();
    // The database file is listed only for an SQLite gradebook, and the package file only when a
    // package is loaded.
    return ReportInputs(location.kind == DatabaseLocation::Sqlite ? location.path : QString(),
                        package_ ? packagePath_ : std::string());
}

QString ResultsWindow::exportTarget(const QString& filter, const QString& suffix) {
    const QString target = dialogs_.saveFile(this, filter, suffix);
    if (!target.isEmpty()) {
        statusBar()->showMessage(tr("Uloženo do %1").arg(target));
    }
    return target;
}

void ResultsWindow::refresh() {
    studentsModel_.setRows(EvaluateStudents(gradebook_.Results(), package()));
    // Items are analysed from the student rows just set, so the students must be evaluated first.
    itemsModel_.setRows(AnalyseClass(studentsModel_.rows(), package()));
    refreshFilterChoices();
    ui->studentsTable->resizeColumnsToContents();
    ui->itemsTable->resizeColumnsToContents();
    ui->itemsTable->setColumnWidth(ItemsModel::Question, 320);
    // The old item rows are gone, so the question panel is reset instead of keeping a stale
    // pointer.
    showQuestion(nullptr);
}

// The packages of the gradebook, the chosen one kept; with a package given, that one first.
void ResultsWindow::refreshFilterChoices() {
    // The current choice is read before the combo box is cleared, so it can be chosen again
    // afterwards.
    const QString chosen = ui->packageFilter->currentData().toString();
    QStringList keys;
    for (const StudentRow& row : studentsModel_.rows()) {
        // Each package appears once, in the order its first student row comes. The key holds the
        // file name and the title, separated by a newline that the labels below split on.
        const QString key = PackageKey(row.stored.file.packageFileName, row.stored.file.title);
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    // While blocked, clearing and refilling do not trigger PackageFilterChange for every item; the
    // one call at the end applies the final choice.
    QSignalBlocker blocker(ui->packageFilter);
    ui->packageFilter->clear();
    ui->packageFilter->addItem(tr("všechny balíky"), QString());
    for (const QString& key : keys) {
        // section(…, 1) takes everything after the first newline, so a title holding newlines
        // stays whole in the label.
        ui->packageFilter->addItem(key.section('\n', 0, 0) + " – " + key.section('\n', 1), key);
    }
    int index = ui->packageFilter->findData(chosen);
    // With no earlier choice and a package loaded, that package is preselected. findData gives -1
    // when the gradebook has no results for it, and max then selects "all packages".
    if (chosen.isEmpty() && package_) {
        index = ui->packageFilter->findData(PackageKey(package_->fileName, package_->header.Title));
    }
    ui->packageFilter->setCurrentIndex(std::max(0, index));
    blocker.unblock();
    // Called directly because the signal was blocked and the index may be the same as before.
    PackageFilterChange();
}

void ResultsWindow::refreshScoreChart() {
    std::vector<const StudentRow*> shown;
    // Walks the proxy, so only rows passing the filter are taken, mapped back to their rows in the
    // model.
    for (int row = 0; row < studentsView_->rowCount(); ++row) {
        const int source = studentsView_->mapToSource(studentsView_->index(row, 0)).row();
        const StudentRow& student = studentsModel_.rows()[static_cast<std::size_t>(source)];
        // Rows whose evaluation is flagged are left out of the score chart.
        if (!student.evaluation.Flagged()) {
            shown.push_back(&student);
        }
    }
    ShowScores(ui->scoreChart, shown);
}

// The positions of the package and form of the chosen question, or of the first one shown.
void ResultsWindow::refreshFacilityChart() {
    const ItemRow* anchor = selectedItem();
    // With no selection, the first row in the view's sort order serves as the anchor.
    if (!anchor && itemsView_->rowCount() > 0) {
        anchor = &itemsModel_.rows()[static_cast<std::size_t>(
            itemsView_->mapToSource(itemsView_->index(0, 0)).row())];
    }
    std::vector<const ItemRow*> group;
    for (const ItemRow& item : itemsModel_.rows()) {
        // The chart shows the positions of one test: same package file, title, form and answer
        // keys as the anchor.
        if (anchor && item.packageFileName == anchor->packageFileName &&
            item.title == anchor->title && item.form == anchor->form && item.keys == anchor->keys) {
            group.push_back(&item);
        }
    }
    // With no rows shown the group is empty and the chart gets nothing.
    ShowFacility(ui->facilityChart, group);
}

void ResultsWindow::showPackage() {
    // Called only after ChoosePackage has set package_.
    const PackageInfo& p = *package_;
    ui->packageLabel->setText(tr("Balík: %1 – %2 (testů: %3, otázek: %4, práh %5 %, limit %6 min)")
                                  .arg(utf8(p.fileName), utf8(p.header.Title))
                                  .arg(p.forms.size())
                                  .arg(p.rule.questionCount)
                                  .arg(p.rule.threshold)
                                  .arg(p.rule.timeLimit));
}

const ItemRow* ResultsWindow::selectedItem() const {
    const QModelIndex current = ui->itemsTable->selectionModel()->currentIndex();
    if (!current.isValid()) {
        return nullptr;
    }
    const int row = itemsView_->mapToSource(current).row();
    // mapToSource can give an invalid index whose row is -1; that counts as no selection.
    return row < 0 ? nullptr : &itemsModel_.rows()[static_cast<std::size_t>(row)];
}

void ResultsWindow::showQuestion(const ItemRow* item) {
    ui->answersTable->clearContents();
    if (!item) {
        ui->questionHeading->setText(tr("Vyberte otázku v tabulce."));
        ui->questionText->clear();
        return;
    }
    QString heading = tr("Pozice %1").arg(item->position + 1);
    // The form's name is shown when the form is known; otherwise the answer keys stand in for it.
    heading += ", " + (item->form ? FormName(*item->form) : KeysName(item->keys));
    if (item->record) {
        heading += ", " + tr("oblast %1").arg(item->record->Area);
    }
    ui->questionHeading->setText(heading);
    ui->questionText->setText(item->record ? utf8(item->record->Question)
                                           : tr("Texty otázky a odpovědí ukáže zvolený balík, "
                                                "když určí test studentů."));
    // Four rows, one per answer in stored order; the first stored answer is the correct one, hence
    // its label.
    for (int answer = 0; answer < 4; ++answer) {
        const QString number = answer == 0 ? tr("1 (správná)") : QString::number(answer + 1);
        const QString text = item->record
                                 ? utf8(item->record->Answers[static_cast<std::size_t>(answer)])
                                 : QString();
        const int count = item->statistics.chosen[static_cast<std::size_t>(answer)];
        // The table takes ownership of each new item and deletes the previous one in that cell.
        ui->answersTable->setItem(answer, 0, new QTableWidgetItem(number));
        ui->answersTable->setItem(answer, 1, new QTableWidgetItem(text));
        ui->answersTable->setItem(answer, 2, new QTableWidgetItem(QString::number(count)));
    }
    ui->answersTable->resizeRowsToContents();
}

void ResultsWindow::reportImport(const ImportTally& tally, QStringList notable, int notableCount) {
    QString summary =
        tr("Importováno: %1, nesedí: %2, už v databázi: %3, odmítnuto: %4, s upozorněním: %5")
            .arg(tally.Count(ImportedFile::Imported) + tally.Count(ImportedFile::Flagged))
            .arg(tally.Count(ImportedFile::Flagged))
            .arg(tally.Count(ImportedFile::AlreadyThere))
            .arg(tally.Count(ImportedFile::Refused))
            .arg(tally.warned);
    if (tally.cancelled) {
        summary = tr("Import zrušen. %1").arg(summary);
    }
    statusBar()->showMessage(summary);
    if (notableCount == 0) {
        return;
    }
    // `notable` may be a shortened list; the rest is summed up in one line. For example, 50
    // notable files with 20 listed adds "… a dalších 30".
    if (notableCount > notable.size()) {
        notable << tr("… a dalších %1").arg(notableCount - notable.size());
    }
    const QString text = summary + "\n\n" + notable.join('\n');
    // Any refused file makes the report an error dialog; otherwise it is information.
    if (tally.Count(ImportedFile::Refused) > 0) {
        prompter().error(this, windowTitle(), text);
    } else {
        prompter().information(this, windowTitle(), text);
    }
}

} // namespace vysledky
