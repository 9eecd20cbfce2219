#pragma once

#include "dictionary.h"
#include "dictionarywork.h"

#include <QDialog>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace preklad {

namespace Ui {
class THledani;
}

// The search in the dictionary: lists the entries of the chosen document whose texts contain the
// words typed, and tells the window which one the user chose. The search runs in a thread of its
// own (a million lines take a second or two), so the dialog keeps answering; closing it stops
// the search.
class THledani : public QDialog {
    Q_OBJECT

  public:
    // `document` is the caption of the chosen document; `words` are searched for at once.
    THledani(const Dictionary& dictionary, const QString& document, const QString& words,
             QWidget* parent = nullptr);
    ~THledani() override;

    // The entry chosen; its position is -1 when none was.
    const Choice& chosen() const { return chosen_; }
    QString words() const;

  private:
    void hledejClick();
    void showFound(std::size_t count, const std::vector<std::pair<int, QStringList>>& rows);
    void nalezeneActivated(QTreeWidgetItem* item);
    void zobrazitClick();

    std::unique_ptr<Ui::THledani> ui;
    const Dictionary& dictionary_;
    QString document_;
    Choice chosen_;
    DictionaryWork work_;
};

} // namespace preklad
