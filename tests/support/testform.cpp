// SPDX-License-Identifier: GPL-3.0-or-later
#include "testform.h"

namespace {

using Row = ControlRow<TestForm>;

constexpr Row kRows[] = {
    {.name = "Label1",
     .kind = Kind::Label,
     .member = &TestForm::label,
     .rect = {10, 300, 100, 16},
     .text = "étiquette"},
    {.name = "Shape1",
     .kind = Kind::Shape,
     .member = &TestForm::circle,
     .rect = {200, 200, 60, 40},
     .colour = colour::kWhite,
     .shape = ShapeKind::Circle,
     .onMouseMove = &TestForm::moved},
    {.name = "Shape2",
     .kind = Kind::Shape,
     .member = &TestForm::square,
     .rect = {240, 220, 50, 50},
     .colour = colour::kWhite,
     .onMouseMove = &TestForm::moved},
    {.name = "SpeedButton1",
     .kind = Kind::SpeedButton,
     .member = &TestForm::speedButton,
     .rect = {400, 100, 57, 33},
     .colour = colour::kBlue,
     .onClick = &TestForm::clicked},
    {.name = "Button1",
     .kind = Kind::Button,
     .member = &TestForm::buttonA,
     .rect = {10, 10, 50, 25},
     .text = "A",
     .tab = 0,
     .onClick = &TestForm::clicked},
    {.name = "Edit1",
     .kind = Kind::Edit,
     .member = &TestForm::edit,
     .rect = {10, 50, 200, 30},
     .text = "un",
     .tab = 2,
     .onDblClick = &TestForm::doubleClicked,
     .onChange = &TestForm::changed},
    {.name = "Edit2",
     .kind = Kind::Edit,
     .member = &TestForm::hiddenEdit,
     .rect = {10, 90, 100, 30},
     .text = "0",
     .visible = false,
     .tab = 3,
     .onChange = &TestForm::changed},
    {.name = "Button2",
     .kind = Kind::Button,
     .member = &TestForm::buttonB,
     .rect = {270, 250, 60, 25},
     .text = "B",
     .tab = 1,
     .onClick = &TestForm::clicked},
    {.name = "Edit3",
     .kind = Kind::Edit,
     .member = &TestForm::lastEdit,
     .rect = {10, 130, 100, 30},
     .text = "trois",
     .tab = 4,
     .onChange = &TestForm::changed},
    {.name = "Button3",
     .kind = Kind::Button,
     .member = &TestForm::buttonC,
     .rect = {100, 10, 50, 25},
     .text = "C",
     .tab = 5},
};
static_assert(layout::handlersFit<TestForm>(kRows));
static_assert(layout::membersFit<TestForm>(kRows));

constexpr TimerRow<TestForm> kTimers[] = {
    {.name = "Timer1",
     .member = &TestForm::ticker,
     .interval = 1000,
     .enabled = false,
     .onTimer = &TestForm::ticked},
};

} // namespace

TestForm::TestForm(Platform& p) : Form(p) {
    build(this, WindowLayout<TestForm>{.onDblClick = &TestForm::surfaceDoubleClicked}, kRows,
          kTimers);
}
