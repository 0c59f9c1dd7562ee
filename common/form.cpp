/*
 * Builds a window from a table of rows, then runs its handlers, focus and scrolling. build()
 * resolves handlers by name, makes the controls and timers and sorts the tab order that
 * moveFocus() walks; it also sets the scaling, so it must come before fontFor(). Window and timer
 * handlers run through dispatch(), which turns an application error or a lack of memory into a
 * message box. The controls lie on a surface inside a clipping viewport, and scrolling moves that
 * surface: each change of size, range or position ends in updateScrollBars(), which lays out
 * viewport, surface and bars together.
 */
#include "form.h"

#include "apperror.h"
#include "button.h"
#include "edit.h"
#include "label.h"
#include "memo.h"
#include "platform.h"
#include "shape.h"
#include "speedbutton.h"
#include "timer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

// The window's own surface, under every control: it shows the window's colour and
// takes the double-clicks that no control covers.
class Form::Surface : public QWidget {
public:
    explicit Surface(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter(this).fillRect(e->rect(), colour::toQColor(form_.colour_));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && form_.onDblClick_)
            form_.dispatch([this] { form_.onDblClick_(nullptr); });
    }

private:
    Form& form_;
};

Form::Form(Platform& platform) : platform_(platform) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Closing hides the window and leaves the object to its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    viewport_ = new QWidget(this);
    surface_ = new Surface(*this, viewport_);
    vBar_ = new QScrollBar(Qt::Vertical, this);
    hBar_ = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {vBar_, hBar_}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
        bar->setSingleStep(8);
        // The content follows the thumb where it is released, not while it is dragged.
        bar->setTracking(false);
    }
    // A bar moved by the user comes in here; updateScrollBars() moves the bars with their signals
    // blocked, so the two do not call each other in circles.
    connect(vBar_, &QScrollBar::valueChanged, this, [this](int v) { setVerticalPosition(v); });
    connect(hBar_, &QScrollBar::valueChanged, this, [this](int v) { setHorizontalPosition(v); });

    // Alt+F4 closes the window wherever the focus is, also where no window manager
    // provides the key.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    setWindowTitle(platform.programTitle());
}

Form::~Form() {
    // Timers go first, as their callbacks capture this window and run its handlers.
    timers_.clear();
    // The widgets go before the controls that their events reach.
    delete viewport_;
    // The surface is a child of the viewport and has been deleted with it.
    viewport_ = surface_ = nullptr;
}

void Form::build(const WindowSpec& window, std::span<const ControlRow> rows,
                 HandlerResolver resolver) {
    spec_ = window;
    resolver_ = std::move(resolver);
    scaling_ = Scaling::forScreen(platform_.screenDpiY());
    setFont(scaling_->windowFont());
    // An edit box lays out its text in the application font before it takes its own:
    // while the controls are built that is the window font, so no other is looked up.
    struct AppFont {
        // The destructor puts the font back also when resolve() throws out of build().
        const QFont saved = QGuiApplication::font();
        ~AppFont() { QGuiApplication::setFont(saved); }
    } appFont;
    QGuiApplication::setFont(font());
    colour_ = window.colour;
    surface_->setCursor(window.cursor);
    vRange_ = window.verticalRange ? scaling_->scale(window.verticalRange) : 0;
    onDblClick_ = resolve(window.onDblClick);
    onActivate_ = resolve(window.onActivate);

    for (const ControlRow& row : rows) {
        std::unique_ptr<Control> c;
        switch (row.kind) {
        case Kind::Button:
            c = std::make_unique<Button>(*this, row);
            break;
        case Kind::SpeedButton:
            c = std::make_unique<SpeedButton>(*this, row);
            break;
        case Kind::Edit:
            c = std::make_unique<Edit>(*this, row);
            break;
        case Kind::Memo:
            c = std::make_unique<Memo>(*this, row);
            break;
        case Kind::Label:
            c = std::make_unique<Label>(*this, row);
            break;
        case Kind::Shape:
            c = std::make_unique<Shape>(*this, row);
            break;
        case Kind::Timer: {
            // A timer without a handler gets an empty function, not one that would call an empty
            // handler.
            Handler h = resolve(row.onTimer);
            auto t = std::make_unique<Timer>(
                platform_.timers(),
                h ? std::function<void()>([this, h] { dispatch([&h] { h(nullptr); }); })
                  : std::function<void()>());
            // Taken before the move, which leaves t null; the timer itself stays at the same
            // address.
            Timer* raw = t.get();
            timers_.emplace_back(row.name, std::move(t));
            // The interval is cut to 16 bits: 70000 would become 4464.
            raw->init(static_cast<std::uint16_t>(row.interval), row.enabled);
            // A timer is no control: c is still null here, and the steps below would dereference
            // it.
            continue;
        }
        }
        c->onClick_ = resolve(row.onClick);
        c->onDblClick_ = resolve(row.onDblClick);
        c->onMouseMove_ = resolve(row.onMouseMove);
        controls_.push_back(std::move(c));
    }

    // Windows of their own lie above the controls drawn on the surface, stacked in
    // layout order.
    for (auto& c : controls_)
        if (c->isWindowed()) c->widget()->raise();

    // A control with a negative tab order stays out of the list, so Tab passes it by.
    for (auto& c : controls_)
        if (c->tabOrder() >= 0) tabOrder_.push_back(c.get());
    // Stable, so that controls with the same number keep their layout order.
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](Control* a, Control* b) { return a->tabOrder() < b->tabOrder(); });
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1]->widget(), tabOrder_[i]->widget());

    if (spec_.horizontalFollowsControls)
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // The signal covers the whole application: now is null when the focus leaves it, and
            // may belong to another window such as a message box.
            if (now && now->window() == this) scrollIntoView(now);
        });
}

