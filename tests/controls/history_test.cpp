// SPDX-License-Identifier: GPL-3.0-or-later
// The edit boxes' undo history on its own: which changes make one step, how many
// steps it keeps, and what a new change does to the steps undone.
#include "undo.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

struct Change {
    const char* before;
    const char* after;
    bool typed;
};

// Undoes (or redoes) until nothing is left, from what the box holds now: the texts
// it goes to, one a step.
std::vector<QString> stepAll(undo::History& h, QString now, bool back = true) {
    std::vector<QString> texts;
    while (const std::optional<QString> to = back ? h.undo(now) : h.redo(now)) {
        texts.push_back(*to);
        now = *to;
        if (texts.size() > 100) break;
    }
    return texts;
}

struct Steps {
    const char* name;
    std::vector<Change> changes;
    std::vector<QString> undone; // what each undo goes back to, newest first
};

void PrintTo(const Steps& s, std::ostream* os) {
    *os << s.name;
}

class HistorySteps : public testing::TestWithParam<Steps> {};

TEST_P(HistorySteps, UndoGoesBackAStepAtATime) {
    undo::History h;
    for (const Change& c : GetParam().changes)
        h.changed(c.before, c.after, c.typed);
    EXPECT_EQ(stepAll(h, GetParam().changes.back().after), GetParam().undone);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HistorySteps,
    testing::Values(
        Steps{"TypingOnIsOneStep", {{"", "a", true}, {"a", "ab", true}, {"ab", "abc", true}}, {""}},
        Steps{"TypingInTheMiddleOfAWordOnIsOneStep",
              {{"lc", "lac", true}, {"lac", "laac", true}},
              {"lc"}},
        Steps{"TypingElsewhereIsAStepOfItsOwn",
              {{"", "a", true}, {"a", "ab", true}, {"ab", "xab", true}},
              {"ab", ""}},
        Steps{"EachChangeButTypingIsAStep", {{"", "a", false}, {"a", "ab", false}}, {"a", ""}},
        Steps{"TypingAfterAPasteIsAStepOfItsOwn",
              {{"", "ab", false}, {"ab", "abc", true}},
              {"ab", ""}},
        Steps{"TypingOverASelectionIsAStepOfItsOwn",
              {{"cd", "acd", true}, {"acd", "abcd", true}, {"abcd", "abxd", true}},
              {"abcd", "cd"}},
        Steps{"ADeletionIsAStepOfItsOwn",
              {{"", "a", true}, {"a", "ab", true}, {"ab", "a", false}, {"a", "ac", true}},
              {"a", "ab", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten changes: the last eight can be undone, then redone, and no more.
TEST(History, KeepsEightSteps) {
    undo::History h;
    QString text;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString before = text;
        text += QLatin1Char(digit);
        h.changed(before, text, false);
    }
    const std::vector<QString> undone = stepAll(h, text);
    EXPECT_EQ(undone, (std::vector<QString>{"012345678", "01234567", "0123456", "012345", "01234",
                                            "0123", "012", "01"}));
    EXPECT_EQ(stepAll(h, undone.back(), false),
              (std::vector<QString>{"012", "0123", "01234", "012345", "0123456", "01234567",
                                    "012345678", "0123456789"}));
}

// Undoing then a new change: what was undone can no longer be redone, and undo goes
// back through the new change to the steps before.
TEST(History, ANewChangeClearsWhatWasUndone) {
    undo::History h;
    h.changed("a", "ab", false);
    h.changed("ab", "abc", false);
    ASSERT_EQ(h.undo("abc"), QString("ab"));
    h.changed("ab", "abx", false);
    EXPECT_EQ(h.redo("abx"), std::nullopt);
    EXPECT_EQ(stepAll(h, "abx"), (std::vector<QString>{"ab", "a"}));
}

// Undo and redo end the typing: a key typed after them starts a step of its own.
TEST(History, TypingAfterAnUndoIsAStepOfItsOwn) {
    undo::History h;
    h.changed("", "a", true);
    h.changed("a", "ab", true);
    ASSERT_EQ(h.undo("ab"), QString(""));
    ASSERT_EQ(h.redo(""), QString("ab"));
    h.changed("ab", "abc", true);
    EXPECT_EQ(stepAll(h, "abc"), (std::vector<QString>{"ab", ""}));
}

// A text set as a whole ends the history: nothing before it can be undone or redone.
TEST(History, ClearLeavesNothingToUndoOrRedo) {
    undo::History h;
    h.changed("", "a", false);
    h.changed("a", "ab", false);
    ASSERT_EQ(h.undo("ab"), QString("a"));
    h.clear();
    EXPECT_EQ(h.undo("x"), std::nullopt);
    EXPECT_EQ(h.redo("x"), std::nullopt);
}

} // namespace
