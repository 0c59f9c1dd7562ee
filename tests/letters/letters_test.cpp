// SPDX-License-Identifier: GPL-3.0-or-later
// The letters window driven as the child and the teacher would: clicks on the
// keys, typing into the zones, Tab, Space, Enter and the arrow keys.
#include "button.h"
#include "edit.h"
#include "label.h"
#include "lettersfixture.h"
#include "letterswindow.h"
#include "memo.h"
#include "speedbutton.h"
#include "windowfixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Letters = LettersTest;

// Follows one word through the rule that the other tests build on. A key adds its letter, and the
// changed answer is compared with the start of the model word. An answer that does not match loses
// its last character and the expected one is hinted; one equal to the whole model turns the window
// red.
TEST_F(Letters, WorkedExampleLacRowByRow) {
    setModel("LAC");
    struct Row {
        char key;
        const char* answer;
        int hintLeft;
        const char* hint;
        Colour window;
    };
    // The hint box goes to 20 * n + 36 for a refused answer of n characters. O makes "LO", so 76
    // and the model's second letter. S makes "LACS", so 116, but the model has no fourth letter
    // and the hint is empty; the cut back to "LAC" completes the word again.
    const Row rows[] = {
        {'L', "L", 56, "", colour::kButtonFace},  {'O', "L", 76, "A", colour::kButtonFace},
        {'A', "LA", 76, "", colour::kButtonFace}, {'C', "LAC", 76, "", colour::kRed},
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
    EXPECT_TRUE(harness->platform.errors.empty());
}

TEST_F(Letters, AtStartTheZonesAreEmpty) {
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(form->model()->lineEdit()->text(), "");
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(form->printSwitch()->lineEdit()->text(), "non");
    // Button1 is the A key, where the tab order and the Space and Enter tests begin.
    EXPECT_EQ(focused(), key("Button1"));
    EXPECT_FALSE(form->scrollView().verticalBarShown());
    // The info button is the only control seen at the top edge.
    std::vector<std::string> atTop;
    for (const auto& c : form->controls())
        if (c->visible() && c->top() == 0) atTop.push_back(c->name());
    EXPECT_EQ(atTop, std::vector<std::string>{"Button33"});
    EXPECT_TRUE(harness->platform.errors.empty());
}


TEST_F(Letters, TheKeysStandInAlphabeticalOrderInTheirGrid) {
    // Each row of keys at its height; the columns stand at 90, 152, 214 and 276.
    struct GridRow {
        const char* keys;
        int top;
    };
    const GridRow rows[] = {{"ABCD", 32},  {"EFGH", 64},  {"IJKL", 96}, {"MNOP", 128},
                            {"QRST", 160}, {"UVWX", 192}, {"YZ", 224},  {" -,.", 264}};
    const int columns[] = {90, 152, 214, 276};
    // The position of a character in the row's string is its column, and the string's end stops
    // the row: "YZ" fills the first two columns only.
    for (const GridRow& r : rows)
        for (int c = 0; r.keys[c]; ++c) {
            QPushButton* k = keyFor(r.keys[c]);
            // keyFor gives null when no visible key bears the caption; the test stops here rather
            // than read its geometry.
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->geometry(), QRect(columns[c], r.top, 49, 25)) << r.keys[c];
        }
    // The two places after Z are empty.
    EXPECT_EQ(form->surface()->childAt(214 + 20, 224 + 10), nullptr);
    // The probe lies 20 across and 10 down from the place's corner, well inside the 49 by 25 a key
    // would cover; childAt gives null where no child widget lies.
    EXPECT_EQ(form->surface()->childAt(276 + 20, 224 + 10), nullptr);
}

