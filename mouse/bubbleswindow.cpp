// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubbleswindow.h"

#include "button.h"
#include "edit.h"
#include "infopanel.h"
#include "memo.h"
#include "number.h"
#include "platform.h"
#include "shape.h"
#include "timer.h"

#include <utility>

namespace mouse {

namespace {

// The info panel's text, one entry a line.
constexpr const char* kInfoText[] = {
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

// Where a jump may take a bubble's top left corner: anywhere in 600 x 400 pixels.
constexpr int kJumpWidth = 600;
constexpr int kJumpHeight = 400;

using Row = ControlRow<BubblesWindow>;

constexpr Row bubbleRow(const char* name, Member<BubblesWindow> member, const char* accessibleName,
                        QRect rect, ShapeKind kind) {
    return {.name = name,
            .kind = Kind::Shape,
            .member = member,
            .rect = rect,
            .accessibleName = accessibleName,
            .colour = colour::kWhite,
            .shape = kind,
            .onMouseMove = &BubblesWindow::touchBubble};
}

constexpr TimerRow<BubblesWindow> timerRow(const char* name, Timer* BubblesWindow::*member,
                                           int interval, bool enabled,
                                           TimerHandler<BubblesWindow> onTimer) {
    return {.name = name,
            .member = member,
            .interval = layout::period(interval),
            .enabled = enabled,
            .onTimer = onTimer};
}

} // namespace

// The window as data, a class of the window's own so that its rows may name the
// members they set.
struct BubblesWindow::Layout {
    static constexpr Row kControls[] = {
        bubbleRow("Shape7", &BubblesWindow::squareBubble_, "bulle", {480, 224, 49, 49},
                  ShapeKind::Rectangle),
        bubbleRow("Shape8", &BubblesWindow::smallBubble_, "petite bulle", {200, 224, 41, 33},
                  ShapeKind::Circle),
        bubbleRow("Shape10", &BubblesWindow::largeBubble_, "grande bulle", {56, 280, 57, 41},
                  ShapeKind::Circle),
        bubbleRow("Shape12", &BubblesWindow::mediumBubble_, "bulle moyenne", {272, 88, 49, 41},
                  ShapeKind::Circle),
        {.name = "Edit1",
         .kind = Kind::Edit,
         .member = &BubblesWindow::timeLimit_,
         .rect = {608, 0, 33, 25},
         .text = "20",
         .accessibleName = "temps limite en secondes",
         .colour = colour::kAqua,
         .tab = 0,
         .onDblClick = &BubblesWindow::slower,
         .onChange = &BubblesWindow::correctTimeLimit},
        {.name = "Edit2",
         .kind = Kind::Edit,
         .member = &BubblesWindow::touches_,
         .rect = {96, 104, 65, 33},
         .text = "0",
         .accessibleName = "bulles touchées",
         .visible = false,
         .tab = 1,
         .onChange = &BubblesWindow::checkSuccess},
        {.name = "Edit3",
         .kind = Kind::Edit,
         .member = &BubblesWindow::seconds_,
         .rect = {568, 0, 33, 25},
         .text = "0",
         .accessibleName = "temps passé en secondes",
         .colour = colour::kYellow,
         .tab = 2,
         .onDblClick = &BubblesWindow::faster,
         .onChange = &BubblesWindow::checkTimeLimit},
        {.name = "Edit4",
         .kind = Kind::Edit,
         .member = &BubblesWindow::pauseDisplay_,
         .rect = {0, 0, 49, 25},
         .text = "4000",
         .accessibleName = "pause des bulles en millisecondes",
         .tab = 3},
        {.name = "Button1",
         .kind = Kind::Button,
         .member = &BubblesWindow::infoButton_,
         .rect = {256, 0, 57, 33},
         .text = "infos",
         .tab = 4,
         .onClick = &BubblesWindow::showInfo},
        {.name = "Button2",
         .kind = Kind::Button,
         .member = &BubblesWindow::hideButton_,
         .rect = {328, 0, 233, 33},
         .text = "ne plus voir les boutons et les infos",
         .tab = 5,
         .onClick = &BubblesWindow::hideInfo},
        {.name = "Memo1",
         .kind = Kind::Memo,
         .member = &BubblesWindow::infoPanel_,
         .rect = {48, 32, 561, 401},
         .lines = kInfoText,
         .accessibleName = "aide",
         .visible = false,
         .tab = 6},
    };
    static constexpr TimerRow<BubblesWindow> kTimers[] = {
        timerRow("Timer1", &BubblesWindow::mediumJumps_, 7000, true, &BubblesWindow::jumpBubble),
        timerRow("Timer3", &BubblesWindow::largeJumps_, 5000, true, &BubblesWindow::jumpBubble),
        timerRow("Timer4", &BubblesWindow::squareJumps_, 4000, true, &BubblesWindow::jumpBubble),
        timerRow("Timer5", &BubblesWindow::smallJumps_, 6000, true, &BubblesWindow::jumpBubble),
        timerRow("Timer6", &BubblesWindow::celebration_, 5000, false, &BubblesWindow::resetAttempt),
        timerRow("Timer7", &BubblesWindow::secondsTick_, 1000, true, &BubblesWindow::tickSecond),
    };

