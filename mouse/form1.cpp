/*
 * A pointer exercise without clicks: moving over the four bubbles turns them red, and four reds
 * turn the window green until a timer starts the next attempt. The window is described in tables
 * whose strings name its controls and handlers; the constructor builds from them and then looks
 * the controls up by name. The running state sits in the edit boxes as text: Edit1 has the limit,
 * Edit2 the touches, Edit3 the seconds. Writing to one of these runs its change handler inside the
 * call, so a touch or a tick can set off a success or a reset before the writing line returns.
 */
#include "form1.h"

#include "button.h"
#include "edit.h"
#include "infopanel.h"
#include "memo.h"
#include "number.h"
#include "platform.h"
#include "shape.h"
#include "timer.h"

#include <array>

namespace {

// The info panel's text, one entry a line.
constexpr std::array<const char*, 42> kInfoText = {
    "infos",
    "Exercice de souris pour l'école maternelle",
    "Programme libre, offert aux écoles",
    "Conçu pour la classe, avec les enseignants",
    "Remarques et contributions : adressez-les à l'équipe qui maintient le programme",
    "par l'intermédiaire de l'école",
    "Merci aux classes qui l'essaient et nous font part de leurs idées",
    "",
    "bullico",
    "programme pour les petits(3-4ans)  sans que l'enseignant soit présent",
    "Je pense que pour profiter rapidement des programmes où il faut cliquer ,",
    "il faut d'abord que l'enfant ait compris que bouger la souris sert à quelque chose",
    "Commencer par des programmes où il faut cliquer prend trop de temps à ",
    "l'enseignant qui passe son temps à \"réparer les clics non désirés\"",
    "",
    "descriptif",
    "4 bulles bougent sur l'écran ",
    "elles se colorient quand la souris passe dessus",
    "quand toutes les bulles sont coloriées l'écran devient tout vert",
    "au bout de 5secondes d'écran vert toutes les bulles et l'écran redeviennent à l'état ",
    "initial",
    "options ",
    "possibilités",
    "1----> de régler le temps pour faire l'exercice (20s par défaut)",
    "ce temps  diminue à chaque réussite mais peut se changer au clavier ",
    "2---->de régler la période pendant laquelle les bulles sont immobiles entre 4 et 8s ",
    "par défaut suivant les bulles",
    "double click sur la zone jaune cet intervalle diminue jusqu'à 1s",
    "double click sur la zone bleue cet intervalle augmente jusqu'à immobilité",
    "",
    "3 ---->pas de possibilité de sortir du jeu sauf combinaison alt F4 au clavier",
    "",
    "Écrit en C++ avec la bibliothèque Qt",
    "216ko",
    "nécessite Windows 3.1et 286 au minimum",
    "",
    "Remarque: quand l'enfant met moins de 10s à recouvrir les bulles il est mûr pour ",
    "cliquer...",
    "",
    "",
    "",
    "",
};

// Bubbles start white because touch() takes a colour other than red to mean not yet counted.
constexpr ControlRow bubbleRow(const char* name, QRect rect, ShapeKind kind,
                               const char* onMouseMove) {
    return {.name = name,
            .kind = Kind::Shape,
            .rect = rect,
            .colour = colour::kWhite,
            .shape = kind,
            .onMouseMove = onMouseMove};
}

constexpr ControlRow timerRow(const char* name, int interval, bool enabled, const char* onTimer) {
    return {.name = name,
            .kind = Kind::Timer,
            .interval = interval,
            .enabled = enabled,
            .onTimer = onTimer};
}

// The names are keys: the constructor asks for these exact strings, and the handler strings must
// match kHandlers. Edit4 starts at 4000 to agree with the interval of Timer4, which it displays.
// Timer6 starts disabled, since it runs only during the green screen.
const ControlRow kControls[] = {
    bubbleRow("Shape7", {480, 224, 49, 49}, ShapeKind::Rectangle, "Shape7MouseMove"),
    bubbleRow("Shape8", {200, 224, 41, 33}, ShapeKind::Circle, "Shape8MouseMove"),
    bubbleRow("Shape10", {56, 280, 57, 41}, ShapeKind::Circle, "Shape10MouseMove"),
    bubbleRow("Shape12", {272, 88, 49, 41}, ShapeKind::Circle, "Shape12MouseMove"),
    {.name = "Edit1",
     .kind = Kind::Edit,
     .rect = {608, 0, 33, 25},
     .text = "20",
     .colour = colour::kAqua,
     .tab = 0,
     .onDblClick = "Edit1DblClick",
     .onChange = "Edit1Change"},
    {.name = "Edit2",
     .kind = Kind::Edit,
     .rect = {96, 104, 65, 33},
     .text = "0",
     .visible = false,
     .tab = 1,
     .onChange = "Edit2Change"},
    {.name = "Edit3",
     .kind = Kind::Edit,
     .rect = {568, 0, 33, 25},
     .text = "0",
     .colour = colour::kYellow,
     .tab = 2,
     .onDblClick = "Edit3DblClick",
     .onChange = "Edit3Change"},
    {.name = "Edit4", .kind = Kind::Edit, .rect = {0, 0, 49, 25}, .text = "4000", .tab = 3},
    {.name = "Button1",
     .kind = Kind::Button,
     .rect = {256, 0, 57, 33},
     .text = "infos",
     .tab = 4,
     .onClick = "Button1Click"},
    {.name = "Button2",
     .kind = Kind::Button,
     .rect = {328, 0, 233, 33},
     .text = "ne plus voir les boutons et les infos",
     .tab = 5,
     .onClick = "Button2Click"},
    {.name = "Memo1",
     .kind = Kind::Memo,
     .rect = {48, 32, 561, 401},
     .lines = kInfoText,
     .visible = false,
     .tab = 6},
    timerRow("Timer1", 7000, true, "Timer1Timer"),
    timerRow("Timer3", 5000, true, "Timer3Timer"),
    timerRow("Timer4", 4000, true, "Timer4Timer"),
    timerRow("Timer5", 6000, true, "Timer5Timer"),
    timerRow("Timer6", 5000, false, "FormDblClick"),
    timerRow("Timer7", 1000, true, "Timer7Timer"),
};

constexpr WindowSpec kWindow{.caption = "bouger la souris sans cliquer",
                             .colour = colour::kButtonFace,
                             .horizontalFollowsControls = true,
                             .cursor = Qt::WaitCursor,
                             .onDblClick = "FormDblClick",
                             .onActivate = "FormActivate"};

// FormDblClick has one entry but two users, the window's double-click and Timer6. The compiler
// doesn't compare these strings with those in the tables above, so a renamed handler has to be
// changed in both places.
const HandlerEntry<TForm1> kHandlers[] = {
    {"Shape7MouseMove", &TForm1::Shape7MouseMove},
    {"Shape8MouseMove", &TForm1::Shape8MouseMove},
    {"Shape10MouseMove", &TForm1::Shape10MouseMove},
    {"Shape12MouseMove", &TForm1::Shape12MouseMove},
    {"Edit2Change", &TForm1::Edit2Change},
    {"FormDblClick", &TForm1::FormDblClick},
    {"Timer7Timer", &TForm1::Timer7Timer},
    {"Edit3Change", &TForm1::Edit3Change},
    {"Edit1Change", &TForm1::Edit1Change},
    {"FormActivate", &TForm1::FormActivate},
    {"Timer1Timer", &TForm1::Timer1Timer},
    {"Timer3Timer", &TForm1::Timer3Timer},
    {"Timer4Timer", &TForm1::Timer4Timer},
    {"Timer5Timer", &TForm1::Timer5Timer},
    {"Edit1DblClick", &TForm1::Edit1DblClick},
    {"Edit3DblClick", &TForm1::Edit3DblClick},
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
};

// Counts and limits are 32-bit and wrap around, as the number the box holds allows.
std::int32_t plus(std::int32_t v, std::int32_t d) {
    // Adding as unsigned avoids signed overflow, which is undefined: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(d));
}

// Only computes the new text, so the box keeps its old one until the caller writes it back: "20"
// with -1 returns "19".
Text readAndAdd(const Edit& box, std::int32_t d) {
    return number::format(plus(number::parse(box.text()), d));
}

} // namespace

