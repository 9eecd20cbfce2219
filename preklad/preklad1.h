#pragma once

#include "dictionary.h"

#include <QSet>
#include <QWidget>

#include <memory>

namespace preklad {

namespace Ui {
class TForm1;
}

// The dictionary window: the nearest term while typing, the translation on Enter or "přelož",
// and the document chosen by seven radio buttons.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(Dictionary& dictionary, QWidget* parent = nullptr);
    ~TForm1() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Button2Click();
    void Button1Click();
    void RadioButtonClick(std::uint8_t mask);
    void anglickyKeyUp(int key);
    void ShowNearest();
    void ShowTranslation();
    TLine nearestLine() const;
    void colourTheFields();

    std::unique_ptr<Ui::TForm1> ui;
    Dictionary& dictionary_;
    // Keys whose press `anglicky` received; only their release counts.
    QSet<int> keysPressedInInput_;
};

} // namespace preklad
