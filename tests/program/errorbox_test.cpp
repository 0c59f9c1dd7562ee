// SPDX-License-Identifier: GPL-3.0-or-later
// The real error box of the programs.
#include "boxes.h"
#include "qtplatform.h"
#include "testform.h"
#include "testplatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(ErrorBox, AStopIconOneOkButtonModalOverTheWindow) {
    QtPlatform platform(QStringLiteral("Motamo"));
    TestPlatform test;
    TestForm form(test);
    form.show();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Motamo"));
        EXPECT_EQ(box->text(), QStringLiteral("'a' n'est pas une valeur entière correcte."));
        EXPECT_TRUE(box->isModal());
        // The window takes no input while the box is open.
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        const QPoint onKey = form.buttonA->widget()->mapTo(&form, QPoint(5, 5));
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, onKey);
        EXPECT_TRUE(form.calls.empty());
        checked = true;
        box->button(QMessageBox::Ok)->click();
    });
    platform.showError(&form, QStringLiteral("Motamo"),
                       QStringLiteral("'a' n'est pas une valeur entière correcte."));
    EXPECT_TRUE(checked);
    EXPECT_EQ(platform.openBoxes(), 0);
}

TEST(ErrorBox, AltF4ClosesTheBox) {
    QtPlatform platform(QStringLiteral("Motamo"));
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        box->activateWindow();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_F4, Qt::AltModifier);
        closedByKey = !box->isVisible();
        if (box->isVisible()) box->reject();
    });
    platform.showError(nullptr, QStringLiteral("Motamo"),
                       QStringLiteral("Imprimante sélectionnée incorrecte."));
    EXPECT_TRUE(closedByKey);
    EXPECT_EQ(platform.openBoxes(), 0);
}

TEST(ErrorBox, ARepeatWhileTheSameBoxIsOpenOpensNoSecondOne) {
    QtPlatform platform(QStringLiteral("Bullico"));
    int repeats = 0, maxOpen = 0, otherSeen = 0;
    QTimer::singleShot(0, [&] {
        // The same message a day long, once a second.
        for (int i = 0; i < 86400; ++i) {
            platform.showError(nullptr, QStringLiteral("Bullico"),
                               QStringLiteral("'x' n'est pas une valeur entière correcte."));
            ++repeats;
            maxOpen = std::max(maxOpen, platform.openBoxes());
        }
        // Another message opens its own box on top.
        QTimer::singleShot(0, [&] {
            otherSeen = platform.openBoxes();
            if (QWidget* w = QApplication::activeModalWidget())
                static_cast<QMessageBox*>(w)->accept();
        });
        platform.showError(nullptr, QStringLiteral("Bullico"), QStringLiteral("autre."));
        if (QWidget* w = QApplication::activeModalWidget()) static_cast<QMessageBox*>(w)->accept();
    });
    platform.showError(nullptr, QStringLiteral("Bullico"),
                       QStringLiteral("'x' n'est pas une valeur entière correcte."));
    EXPECT_EQ(repeats, 86400);
    EXPECT_EQ(maxOpen, 1);
    EXPECT_EQ(otherSeen, 2);
    EXPECT_EQ(platform.openBoxes(), 0);
}

} // namespace
