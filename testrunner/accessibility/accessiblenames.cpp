#include "accessiblenames.h"

#include "texts.h"
#include "ui_test1.h"

#include <QAccessible>

namespace testrunner {

namespace {

void nameAnswers(Ui::TForm1& ui) {
    const QList<QWidget*> fields = {ui.Memo2, ui.Memo3, ui.Memo4, ui.Memo5};
    for (int slot = 0; slot < fields.size(); ++slot) {
        fields[slot]->setAccessibleName(localized(Text::accessAnswer).arg(slot + 1));
    }
}

// What a screen reader says on "Další" after an answer: right, or wrong with the right answer.
QString verdict(const Ui::TForm1& ui) {
    if (!ui.Hura->isHidden()) {
        return ui.Hura->text();
    }
    return localized(Text::accessWrongVerdict).arg(ui.Memo2->toPlainText());
}

QString result(const Ui::TForm1& ui) {
    return QStringList{ui.Hura->text(), ui.Memo2->toPlainText(), ui.Memo3->toPlainText()}.join(
        "\n");
}

} // namespace

void NameControls(Ui::TForm1& ui, Screen screen) {
    const QList<QAbstractButton*> choices = {ui.RadioItem0, ui.RadioItem1, ui.RadioItem2,
                                             ui.RadioItem3};
    const QList<QPlainTextEdit*> answers = {ui.Memo2, ui.Memo3, ui.Memo4, ui.Memo5};
    for (int slot = 0; slot < choices.size(); ++slot) {
        choices[slot]->setAccessibleName(localized(Text::accessAnswer).arg(slot + 1));
    }
    ui.RadioGroup1->setAccessibleName(localized(Text::accessChoices));
    ui.Panel1->setAccessibleName(localized(Text::text28));
    ui.Memo1->setAccessibleName(localized(Text::accessWelcome));
    ui.Image1->setAccessibleName(localized(Text::accessPicture));
    ui.Vysvetleni->setAccessibleName(localized(Text::accessExplanation));
    ui.Cas->setAccessibleName(localized(Text::accessAnswerTime));
    ui.Dotaz1->setAccessibleName(localized(Text::accessQuestion));
    ui.Dalsi->setAccessibleDescription({});

    switch (screen) {
    case Screen::Welcome:
        nameAnswers(ui);
        break;
    case Screen::Question:
        nameAnswers(ui);
        ui.RadioGroup1->setAccessibleName(ui.Dotaz1->toPlainText());
        for (int slot = 0; slot < choices.size(); ++slot) {
            choices[slot]->setAccessibleDescription(answers[slot]->toPlainText());
        }
        break;
    case Screen::Feedback:
        ui.Memo2->setAccessibleName(localized(Text::accessCorrectAnswer));
        ui.Memo3->setAccessibleName(localized(Text::accessCorrectReason));
        ui.Memo4->setAccessibleName(localized(Text::accessYourAnswer));
        ui.Memo5->setAccessibleName(localized(Text::accessYourReason));
        ui.Dalsi->setAccessibleDescription(verdict(ui));
        break;
    case Screen::Summary:
        ui.Dotaz1->setAccessibleName(localized(Text::accessResult));
        ui.Memo2->setAccessibleName(localized(Text::accessShareCorrect));
        ui.Memo3->setAccessibleName(localized(Text::accessTimeUsed));
        ui.Vysvetleni->setAccessibleName(localized(Text::accessNote));
        ui.Dalsi->setAccessibleDescription(result(ui));
        break;
    case Screen::Stopped:
        ui.Dotaz1->setAccessibleName(localized(Text::accessMessage));
        break;
    }
}

void AnnounceFocus(QWidget* widget) {
    if (!widget->hasFocus()) {
        widget->setFocus(Qt::OtherFocusReason); // the toolkit announces the new focus itself
        return;
    }
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void AnnounceQuestion(Ui::TForm1& ui, QAbstractButton* choice) {
    QAccessibleEvent group(ui.RadioGroup1, QAccessible::Focus);
    QAccessible::updateAccessibility(&group);
    AnnounceFocus(choice);
}

} // namespace testrunner
