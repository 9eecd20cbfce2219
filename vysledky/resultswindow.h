#pragma once

#include "exports.h"
#include "filedialogs.h"
#include "gradebook.h"
#include "importjob.h"
#include "packageinfo.h"
#include "scramble.h"
#include "tablemodels.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QSortFilterProxyModel;

namespace vysledky {

namespace Ui {
class ResultsWindow;
}

// The command line's choices; the scramble key is always the one it decided.
struct WindowOptions {
    std::uint8_t scrambleKey;
    QString packagePath; // empty: no package until one is chosen
};

// The teacher's window: the students and questions of the gradebook, its charts, import by
// dialog or by dropping files and folders, and export. It only passes calls on.
class ResultsWindow : public QMainWindow {
    Q_OBJECT

  public:
    ResultsWindow(Gradebook& gradebook, WindowOptions options, FileDialogs& dialogs,
                  QWidget* parent = nullptr);
    ~ResultsWindow() override;

    // Starts an import of the files and folders on a thread of its own, unless one runs.
    void ImportPaths(const QStringList& paths);
    bool ImportRunning() const { return import_ != nullptr; }
    void ChoosePackage(const QString& path);

    const StudentsModel& students() const { return studentsModel_; }
    const ItemsModel& items() const { return itemsModel_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void ImportFilesClick();
    void ImportFolderClick();
    void CancelImportClick();
    void ImportCounted(int total);
    void ImportProgressed(int done);
    void ImportFinished(const ImportTally& tally, const QStringList& notable, int notableCount,
                        const QString& error);
    void PackageClick();
    void PackageFilterChange();
    void ExportStudentsCsvClick();
    void ExportItemsCsvClick();
    void ExportXlsxClick();
    void ExportPdfClick();
    void ItemSelectionChange();

    void refresh();
    void refreshFilterChoices();
    void refreshScoreChart();
    void refreshFacilityChart();
    void showPackage();
    void showQuestion(const ItemRow* item);
    void showImporting(bool importing);
    void reportImport(const ImportTally& tally, QStringList notable, int notableCount);
    QString exportTarget(const QString& filter, const QString& suffix);
    std::vector<ReadFile> inputs() const;
    const PackageInfo* package() const { return package_ ? &*package_ : nullptr; }
    const ItemRow* selectedItem() const;
    void guarded(const std::function<void()>& body);

    std::unique_ptr<Ui::ResultsWindow> ui;
    Gradebook& gradebook_;
    WindowOptions options_;
    FileDialogs& dialogs_;
    std::optional<PackageInfo> package_;
    std::string packagePath_;
    StudentsModel studentsModel_;
    ItemsModel itemsModel_;
    QSortFilterProxyModel* studentsView_;
    QSortFilterProxyModel* itemsView_;
    std::unique_ptr<ImportJob> import_;
};

} // namespace vysledky
