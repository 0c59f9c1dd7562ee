// SPDX-License-Identifier: GPL-3.0-or-later
// The real error box of the programs.
#include "boxes.h"
#include "program.h"
#include "qtplatform.h"
#include "testform.h"
#include "testplatform.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test here queues a zero-delay timer and then calls showError, which returns only once its
// box has closed. The timer's lambda therefore runs while the box is open, inspects or drives it,
// and closes it so that the call can return. Results travel through locals captured by reference
// and are checked after showError comes back.
TEST(ErrorBox, AStopIconOneOkButtonModalOverTheWindow) {
    QtPlatform platform(QStringLiteral("Motamo"));
    TestPlatform test;
    TestForm form(test);
    form.show();
    bool checked = false;
    // An ASSERT in the lambda leaves only the lambda, not the test, so the checked flag is what
    // proves that its last steps were reached.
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
        // The click is sent to the window handle, in the form's coordinates, so that it takes the
        // route of real window input, where Qt applies the modal block.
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
        // Read before the fallback below, which would hide the box too and make the key seem to
        // have worked.
        closedByKey = !box->isVisible();
        // If the key did nothing, the box must still close, or showError would never return and
        // the test would hang instead of failing.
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
    // Runs inside the event loop of the box opened by the last showError of this test.
    QTimer::singleShot(0, [&] {
        // The same message a day long, once a second.
        for (int i = 0; i < 86400; ++i) {
            // Nobody closes a box inside this loop, so it only goes on if a repeat returns at
            // once.
            platform.showError(nullptr, QStringLiteral("Bullico"),
                               QStringLiteral("'x' n'est pas une valeur entière correcte."));
            ++repeats;
            maxOpen = std::max(maxOpen, platform.openBoxes());
        }
        // Another message opens its own box on top.
        QTimer::singleShot(0, [&] {
            // Runs once "autre." is showing: the first box plus this one makes 2.
            otherSeen = platform.openBoxes();
            // Closes the top box, which lets the inner showError return.
            if (QWidget* w = QApplication::activeModalWidget())
                static_cast<QMessageBox*>(w)->accept();
        });
        platform.showError(nullptr, QStringLiteral("Bullico"), QStringLiteral("autre."));
        // The first box is the modal one again; closing it ends the outer showError.
        if (QWidget* w = QApplication::activeModalWidget()) static_cast<QMessageBox*>(w)->accept();
    });
    platform.showError(nullptr, QStringLiteral("Bullico"),
                       QStringLiteral("'x' n'est pas une valeur entière correcte."));
    EXPECT_EQ(repeats, 86400);
    EXPECT_EQ(maxOpen, 1);
    EXPECT_EQ(otherSeen, 2);
    EXPECT_EQ(platform.openBoxes(), 0);
}

// The application fonts as a machine gives them: a default in a monospaced family
// (what fontconfig's sans-serif is with only the package's fonts), and a desktop
// that gives message boxes a font of their own, larger.
TEST(ErrorBox, IsDrawnInTheProportionalInterfaceFamilyWhateverTheMachineGives) {
    // Application fonts are shared by the whole process, so both are kept and put back for later
    // tests.
    const QFont savedDefault = QApplication::font();
    const QFont savedBox = QApplication::font("QMessageBox");
    QFont mono(QStringLiteral("Liberation Mono"), 9);
    QApplication::setFont(mono);
    QFont desktopBox(QStringLiteral("Liberation Mono"), 11);
    QApplication::setFont(desktopBox, "QMessageBox");
    // Comes after both setFont calls, which would otherwise overwrite what it sets.
    program::useInterfaceFont();

    QtPlatform platform(QStringLiteral("Bullico"));
    QString family, buttonFamily;
    // Starts at the value that fails, as do the other results, so a lambda that stops early cannot
    // pass.
    bool fixedPitch = true;
    int pointSize = 0;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // QFontInfo gives the family really used after font matching, where QFont would give only
        // the one asked for.
        const QFontInfo info(label->font());
        family = info.family();
        fixedPitch = info.fixedPitch();
        pointSize = label->font().pointSize();
        buttonFamily = QFontInfo(box->button(QMessageBox::Ok)->font()).family();
        box->accept();
    });
    platform.showError(nullptr, QStringLiteral("Bullico"),
                       QStringLiteral("'a' n'est pas une valeur entière correcte."));
    QApplication::setFont(savedBox, "QMessageBox");
    QApplication::setFont(savedDefault);

    EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(fixedPitch);
    EXPECT_EQ(buttonFamily, QStringLiteral("Liberation Sans"));
    // The desktop's size stays.
    EXPECT_EQ(pointSize, 11);
}

} // namespace
