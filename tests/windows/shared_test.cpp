// SPDX-License-Identifier: GPL-3.0-or-later
// What both programs' windows do alike: they cover the screen, ask only for
// installed fonts, give screen readers names, fill the info panel when it is first
// shown, open and withdraw it, and start through the programs' own start.
#include "bubbleswindow.h"
#include "button.h"
#include "letterswindow.h"
#include "memo.h"
#include "program.h"
#include "windowfixture.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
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
                {"Shape8", "petite bulle"},
                {"Shape10", "grande bulle"},
                {"Shape12", "bulle moyenne"},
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
