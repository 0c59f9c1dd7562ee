// SPDX-License-Identifier: GPL-3.0-or-later
// Characters beyond Windows-1252 in the letters window: each keeps its identity in
// the zones, the word check, the hint box and the printed page.
#include "edit.h"
#include "lettersfixture.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Characters = LettersTest;

// Text squeezed into a one-byte code page would give unlike characters the same substitute and let
// a wrong one complete the word. The rows therefore put such pairs against each other, then follow
// a word that matches through to the printed page.
TEST_F(Characters, KeepTheirIdentityThroughCheckHintAndPrint) {
    struct Row {
        const char* name;
        const char* model;
        const char* typed;  // into the answer zone, key by key
        const char* pasted; // then pasted at its end
        char key;           // then clicked on the screen's keys (0: none)
        bool printing;
        const char* answer;
        const char* hint;
        // A refusal puts the box at 20 * n + 36, n being the refused answer's length: "őB" is two
        // long, so 76. The Arabic paste is cut from four characters to none; the last refusal is
        // one long and gives 56, yet the letter shown is the model's fourth, from the first
        // refusal. 56 is also the starting place.
        int hintLeft;
        bool red;
    };
    const Row rows[] = {
        {"an emoji does not complete an o double acute", "ő", "\xF0\x9F\x98\x80", "", 0, false, "",
         "ő", 56, false},
        {"Arabic does not complete Hebrew", "שלום", "", "سلام", 0, false, "", "ם", 56, false},
        {"a refusal leaves the o double acute it had", "őA", "ő", "", 'B', false, "ő", "A", 76,
         false},
        {"a word beyond the code page completes and prints as typed", "ő\xF0\x9F\x98\x80",
         "ő\xF0\x9F\x98\x80", "", 0, true, "ő\xF0\x9F\x98\x80", "", 56, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new window and platform for each row, so that the documents and errors counted below
        // are this row's alone.
        open();
        if (r.printing) form->printSwitch()->lineEdit()->setText(QStringLiteral("oui"));
        setModel(QString::fromUtf8(r.model));
        QLineEdit* zone = form->answer()->lineEdit();
        QTest::mouseClick(zone, Qt::LeftButton);
        typeInto(zone, QString::fromUtf8(r.typed));
        if (*r.pasted) zone->insert(QString::fromUtf8(r.pasted));
        if (r.key) QTest::mouseClick(keyFor(r.key), Qt::LeftButton);

        EXPECT_EQ(zone->text(), QString::fromUtf8(r.answer));
        EXPECT_FALSE(zone->text().contains(QLatin1Char('?')));
        EXPECT_EQ(form->hint()->lineEdit()->text(), QString::fromUtf8(r.hint));
        EXPECT_EQ(form->hint()->left(), r.hintLeft);
        // Compares two truth values, so a window that turns red without a completed word fails
        // too.
        EXPECT_EQ(form->colour() == colour::kRed, r.red);
        const auto& documents = harness->platform.printerDevice.documents;
        if (r.printing) {
            // These stop the test before an index past the end of an empty list is read.
            ASSERT_EQ(documents.size(), 1u);
            ASSERT_EQ(documents[0].pages.size(), 1u);
            ASSERT_EQ(documents[0].pages[0].lines.size(), 1u);
            EXPECT_EQ(documents[0].pages[0].lines[0].text, QString::fromUtf8(r.answer));
        } else {
            EXPECT_TRUE(documents.empty());
        }
        EXPECT_TRUE(harness->platform.errors.empty());
    }
}

} // namespace
