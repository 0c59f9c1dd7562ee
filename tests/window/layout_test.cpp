// SPDX-License-Identifier: GPL-3.0-or-later
// The checks a window's layout table passes at compile time, and the members its
// rows set as the window is built.
#include "form.h"
#include "windowfixture.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

// A window class as the tables see it: members to keep controls in, handlers.
struct Probe {
    Edit* box = nullptr;
    Edit* otherBox = nullptr;
    Button* key = nullptr;
    Shape* bubble = nullptr;
    Timer* ticker = nullptr;
    SpeedButton* speedKey = nullptr;
    Memo* sheet = nullptr;
    Label* caption = nullptr;
    void pressed(Button&) {}
    void passed(Shape&) {}
    void ticked(Timer&) {}
    void changed() {}
};
using Row = ControlRow<Probe>;

constexpr Row kSound[] = {
    {.name = "Edit1", .kind = Kind::Edit, .member = &Probe::box, .onChange = &Probe::changed},
    {.name = "Edit2", .kind = Kind::Edit, .member = &Probe::otherBox},
    {.name = "Button1", .kind = Kind::Button, .member = &Probe::key, .onClick = &Probe::pressed},
    {.name = "Button2", .kind = Kind::Button, .onClick = &Probe::pressed},
    {.name = "Shape1",
     .kind = Kind::Shape,
     .member = &Probe::bubble,
     .onMouseMove = &Probe::passed},
};
static_assert(layout::membersFit<Probe>(kSound));
static_assert(layout::handlersFit<Probe>(kSound));
constexpr TimerRow<Probe> kSoundTimers[] = {
    {.name = "Timer1", .member = &Probe::ticker, .onTimer = &Probe::ticked},
    {.name = "Timer2", .onTimer = &Probe::changed},
};
static_assert(layout::membersFit<Probe>(kSoundTimers));

// Each kind of control kept in a member of its own type.
constexpr Row kEachKind[] = {
    {.name = "Button1", .kind = Kind::Button, .member = &Probe::key},
    {.name = "SpeedButton1", .kind = Kind::SpeedButton, .member = &Probe::speedKey},
    {.name = "Edit1", .kind = Kind::Edit, .member = &Probe::box},
    {.name = "Memo1", .kind = Kind::Memo, .member = &Probe::sheet},
    {.name = "Label1", .kind = Kind::Label, .member = &Probe::caption},
    {.name = "Shape1", .kind = Kind::Shape, .member = &Probe::bubble},
};
static_assert(layout::membersFit<Probe>(kEachKind));
// A member of another type than the control the row builds.
constexpr Row kEditKeptAsButton[] = {
    {.name = "Edit1", .kind = Kind::Button, .member = &Probe::box}};
static_assert(!layout::membersFit<Probe>(kEditKeptAsButton));
constexpr Row kMemoKeptAsEdit[] = {{.name = "Memo1", .kind = Kind::Edit, .member = &Probe::sheet}};
static_assert(!layout::membersFit<Probe>(kMemoKeptAsEdit));
constexpr Row kSpeedButtonKeptAsLabel[] = {
    {.name = "SpeedButton1", .kind = Kind::Label, .member = &Probe::speedKey}};
static_assert(!layout::membersFit<Probe>(kSpeedButtonKeptAsLabel));
// Timers are no controls: a control's row cannot keep one, nor take a tick's handler.
static_assert(!std::is_constructible_v<Member<Probe>, Timer * Probe::*>);
static_assert(!std::is_constructible_v<Handler<Probe>, void (Probe::*)(Timer&)>);
// Two rows that set the same member: the second would hide the first.
constexpr Row kOneMemberTwice[] = {
    {.name = "Edit1", .kind = Kind::Edit, .member = &Probe::box},
    {.name = "Edit2", .kind = Kind::Edit, .member = &Probe::box},
};
static_assert(!layout::membersFit<Probe>(kOneMemberTwice));
constexpr TimerRow<Probe> kOneTimerTwice[] = {
    {.name = "Timer1", .member = &Probe::ticker},
    {.name = "Timer2", .member = &Probe::ticker},
};
static_assert(!layout::membersFit<Probe>(kOneTimerTwice));
// Handlers that cannot take what their event hands them.
constexpr Row kKeyHandlerOnABox[] = {
    {.name = "Edit1", .kind = Kind::Edit, .onClick = &Probe::pressed}};
static_assert(!layout::handlersFit<Probe>(kKeyHandlerOnABox));
constexpr Row kChangeOnAKey[] = {
    {.name = "Button1", .kind = Kind::Button, .onChange = &Probe::changed}};
static_assert(!layout::handlersFit<Probe>(kChangeOnAKey));

// Each member is the control of its own row, whatever the order of the rows, and
// a click on a kept key reaches the handler.
class KeptForm : public Form {
public:
    explicit KeptForm(Platform& p) : Form(p) {
        static constexpr TimerRow<KeptForm> timers[] = {
            {.name = "Timer1", .member = &KeptForm::ticker, .enabled = false}};
        static constexpr ControlRow<KeptForm> rows[] = {
            {.name = "Button2",
             .kind = Kind::Button,
             .rect = {10, 40, 50, 25},
             .text = "B",
             .tab = 1},
            {.name = "Button1",
             .kind = Kind::Button,
             .member = &KeptForm::key,
             .rect = {10, 10, 50, 25},
             .text = "A",
             .tab = 0,
             .onClick = &KeptForm::pressed},
            {.name = "Edit1",
             .kind = Kind::Edit,
             .member = &KeptForm::box,
             .rect = {10, 80, 100, 30}},
        };
        static_assert(layout::membersFit<KeptForm>(rows));
        build(this, WindowLayout<KeptForm>{}, rows, timers);
    }
    void pressed(Button& b) { pressedKey = &b; }

    Button* key = nullptr;
    Edit* box = nullptr;
    Timer* ticker = nullptr;
    Button* pressedKey = nullptr;
};

TEST(LayoutMembers, EachMemberIsTheControlOfItsOwnRow) {
    WindowHarness<KeptForm> harness{QStringLiteral("Motamo")};
    KeptForm& form = harness.open();
    ASSERT_NE(form.key, nullptr);
    ASSERT_NE(form.box, nullptr);
    EXPECT_EQ(form.key, form.findControl("Button1"));
    EXPECT_EQ(form.box, form.findControl("Edit1"));
    EXPECT_EQ(form.ticker, form.timer("Timer1"));
    QTest::mouseClick(form.key->widget(), Qt::LeftButton);
    EXPECT_EQ(form.pressedKey, form.key);
}

} // namespace
