// SPDX-License-Identifier: GPL-3.0-or-later
#include "testform.h"

namespace {

using Row = ControlRow<TestForm>;

constexpr Row kRows[] = {
    {.name = "Label1", .kind = Kind::Label, .rect = {10, 300, 100, 16}, .text = "étiquette"},
    {.name = "Shape1",
     .kind = Kind::Shape,
     .rect = {200, 200, 60, 40},
     .colour = colour::kWhite,
     .shape = ShapeKind::Circle,
     .onMouseMove = &TestForm::moved},
    {.name = "Shape2",
     .kind = Kind::Shape,
     .rect = {240, 220, 50, 50},
     .colour = colour::kWhite,
     .onMouseMove = &TestForm::moved},
    {.name = "SpeedButton1",
     .kind = Kind::SpeedButton,
     .rect = {400, 100, 57, 33},
     .colour = colour::kBlue,
     .onClick = &TestForm::clicked},
    {.name = "Button1",
     .kind = Kind::Button,
     .rect = {10, 10, 50, 25},
     .text = "A",
     .tab = 0,
     .onClick = &TestForm::clicked},
    {.name = "Edit1",
     .kind = Kind::Edit,
     .rect = {10, 50, 200, 30},
     .text = "un",
     .tab = 2,
     .onDblClick = &TestForm::doubleClicked,
     .onChange = &TestForm::changed},
    {.name = "Edit2",
     .kind = Kind::Edit,
     .rect = {10, 90, 100, 30},
     .text = "0",
     .visible = false,
     .tab = 3,
     .onChange = &TestForm::changed},
    {.name = "Button2",
     .kind = Kind::Button,
     .rect = {270, 250, 60, 25},
     .text = "B",
     .tab = 1,
     .onClick = &TestForm::clicked},
    {.name = "Edit3",
     .kind = Kind::Edit,
     .rect = {10, 130, 100, 30},
     .text = "trois",
     .tab = 4,
     .onChange = &TestForm::changed},
    {.name = "Button3", .kind = Kind::Button, .rect = {100, 10, 50, 25}, .text = "C", .tab = 5},
    {.name = "Timer1",
     .kind = Kind::Timer,
     .interval = 1000,
     .enabled = false,
     .onTimer = &TestForm::ticked},
};
static_assert(layout::handlersFit<TestForm>(kRows));

} // namespace

TestForm::TestForm(Platform& p) : Form(p) {
    build(this, WindowLayout<TestForm>{.onDblClick = &TestForm::surfaceDoubleClicked}, kRows);
    buttonA = control<Button>("Button1");
    buttonB = control<Button>("Button2");
    buttonC = control<Button>("Button3");
    edit = control<Edit>("Edit1");
    hiddenEdit = control<Edit>("Edit2");
    lastEdit = control<Edit>("Edit3");
    label = control<Label>("Label1");
    circle = control<Shape>("Shape1");
    square = control<Shape>("Shape2");
    speedButton = control<SpeedButton>("SpeedButton1");
    ticker = timer("Timer1");
}
