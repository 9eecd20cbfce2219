#pragma once

#include "dictionary.h"
#include "dictionarywork.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QPushButton;

namespace preklad {

namespace Ui {
class TForm1;
}

// The dictionary window: the nearest term while typing, the translation on Enter or "přelož",
// and the document chosen by seven radio buttons. Below them: the direction (English or Czech
// typed), the search in the dictionary, the closest terms when no term begins with the text
// (after a short pause in typing), and a status row: the progress while a big dictionary is
// sorted for a direction the first time, which happens while the window is shown, and why its
// index could not be stored.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // A dictionary not yet prepared for its direction is prepared while the window is shown.
    explicit TForm1(Dictionary& dictionary, QWidget* parent = nullptr);
    ~TForm1() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Button2Click();
    void Button1Click();
    void RadioButtonClick(std::uint8_t mask);
    void anglickyKeyUp(int key);
    void smerChange(int index);
    void hledatClick();
    void navrhClick(std::size_t which);
    void ShowNearest();
    void ShowTranslation();
    // Shows a chosen entry as if its term had been typed and translated.
    void ShowFound(const Choice& choice);
    TLine nearestLine() const;
    void showTranslationOf(const TLine& line);
    void showSuggestions();
    void hideSuggestions();
    void showDirection();
    QString documentCaption() const;
    void colourTheFields();
    // Prepares the dictionary for a direction in the background, then runs `then`; `failed`
    // gets the error's text instead.
    void prepareThen(Direction direction, std::function<void()> then,
                     std::function<void(const QString&)> failed);
    // Runs a handler, guarded. When the index turns out to disagree with the file, the file is
    // read again beside the window, and the handler runs again afterwards.
    void run(const std::function<void()>& handler);
    void reloadThen(std::function<void()> handler);
    void setBusy(bool busy);
    void showStatusRow();
    void tellIndexProblem();
    // The counterpart of the term the window shows for the text typed, or nothing.
    QString shownCounterpart() const;

    std::unique_ptr<Ui::TForm1> ui;
    Dictionary& dictionary_;
    // Keys whose press `anglicky` received; only their release counts.
    QSet<int> keysPressedInInput_;
    std::array<QPushButton*, 5> suggestionButtons_{};
    // The entries the suggestion buttons show.
    std::vector<Choice> suggestions_;
    QString searchedWords_;
    DictionaryWork work_;
    bool busy_ = false;
    // What the status row says while busy.
    QString busyText_;
    // A key was released while the dictionary was being prepared.
    bool refreshWhenReady_ = false;
    QTimer suggestionPause_;
    QString status_;
    QPointer<QWidget> focusBeforeBusy_;
};

} // namespace preklad
