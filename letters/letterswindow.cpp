// SPDX-License-Identifier: GPL-3.0-or-later
#include "letterswindow.h"

#include "accessible.h"
#include "button.h"
#include "edit.h"
#include "infopanel.h"
#include "label.h"
#include "memo.h"
#include "platform.h"
#include "printdevice.h"
#include "speedbutton.h"
#include "textprinter.h"

#include <cmath>

namespace letters {

namespace {

using colour::kButtonFace;

// The info panel's text, one entry a line.
constexpr const char* kInfoText[] = {
    "infos",
    "Exercice de lettres pour l'école maternelle",
    "Programme libre, offert aux écoles",
    "Conçu pour la classe, avec les enseignants",
    "Remarques et contributions : adressez-les à l'équipe qui maintient le programme",
    "par l'intermédiaire de l'école",
    "",
    "",
    "Reconnaissance  et utilisation des lettres majuscules",
    "L'enseignant écrit un mot au clavier en majuscules ( zone d'édition du haut).",
    "L'enfant doit écrire le même mot en cliquant sur les lettres avec la souris .",
    "Seules les bonnes lettres sont acceptées.",
    "Quand le mot est reconstitué ,l'écran devient tout rouge.",
    "Cliquer sur la touche blanche pour recommencer.",
    "Alt F4 pour sortir de l'exercice.",
    "Possibilité de gommer sur la zone du bas (caractère par caractère avec la touche grise ou ",
    "zone sélectionnée avec la touche bleue)",
    "Possibilité d' imprimer (double -click pour voir l'ascenseur ,descendre , double click sur "
    "la ",
    "zone( oui/non ).",
    "",
    "Cet exercice a plus d'intérêt s'il est couplé avec une activité sans ordinateur (j'utilise "
    "un ",
    "casier pour le bricolage  de 32 tiroirs  dans lesquels j'ai aussi toutes les lettres de ",
    "l'alphabet).Je demande aux enfants de trouver les tiroirs (même disposition que sur le ",
    "programme) et de reconstituer leurs prénoms ou autres mots.",
    "",
    "Écrit en C++ avec la bibliothèque Qt",
    "Nécessite Windows 3.1 et pc 286 minimum",
    "796 ko",
};

constexpr FontStyle kArial27{.family = "Arial", .height = 27};
constexpr FontStyle kArial27BoldMaroon{
    .family = "Arial", .height = 27, .bold = true, .colour = colour::kMaroon};
constexpr FontStyle kArial27Green{.family = "Arial", .height = 27, .colour = colour::kGreen};
constexpr FontStyle kArial48{.family = "Arial", .height = 48};

using Row = ControlRow<LettersWindow>;

// A character key of the grid: 49 x 25, columns at 90, 152, 214, 276, rows 32 apart.
// Each key types its caption.
// Keys whose character a screen reader would not say carry its name.
constexpr Row key(const char* name, const char* caption, int column, int row, int tab,
                  const char* spokenName = nullptr) {
    return {.name = name,
            .kind = Kind::Button,
            .rect = {90 + 62 * column, row < 7 ? 32 + 32 * row : 264, 49, 25},
            .text = caption,
            .accessibleName = spokenName,
            .tab = tab,
            .onClick = &LettersWindow::typeCharacter};
}

} // namespace

// The window as data, a class of the window's own so that its rows may name the
// members they set.
struct LettersWindow::Layout {
    static constexpr Row kControls[] = {
        {.name = "SpeedButton1",
         .kind = Kind::SpeedButton,
         .member = &LettersWindow::newWordKey_,
         .rect = {544, 256, 57, 33},
         .accessibleName = "touche blanche : nouveau mot",
         .colour = colour::rgb(255, 251, 240),
         .onClick = &LettersWindow::newWord},
        {.name = "SpeedButton2",
         .kind = Kind::SpeedButton,
         .member = &LettersWindow::eraseSelectionKey_,
         .rect = {544, 184, 57, 33},
         .accessibleName = "touche bleue : effacer la sélection",
         .colour = colour::rgb(0, 0, 255),
         .onClick = &LettersWindow::eraseSelection},
        {.name = "Label1",
         .kind = Kind::Label,
         .member = &LettersWindow::printSwitchLabel_,
         .rect = {208, 528, 140, 16},
         .text = "activation imprimante"},
        key("Button1", "A", 0, 0, 0),
        key("Button2", "E", 0, 1, 1),
        key("Button3", "Q", 0, 4, 2),
        key("Button4", "P", 3, 3, 3),
        key("Button5", "O", 2, 3, 4),
        key("Button6", "I", 0, 2, 5),
        key("Button7", "M", 0, 3, 6),
        key("Button8", "N", 1, 3, 7),
        key("Button9", "J", 1, 2, 8),
        key("Button10", "L", 3, 2, 9),
        key("Button11", "K", 2, 2, 10),
        key("Button12", "F", 1, 1, 11),
        key("Button13", "G", 2, 1, 12),
        key("Button14", "H", 3, 1, 13),
        key("Button15", "D", 3, 0, 14),
        key("Button16", "C", 2, 0, 15),
        key("Button17", "B", 1, 0, 16),
        key("Button18", "U", 0, 5, 17),
        key("Button19", "V", 1, 5, 18),
        key("Button20", "W", 2, 5, 19),
        key("Button21", "X", 3, 5, 20),
        key("Button22", "R", 1, 4, 21),
        key("Button23", "S", 2, 4, 22),
        key("Button24", "T", 3, 4, 23),
        key("Button25", "Y", 0, 6, 24),
        key("Button26", "Z", 1, 6, 25),
        {.name = "Edit1",
         .kind = Kind::Edit,
         .member = &LettersWindow::answer_,
         .rect = {56, 403, 489, 40},
         .accessibleName = "zone de réponse",
         .font = kArial27,
         .tab = 26,
         .onChange = &LettersWindow::checkWord},
        key("Button28", " ", 0, 7, 27, "espace"),
        key("Button29", ".", 3, 7, 28, "point"),
        key("Button31", "-", 1, 7, 29, "tiret"),
        key("Button30", ",", 2, 7, 30, "virgule"),
        // Hidden and never clicked: its click handler is the print job.
        {.name = "Button32",
         .kind = Kind::Button,
         .rect = {496, 8, 41, 49},
         .text = "Button32",
         .accessibleName = "imprimer le mot",
         .visible = false,
         .tab = 31,
         .onClick = &LettersWindow::printAnswer},
        {.name = "Button34",
         .kind = Kind::Button,
         .member = &LettersWindow::eraseKey_,
         .rect = {544, 120, 57, 33},
         .text = "",
         .accessibleName = "touche grise : effacer la dernière lettre",
         .tab = 32,
         .onClick = &LettersWindow::eraseLast},
        {.name = "Edit2",
         .kind = Kind::Edit,
         .member = &LettersWindow::model_,
         .rect = {56, 312, 489, 40},
         .accessibleName = "zone du modèle",
         .font = kArial27BoldMaroon,
         .colour = colour::kWhite,
         .tab = 33},
        {.name = "Edit3",
         .kind = Kind::Edit,
         .member = &LettersWindow::hint_,
         .rect = {56, 357, 40, 40},
         .accessibleName = "lettre attendue",
         .font = kArial27Green,
         .tab = 34},
        {.name = "Memo1",
         .kind = Kind::Memo,
         .member = &LettersWindow::printSheet_,
         .rect = {0, 112, 721, 137},
         .accessibleName = "feuille d'impression",
         .font = kArial48,
         .visible = false,
         .tab = 35},
        {.name = "Edit4",
         .kind = Kind::Edit,
         .member = &LettersWindow::printSwitch_,
         .rect = {400, 520, 33, 33},
         .text = "non",
         .accessibleName = "activation de l'impression",
         .tab = 36,
         .onDblClick = &LettersWindow::togglePrinting},
        {.name = "Button27",
         .kind = Kind::Button,
         .member = &LettersWindow::hideInfoButton_,
         .rect = {240, 0, 193, 25},
         .text = "ne plus voir les infos",
         .visible = false,
         .tab = 37,
         .onClick = &LettersWindow::hideInfo},
        {.name = "Button33",
         .kind = Kind::Button,
         .member = &LettersWindow::infoButton_,
         .rect = {528, 0, 105, 25},
         .text = "infos",
         .tab = 38,
         .onClick = &LettersWindow::showInfo},
        {.name = "Memo2",
         .kind = Kind::Memo,
         .member = &LettersWindow::infoPanel_,
         .rect = {16, 32, 625, 409},
         .lines = kInfoText,
         .accessibleName = "aide",
         .visible = false,
         .tab = 39},
    };

