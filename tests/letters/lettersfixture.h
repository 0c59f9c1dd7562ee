// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The letters window on the test platform, with helpers that drive it as the child
// and the teacher would: clicks on the keys, typing into the zones.

#include "button.h"
#include "edit.h"
#include "letterswindow.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class LettersTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // A new window on a screen of this size and vertical resolution, printing through
    // printer when given (in place of the recording one).
    void open(QRect screen = {0, 0, 640, 480}, TextPrinter* printer = nullptr, double dpi = 96) {
        harness.reset();
        harness = std::make_unique<WindowHarness<letters::LettersWindow>>(QStringLiteral("Motamo"),
                                                                          screen, dpi);
        harness->platform.otherPrinter = printer;
        form = &harness->open();
    }

    QPushButton* key(const char* name) { return form->control<Button>(name)->pushButton(); }
    // The character key whose caption is c, as the child finds it on the screen.
    QPushButton* keyFor(char c) {
        for (const auto& ctl : form->controls())
            if (auto* b = dynamic_cast<Button*>(ctl.get());
                b && b->caption() == Text(1, c) && b->visible())
                return b->pushButton();
        return nullptr;
    }
    // The child clicks the keys of a word, one after the other.
    void clickKeys(const char* word) {
        for (const char* p = word; *p; ++p) {
            QPushButton* k = keyFor(*p);
            ASSERT_NE(k, nullptr) << "no key for " << *p;
            QTest::mouseClick(k, Qt::LeftButton);
        }
    }
    // The teacher types the model word.
    void setModel(const QString& word) {
        QLineEdit* model = form->model()->lineEdit();
        QTest::mouseClick(model, Qt::LeftButton);
        model->selectAll();
        QTest::keyClick(model, Qt::Key_Delete);
        typeInto(model, word);
    }
    // Types a text key by key; a character beyond ASCII comes as the key event a
    // keyboard layout gives for it, one code point at a time.
    static void typeInto(QWidget* w, const QString& s) {
        for (char32_t c : s.toUcs4()) {
            if (c < 0x80)
                QTest::keyClick(w, static_cast<char>(c));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                    Qt::NoModifier);
        }
    }
    // The white key, clicked.
    void pressWhiteKey() { QTest::mouseClick(form->newWordKey()->widget(), Qt::LeftButton); }
    QString answer() { return form->answer()->lineEdit()->text(); }
    QString hint() { return form->hint()->lineEdit()->text(); }
    int hintLeft() { return form->hint()->left(); }
    QWidget* focused() { return QApplication::focusWidget(); }

    std::unique_ptr<WindowHarness<letters::LettersWindow>> harness;
    letters::LettersWindow* form = nullptr;
};
