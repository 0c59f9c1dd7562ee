// SPDX-License-Identifier: GPL-3.0-or-later
// What both programs' windows do alike: they cover the screen, ask only for
// installed fonts, give screen readers names, fill the info panel when it is first
// shown, open and withdraw it, and start through the programs' own start.
#include "bubbleswindow.h"
#include "button.h"
#include "edit.h"
#include "letterswindow.h"
#include "memo.h"
#include "program.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::pair<const char*, const char*>>;

// What a test needs to know of each window.
struct LettersWindowTraits {
    using Window = letters::LettersWindow;
    static QString title() { return QStringLiteral("Motamo"); }
    static Button* hideButton(Window& w) { return w.hideInfoButton(); }
    // The first stop of the tab order.
    static const char* firstStop() { return "Button1"; }
    // The controls that show no caption of their own carry a French name for a
    // screen reader; a key is named by its caption.
    static Names accessibleNames() {
        return {{"Button34", "touche grise : effacer la dernière lettre"},
                {"SpeedButton2", "touche bleue : effacer la sélection"},
                {"SpeedButton1", "touche blanche : nouveau mot"},
                {"Edit1", "zone de réponse"},
                {"Edit2", "zone du modèle"},
                {"Edit3", "lettre attendue"},
                {"Edit4", "activation de l'impression"},
                {"Memo2", "aide"},
                {"Label1", "activation imprimante"},
                {"Button28", "espace"},
                {"Button29", "point"},
                {"Button31", "tiret"},
                {"Button30", "virgule"},
                {"Button32", "imprimer le mot"},
                {"Button1", "A"}};
    }
};

struct BubblesWindowTraits {
    using Window = mouse::BubblesWindow;
    static QString title() { return QStringLiteral("Bullico"); }
    static Button* hideButton(Window& w) { return w.hideButton(); }
    static const char* firstStop() { return "Edit1"; }
    static Names accessibleNames() {
        return {{"Shape7", "bulle carrée"},
                {"Shape8", "petite bulle ronde"},
                {"Shape10", "grande bulle ronde"},
                {"Shape12", "bulle moyenne ronde"},
                {"Edit1", "temps limite en secondes"},
                {"Edit2", "bulles touchées"},
                {"Edit3", "temps passé en secondes"},
                {"Edit4", "pause des bulles en millisecondes"},
                {"Memo1", "aide"}};
    }
};

template <class Traits> class EveryWindow : public ::testing::Test {
protected:
    using Window = typename Traits::Window;
    void SetUp() override { form = &harness.open(); }

    WindowHarness<Window> harness{Traits::title()};
    Window* form = nullptr;
};

using Windows = ::testing::Types<LettersWindowTraits, BubblesWindowTraits>;
class WindowNames {
public:
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, LettersWindowTraits> ? "Letters" : "Bubbles";
    }
};
TYPED_TEST_SUITE(EveryWindow, Windows, WindowNames);

TYPED_TEST(EveryWindow, CoversTheScreenFramelessInTheButtonFaceColour) {
    auto* form = this->form;
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(form->windowTitle(), TypeParam::title());
    EXPECT_TRUE(this->harness.platform.errors.empty());
}

TYPED_TEST(EveryWindow, AsksOnlyForInstalledFontFamilies) {
    const QStringList installed = QFontDatabase::families();
    for (const auto& c : this->form->controls()) {
        const QString family = c->widget()->font().family();
        EXPECT_TRUE(installed.contains(family)) << c->name() << ": " << family.toStdString();
    }
}

TYPED_TEST(EveryWindow, ControlsHaveAccessibleNames) {
    for (const auto& [control, name] : TypeParam::accessibleNames())
        EXPECT_EQ(accessibleName(*this->form->findControl(control)), QString::fromUtf8(name))
            << control;
}