// No name gives an empty handler. A name that the resolver does not know throws, so a wrong layout
// fails in build() and not at the first click.
Handler Form::resolve(const char* name) const {
    if (!name) return {};
    Handler h = resolver_ ? resolver_(name) : Handler();
    if (!h)
        throw AppError(
            "EReadError",
            QStringLiteral("Gestionnaire introuvable : %1").arg(QString::fromUtf8(name)));
    return h;
}

// The family a layout names, or where Arial is missing the metric-compatible one that
// fontconfig puts in its place: asked for by its own name, it costs no alias look-up
// and no fallback search.
static QString installedFamily(const char* family) {
    const QString name = QString::fromUtf8(family);
    if (name != QLatin1String("Arial")) return name;
    // Looked up once for the whole run: only the name Arial gets this far, so the first answer
    // holds for later calls.
    static const bool installed = QFontDatabase::families().contains(name);
    return installed ? name : QStringLiteral("Liberation Sans");
}

QFont Form::fontFor(const FontSpec& f) const {
    if (!f.family) return scaling_->windowFont();
    QFont font{installedFamily(f.family)};
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(scaling_->scaleFontHeight(f.height));
    font.setBold(f.bold);
    // Set in full, so that nothing of the window font carries over.
    font.setStretch(QFont::Unstretched);
    font.setItalic(false);
    return font;
}

// Runs f at once, on the caller's stack. Exceptions of other types pass through to the caller.
void Form::dispatch(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        showError(e.message());
    } catch (const std::bad_alloc&) {
        showError(QString::fromUtf8(messages::kOutOfMemory));
    }
}

void Form::showError(const QString& message) {
    // A widget that still grabs the mouse would keep the clicks from the message box.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // The title is cut to 63 UTF-16 units, and the full stop is added here, so messages come
    // without one.
    platform_.showError(this, platform_.programTitle().left(63), message + QLatin1Char('.'));
}

void Form::setColour(Colour c) {
    if (c == colour_) return;
    colour_ = c;
    surface_->update();
}

// Gives the first control of that name, or null. Timers are kept apart and found by timer().
Control* Form::findControl(std::string_view name) const {
    for (const auto& c : controls_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Timer* Form::timer(std::string_view name) const {
    for (const auto& [n, t] : timers_)
        if (n == name) return t.get();
    return nullptr;
}

void Form::showOnScreen() {
    platform_.showFullScreen(this);
    activateWindow();
    raise();
    moveFocus(true, Qt::OtherFocusReason);
    if (!activated_) {
        // Set before the handler runs, so that a handler showing the window again does not start
        // itself a second time.
        activated_ = true;
        // Runs before the selection below, which thus applies to the focus and text that the
        // handler leaves.
        if (onActivate_) dispatch([this] { onActivate_(nullptr); });
    }
    // The box that has the focus at start has its whole text selected.
    if (auto* line = qobject_cast<QLineEdit*>(focusWidget())) line->selectAll();
}

void Form::moveFocus(bool next, Qt::FocusReason reason) {
    const int n = static_cast<int>(tabOrder_.size());
    if (n == 0) return;
    QWidget* current = focusWidget();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (tabOrder_[i]->widget() == current) at = i;
    // With the focus outside the list, the walk starts just off one end: from -1 the first step
    // forward gives 0, from n the first step back gives n - 1.
    if (at < 0) at = next ? -1 : n;
    // The n-th step comes back to the starting control, so a lone usable control keeps the focus.
    // When none is usable, the focus stays where it is.
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: back from 0
        // among 5 gives (-1 + 5) % 5 = 4.
        const int i = ((at + (next ? step : -step)) % n + n) % n;
        QWidget* w = tabOrder_[i]->widget();
        // isHidden() tells whether the control itself was hidden; isVisible() would also be false
        // for each control while the window is not yet shown.
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(reason);
            return;
        }
    }
}

void Form::handleWaitingEvents() {
    // What nested writes left pending is shown before anything else happens.
    for (auto& c : controls_)
        if (auto* e = dynamic_cast<Edit*>(c.get())) e->flush();
    // Input handlers may run inside this call, so the caller's state can have changed when it
    // returns.
    QCoreApplication::processEvents();
}

void Form::focusWindow() {
    // The NoFocus policy stops Tab and clicks, not this call. The window is not in the tab list,
    // so the next Tab goes to the first usable control.
    setFocus(Qt::OtherFocusReason);
}

