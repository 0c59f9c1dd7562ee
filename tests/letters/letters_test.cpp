// The letters window driven as the child and the teacher would: clicks on the
// keys, typing into the zones, Tab, Space, Enter and the arrow keys.
#include "button.h"
#include "edit.h"
#include "form1.h"
#include "label.h"
#include "memo.h"
#include "speedbutton.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Letters : public ::testing::Test {
protected:
    void SetUp() override { form = &harness.open(); }

    QPushButton* key(const char* name) { return form->control<Button>(name)->pushButton(); }
    // The key whose caption is c.
    QPushButton* keyFor(char c) {
        for (const auto& ctl : form->controls())
            if (auto* b = dynamic_cast<Button*>(ctl.get()); b && b->caption() == Text(1, c) && b->visible())
                return b->pushButton();
        return nullptr;
    }
    void clickKeys(const char* word) {
        for (const char* p = word; *p; ++p) {
            QPushButton* k = keyFor(*p);
            ASSERT_NE(k, nullptr) << "no key for " << *p;
            QTest::mouseClick(k, Qt::LeftButton);
        }
    }
    // The teacher types the model word.
    void setModel(const QString& word) {
        QLineEdit* model = form->Edit2->lineEdit();
        QTest::mouseClick(model, Qt::LeftButton);
        model->selectAll();
        QTest::keyClick(model, Qt::Key_Delete);
        QTest::keyClicks(model, word);
    }
    QString answer() { return form->Edit1->lineEdit()->text(); }
    QString hint() { return form->Edit3->lineEdit()->text(); }
    int hintLeft() { return form->Edit3->left(); }
    QWidget* focused() { return QApplication::focusWidget(); }

    WindowHarness<TForm1> harness{QStringLiteral("Motamo")};
    TForm1* form = nullptr;
};

TEST_F(Letters, WorkedExampleLacRowByRow) {
    setModel("LAC");
    struct Row {
        char key;
        const char* answer;
        int hintLeft;
        const char* hint;
        Colour window;
    };
    const Row rows[] = {
        {'L', "L", 56, "", colour::kButtonFace},   {'O', "L", 76, "A", colour::kButtonFace},
        {'A', "LA", 76, "", colour::kButtonFace},  {'C', "LAC", 76, "", colour::kRed},
        {'S', "LAC", 116, "", colour::kRed},
    };
    for (const Row& r : rows) {
        QTest::mouseClick(keyFor(r.key), Qt::LeftButton);
        SCOPED_TRACE(std::string("after key ") + r.key);
        EXPECT_EQ(answer(), r.answer);
        EXPECT_EQ(hintLeft(), r.hintLeft);
        EXPECT_EQ(hint(), r.hint);
        EXPECT_EQ(form->colour(), r.window);
    }
    EXPECT_TRUE(harness.platform.errors.empty());
}

} // namespace
