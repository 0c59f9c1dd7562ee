/*
 * Builds the test window from two constant tables, one describing the controls and one pairing
 * handler names with member functions. The constructor gives both to build, then looks the
 * controls up by name and keeps pointers to them for the tests. Names are the only link between
 * the tables and the fields, so a renamed control or handler has to be changed in each place that
 * spells it.
 */
#include "testform.h"

namespace {

// Row order and tab order differ on purpose for the tests' sake: Button2 has tab 1 but comes after
// Edit1 and Edit2, which have 2 and 3. Rectangles are left, top, width, height: Shape1 spans 200
// to 260 across and Shape2 starts at 240, so they share a strip 20 wide. Button3 names no handler,
// so clicking it logs nothing.
const ControlRow kRows[] = {
    {.name = "Label1", .kind = Kind::Label, .rect = {10, 300, 100, 16}, .text = "étiquette"},
    {.name = "Shape1",
     .kind = Kind::Shape,
     .rect = {200, 200, 60, 40},
     .colour = colour::kWhite,
     .shape = ShapeKind::Circle,
     .onMouseMove = "Shape1MouseMove"},
    // Overlaps Shape1 and lies partly under Button2.
    {.name = "Shape2",
     .kind = Kind::Shape,
     .rect = {240, 220, 50, 50},
     .colour = colour::kWhite,
     .onMouseMove = "Shape2MouseMove"},
    {.name = "SpeedButton1",
     .kind = Kind::SpeedButton,
     .rect = {400, 100, 57, 33},
     .colour = colour::kBlue,
     .onClick = "SpeedButton1Click"},
    {.name = "Button1",
     .kind = Kind::Button,
     .rect = {10, 10, 50, 25},
     .text = "A",
     .tab = 0,
     .onClick = "Button1Click"},
    {.name = "Edit1",
     .kind = Kind::Edit,
     .rect = {10, 50, 200, 30},
     .text = "un",
     .tab = 2,
     .onDblClick = "Edit1DblClick",
     .onChange = "Edit1Change"},
    {.name = "Edit2",
     .kind = Kind::Edit,
     .rect = {10, 90, 100, 30},
     .text = "0",
     .visible = false,
     .tab = 3,
     .onChange = "Edit2Change"},
    {.name = "Button2",
     .kind = Kind::Button,
     .rect = {270, 250, 60, 25},
     .text = "B",
     .tab = 1,
     .onClick = "Button2Click"},
    {.name = "Edit3",
     .kind = Kind::Edit,
     .rect = {10, 130, 100, 30},
     .text = "trois",
     .tab = 4,
     .onChange = "Edit3Change"},
    {.name = "Button3", .kind = Kind::Button, .rect = {100, 10, 50, 25}, .text = "C", .tab = 5},
    {.name = "Timer1",
     .kind = Kind::Timer,
     .interval = 1000,
     .enabled = false,
     .onTimer = "Timer1Timer"},
};

// Each name a row or the form's own description uses as an event has its entry here. A new event
// needs the method in the class, an entry here and the name in its row.
const HandlerEntry<TestForm> kHandlers[] = {
    {"Button1Click", &TestForm::Button1Click},
    {"Button2Click", &TestForm::Button2Click},
    {"Edit1Change", &TestForm::Edit1Change},
    {"Edit2Change", &TestForm::Edit2Change},
    {"Edit3Change", &TestForm::Edit3Change},
    {"Edit1DblClick", &TestForm::Edit1DblClick},
    {"Shape1MouseMove", &TestForm::Shape1MouseMove},
    {"Shape2MouseMove", &TestForm::Shape2MouseMove},
    {"SpeedButton1Click", &TestForm::SpeedButton1Click},
    {"Timer1Timer", &TestForm::Timer1Timer},
    {"FormDblClick", &TestForm::FormDblClick},
};

} // namespace

TestForm::TestForm(Platform& p) : Form(p) {
    build({.caption = "Test", .onDblClick = "FormDblClick"}, kRows,
          bindHandlers<TestForm>(this, kHandlers));
    // These lookups come after build, which is given the rows they refer to. The type asked for
    // has to agree with the row's kind.
    Button1 = control<Button>("Button1");
    Button2 = control<Button>("Button2");
    Button3 = control<Button>("Button3");
    Edit1 = control<Edit>("Edit1");
    Edit2 = control<Edit>("Edit2");
    Edit3 = control<Edit>("Edit3");
    Label1 = control<Label>("Label1");
    Shape1 = control<Shape>("Shape1");
    Shape2 = control<Shape>("Shape2");
    SpeedButton1 = control<SpeedButton>("SpeedButton1");
    Timer1 = timer("Timer1");
}
