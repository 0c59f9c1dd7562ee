// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "control.h"
#include "controlfactory.h"
#include "platform.h"
#include "timer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWindow>
#include <algorithm>

// The window's own surface, under every control: it shows the window's colour and
// takes the double-clicks that no control covers.
class Form::Surface : public QWidget {
public:
    Surface(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter(this).fillRect(e->rect(), colour::toQColor(form_.colour_));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && form_.onDblClick_)
            form_.dispatcher_.run(form_.onDblClick_);
    }

private:
    Form& form_;
};

Form::Form(Platform& platform)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), platform_(platform),
      dispatcher_(platform, *this), focus_(*this), scroll_(*this), pointer_(*this) {
    setFocusPolicy(Qt::NoFocus);
    surface_ = new Surface(*this, scroll_.viewport());
    scroll_.setContent(surface_);
    dispatcher_.setBeforeBox([this] { pointer_.cancelCapture(); });

    // Alt+F4 closes the window wherever the focus is, also where no window manager
    // provides the key.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    setWindowTitle(platform.programTitle());
}

Form::~Form() {
    timers_.clear();
    // The widgets go before the controls that their events reach.
    delete scroll_.viewport();
    surface_ = nullptr;
}

void Form::begin(Colour colour, int verticalRange, bool horizontalFollowsControls,
                 Qt::CursorShape cursor, std::function<void()> onDblClick,
                 std::function<void()> onActivate) {
    scaling_ = Scaling::forScreen(platform_.screenDpiY());
    setFont(scaling_->windowFont());
    colour_ = colour;
    surface_->setCursor(platform_.pointer(cursor));
    scroll_.setVerticalRange(verticalRange ? scaling_->scale(verticalRange) : 0);
    horizontalFollowsControls_ = horizontalFollowsControls;
    if (horizontalFollowsControls) scroll_.setHorizontalRange([this] { return controlsExtent(); });
    onDblClick_ = std::move(onDblClick);
    onActivate_ = std::move(onActivate);
}

Form::ApplicationFontScope::ApplicationFontScope(const QFont& font)
    : saved_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
}

Form::ApplicationFontScope::~ApplicationFontScope() {
    QGuiApplication::setFont(saved_);
}

Control& Form::addControl(const ControlSetup& setup) {
    controls_.push_back(makeControl(*this, setup));
    if (setup.onMouseMove) pointer_.followPassing(controls_.back()->widget());
    return *controls_.back();
}

Timer& Form::addTimer(const char* name, std::uint16_t interval, bool enabled,
                      std::function<void(Timer&)> onTimer) {
    const std::size_t index = timers_.size();
    auto tick = onTimer ? std::function<void()>([this, index, onTimer] {
        Timer& t = *timers_[index].second;
        dispatcher_.run([&] { onTimer(t); });
    })
                        : std::function<void()>();
    timers_.emplace_back(name, std::make_unique<Timer>(platform_.timers(), std::move(tick)));
    Timer& timer = *timers_.back().second;
    timer.init(interval, enabled);
    return timer;
}

void Form::finishBuild() {
    // Windows of their own lie above the controls drawn on the surface, stacked in
    // layout order.
    for (auto& c : controls_)
        if (c->isWindowed()) c->widget()->raise();

    std::vector<Control*> chain;
    for (auto& c : controls_)
        if (c->tabOrder() >= 0) chain.push_back(c.get());
    std::stable_sort(chain.begin(), chain.end(),
                     [](Control* a, Control* b) { return a->tabOrder() < b->tabOrder(); });
    std::vector<QWidget*> order;
    for (Control* c : chain)
        order.push_back(c->widget());
    focus_.setOrder(std::move(order));

    if (horizontalFollowsControls_)
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now->window() == this) scroll_.scrollIntoView(now);
        });
}

// The family a layout names, or where Arial is missing the metric-compatible one that
// fontconfig puts in its place: asked for by its own name, it costs no alias look-up
// and no fallback search.
static QString installedFamily(const char* family) {
    const QString name = QString::fromUtf8(family);
    if (name != QLatin1String("Arial")) return name;
    static const bool installed = QFontDatabase::families().contains(name);
    return installed ? name : QStringLiteral("Liberation Sans");
}

QFont Form::fontFor(const FontStyle& f) const {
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

void Form::setColour(Colour c) {
    if (c == colour_) return;
    colour_ = c;
    surface_->update();
}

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
    if (QWindow* w = windowHandle()) w->installEventFilter(&pointer_);
    activateWindow();
    raise();
    moveFocus(true, Qt::OtherFocusReason);
    if (!activated_) {
        activated_ = true;
        if (onActivate_) dispatcher_.run(onActivate_);
    }
    // The box that has the focus at start has its whole text selected.
    if (auto* line = qobject_cast<QLineEdit*>(focusWidget())) line->selectAll();
}

bool Form::focusNextPrevChild(bool next) {
    moveFocus(next, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::resizeEvent(QResizeEvent*) {
    scroll_.update();
}

void Form::controlsChanged() {
    if (horizontalFollowsControls_) scroll_.update();
}

int Form::controlsExtent() const {
    int range = 0;
    for (const auto& c : controls_)
        if (c->visible()) range = std::max(range, c->left() + c->width());
    return range;
}