TForm1::TForm1(Platform& platform) : Form(platform) {
    // Building comes first because the lookups below need the controls to exist. The handlers
    // dereference these members, so a control used by a new handler needs its own lookup here.
    build(kWindow, kControls, bindHandlers<TForm1>(this, kHandlers));
    Shape7 = control<Shape>("Shape7");
    Shape8 = control<Shape>("Shape8");
    Shape10 = control<Shape>("Shape10");
    Shape12 = control<Shape>("Shape12");
    Edit1 = control<Edit>("Edit1");
    Edit2 = control<Edit>("Edit2");
    Edit3 = control<Edit>("Edit3");
    Edit4 = control<Edit>("Edit4");
    Button1 = control<Button>("Button1");
    Button2 = control<Button>("Button2");
    Memo1 = control<Memo>("Memo1");
    Timer1 = timer("Timer1");
    Timer3 = timer("Timer3");
    Timer4 = timer("Timer4");
    Timer5 = timer("Timer5");
    Timer6 = timer("Timer6");
    Timer7 = timer("Timer7");
}

// The count comes first: the success that the fourth bubble brings about runs
// before that bubble turns red, and an error there leaves it as it was.
void TForm1::touch(Shape& bubble) {
    // The pointer sends many moves while it crosses a bubble; the test for red lets only the first
    // one count. The number in Edit2 thus follows the number of red bubbles.
    if (bubble.brush() != colour::kRed) Edit2->setText(readAndAdd(*Edit2, 1));
    bubble.setShape(ShapeKind::Circle);
    bubble.setBrush(colour::kRed);
}

