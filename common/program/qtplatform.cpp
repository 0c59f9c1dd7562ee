// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtplatform.h"

#include "pointer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTime>
#include <QTimerEvent>
#include <QWidget>

int QtTimerService::start(unsigned periodMs, std::function<void()> tick) {
    const int id = startTimer(static_cast<int>(periodMs), Qt::PreciseTimer);
    if (id) ticks_[id] = std::move(tick);
    return id;
}

void QtTimerService::stop(int id) {
    if (ticks_.erase(id)) killTimer(id);
}

void QtTimerService::timerEvent(QTimerEvent* e) {
    auto it = ticks_.find(e->timerId());
    if (it == ticks_.end()) return;
    // The tick may stop or restart its own timer.
    const auto tick = it->second;
    tick();
}

QtPlatform::QtPlatform(QString programTitle) : title_(std::move(programTitle)) {}

TimeOfDay QtPlatform::timeOfDay() {
    const QTime t = QTime::currentTime();
    return {t.hour(), t.minute(), t.second(), t.msec() / 10};
}

QRect QtPlatform::screenGeometry() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 640, 480);
}

double QtPlatform::screenDpiY() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

void QtPlatform::showFullScreen(QWidget* window) {
    window->setGeometry(screenGeometry());
    window->showFullScreen();
    // Without a window manager nothing acts on the full-screen request.
    window->setGeometry(screenGeometry());
}

QCursor QtPlatform::pointer(Qt::CursorShape shape) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return pointer::still(shape);
    return QCursor(shape);
}

void QtPlatform::showError(QWidget* window, const QString& title, const QString& text) {
    if (open_.contains(text)) return;
    auto it = open_.insert(text);
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    // Alt+F4 closes the box as it closes the window, also without a window manager.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &box);
    QObject::connect(close, &QShortcut::activated, &box, &QMessageBox::accept);
    // The window that was active when the box opened (another box, when one opens
    // over it), else the window the box belongs to.
    QPointer<QWidget> back = QApplication::activeWindow();
    if (!back && window) back = window->window();
    box.exec();
    open_.erase(it);
    // Where no window manager hands it on, the keyboard focus of the X server stays
    // on the root window when the box goes, and Alt+F4 no longer reaches the window:
    // give it back to the window, in the server as well as in Qt.
    if (back && back->isVisible()) back->activateWindow();
}
