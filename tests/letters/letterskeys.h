#pragma once

#include "button.h"
#include "letterswindow.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The character key whose caption is c, as the child finds it on the screen.
inline QPushButton* keyFor(const letters::LettersWindow& form, char c) {
    for (const auto& ctl : form.controls())
        if (auto* b = dynamic_cast<Button*>(ctl.get());
            b && b->caption() == Text(1, c) && b->visible())
            return b->pushButton();
    return nullptr;
}

// The child clicks the keys of a word, one after the other.
inline void clickKeys(const letters::LettersWindow& form, const char* word) {
    for (const char* p = word; *p; ++p) {
        QPushButton* k = keyFor(form, *p);
        ASSERT_NE(k, nullptr) << "no key for " << *p;
        QTest::mouseClick(k, Qt::LeftButton);
    }
}