TEST_F(Letters, ZonesKeysAndSwitchHaveTheirPlacesFontsAndColours) {
    struct Place {
        const char* name;
        QRect rect;
    };
    const Place places[] = {
        {"SpeedButton1", {544, 256, 57, 33}}, {"SpeedButton2", {544, 184, 57, 33}},
        {"Edit1", {56, 403, 489, 40}},        {"Button34", {544, 120, 57, 33}},
        {"Edit2", {56, 312, 489, 40}},        {"Edit3", {56, 357, 40, 40}},
        {"Edit4", {400, 520, 33, 33}},        {"Button33", {528, 0, 105, 25}},
        {"Memo2", {16, 32, 625, 409}},
    };
    for (const Place& p : places) {
        EXPECT_EQ(form->findControl(p.name)->widget()->geometry(), p.rect) << p.name;
        // The layout name is also the widget's object name.
        EXPECT_EQ(form->findChild<QWidget*>(p.name), form->findControl(p.name)->widget()) << p.name;
    }

    const QFont model = form->model()->widget()->font();
    // QFontInfo tells the font really used, not the one asked for, so a machine without this
    // family fails here instead of at the width checks.
    EXPECT_EQ(QFontInfo(model).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(model.pixelSize(), 27);
    EXPECT_TRUE(model.bold());
    EXPECT_EQ(form->model()->widget()->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(form->model()->widget()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_FALSE(form->answer()->widget()->font().bold());
    EXPECT_EQ(form->answer()->widget()->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(form->hint()->widget()->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(form->printSheet()->widget()->font().pixelSize(), 48);
    EXPECT_EQ(form->newWordKey()->face(), colour::rgb(255, 251, 240));
    EXPECT_EQ(form->eraseSelectionKey()->face(), colour::rgb(0, 0, 255));
    EXPECT_EQ(form->printSwitchLabel()->caption(),
              text::fromUnicode(QStringLiteral("activation imprimante")));
    // The label stands at its place and grows to show its whole caption.
    const QRect label = form->printSwitchLabel()->widget()->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(208, 528));
    // The width depends on the font's measures, so only a lower bound holds: the layout's 140, or
    // the caption's own width where that is larger.
    EXPECT_GE(label.width(),
              std::max(140, QFontMetrics(form->font()).horizontalAdvance("activation imprimante")));
    EXPECT_EQ(form->eraseKey()->caption(), "");
    EXPECT_EQ(form->hideInfoButton()->caption(), "ne plus voir les infos");
    EXPECT_EQ(form->infoButton()->caption(), "infos");
    // These controls exist from the start and are found by name; they are only not shown.
    for (const char* hidden : {"Button32", "Memo1", "Memo2", "Button27"})
        EXPECT_FALSE(form->findControl(hidden)->visible()) << hidden;
}

TEST_F(Letters, EveryCaptionFitsItsKey) {
    for (const auto& c : form->controls())
        // The print job's button is never shown.
        if (auto* b = dynamic_cast<Button*>(c.get()); b && c->name() != "Button32") {
            const QString caption = b->pushButton()->text();
            // The 8 pixels keep the caption clear of the key's borders. Widths are taken with the
            // key's own font, so a change of font or caption can break this.
            EXPECT_LE(QFontMetrics(b->widget()->font()).horizontalAdvance(caption), b->width() - 8)
                << c->name();
        }
}

TEST_F(Letters, TheInfoPanelHoldsItsText) {
    const QStringList lines = form->infoPanel()->textEdit()->toPlainText().split(QLatin1Char('\n'));
    // Empty lines count, since split keeps them. The assertion also guards the indexes up to 27
    // below.
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines[0], "infos");
    EXPECT_EQ(lines[8], QStringLiteral("Reconnaissance  et utilisation des lettres majuscules"));
    EXPECT_EQ(lines[15], QStringLiteral("Possibilité de gommer sur la zone du bas (caractère par "
                                        "caractère avec la touche grise ou "));
    EXPECT_EQ(lines[21], QStringLiteral("casier pour le bricolage  de 32 tiroirs  dans lesquels "
                                        "j'ai aussi toutes les lettres de "));
    EXPECT_EQ(lines[26], QStringLiteral("Nécessite Windows 3.1 et pc 286 minimum"));
    EXPECT_EQ(lines[27], QStringLiteral("796 ko"));
}

TEST_F(Letters, TabGoesThroughTheKeysInButtonNumberOrder) {
    // From A: E, Q, P, O, I, M, N, J, L, K, F, G, H, D, C, B, U, V, W, X, R, S, T, Y, Z,
    // the answer zone, space, full stop, hyphen, comma, the grey key, the model zone,
    // the hint box, the printing switch, the info button and back to A.
    std::vector<QWidget*> expected;
    // A itself is missing from the string because the focus starts there; it comes last in the
    // list, as Button1, to show that the round closes.
    for (char c : std::string("EQPOIMNJLKFGHDCBUVWXRSTYZ"))
        expected.push_back(keyFor(c));
    expected.push_back(form->answer()->widget());
    for (char c : std::string(" .-,"))
        expected.push_back(keyFor(c));
    for (const char* n : {"Button34", "Edit2", "Edit3", "Edit4", "Button33", "Button1"})
        expected.push_back(form->findControl(n)->widget());
    for (QWidget* w : expected) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        // Each Tab is sent to the widget the last one reached, so after one wrong step the rest
        // would fail as well; the test stops at the first.
        ASSERT_EQ(focused(), w);
    }
}

TEST_F(Letters, SpaceOrEnterAtStartAddsAnA) {
    setModel("AA");
    // setModel clicks into the model zone and takes the focus there, so it has to be put back on
    // the A key.
    key("Button1")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(answer(), "A");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(answer(), "AA");
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, ArrowKeysFollowTheTabOrderNotTheGrid) {
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), keyFor('E'));
    QTest::keyClick(focused(), Qt::Key_Left);
    // The first Left goes back from E to A, the second wraps round to the info button at the end
    // of the order.
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), key("Button33"));
    // Shows the info panel, which then stands between the info button and A: Up from A goes one
    // step back and lands on it.
    QTest::mouseClick(key("Button33"), Qt::LeftButton);
    key("Button1")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), form->infoPanel()->widget());
}

