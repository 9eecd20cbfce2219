#pragma once

class QAbstractButton;
class QWidget;

namespace testrunner {

namespace Ui {
class TForm1;
}

// What the test runner's window shows; the fields take other roles on each screen.
enum class Screen { Welcome, Question, Feedback, Summary, Stopped, SectionReview, Break };

// Gives every control of the window the name a screen reader says for it on this screen, in the
// interface language: the question, each answer with its number, the correct and the given
// answer with their reasons, the result. The fields' texts are read as their values. Each choice
// is described by its answer's text and the choices are grouped under the question; "Další"
// is described by what the screen has to say: the verdict of the answer, or the test's result.
void NameControls(Ui::TForm1& ui, Screen screen);

// Tells assistive technology that the focus is on `widget`, also when it had it already, so that
// a screen reader reads its name and description anew.
void AnnounceFocus(QWidget* widget);

// A question has appeared: the group of choices, named by the question, is announced, then the
// focus goes to `choice`, as when the focus enters the group.
void AnnounceQuestion(Ui::TForm1& ui, QAbstractButton* choice);

} // namespace testrunner
