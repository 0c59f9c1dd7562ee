// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that scripts/startup-count.sh measures the programs against: an empty
// Qt window with the same kinds and number of controls as one program's window, at
// the same places, with the same captions, shown over the whole screen with the
// keyboard focus on the same first control. Nothing else: no window colour, font,
// icon, cursor, help text or handlers; hidden controls are made hidden; the timers
// tick into nothing.
// Usage: startup-floor motamo|bullico
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cstring>
#include <vector>

namespace {

// Two functions each return a table of rows, and main walks the chosen table once, turning each
// row into a child of the window or into a timer on one shared object. The kind of a row selects
// the class to create; the place, visibility and focus mark are then applied in the same way to
// whatever was created, while timers skip that step. Rows are created in table order, which also
// sets how overlapping controls stack. Focus is given only after the window is shown.
enum class Kind { Button, Edit, Memo, Painted, Timer };

// The tables fill rows by position, so the order of these fields must match them; the defaults let
// a row stop after its rectangle.
struct Row {
    Kind kind;
    QRect rect;
    // Read as UTF-8 for buttons and edits; memo and timer rows leave it unused.
    const char* text = "";
    bool visible = true;
    bool focus = false;
    int interval = 0; // timers; 0 for a stopped one
};

// A control that paints itself on the window (a speed button, label or shape).
class Painted : public QWidget {
public:
    Painted(const char* text, QWidget* parent) : QWidget(parent), text_(text) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A one-pixel pen draws the right and bottom lines just outside the given rectangle, so it
        // is made one pixel smaller to keep them inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!text_.isEmpty()) p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text_);
    }

private:
    QString text_;
};

class Ticks : public QObject {
protected:
    void timerEvent(QTimerEvent*) override {}
};

// Columns lie 62 pixels apart and rows 32, except that row 7 stands at 264 where the step would
// give 256. Column 3, row 7 thus becomes x = 276, y = 264.
Row key(const char* caption, int column, int row, bool focus = false) {
    return {Kind::Button,
            {90 + 62 * column, row < 7 ? 32 + 32 * row : 264, 49, 25},
            caption,
            true,
            focus};
}

std::vector<Row> motamo() {
    std::vector<Row> rows = {
        {Kind::Painted, {544, 256, 57, 33}},
        {Kind::Painted, {544, 184, 57, 33}},
        {Kind::Painted, {208, 528, 140, 16}, "activation imprimante"},
        key("A", 0, 0, true),
    };
    const char* keys[] = {"E", "Q", "P", "O", "I", "M", "N", "J", "L", "K", "F", "G", "H", "D", "C",
                          "B", "U", "V", "W", "X", "R", "S", "T", "Y", "Z", " ", ".", "-", ","};
    // Column and row of the key at the same index in keys: "E" at {0, 1} lands at x = 90, y = 64.
    // Both lists hold 29 entries and must grow together, as the loop is bounded by keys alone.
    const int places[][2] = {{0, 1}, {0, 4}, {3, 3}, {2, 3}, {0, 2}, {0, 3}, {1, 3}, {1, 2},
                             {3, 2}, {2, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}, {1, 0},
                             {0, 5}, {1, 5}, {2, 5}, {3, 5}, {1, 4}, {2, 4}, {3, 4}, {0, 6},
                             {1, 6}, {0, 7}, {3, 7}, {1, 7}, {2, 7}};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        rows.push_back(key(keys[i], places[i][0], places[i][1]));
    rows.insert(rows.end(), {
                                {Kind::Edit, {56, 403, 489, 40}},
                                {Kind::Button, {496, 8, 41, 49}, "Button32", false},
                                {Kind::Button, {544, 120, 57, 33}},
                                {Kind::Edit, {56, 312, 489, 40}},
                                {Kind::Edit, {56, 357, 40, 40}},
                                {Kind::Memo, {0, 112, 721, 137}, "", false},
                                {Kind::Edit, {400, 520, 33, 33}, "non"},
                                {Kind::Button, {240, 0, 193, 25}, "ne plus voir les infos", false},
                                {Kind::Button, {528, 0, 105, 25}, "infos"},
                                {Kind::Memo, {16, 32, 625, 409}, "", false},
                            });
    return rows;
}

std::vector<Row> bullico() {
    return {
        {Kind::Painted, {480, 224, 49, 49}},
        {Kind::Painted, {200, 224, 41, 33}},
        {Kind::Painted, {56, 280, 57, 41}},
        {Kind::Painted, {272, 88, 49, 41}},
        {Kind::Edit, {608, 0, 33, 25}, "20", true, true},
        {Kind::Edit, {96, 104, 65, 33}, "0", false},
        {Kind::Edit, {568, 0, 33, 25}, "0"},
        {Kind::Edit, {0, 0, 49, 25}, "4000"},
        {Kind::Button, {256, 0, 57, 33}, "infos"},
        {Kind::Button, {328, 0, 233, 33}, "ne plus voir les boutons et les infos"},
        {Kind::Memo, {48, 32, 561, 401}, "", false},
        {Kind::Timer, {}, "", true, false, 7000},
        {Kind::Timer, {}, "", true, false, 5000},
        {Kind::Timer, {}, "", true, false, 4000},
        {Kind::Timer, {}, "", true, false, 6000},
        {Kind::Timer, {}, "", true, false, 0},
        {Kind::Timer, {}, "", true, false, 1000},
    };
}

} // namespace

int main(int argc, char** argv) {
    // strcmp gives 0 for a match, so the inner test is true when the argument is neither name.
    // Leaves before any Qt object exists.
    if (argc != 2 || (std::strcmp(argv[1], "motamo") && std::strcmp(argv[1], "bullico"))) return 2;
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    Ticks ticks;
    QWidget* first = nullptr;
    for (const Row& row : std::strcmp(argv[1], "motamo") ? bullico() : motamo()) {
        QWidget* w = nullptr;
        switch (row.kind) {
        case Kind::Button:
            w = new QPushButton(QString::fromUtf8(row.text), &window);
            break;
        case Kind::Edit:
            w = new QLineEdit(QString::fromUtf8(row.text), &window);
            break;
        case Kind::Memo:
            w = new QPlainTextEdit(&window);
            break;
        case Kind::Painted:
            w = new Painted(row.text, &window);
            break;
        case Kind::Timer:
            // Interval 0 must not reach startTimer: Qt would fire such a timer on every pass of
            // the event loop instead of leaving it stopped.
            if (row.interval) ticks.startTimer(row.interval, Qt::PreciseTimer);
            // Goes to the next row, since w is still null here and the lines after the switch use
            // it.
            continue;
        }
        w->setGeometry(row.rect);
        // An explicitly hidden child stays hidden when its parent window is shown later.
        if (!row.visible) w->hide();
        if (row.focus) first = w;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen);
    window.showFullScreen();
    window.setGeometry(screen);
    window.activateWindow();
    if (first) first->setFocus(Qt::OtherFocusReason);
    // The cast gives null for motamo, whose first control is a button, so only bullico's "20" box
    // has its text selected.
    if (auto* line = qobject_cast<QLineEdit*>(first)) line->selectAll();
    return app.exec();
}
