// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the letters window's boxes: a few levels deep, whatever was
// pasted, and an undone answer is checked like any other change.
#include "button.h"
#include "edit.h"
#include "lettersfixture.h"
#include "memo.h"
#include "undo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

class Undo : public LettersTest {
protected:
    static void undo(QWidget* w) { QTest::keySequence(w, QKeySequence(QKeySequence::Undo)); }
    static void redo(QWidget* w) { QTest::keySequence(w, QKeySequence(QKeySequence::Redo)); }
};

QString word(int i) {
    return QStringLiteral("MOT%1").arg(i);
}

TEST_F(Undo, BothKindsOfBoxGoBackAFewLevelsAndNoFurther) {
    // The model zone and the info panel, each pasted over twelve times.
    QTest::mouseClick(form->infoButton()->pushButton(), Qt::LeftButton);
    QLineEdit* model = form->model()->lineEdit();
    QPlainTextEdit* panel = form->infoPanel()->textEdit();
    struct Box {
        QWidget* widget;
        std::function<void(const QString&)> pasteOver;
        std::function<QString()> text;
    };
    const Box boxes[] = {
        {model,
         [&](const QString& s) {
             model->selectAll();
             model->insert(s);
         },
         [&] { return model->text(); }},
        {panel,
         [&](const QString& s) {
             panel->selectAll();
             panel->insertPlainText(s);
         },
         [&] { return panel->toPlainText(); }},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.widget->metaObject()->className());
        b.widget->setFocus();
        for (int i = 1; i <= 12; ++i)
            b.pasteOver(word(i));
        QApplication::processEvents();
        // Qt itself keeps nothing.
        EXPECT_FALSE(model->isUndoAvailable());
        EXPECT_EQ(panel->document()->availableUndoSteps(), 0);
        for (int i = 11; i >= 12 - undo::kLevels; --i) {
            undo(b.widget);
            EXPECT_EQ(b.text(), word(i));
        }
        undo(b.widget);
        EXPECT_EQ(b.text(), word(12 - undo::kLevels));
        for (int i = 13 - undo::kLevels; i <= 12; ++i) {
            redo(b.widget);
            EXPECT_EQ(b.text(), word(i));
        }
        redo(b.widget);
        EXPECT_EQ(b.text(), word(12));
    }
}

TEST_F(Undo, TypingOnIsOneLevelAndWhatComesBackIsSelected) {
    QLineEdit* model = form->model()->lineEdit();
    QTest::mouseClick(model, Qt::LeftButton);
    QTest::keyClicks(model, "LAPIN");
    QTest::keyClick(model, Qt::Key_Home);
    QTest::keyClicks(model, "UN ");
    QApplication::processEvents();
    EXPECT_EQ(model->text(), "UN LAPIN");
    undo(model);
    EXPECT_EQ(model->text(), "LAPIN");
    EXPECT_EQ(model->cursorPosition(), 0);
    undo(model);
    EXPECT_EQ(model->text(), "");
    redo(model);
    EXPECT_EQ(model->text(), "LAPIN");
    EXPECT_EQ(model->selectedText(), "LAPIN");
    // A new change drops what could be redone.
    QTest::keyClick(model, Qt::Key_End);
    QTest::keyClicks(model, "S");
    redo(model);
    EXPECT_EQ(model->text(), "LAPINS");
}

TEST_F(Undo, AnUndoneAnswerIsCheckedAndTheCheckWritingItEndsTheHistory) {
    QLineEdit* model = form->model()->lineEdit();
    model->setText("LAC");
    QLineEdit* zone = form->answer()->lineEdit();
    QTest::mouseClick(zone, Qt::LeftButton);
    QTest::keyClicks(zone, "LA");
    zone->selectAll();
    zone->insert("LAC");
    ASSERT_EQ(form->colour(), colour::kRed);
    // The teacher writes the next word; the undone answer no longer fits it.
    model->setText("LOT");
    undo(zone);
    EXPECT_EQ(zone->text(), "L");
    EXPECT_EQ(form->hint()->lineEdit()->text(), "O");
    EXPECT_EQ(form->hint()->left(), 20 * 2 + 36);
    // The check wrote the zone: nothing is left to undo or redo.
    undo(zone);
    redo(zone);
    EXPECT_EQ(zone->text(), "L");
}

} // namespace