TEST_F(Letters, LettersTypedWhileAKeyHasTheFocusDoNothing) {
    // The model is the focused key's own letter: a typed letter that clicked the key
    // would be taken and complete the word.
    setModel("AAA");
    QTest::mouseClick(keyFor('A'), Qt::LeftButton);
    ASSERT_EQ(focused(), keyFor('A'));
    ASSERT_EQ(answer(), "A");
    QTest::keyClicks(focused(), "LAC");
    EXPECT_EQ(answer(), "A");
    // A typed letter that was taken and refused would leave a hint, so the empty box shows that no
    // check ran either.
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(form->colour(), colour::kButtonFace);
}

// The word check.

TEST_F(Letters, AWrongKeyIsTakenBackAndTheExpectedLetterHinted) {
    setModel("MAMAN");
    clickKeys("MAM");
    QTest::mouseClick(keyFor('O'), Qt::LeftButton);
    EXPECT_EQ(answer(), "MAM");
    // "MAMO" was four long when refused: 20 * 4 + 36 = 116, and the hint is the model's fourth
    // letter.
    EXPECT_EQ(hintLeft(), 20 * 4 + 36);
    EXPECT_EQ(hint(), "A");
    // The right key then empties the hint without moving it.
    QTest::mouseClick(keyFor('A'), Qt::LeftButton);
    EXPECT_EQ(answer(), "MAMA");
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(hintLeft(), 116);
}

TEST_F(Letters, TheCompletingKeyLeavesAnEarlierHintShown) {
    setModel("LA");
    clickKeys("LO");
    ASSERT_EQ(hint(), "A");
    // A right key that does not complete the word empties the hint, but the check that finds the
    // word complete leaves the box as it was.
    clickKeys("A");
    EXPECT_EQ(answer(), "LA");
    EXPECT_EQ(hint(), "A");
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, AnEmptyModelWordCompletesAtTheFirstKey) {
    // "B" is refused at length 1, which puts the box at 56 with no letter to show. Cut back, the
    // empty answer equals the empty model, and that counts as complete.
    clickKeys("B");
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(form->colour(), colour::kRed);
    EXPECT_EQ(hintLeft(), 56);
    EXPECT_EQ(hint(), "");
}

