#include "accessiblenames.h"

#include "texts.h"
#include "ui_test1.h"

namespace testrunner {

namespace {

void nameAnswers(Ui::TForm1& ui) {
    const QList<QWidget*> fields = {ui.Memo2, ui.Memo3, ui.Memo4, ui.Memo5};
    for (int slot = 0; slot < fields.size(); ++slot) {
        fields[slot]->setAccessibleName(localized(Text::accessAnswer).arg(slot + 1));
    }
}

} // namespace

void NameControls(Ui::TForm1& ui, Screen screen) {
    const QList<QWidget*> choices = {ui.RadioItem0, ui.RadioItem1, ui.RadioItem2, ui.RadioItem3};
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

    switch (screen) {
    case Screen::Welcome:
    case Screen::Question:
        nameAnswers(ui);
        break;
    case Screen::Feedback:
        ui.Memo2->setAccessibleName(localized(Text::accessCorrectAnswer));
        ui.Memo3->setAccessibleName(localized(Text::accessCorrectReason));
        ui.Memo4->setAccessibleName(localized(Text::accessYourAnswer));
        ui.Memo5->setAccessibleName(localized(Text::accessYourReason));
        break;
    case Screen::Summary:
        ui.Dotaz1->setAccessibleName(localized(Text::accessResult));
        ui.Memo2->setAccessibleName(localized(Text::accessShareCorrect));
        ui.Memo3->setAccessibleName(localized(Text::accessTimeUsed));
        ui.Vysvetleni->setAccessibleName(localized(Text::accessNote));
        break;
    case Screen::Stopped:
        ui.Dotaz1->setAccessibleName(localized(Text::accessMessage));
        break;
    }
}

} // namespace testrunner