    static_assert(layout::handlersFit<BubblesWindow>(kControls));
    static_assert(layout::membersFit<BubblesWindow>(kControls));
    static_assert(layout::membersFit<BubblesWindow>(kTimers));

    static constexpr WindowLayout<BubblesWindow> kWindow{.colour = colour::kButtonFace,
                                                         .horizontalFollowsControls = true,
                                                         .cursor = Qt::WaitCursor,
                                                         .onDblClick = &BubblesWindow::resetAttempt,
                                                         .onActivate =
                                                             &BubblesWindow::startExercise};
};

namespace {

// Counts and limits are 32-bit and wrap around, as the number the box holds allows.
std::int32_t plus(std::int32_t v, std::int32_t d) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(d));
}

Text readAndAdd(const Edit& box, std::int32_t d) {
    return number::format(plus(number::parse(box.text()), d));
}

} // namespace

BubblesWindow::BubblesWindow(Platform& platform) : Form(platform) {
    build(this, Layout::kWindow, Layout::kControls, Layout::kTimers);
    for (Shape* s : {squareBubble_, smallBubble_, largeBubble_, mediumBubble_})
        paint(*s, s->brush());
}

// A red bubble has been touched: a screen reader says so.
void BubblesWindow::paint(Shape& bubble, Colour c) {
    bubble.setBrush(c);
    bubble.setDescription(c == colour::kRed ? "touchée" : "pas encore touchée");
}

// The count comes first: the success that the fourth bubble brings about runs
// before that bubble turns red, and an error there leaves it as it was.
void BubblesWindow::touchBubble(Shape& bubble) {
    if (bubble.brush() != colour::kRed) touches_->setText(readAndAdd(*touches_, 1));
    bubble.setShape(ShapeKind::Circle);
    paint(bubble, colour::kRed);
}

// Four bubbles: the window turns green for the celebration and the limit shrinks.
void BubblesWindow::checkSuccess() {
    if (number::parse(touches_->text()) != 4) return;
    secondsTick_->setEnabled(false);
    setColour(colour::kGreen);
    celebration_->setEnabled(true);
    timeLimit_->setText(readAndAdd(*timeLimit_, -1));
    seconds_->setText("0");
}

// The attempt starts again: run by a double-click on the free surface and by the
// end of the celebration. Forms and positions stay as they are.
void BubblesWindow::resetAttempt() {
    setColour(colour::kButtonFace);
    celebration_->setEnabled(false);
    seconds_->setText("0");
    for (Shape* s : {squareBubble_, smallBubble_, largeBubble_, mediumBubble_})
        paint(*s, colour::kWhite);
    touches_->setText("0");
    secondsTick_->setEnabled(true);
}

void BubblesWindow::tickSecond() {
    seconds_->setText(readAndAdd(*seconds_, 1));
}

// The limit is reached when the two texts are equal, not the two numbers.
void BubblesWindow::checkTimeLimit() {
    if (seconds_->text() != timeLimit_->text()) return;
    seconds_->setText("0");
    resetAttempt();
}

// A limit of one second is too short: it becomes ten. The read shows the error for
// a limit that is not a whole number.
void BubblesWindow::correctTimeLimit() {
    if (timeLimit_->text() == "1") timeLimit_->setText("10");
    number::parse(timeLimit_->text());
}

void BubblesWindow::startExercise() {
    timeLimit_->setText("20");
}

void BubblesWindow::jumpBubble(Timer& timer) {
    const std::pair<Timer*, Shape*> jumps[] = {{mediumJumps_, mediumBubble_},
                                               {largeJumps_, largeBubble_},
                                               {squareJumps_, squareBubble_},
                                               {smallJumps_, smallBubble_}};
    for (const auto& [t, bubble] : jumps) {
        if (t != &timer) continue;
        random_.reseed(platform().timeOfDay());
        bubble->setLeft(random_.below(kJumpWidth));
        bubble->setTop(random_.below(kJumpHeight));
    }
}

// Periods are 16-bit and wrap around. A refused timer ends the handler there: the
// timers after it and the pause display keep their old values.
void BubblesWindow::changePace(int stepMs) {
    for (Timer* t : {largeJumps_, mediumJumps_, squareJumps_, smallJumps_})
        t->setInterval(static_cast<std::uint16_t>(t->interval() + stepMs));
    pauseDisplay_->setText(number::format(squareJumps_->interval()));
}

void BubblesWindow::slower() {
    changePace(1000);
}
void BubblesWindow::faster() {
    changePace(-1000);
}

void BubblesWindow::showInfo() {
    infopanel::open(*infoPanel_, *hideButton_);
}

void BubblesWindow::hideInfo() {
    infopanel::withdraw(*infoPanel_, *hideButton_, *infoButton_);
}

} // namespace mouse