TEST_F(Letters, ModelCharactersThatNoKeyBearsAreHintedAndCanBeTyped) {
    setModel(QStringLiteral("Léa"));
    clickKeys("L");
    QTest::mouseClick(keyFor('E'), Qt::LeftButton);
    EXPECT_EQ(answer(), "L");
    EXPECT_EQ(hint(), QStringLiteral("é"));
    QLineEdit* zone = form->answer()->lineEdit();
    QTest::mouseClick(zone, Qt::LeftButton);
    // The click puts the cursor wherever it lands. Typed before the L, the é would break the
    // common prefix and the word would be cut back.
    zone->end(false);
    typeInto(zone, QStringLiteral("éa"));
    EXPECT_EQ(answer(), QStringLiteral("Léa"));
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, TheComparisonIsExactAndCaseSensitive) {
    setModel("LAC ");
    clickKeys("LAC");
    // The model ends in a space, so "LAC" is only its beginning; the space key has to supply the
    // last character.
    EXPECT_NE(form->colour(), colour::kRed);
    clickKeys(" ");
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, AFullAnswerZoneIgnoresKeys) {
    setModel(QString(255, QLatin1Char('A')));
    // Fills the zone to its limit of 255 and completes the word at once. The colour is then put
    // back to plain, so that any later check would show.
    form->answer()->setText(Text(255, 'A'));
    ASSERT_EQ(form->colour(), colour::kRed);
    form->setColour(colour::kButtonFace);
    QTest::mouseClick(keyFor('B'), Qt::LeftButton);
    EXPECT_EQ(answer(), QString(255, QLatin1Char('A')));
    // No check ran: a check would have turned the window red again.
    EXPECT_EQ(form->colour(), colour::kButtonFace);
}

TEST_F(Letters, OnlyTheFirst255CharactersOfALongerModelWordCount) {
    setModel(QString(300, QLatin1Char('B')));
    // One character short of the limit: a matching beginning, not yet a whole word. The next key
    // brings the answer to 255, which completes it though 300 were typed as the model.
    form->answer()->setText(Text(254, 'B'));
    EXPECT_NE(form->colour(), colour::kRed);
    clickKeys("B");
    EXPECT_EQ(answer().size(), 255);
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, AChangedModelWordCutsTheAnswerBackAtTheNextChangeOnly) {
    setModel("LAPIN");
    clickKeys("LAPI");
    setModel("LAC");
    // Changing the model runs no check; the answer is compared only when it changes itself.
    EXPECT_EQ(answer(), "LAPI");
    clickKeys("N");
    EXPECT_EQ(answer(), "LA");
    // N makes "LAPIN", which is cut one character at a time, each cut running its own check, until
    // "LA" fits. The box is moved before the cut, so the innermost refusal, "LAP" at length 3, has
    // the last word: 96. The letter is written after the cut, so there the outermost refusal wins:
    // length 5, where "LAC" has none.
    EXPECT_EQ(hintLeft(), 20 * 3 + 36);
    // The outermost refusal's character: the model's at the length before the change.
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(form->colour(), colour::kButtonFace);
}

TEST_F(Letters, ACutThatEndsOnTheWholeModelWordCompletesIt) {
    setModel("LAPIN");
    clickKeys("LAPIN");
    form->setColour(colour::kButtonFace);
    setModel("LA");
    // "LAPINS" is cut back step by step to "LA". The check after the last cut finds the whole
    // model word, so a refused key ends in a completed one.
    clickKeys("S");
    EXPECT_EQ(answer(), "LA");
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, TheLongestCascadeNests256Checks) {
    setModel(QString(255, QLatin1Char('A')));
    form->answer()->setText(Text(255, 'A'));
    setModel("AB");
    form->setColour(colour::kButtonFace);
    // The grey key's erase starts the check that cuts 254 characters back.
    QTest::mouseClick(key("Button34"), Qt::LeftButton);
    EXPECT_EQ(answer(), "A");
    // The last refusal is "AA", two long, so the box ends at 76; the single "A" left is the start
    // of "AB".
    EXPECT_EQ(hintLeft(), 20 * 2 + 36);
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_TRUE(harness->platform.errors.empty());
}

