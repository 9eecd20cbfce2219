#pragma once

namespace testrunner {

namespace Ui {
class TForm1;
}

// What the test runner's window shows; the fields take other roles on each screen.
enum class Screen { Welcome, Question, Feedback, Summary, Stopped };

// Gives every control of the window the name a screen reader says for it on this screen, in the
// interface language: the question, each answer with its number, the correct and the given
// answer with their reasons, the result. The fields' texts are read as their values.
void NameControls(Ui::TForm1& ui, Screen screen);

} // namespace testrunner