void TForm1::Shape7MouseMove(Control*) {
    touch(*Shape7);
}
void TForm1::Shape8MouseMove(Control*) {
    touch(*Shape8);
}
void TForm1::Shape10MouseMove(Control*) {
    touch(*Shape10);
}
void TForm1::Shape12MouseMove(Control*) {
    touch(*Shape12);
}

// Four bubbles: the window turns green for the celebration and the limit shrinks.
void TForm1::Edit2Change(Control*) {
    // The reset writes "0" to Edit2 and so comes through here as well; this test makes that call
    // do nothing.
    if (number::parse(Edit2->text()) != 4) return;
    // The seconds stop so that the green screen doesn't use up the time of an attempt.
    Timer7->setEnabled(false);
    setColour(colour::kGreen);
    Timer6->setEnabled(true);
    // This runs Edit1Change, so a limit of "2" drops to "1" and ends up as "10".
    Edit1->setText(readAndAdd(*Edit1, -1));
    Edit3->setText("0");
}

// The attempt starts again: run by a double-click on the free surface and by the
// end of the celebration. Forms and positions stay as they are.
void TForm1::FormDblClick(Control*) {
    setColour(colour::kButtonFace);
    // Stopping Timer6 makes the celebration end once, and a double-click during the green screen
    // also cancels the reset still to come.
    Timer6->setEnabled(false);
    Edit3->setText("0");
    // White bubbles and a zero count belong together: with one and not the other, four touches
    // would no longer bring the count to 4.
    for (Shape* s : {Shape7, Shape8, Shape10, Shape12})
        s->setBrush(colour::kWhite);
    Edit2->setText("0");
    // Needed after a success, which stopped this timer; after a missed limit it is still running.
    Timer7->setEnabled(true);
}

void TForm1::Timer7Timer(Control*) {
    // The limit is checked through the change this causes: with a limit of "20", the tick that
    // turns "19" into "20" resets the attempt.
    Edit3->setText(readAndAdd(*Edit3, 1));
}

// The limit is reached when the two texts are equal, not the two numbers.
void TForm1::Edit3Change(Control* sender) {
    // A limit typed as "020" is not met by a count of "20".
    if (Edit3->text() != Edit1->text()) return;
    // The change runs this handler again, nested; with a limit such as "20" the inner call finds
    // "0" different and returns.
    Edit3->setText("0");
    FormDblClick(sender);
}

// A limit of one second is too short: it becomes ten. The read shows the error for
// a limit that is not a whole number.
void TForm1::Edit1Change(Control*) {
    // Writing "10" calls this handler again before the read below.
    if (Edit1->text() == "1") Edit1->setText("10");
    number::parse(Edit1->text());
}

void TForm1::FormActivate(Control*) {
    // Activation puts back a limit that had shrunk or been typed in, but leaves the touches and
    // the seconds as they are.
    Edit1->setText("20");
}

// Moves the bubble without changing its colour, so a touched one stays red and counted. The
// numbers drawn place the top left corner, so the bubble itself can reach further right and down.
void TForm1::jump(Shape& bubble) {
    random_.reseed(platform().timeOfDay());
    bubble.setLeft(random_.below(600));
    bubble.setTop(random_.below(400));
}

// Timer and bubble numbers don't correspond: Timer1 moves Shape12, Timer3 Shape10, Timer4 Shape7
// and Timer5 Shape8. Nothing stops these four during the green screen, so the bubbles go on
// jumping.
void TForm1::Timer1Timer(Control*) {
    jump(*Shape12);
}
void TForm1::Timer3Timer(Control*) {
    jump(*Shape10);
}
void TForm1::Timer4Timer(Control*) {
    jump(*Shape7);
}
void TForm1::Timer5Timer(Control*) {
    jump(*Shape8);
}

// Periods are 16-bit and wrap around. A refused timer ends the handler there: the
// timers after it and the pause display keep their old values.
void TForm1::changePace(int stepMs) {
    // The cast keeps the low 16 bits: 65000 plus 1000 is 66000, which becomes 464.
    for (Timer* t : {Timer3, Timer1, Timer4, Timer5})
        t->setInterval(static_cast<std::uint16_t>(t->interval() + stepMs));
    // Timer4 stands for all four: they move by the same step, so from 4000, 5000, 6000 and 7000 it
    // stays the shortest until a period wraps.
    Edit4->setText(number::format(Timer4->interval()));
}

// The double-click changes the pace of the bubbles, not the limit shown in this box; Edit3 does
// the opposite step.
void TForm1::Edit1DblClick(Control*) {
    changePace(1000);
}
void TForm1::Edit3DblClick(Control*) {
    changePace(-1000);
}

void TForm1::Button1Click(Control*) {
    infopanel::open(*Memo1, *Button2);
}

// Button1 is passed as well because, as the caption of Button2 says, the buttons go away along
// with the infos.
void TForm1::Button2Click(Control*) {
    infopanel::withdraw(*Memo1, *Button2, *Button1);
}
