#include "prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The real message box: the choice that loses nothing has the focus, and Enter and Escape take
// it, wherever it stands among the buttons.
TEST(Prompter, TheSafeChoiceTakesEnterAndEscape) {
    Prompter real;
    const QStringList choices = {"Vzdát se výsledku", "Zpět"};
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        for (int safe : {0, 1}) {
            QString focused;
            QTimer::singleShot(0, [key, &focused] {
                QWidget* box = QApplication::activeModalWidget();
                if (auto* button = qobject_cast<QPushButton*>(box->focusWidget())) {
                    focused = button->text();
                }
                QTest::keyClick(box, key);
            });
            EXPECT_EQ(real.choose(nullptr, "Pruvex", "Opravdu?", choices, safe), safe)
                << key << " " << safe;
            EXPECT_EQ(focused, choices[safe]);
        }
    }
}