// Qt passes Tab from a child up to its window, so the order is decided here. True is returned even
// when nothing could take the focus, which keeps Qt from searching further.
bool Form::focusNextPrevChild(bool next) {
    moveFocus(next, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::closeEvent(QCloseEvent* e) {
    e->accept();
}

void Form::resizeEvent(QResizeEvent*) {
    updateScrollBars();
}

void Form::controlsChanged() {
    // Without this option the horizontal range is 0 whatever the controls do, and no new layout is
    // needed.
    if (spec_.horizontalFollowsControls) updateScrollBars();
}

int Form::horizontalRange() const {
    if (!spec_.horizontalFollowsControls) return 0;
    int range = 0;
    // The range ends at the rightmost edge of a visible control: one at 300, 200 wide, gives 500.
    // Hiding it can therefore shrink the range.
    for (const auto& c : controls_)
        if (c->visible()) range = std::max(range, c->left() + c->width());
    return range;
}

QRect Form::clientRect() const {
    return viewport_->geometry();
}

void Form::setVerticalBarShown(bool shown) {
    if (shown == vBarWanted_) return;
    // This is a wish: the bar appears only while the vertical range is also higher than the client
    // area.
    vBarWanted_ = shown;
    updateScrollBars();
}

int Form::verticalPosition() const {
    return vPos_;
}
int Form::horizontalPosition() const {
    return hPos_;
}

void Form::setVerticalPosition(int pos) {
    // The extent comes from the last layout and is 0 while the bar is hidden, so any position then
    // becomes 0.
    pos = std::clamp(pos, 0, vExtent_);
    if (pos == vPos_) return;
    vPos_ = pos;
    updateScrollBars();
}

void Form::setHorizontalPosition(int pos) {
    pos = std::clamp(pos, 0, hExtent_);
    if (pos == hPos_) return;
    hPos_ = pos;
    updateScrollBars();
}

void Form::scrollIntoView(QWidget* w) {
    QWidget* control = w;
    // The focus may be in an inner part of a control: climb to the widget lying directly on the
    // surface, whose geometry is in content coordinates. Null means that w is not on the surface,
    // as for the window itself.
    while (control && control->parentWidget() != surface_)
        control = control->parentWidget();
    if (!control) return;
    const QRect r = control->geometry();
    const int clientWidth = viewport_->width();
    // QRect::right() is the last pixel inside, hence the + 1. A control at 700, 200 wide, in a
    // client area of 800 ends at 900 and scrolls to 100.
    if (r.right() + 1 - hPos_ > clientWidth)
        setHorizontalPosition(r.right() + 1 - clientWidth);
    else if (r.left() < hPos_)
        setHorizontalPosition(r.left());
}

void Form::updateScrollBars() {
    const int barW = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int hRange = horizontalRange();
    bool vShown = false, hShown = false;
    int cw = width(), ch = height();
    // A bar takes room from the client area, which may call for the other bar.
    for (int pass = 0; pass < 2; ++pass) {
        // Take a window of 800 by 600, bars of 20, the vertical bar wanted, and ranges of 790
        // across and 700 down. The first pass shows the vertical bar only; the second has 780 left
        // across, less than 790, and adds the horizontal one. The extents are then 790 - 780 = 10
        // and 700 - 580 = 120.
        cw = width() - (vShown ? barW : 0);
        ch = height() - (hShown ? barW : 0);
        vShown = vBarWanted_ && vRange_ > ch;
        hShown = hRange > cw;
    }
    // Measured again, as the last pass may have added a bar; never below 0 in a window smaller
    // than a bar.
    cw = std::max(0, width() - (vShown ? barW : 0));
    ch = std::max(0, height() - (hShown ? barW : 0));
    vExtent_ = vShown ? vRange_ - ch : 0;
    hExtent_ = hShown ? hRange - cw : 0;
    // A larger window or a hidden control can shorten the extent, so an old position may now lie
    // past the end.
    vPos_ = std::clamp(vPos_, 0, vExtent_);
    hPos_ = std::clamp(hPos_, 0, hExtent_);

    viewport_->setGeometry(0, 0, cw, ch);
    // The surface spans the whole content, not just the part in view, and shifts left and up by
    // the position.
    surface_->setGeometry(-hPos_, -vPos_, cw + hExtent_, ch + vExtent_);

    // setRange() and setValue() would otherwise emit valueChanged and start another layout in the
    // middle of this one.
    const QSignalBlocker bv(vBar_), bh(hBar_);
    vBar_->setGeometry(cw, 0, barW, ch);
    vBar_->setRange(0, vExtent_);
    vBar_->setPageStep(std::max(1, ch));
    vBar_->setValue(vPos_);
    vBar_->setVisible(vShown);
    hBar_->setGeometry(0, ch, cw, barW);
    hBar_->setRange(0, hExtent_);
    hBar_->setPageStep(std::max(1, cw));
    hBar_->setValue(hPos_);
    hBar_->setVisible(hShown);
}