TEST_F(Letters, TypingIntoTheAnswerZoneIsCheckedLikeAKey) {
    setModel("LAPIN");
    QLineEdit* zone = form->answer()->lineEdit();
    QTest::mouseClick(zone, Qt::LeftButton);
    QTest::keyClicks(zone, "LAX");
    EXPECT_EQ(answer(), "LA");
    EXPECT_EQ(hint(), "P");
    // A character typed before the end cuts the word back to the common prefix.
    QTest::keyClicks(zone, "PI");
    zone->setCursorPosition(1);
    // Makes "LZAPI". Characters come off the end only, so the right letters after the Z go as
    // well, down to "L".
    QTest::keyClicks(zone, "Z");
    EXPECT_EQ(answer(), "L");
    // Pasting too.
    zone->end(false);
    // insert puts the four letters in as one change, so they are checked together, at the cursor
    // that end has just moved behind the L.
    zone->insert("APIN");
    EXPECT_EQ(answer(), "LAPIN");
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, CharactersOutsideTheCodePageNeverBreakTheWord) {
    setModel("LA");
    QLineEdit* zone = form->answer()->lineEdit();
    QTest::mouseClick(zone, Qt::LeftButton);
    // The emoji counts as one character although QString holds it in two units: the refused text
    // is two long, so the hint is the model's second letter, and the cut removes the emoji whole.
    zone->insert(QString::fromUtf8("L\xF0\x9F\x98\x80"));
    EXPECT_EQ(answer(), "L");
    EXPECT_EQ(hint(), "A");
    QLineEdit* model = form->model()->lineEdit();
    model->setText(QString::fromUtf8("\xC5\x91"));
    // "LA" is refused at length 2, then "L" at length 1, which leaves the box at 56. The hint is
    // not looked at yet: its text comes from the outer refusal, where the new model has no second
    // character.
    clickKeys("A");
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(hintLeft(), 56);
    // The model's one character, which no key bears, is hinted as it was typed.
    clickKeys("A");
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(hint(), QStringLiteral("ő"));
    EXPECT_TRUE(harness->platform.errors.empty());
}

TEST_F(Letters, WritingTheTextTheZoneHoldsRunsNoCheck) {
    setModel("LA");
    clickKeys("L");
    // Maroon is neither the plain colour nor the completed one, so a change to either would show.
    form->setColour(colour::kMaroon);
    form->answer()->setText("L");
    EXPECT_EQ(form->colour(), colour::kMaroon);
    EXPECT_EQ(hint(), "");
}

// The grey, blue and white keys.

TEST_F(Letters, GreyKeyErasesTheLastCharacter) {
    setModel("LAC");
    clickKeys("LAC");
    ASSERT_EQ(form->colour(), colour::kRed);
    QTest::mouseClick(key("Button34"), Qt::LeftButton);
    EXPECT_EQ(answer(), "LA");
    // The key sets the plain colour, and "LA" is only a beginning of the model, so no check turns
    // the window red again.
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(hint(), "");
    // It takes the focus: Space erases one more.
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(answer(), "L");
}

TEST_F(Letters, GreyKeyOnAnEmptyAnswerOnlySetsTheColour) {
    setModel("LA");
    clickKeys("O");
    ASSERT_EQ(hint(), "L");
    // Set by hand, to show that the key resets the colour even with nothing to erase. The answer
    // does not change, so no check runs and the hint stays.
    form->setColour(colour::kRed);
    QTest::mouseClick(key("Button34"), Qt::LeftButton);
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(hint(), "L");
}

TEST_F(Letters, GreyKeyWhoseEraseCompletesTheWordLeavesTheWindowRed) {
    setModel("LAC");
    clickKeys("LAC");
    setModel("LA");
    // The plain colour has to be set before the erase: the check that the erase starts turns the
    // window red, and setting the colour afterwards would wipe that out.
    QTest::mouseClick(key("Button34"), Qt::LeftButton);
    EXPECT_EQ(answer(), "LA");
    EXPECT_EQ(form->colour(), colour::kRed);
}

TEST_F(Letters, BlueKeyErasesTheSelectionOnly) {
    setModel("LAPIN");
    clickKeys("LAPI");
    QLineEdit* zone = form->answer()->lineEdit();
    // Nothing selected: nothing erased, not even the character after the cursor.
    zone->setCursorPosition(1);
    // Red by hand again, so that the blue key's reset of the colour shows even when it erases
    // nothing.
    form->setColour(colour::kRed);
    QTest::mouseClick(form->eraseSelectionKey()->widget(), Qt::LeftButton);
    EXPECT_EQ(answer(), "LAPI");
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    // A selection inside the word: cut back to the common prefix.
    zone->setSelection(1, 1);
    QTest::mouseClick(form->eraseSelectionKey()->widget(), Qt::LeftButton);
    EXPECT_EQ(answer(), "L");
}

