#include "form1.h"

#include "apperror.h"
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

#include <array>

namespace {

using colour::kButtonFace;

// The info panel's text, one entry a line.
constexpr std::array<const char*, 28> kInfoText = {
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

constexpr FontSpec kArial27{.family = "Arial", .height = 27};
constexpr FontSpec kArial27BoldMaroon{
    .family = "Arial", .height = 27, .bold = true, .colour = colour::kMaroon};
constexpr FontSpec kArial27Green{.family = "Arial", .height = 27, .colour = colour::kGreen};
constexpr FontSpec kArial48{.family = "Arial", .height = 48};

// A character key of the grid: 49 x 25, columns at 90, 152, 214, 276, rows 32 apart.
constexpr ControlRow key(const char* name, const char* caption, int column, int row, int tab,
                         const char* onClick) {
    return {.name = name,
            .kind = Kind::Button,
            .rect = {90 + 62 * column, row < 7 ? 32 + 32 * row : 264, 49, 25},
            .text = caption,
            .tab = tab,
            .onClick = onClick};
}

const ControlRow kControls[] = {
    {.name = "SpeedButton1",
     .kind = Kind::SpeedButton,
     .rect = {544, 256, 57, 33},
     .colour = colour::rgb(255, 251, 240),
     .onClick = "SpeedButton1Click"},
    {.name = "SpeedButton2",
     .kind = Kind::SpeedButton,
     .rect = {544, 184, 57, 33},
     .colour = colour::rgb(0, 0, 255),
     .onClick = "SpeedButton2Click"},
    {.name = "Label1",
     .kind = Kind::Label,
     .rect = {208, 528, 140, 16},
     .text = "activation imprimante"},
    key("Button1", "A", 0, 0, 0, "Button1Click"),
    key("Button2", "E", 0, 1, 1, "Button2Click"),
    key("Button3", "Q", 0, 4, 2, "Button3Click"),
    key("Button4", "P", 3, 3, 3, "Button4Click"),
    key("Button5", "O", 2, 3, 4, "Button5Click"),
    key("Button6", "I", 0, 2, 5, "Button6Click"),
    key("Button7", "M", 0, 3, 6, "Button7Click"),
    key("Button8", "N", 1, 3, 7, "Button8Click"),
    key("Button9", "J", 1, 2, 8, "Button9Click"),
    key("Button10", "L", 3, 2, 9, "Button10Click"),
    key("Button11", "K", 2, 2, 10, "Button11Click"),
    key("Button12", "F", 1, 1, 11, "Button12Click"),
    key("Button13", "G", 2, 1, 12, "Button13Click"),
    key("Button14", "H", 3, 1, 13, "Button14Click"),
    key("Button15", "D", 3, 0, 14, "Button15Click"),
    key("Button16", "C", 2, 0, 15, "Button16Click"),
    key("Button17", "B", 1, 0, 16, "Button17Click"),
    key("Button18", "U", 0, 5, 17, "Button18Click"),
    key("Button19", "V", 1, 5, 18, "Button19Click"),
    key("Button20", "W", 2, 5, 19, "Button20Click"),
    key("Button21", "X", 3, 5, 20, "Button21Click"),
    key("Button22", "R", 1, 4, 21, "Button22Click"),
    key("Button23", "S", 2, 4, 22, "Button23Click"),
    key("Button24", "T", 3, 4, 23, "Button24Click"),
    key("Button25", "Y", 0, 6, 24, "Button25Click"),
    key("Button26", "Z", 1, 6, 25, "Button26Click"),
    {.name = "Edit1",
     .kind = Kind::Edit,
     .rect = {56, 403, 489, 40},
     .font = kArial27,
     .tab = 26,
     .onChange = "Edit1Change"},
    key("Button28", " ", 0, 7, 27, "Button28Click"),
    key("Button29", ".", 3, 7, 28, "Button29Click"),
    key("Button31", "-", 1, 7, 29, "Button31Click"),
    key("Button30", ",", 2, 7, 30, "Button30Click"),
    {.name = "Button32",
     .kind = Kind::Button,
     .rect = {496, 8, 41, 49},
     .text = "Button32",
     .visible = false,
     .tab = 31,
     .onClick = "Button32Click"},
    {.name = "Button34",
     .kind = Kind::Button,
     .rect = {544, 120, 57, 33},
     .text = "",
     .tab = 32,
     .onClick = "Button34Click"},
    {.name = "Edit2",
     .kind = Kind::Edit,
     .rect = {56, 312, 489, 40},
     .font = kArial27BoldMaroon,
     .colour = colour::kWhite,
     .tab = 33},
    {.name = "Edit3",
     .kind = Kind::Edit,
     .rect = {56, 357, 40, 40},
     .font = kArial27Green,
     .tab = 34},
    {.name = "Memo1",
     .kind = Kind::Memo,
     .rect = {0, 112, 721, 137},
     .font = kArial48,
     .visible = false,
     .tab = 35},
    {.name = "Edit4",
     .kind = Kind::Edit,
     .rect = {400, 520, 33, 33},
     .text = "non",
     .tab = 36,
     .onDblClick = "Edit4DblClick"},
    {.name = "Button27",
     .kind = Kind::Button,
     .rect = {240, 0, 193, 25},
     .text = "ne plus voir les infos",
     .visible = false,
     .tab = 37,
     .onClick = "Button27Click"},
    {.name = "Button33",
     .kind = Kind::Button,
     .rect = {528, 0, 105, 25},
     .text = "infos",
     .tab = 38,
     .onClick = "Button33Click"},
    {.name = "Memo2",
     .kind = Kind::Memo,
     .rect = {16, 32, 625, 409},
     .lines = kInfoText,
     .visible = false,
     .tab = 39},
};

constexpr WindowSpec kWindow{
    .caption = "Form1", .colour = kButtonFace, .verticalRange = 700, .onDblClick = "FormDblClick"};

const HandlerEntry<TForm1> kHandlers[] = {
#define MOTAMO_BIND_KEY(n) {"Button" #n "Click", &TForm1::Button##n##Click},
    MOTAMO_CHARACTER_KEYS(MOTAMO_BIND_KEY)
#undef MOTAMO_BIND_KEY
        {"Edit1Change", &TForm1::Edit1Change},
    {"Button34Click", &TForm1::Button34Click},
    {"SpeedButton1Click", &TForm1::SpeedButton1Click},
    {"SpeedButton2Click", &TForm1::SpeedButton2Click},
    {"Button33Click", &TForm1::Button33Click},
    {"Button27Click", &TForm1::Button27Click},
    {"Button32Click", &TForm1::Button32Click},
    {"Edit4DblClick", &TForm1::Edit4DblClick},
    {"FormDblClick", &TForm1::FormDblClick},
};

} // namespace

TForm1::TForm1(Platform& platform) : Form(platform) {
    build(kWindow, kControls, bindHandlers<TForm1>(this, kHandlers));
    // While a page is sent to the printer the window goes on handling input.
    platform.printer().device().abortCallback = [this] { handleWaitingEvents(); };
    Edit1 = control<Edit>("Edit1");
    Edit2 = control<Edit>("Edit2");
    Edit3 = control<Edit>("Edit3");
    Edit4 = control<Edit>("Edit4");
    Memo1 = control<Memo>("Memo1");
    Memo2 = control<Memo>("Memo2");
    Button27 = control<Button>("Button27");
    Button32 = control<Button>("Button32");
    Button33 = control<Button>("Button33");
    Button34 = control<Button>("Button34");
    SpeedButton1 = control<SpeedButton>("SpeedButton1");
    SpeedButton2 = control<SpeedButton>("SpeedButton2");
    Label1 = control<Label>("Label1");
}

TForm1::~TForm1() {
    platform().printer().device().abortCallback = nullptr;
}

void TForm1::addCharacter(const Button& key) {
    Edit1->setText(text::join(Edit1->text(), key.caption()));
}

#define MOTAMO_DEFINE_KEY(n)                                                                       \
    void TForm1::Button##n##Click(Control*) {                                                      \
        addCharacter(*control<Button>("Button" #n));                                               \
    }
MOTAMO_CHARACTER_KEYS(MOTAMO_DEFINE_KEY)
#undef MOTAMO_DEFINE_KEY

// The word check: keeps the answer a prefix of the model word, taking a wrong last
// character back and showing the expected one above its place; a complete word
// turns the window red and, with printing on, is printed.
void TForm1::Edit1Change(Control*) {
    Text answer = Edit1->text();
    Text model = Edit2->text();
    if (answer == model) {
        setColour(colour::kRed);
        if (Edit4->text() == "oui") Button32Click(nullptr);
    }

    // The print job lets the window handle input: read both words again.
    answer = Edit1->text();
    model = Edit2->text();
    if (answer == model) return;

    const int n = text::length(answer);
    const Text prefix = text::copy(model, 1, n);
    const Text expected = text::copy(model, n, 1);
    if (answer == prefix) {
        Edit3->setText({});
        return;
    }
    // The hint box steps a fixed 20 pixels a character, whatever the font.
    Edit3->setLeft(20 * n + 36);
    text::remove(answer, n, 1);
    Edit1->setText(answer); // runs the check again on the shortened word
    Edit3->setText(expected);
}

// The grey key erases the last character; the colour is set first, so an erase
// that completes the word leaves the window red.
void TForm1::Button34Click(Control*) {
    setColour(kButtonFace);
    Text answer = Edit1->text();
    text::remove(answer, text::length(answer), 1);
    Edit1->setText(answer);
}

// The blue key erases the selection in the answer zone.
void TForm1::SpeedButton2Click(Control*) {
    Edit1->deleteSelection();
    setColour(kButtonFace);
}

// The white key empties the answer zone for a new word.
void TForm1::SpeedButton1Click(Control*) {
    Edit1->setText({});
    setColour(kButtonFace);
}

void TForm1::Button33Click(Control*) {
    infopanel::open(*Memo2, *Button27);
}

void TForm1::Button27Click(Control*) {
    infopanel::withdraw(*Memo2, *Button27, *Button33);
}

namespace {

void checkIo(const TextPrinter& printer) {
    if (const int status = printer.ioResult()) throw InOutError(status);
}

} // namespace

// The print job: the newest answer word, alone, at the top left of a page of its own,
// in the print sheet's font.
void TForm1::Button32Click(Control*) {
    // An earlier word that took several lines of the sheet must not be printed again.
    if (Memo1->lineCount() > 1) Memo1->clear();
    Memo1->setLine(0, Edit1->text());

    TextPrinter& printer = platform().printer();
    printer.open();
    checkIo(printer);
    // The sheet's character height in points at the screen's resolution.
    const QFont sheet = Memo1->widget()->font();
    const int dpi = static_cast<int>(std::lround(platform().screenDpiY()));
    printer.setFont(sheet.family(), Scaling::mulDiv(sheet.pixelSize(), 72, dpi));
    const int lines = Memo1->lineCount();
    for (int i = 0; i < lines; ++i) {
        printer.writeLine(Memo1->line(i));
        checkIo(printer);
    }
    printer.close();
    checkIo(printer);
}

// The printing switch: back to the top, the scroll bar away, then "non" becomes
// "oui" and anything else "non".
void TForm1::Edit4DblClick(Control*) {
    setVerticalPosition(0);
    setVerticalBarShown(false);
    Edit4->setText(Edit4->text() == "non" ? "oui" : "non");
}

// A double-click on the background shows or hides the vertical scroll bar, which
// brings the printing switch into view on a small screen.
void TForm1::FormDblClick(Control*) {
    setVerticalBarShown(!verticalBarShown());
}