// A screen reader's steps by character, word, sentence or line, before, at and after
// every offset of every edit box, one-line or not, end (Qt's own loop for good at the
// end of a text), each with an item of the box's text or none.
TYPED_TEST(EveryWindow, EveryTextItemQueryOfAnEditBoxEnds) {
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    for (const auto& c : this->form->controls()) {
        auto* line = qobject_cast<QLineEdit*>(c->widget());
        auto* lines = qobject_cast<QPlainTextEdit*>(c->widget());
        if (!line && !lines) continue;
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(c->widget())->textInterface();
        ASSERT_NE(text, nullptr) << c->name();
        for (const QString& t :
             {QStringLiteral("LAC"), QStringLiteral("20"), QStringLiteral("LE LAC. UN ÉTÉ, "),
              QStringLiteral("LE LAC.\nUN ÉTÉ\n"), QString()}) {
            if (line && t.contains(QLatin1Char('\n'))) continue;
            {
                // The text only: the window's checks of it are not what is tested.
                const QSignalBlocker quiet(c->widget());
                if (line)
                    line->setText(t);
                else
                    lines->setPlainText(t);
            }
            const int n = static_cast<int>(t.size());
            for (QAccessible::TextBoundaryType b : boundaries)
                for (int offset = -2; offset <= n + 1; ++offset)
                    for (auto ask : {&QAccessibleTextInterface::textBeforeOffset,
                                     &QAccessibleTextInterface::textAtOffset,
                                     &QAccessibleTextInterface::textAfterOffset}) {
                        int start = 0, end = 0;
                        const QString item = (text->*ask)(offset, b, &start, &end);
                        const auto where = testing::Message()
                                           << c->name() << " '" << t.toStdString() << "' " << b
                                           << " at " << offset;
                        if (start < 0) {
                            EXPECT_EQ(end, -1) << where;
                            EXPECT_TRUE(item.isEmpty()) << where;
                            continue;
                        }
                        EXPECT_LE(start, end) << where;
                        EXPECT_LE(end, n) << where;
                        EXPECT_EQ(item, t.mid(start, end - start)) << where;
                        if (ask == &QAccessibleTextInterface::textAtOffset && offset >= 0 &&
                            offset < n) {
                            EXPECT_TRUE(start <= offset && offset < end) << where;
                        }
                    }
        }
    }
}

// The panel's text is laid out only when the panel is first shown, in its own font;
// each window's own tests read the text.
TYPED_TEST(EveryWindow, TheInfoPanelTakesItsTextWhenFirstShown) {
    auto* form = this->form;
    QTextDocument* panel = static_cast<QPlainTextEdit*>(form->infoPanel()->widget())->document();
    EXPECT_TRUE(panel->isEmpty());
    QTest::mouseClick(form->infoButton()->pushButton(), Qt::LeftButton);
    ASSERT_TRUE(form->infoPanel()->visible());
    EXPECT_EQ(panel->firstBlock().text(), "infos");
    EXPECT_EQ(panel->defaultFont(), form->infoPanel()->widget()->font());
}

TYPED_TEST(EveryWindow, TheInfoPanelOpensAndIsWithdrawnForGood) {
    auto* form = this->form;
    QPushButton* info = form->infoButton()->pushButton();
    QPushButton* hide = TypeParam::hideButton(*form)->pushButton();
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_TRUE(form->infoPanel()->visible());
    EXPECT_TRUE(TypeParam::hideButton(*form)->visible());
    // It covers what lies under it: a click at its middle goes to the panel.
    const QWidget* panel = form->infoPanel()->widget();
    const QWidget* under = form->surface()->childAt(panel->geometry().center());
    EXPECT_TRUE(under == panel || panel->isAncestorOf(under));
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_TRUE(form->infoPanel()->visible());

    QTest::mouseClick(hide, Qt::LeftButton);
    EXPECT_FALSE(form->infoPanel()->visible());
    EXPECT_FALSE(TypeParam::hideButton(*form)->visible());
    EXPECT_FALSE(form->infoButton()->visible());
    EXPECT_EQ(QApplication::focusWidget(), form);
    QTest::keyClick(form, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->findControl(TypeParam::firstStop())->widget());
}

// Through the programs' own start: the window is built, shown, and no box opens.
TYPED_TEST(EveryWindow, StartsThroughTheProgramsStart) {
    TestPlatform platform(TypeParam::title());
    std::unique_ptr<Form> window;
    QStringList shown;
    const int code = program::startWindow(
        platform,
        [](Platform& p) -> std::unique_ptr<Form> {
            return std::make_unique<typename TypeParam::Window>(p);
        },
        window, TypeParam::title().toLower(),
        [&](const QString& title, const QString& text) { shown << title << text; });
    EXPECT_EQ(code, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(platform.errors.empty());
}

} // namespace
