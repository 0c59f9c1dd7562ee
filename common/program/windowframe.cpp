// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace windowframe {

namespace {

// The Motif window manager hints, as the window managers read them: flags saying
// which fields count, then the functions the window manager may offer, then the
// decorations it draws.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionClose = 1u << 5;

// Qt derives these hints from the window flags, and a frameless window gets no word
// on the functions at all, which leaves every one of them to the window manager;
// where it does give functions, moving and resizing are always among them. So the
// hints are written here, over Qt's, once Qt has made the native window.
void askOnlyClosing(QWidget& window) {
    // Only the X platform itself: the offscreen one can answer for X too.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.internalWinId()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (!reply) return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionClose, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()),
                        atom, atom, 32, 5, hints);
    xcb_flush(c);
}

class Keeper : public QObject {
public:
    explicit Keeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        askOnlyClosing(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != &window_) return false;
        if (e->type() == QEvent::WinIdChange) {
            askOnlyClosing(window_);
        } else if (e->type() == QEvent::WindowStateChange &&
                   (window_.windowState() & Qt::WindowMinimized)) {
            // Once the state change has been handled everywhere.
            QTimer::singleShot(0, this, [this] {
                if (window_.windowState() & Qt::WindowMinimized)
                    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void keepOnScreen(QWidget& window) {
    new Keeper(window);
}

} // namespace windowframe