    static_assert(layout::handlersFit<LettersWindow>(kControls));
    static_assert(layout::membersFit<LettersWindow>(kControls));

    static constexpr WindowLayout<LettersWindow> kWindow{
        .colour = kButtonFace, .verticalRange = 700, .onDblClick = &LettersWindow::toggleScrollBar};
};

LettersWindow::LettersWindow(Platform& platform) : Form(platform) {
    build(this, Layout::kWindow, Layout::kControls);
    accessible::tie(printSwitchLabel_->widget(), printSwitch_->widget());
}

void LettersWindow::typeCharacter(Button& key) {
    answer_->setText(text::join(answer_->text(), key.caption()));
}

// The word check: keeps the answer a prefix of the model word, taking a wrong last
// character back and showing the expected one above its place; a complete word
// turns the window red and, with printing on, is printed.
void LettersWindow::checkWord() {
    Text answer = answer_->text();
    Text model = model_->text();
    if (answer == model) {
        setColour(colour::kRed);
        if (printSwitch_->text() == "oui") printAnswer();
    }

    // The print job lets the window handle input: read both words again.
    answer = answer_->text();
    model = model_->text();
    if (answer == model) return;

    const int n = text::length(answer);
    const Text prefix = text::copy(model, 1, n);
    const Text expected = text::copy(model, n, 1);
    if (answer == prefix) {
        hint_->setText({});
        return;
    }
    // The hint box steps a fixed 20 pixels a character, whatever the font.
    hint_->setLeft(20 * n + 36);
    text::remove(answer, n, 1);
    answer_->setText(answer); // runs the check again on the shortened word
    hint_->setText(expected);
}

// The grey key erases the last character; the colour is set first, so an erase
// that completes the word leaves the window red.
void LettersWindow::eraseLast() {
    setColour(kButtonFace);
    Text answer = answer_->text();
    text::remove(answer, text::length(answer), 1);
    answer_->setText(answer);
}

// The blue key erases the selection in the answer zone.
void LettersWindow::eraseSelection() {
    answer_->deleteSelection();
    setColour(kButtonFace);
}

// The white key empties the answer zone for a new word.
void LettersWindow::newWord() {
    answer_->setText({});
    setColour(kButtonFace);
}

void LettersWindow::showInfo() {
    infopanel::open(*infoPanel_, *hideInfoButton_);
}

void LettersWindow::hideInfo() {
    infopanel::withdraw(*infoPanel_, *hideInfoButton_, *infoButton_);
}

// The print job: the newest answer word, alone, at the top left of a page of its own,
// in the print sheet's font.
void LettersWindow::printAnswer() {
    TextPrinter& printer = platform().printer();
    // A word completed while the printer is busy (from input handled while the page
    // in progress waits for the printing system) is refused before it reaches the
    // sheet, which that page has still to be read from.
    printer.refuseWhileBusy();
    // An earlier word that took several lines of the sheet must not be printed again.
    if (printSheet_->lineCount() > 1) printSheet_->clear();
    printSheet_->setLine(0, answer_->text());

    // While the page waits for the printing system the window goes on handling input.
    printer.open([this] { dispatcher().handleWaitingEvents(); });
    // The sheet's character height in points at the screen's resolution.
    const QFont sheet = printSheet_->widget()->font();
    const int dpi = static_cast<int>(std::lround(platform().screenDpiY()));
    printer.setFont(sheet.family(), number::mulDiv(sheet.pixelSize(), 72, dpi));
    const int lines = printSheet_->lineCount();
    for (int i = 0; i < lines; ++i)
        printer.writeLine(printSheet_->line(i));
    printer.close();
}

// The printing switch: back to the top, the scroll bar away, then "non" becomes
// "oui" and anything else "non".
void LettersWindow::togglePrinting() {
    scrollView().setVerticalPosition(0);
    scrollView().setVerticalBarShown(false);
    printSwitch_->setText(printSwitch_->text() == "non" ? "oui" : "non");
}

// A double-click on the background shows or hides the vertical scroll bar, which
// brings the printing switch into view on a small screen.
void LettersWindow::toggleScrollBar() {
    scrollView().setVerticalBarShown(!scrollView().verticalBarShown());
}

} // namespace letters
