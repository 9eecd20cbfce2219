/*
 * Names and describes the test window's controls for screen readers to suit the screen shown, and
 * raises focus events so that a reader speaks them. NameControls sets fixed names and numbers the
 * four choices. It then gives the six text fields the roles fieldNames lists for the screen and
 * describes "Další" by the verdict or the result. The helpers name and describe change a property
 * only when its text differs, so calling NameControls again with the same screen sets nothing
 * anew.
 */
#include "accessiblenames.h"

#include "texts.h"
#include "ui_test1.h"

#include <QAccessible>

namespace testrunner {

namespace {

// Set only when it changes: each setting tells assistive technology of a change.
void name(QWidget* widget, const QString& text) {
    if (widget->accessibleName() != text) {
        widget->setAccessibleName(text);
    }
}

void describe(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() != text) {
        widget->setAccessibleDescription(text);
    }
}

// What a screen reader says on "Další" after an answer: right, or wrong with the right answer.
QString verdict(const Ui::TForm1& ui) {
    // isHidden looks at the label's own hidden flag, not its ancestors', so a shown "Hura" means
    // the answer was right; otherwise the correct answer in Memo2 is put into the wrong-answer
    // text.
    if (!ui.Hura->isHidden()) {
        return ui.Hura->text();
    }
    return localized(Text::accessWrongVerdict).arg(ui.Memo2->toPlainText());
}

// The whole result, one field per line, read as the description of "Další" on the summary.
QString result(const Ui::TForm1& ui) {
    return QStringList{ui.Hura->text(), ui.Memo2->toPlainText(), ui.Memo3->toPlainText()}.join(
        "\n");
}

QStringList texts(std::initializer_list<Text> names) {
    QStringList list;
    for (Text text : names) {
        list << localized(text);
    }
    return list;
}

// The roles of Dotaz1, Vysvetleni and Memo2 to Memo5 on each screen.
QStringList fieldNames(Screen screen) {
    const QString answer = localized(Text::accessAnswer);
    // Every case yields six names, one per field in NameControls' order Dotaz1, Vysvetleni, Memo2
    // to Memo5; on the summary, for example, Memo4 and Memo5 become answer 3 and answer 4.
    switch (screen) {
    case Screen::Feedback:
        return texts({Text::accessQuestion, Text::accessExplanation, Text::accessCorrectAnswer,
                      Text::accessCorrectReason, Text::accessYourAnswer, Text::accessYourReason});
    case Screen::Summary:
        return texts({Text::accessResult, Text::accessNote, Text::accessShareCorrect,
                      Text::accessTimeUsed})
               << answer.arg(3) << answer.arg(4);
    case Screen::Stopped:
        return texts({Text::accessMessage, Text::accessExplanation})
               << answer.arg(1) << answer.arg(2) << answer.arg(3) << answer.arg(4);
    case Screen::Welcome:
    case Screen::Question:
    case Screen::SectionReview:
    case Screen::Break:
        break;
    }
    // Welcome, Question, SectionReview and Break share the question screen's roles.
    return texts({Text::accessQuestion, Text::accessExplanation})
           << answer.arg(1) << answer.arg(2) << answer.arg(3) << answer.arg(4);
}

} // namespace

void NameControls(Ui::TForm1& ui, Screen screen) {
    const QList<QAbstractButton*> choices = {ui.RadioItem0, ui.RadioItem1, ui.RadioItem2,
                                             ui.RadioItem3};
    const QList<QPlainTextEdit*> answers = {ui.Memo2, ui.Memo3, ui.Memo4, ui.Memo5};
    // Slot 0 is read as answer 1; only on a question does a choice carry its answer's text,
    // elsewhere its description is emptied.
    for (int slot = 0; slot < choices.size(); ++slot) {
        name(choices[slot], localized(Text::accessAnswer).arg(slot + 1));
        describe(choices[slot], screen == Screen::Question ? answers[slot]->toPlainText() : "");
    }
    name(ui.RadioGroup1,
         screen == Screen::Question ? ui.Dotaz1->toPlainText() : localized(Text::accessChoices));
    name(ui.Panel1, localized(Text::text28));
    name(ui.Memo1, localized(Text::accessWelcome));
    name(ui.Image1, localized(Text::accessPicture));
    name(ui.Cas, localized(Text::accessAnswerTime));

    const QList<QWidget*> fields = {ui.Dotaz1, ui.Vysvetleni, ui.Memo2,
                                    ui.Memo3,  ui.Memo4,      ui.Memo5};
    const QStringList names = fieldNames(screen);
    for (int i = 0; i < fields.size(); ++i) {
        name(fields[i], names[i]);
    }
    describe(ui.Dalsi, screen == Screen::Feedback  ? verdict(ui)
                       : screen == Screen::Summary ? result(ui)
                                                   : QString());
}

void AnnounceFocus(QWidget* widget) {
    // Setting the focus where it already is raises no event, so in that case the focus event is
    // sent directly.
    if (!widget->hasFocus()) {
        widget->setFocus(Qt::OtherFocusReason); // the toolkit announces the new focus itself
        return;
    }
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void AnnounceQuestion(Ui::TForm1& ui, QAbstractButton* choice) {
    // The group's event goes first so that its name, the question, is spoken before the choice.
    QAccessibleEvent group(ui.RadioGroup1, QAccessible::Focus);
    QAccessible::updateAccessibility(&group);
    AnnounceFocus(choice);
}

} // namespace testrunner