TEST_F(Letters, TabToTheAnswerZoneSelectsAllAndTheBlueKeyErasesIt) {
    setModel("LAC");
    clickKeys("LA");
    // Button26 stands just before the answer zone in the tab order, so one Tab arrives there by
    // keyboard, which is what selects the text.
    key("Button26")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), form->answer()->widget());
    EXPECT_EQ(form->answer()->lineEdit()->selectedText(), "LA");
    QTest::mouseClick(form->eraseSelectionKey()->widget(), Qt::LeftButton);
    EXPECT_EQ(answer(), "");
    // The blue key does not take the focus, so the child can go on typing in the zone; the grey
    // key does take it.
    EXPECT_EQ(focused(), form->answer()->widget());
    // Clicked into, the zone selects nothing.
    clickKeys("L");
    QTest::mouseClick(form->answer()->lineEdit(), Qt::LeftButton);
    EXPECT_FALSE(form->answer()->lineEdit()->hasSelectedText());
}

TEST_F(Letters, WhiteKeyEmptiesTheAnswerForANewWord) {
    setModel("LAC");
    clickKeys("LAC");
    QTest::mouseClick(form->newWordKey()->widget(), Qt::LeftButton);
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    // The white key leaves the focus on the last letter key clicked.
    EXPECT_EQ(focused(), keyFor('C'));
}

TEST_F(Letters, WhiteKeyOnAnEmptyAnswerKeepsTheHint) {
    setModel("LA");
    clickKeys("O");
    QTest::mouseClick(form->newWordKey()->widget(), Qt::LeftButton);
    // Emptying an empty zone is no change, so no check runs to touch the hint.
    EXPECT_EQ(hint(), "L");
}

TEST_F(Letters, WhiteKeyWithAnEmptyModelCompletesThenEndsPlain) {
    form->answer()->setText("AB"); // cut back to empty: red
    form->setColour(colour::kButtonFace);
    setModel("AB");
    clickKeys("A");
    setModel("");
    // The opposite order to the grey key: the answer is emptied first, which completes the empty
    // model, and the plain colour is set afterwards, so the red does not stay.
    QTest::mouseClick(form->newWordKey()->widget(), Qt::LeftButton);
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(form->colour(), colour::kButtonFace);
}


TEST_F(Letters, TextTypedIntoThePanelStays) {
    QTest::mouseClick(key("Button33"), Qt::LeftButton);
    QPlainTextEdit* panel = form->infoPanel()->textEdit();
    // In a QPlainTextEdit the mouse events belong to the viewport, while the keys go to the widget
    // itself.
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(panel, "note");
    EXPECT_TRUE(panel->toPlainText().contains("note"));
    EXPECT_EQ(answer(), "");
}

// Uses its own harness instead of the fixture, so that the screen it depends on is stated here.
// The switch's top is 520, below the 480 that can be seen.
TEST(LettersScreens, OnA480HighScreenTheSwitchLiesBelowTheEdge) {
    WindowHarness<letters::LettersWindow> h(QStringLiteral("Motamo"), QRect(0, 0, 640, 480));
    letters::LettersWindow& f = h.open();
    EXPECT_EQ(f.scrollView().clientRect(), QRect(0, 0, 640, 480));
    EXPECT_GE(f.printSwitch()->top(), f.scrollView().clientRect().height());
    // Tabbing to it does not scroll the window.
    f.printSwitch()->widget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.scrollView().verticalPosition(), 0);
    // The info panel loses its last column at the right edge; no sideways scrolling.
    EXPECT_EQ(f.infoPanel()->left() + f.infoPanel()->width(), 641);
    EXPECT_EQ(f.scrollView().horizontalExtent(), 0);
    EXPECT_FALSE(f.scrollView().horizontalBar()->isVisible());
}

TEST(LettersScreens, AFinerScreenScalesTheLayoutButNotTheHintStep) {
    WindowHarness<letters::LettersWindow> h(QStringLiteral("Motamo"), QRect(0, 0, 1280, 1024), 144);
    letters::LettersWindow& f = h.open();
    const int m = f.scaling().measured();
    // Without a factor above 16 nothing would be scaled, and the checks below would prove nothing.
    ASSERT_GT(m, 16);
    EXPECT_EQ(f.answer()->left(), number::mulDiv(56, m, 16));
    // By its whole point size: 27 px at 144 dpi are 14 pt, 22 pt scaled, 44 px.
    EXPECT_EQ(f.answer()->widget()->font().pixelSize(), 44);
    f.model()->setText("LA");
    f.answer()->setText("LO");
    // "LO" is refused at length 2, and 20 * 2 + 36 = 76 holds here as on the ordinary screen,
    // although the zones around the box have moved by m / 16.
    EXPECT_EQ(f.hint()->left(), 76);
}

} // namespace
