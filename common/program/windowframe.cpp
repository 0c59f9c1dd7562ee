// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <xcb/xcb.h>

namespace windowframe {

namespace {

// The Motif window manager hints, as the window managers read them: flags saying
// which fields count, then the functions the window manager may offer, then the
// decorations it draws.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionClose = 1u << 5;

// EWMH: the desktop number that means every desktop, and the source of a request
// that a pager or task list sends for the user (window managers honour those without
// their focus-stealing rules, which keep an application's own asks waiting).
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
constexpr std::uint32_t kFromPager = 2;

// An X window manager that has just left full screen may still be at it for a moment:
// marco ignored about half of the asks that came at once, none of those that came
// 100 ms later.
constexpr int kFullScreenSettleMs = 100;

// How long after asking to be shown again the window looks whether it is.
constexpr int kRestoreRecheckMs = 250;

// How long after asking a Wayland compositor for full screen the window looks whether
// it was given: weston's desktop shell drops an ask that comes after its own
// configure leaving full screen and before the client's next commit, which Qt makes
// only when it draws.
constexpr int kFullScreenRecheckMs = 500;

// ICCCM WM_STATE.
constexpr std::uint32_t kIconicState = 3;

// What the window system can take from the window, each put right by a fix of its
// own and each asked again within its own limit.
enum Fix { Restore, FullScreen, Desktops, ShowDesktop, Reshow, kFixes };

// The window's line to the X server, when it runs on the X platform itself (the
// offscreen one can answer for X too).
xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The first 32-bit value of a property, or `none` when it is not set.
std::uint32_t cardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                       std::uint32_t none) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    std::uint32_t value = none;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// The times of the latest asks of one fix, for its limit.
class Asks {
public:
    // 0 when one more ask may go now, else the milliseconds until one may.
    qint64 wait(qint64 now) {
        while (!times_.empty() && now - times_.front() >= kSpellMs)
            times_.pop_front();
        if (static_cast<int>(times_.size()) < kAsksPerSpell) return 0;
        return times_.front() + kSpellMs - now;
    }
    void take(qint64 now) { times_.push_back(now); }
    // How many asks the current spell holds.
    int count() const { return static_cast<int>(times_.size()); }

private:
    std::deque<qint64> times_;
};

class Keeper : public QObject, public QAbstractNativeEventFilter {
public:
    Keeper(QWidget& window, Clock clock)
        : QObject(&window), window_(window), clock_(std::move(clock)) {
        for (int f = 0; f < kFixes; ++f) {
            retry_[f].setSingleShot(true);
            connect(&retry_[f], &QTimer::timeout, this, [this, f] { apply(static_cast<Fix>(f)); });
        }
        window.installEventFilter(this);
        watchHandle();
        x11_ = x11Connection();
        fullScreenGiven_ = x11_ != nullptr;
        if (x11_) {
            internAtoms();
            watchRoot();
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        askForFrame();
    }
    ~Keeper() override {
        if (x11_ && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &window_) {
            switch (e->type()) {
            case QEvent::WinIdChange:
                watchHandle();
                askForFrame();
                break;
            case QEvent::Show:
                watchHandle();
                break;
            case QEvent::WindowStateChange:
                // The program's own changes; the window system's reach the native
                // window below, each one, whereas the widget hears of them only when
                // they differ from its own copy of the state.
                if (!e->spontaneous()) statesChanged(false);
                break;
            default:
                break;
            }
        } else if (watched == handle_ && e->type() == QEvent::WindowStateChange) {
            reported_ = states();
            // Qt's Wayland client acknowledges a configure that changes no size
            // without drawing, and weston applies what it acknowledged (its
            // full-screen layer, over the panel, or leaving it) only with the next
            // frame: one is drawn.
            if (!x11_) window_.update();
            statesChanged(true);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const xcb_window_t own = ownWindow();
        if (!own) return false;
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e->window == own && e->atom == netWmDesktop_) schedule(Desktops);
            if (e->window == root_ && e->atom == netShowingDesktop_) schedule(ShowDesktop);
            // A window manager that keeps the window on one desktop all the same
            // unmaps it when another desktop is shown.
            if (e->window == root_ && e->atom == netCurrentDesktop_) schedule(Reshow);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if (e->window == own) schedule(Reshow);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    xcb_window_t ownWindow() const {
        return window_.internalWinId() ? static_cast<xcb_window_t>(window_.internalWinId()) : 0;
    }

    void watchHandle() {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_) return;
        if (handle_) handle_->removeEventFilter(this);
        handle_ = handle;
        handle->installEventFilter(this);
    }

    // reported: the window system reports the states, rather than the program setting
    // them.
    void statesChanged(bool reported) {
        const Qt::WindowStates state = states();
        if (state & Qt::WindowFullScreen) {
            fullScreenKept_ = true;
            if (reported) fullScreenGiven_ = true;
        }
        if (state & Qt::WindowMinimized)
            schedule(Restore);
        else if (fullScreenKept_ && !(state & Qt::WindowFullScreen) &&
                 (!reported || fullScreenGiven_))
            schedule(FullScreen);
        else if (!x11_ && reported && (state & Qt::WindowFullScreen))
            // Given, but perhaps at less than the output: looked at once the
            // compositor's size is applied too.
            schedule(FullScreen);
    }

    // The window's states as the window system last gave them: the widget's own copy
    // forgets full screen whenever the program sets the window's geometry.
    Qt::WindowStates states() const {
        const QWindow* handle = window_.windowHandle();
        return handle ? handle->windowStates() : window_.windowState();
    }

    void internAtoms() {
        motifHints_ = intern(x11_, "_MOTIF_WM_HINTS");
        netWmDesktop_ = intern(x11_, "_NET_WM_DESKTOP");
        netShowingDesktop_ = intern(x11_, "_NET_SHOWING_DESKTOP");
        netCurrentDesktop_ = intern(x11_, "_NET_CURRENT_DESKTOP");
        netActiveWindow_ = intern(x11_, "_NET_ACTIVE_WINDOW");
        wmState_ = intern(x11_, "WM_STATE");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x11_)).data->root;
    }

    // The root window's property changes (the desktop shown, "show desktop") reach
    // this client, whatever else it listens to there.
    void watchRoot() {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(x11_, xcb_get_window_attributes(x11_, root_), nullptr);
        const std::uint32_t mask = (a ? a->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(a);
        xcb_change_window_attributes(x11_, root_, XCB_CW_EVENT_MASK, &mask);
    }

    // Qt derives the Motif hints from the window flags, and a frameless window gets no
    // word on the functions at all, which leaves every one of them to the window
    // manager; where it does give functions, moving and resizing are always among
    // them. So the hints are written here, over Qt's, once Qt has made the native
    // window, with the ask to be on every desktop, which window managers read when
    // they take the window on.
    void askForFrame() {
        const xcb_window_t own = ownWindow();
        if (!x11_ || !own || !motifHints_) return;
        const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionClose, 0, 0, 0};
        xcb_change_property(x11_, XCB_PROP_MODE_REPLACE, own, motifHints_, motifHints_, 32, 5,
                            hints);
        xcb_change_property(x11_, XCB_PROP_MODE_REPLACE, own, netWmDesktop_, XCB_ATOM_CARDINAL, 32,
                            1, &kAllDesktops);
        xcb_flush(x11_);
    }

    // Once the event that called for it has been handled everywhere, and only once
    // for any number of such events meanwhile.
    void schedule(Fix fix) {
        if (pending_[fix]) return;
        pending_[fix] = true;
        QTimer::singleShot(fix == FullScreen && x11_ ? kFullScreenSettleMs : 0, this, [this, fix] {
            pending_[fix] = false;
            apply(fix);
        });
    }

    void apply(Fix fix) {
        if (!needed(fix)) return;
        const qint64 now = clock_();
        if (const qint64 wait = asks_[fix].wait(now)) {
            // Asked often enough lately: once more when the spell is over, if still
            // needed then.
            if (!retry_[fix].isActive()) retry_[fix].start(static_cast<int>(wait));
            return;
        }
        asks_[fix].take(now);
        act(fix);
    }

    bool needed(Fix fix) const {
        const Qt::WindowStates state = states();
        // The desktops, "show desktop" and unmapping are X's alone.
        if (!x11_ && (fix == Desktops || fix == ShowDesktop || fix == Reshow)) return false;
        switch (fix) {
        case Restore: {
            if (state & Qt::WindowMinimized) return true;
            // Qt takes its own ask to be shown again for done; the window manager's
            // state says whether it is.
            const xcb_window_t own = ownWindow();
            return x11_ && own && window_.isVisible() &&
                   cardinal(x11_, own, wmState_, 0) == kIconicState;
        }
        case FullScreen:
            if (!fullScreenKept_ || (state & Qt::WindowMinimized)) return false;
            if (x11_) return !(state & Qt::WindowFullScreen);
            // On Wayland the program's own ask shows in the window's states before
            // any answer: the compositor's last report counts.
            return !(reported_ & Qt::WindowFullScreen) || !fillsScreen();
        case Desktops: {
            // Only once a window manager has said where the window is: without one
            // the property stays as the window wrote it.
            const xcb_window_t own = ownWindow();
            return own && cardinal(x11_, own, netWmDesktop_, kAllDesktops) != kAllDesktops;
        }
        case ShowDesktop:
            return cardinal(x11_, root_, netShowingDesktop_, 0) != 0;
        case Reshow: {
            const xcb_window_t own = ownWindow();
            if (!own || !window_.isVisible() || (state & Qt::WindowMinimized)) return false;
            if (cardinal(x11_, own, wmState_, 0) == kIconicState) return false;
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                x11_, xcb_get_window_attributes(x11_, own), nullptr);
            const bool viewable = !a || a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            return !viewable;
        }
        case kFixes:
            break;
        }
        return false;
    }

    void act(Fix fix) {
        switch (fix) {
        case Restore:
            // A window manager that keeps the window hidden on another desktop, on
            // every desktop as it is, shows it once it is moved to the desktop shown
            // and back onto every desktop (fluxbox, after a pager sent it to one
            // desktop). Only when a plain ask has not been enough.
            if (x11_ && asks_[Restore].count() > 1) {
                sendToRoot(ownWindow(), netWmDesktop_,
                           {cardinal(x11_, root_, netCurrentDesktop_, 0), kFromPager});
                sendToRoot(ownWindow(), netWmDesktop_, {kAllDesktops, kFromPager});
            }
            window_.setWindowState(states() & ~Qt::WindowMinimized);
            takeFocus();
            // A window manager may not answer with an event when it keeps the window
            // hidden: looked at again a moment later, within the spell's asks.
            if (x11_ && asks_[Restore].count() < kAsksPerSpell)
                QTimer::singleShot(kRestoreRecheckMs, this, [this] { schedule(Restore); });
            break;
        case FullScreen:
            if (!x11_) {
                askFullScreenOnWayland();
                break;
            }
            window_.setWindowState(states() | Qt::WindowFullScreen);
            takeFocus();
            break;
        case Desktops:
            // Some window managers (metacity) take the focus from a window they move.
            sendToRoot(ownWindow(), netWmDesktop_, {kAllDesktops, kFromPager});
            takeFocus();
            break;
        case ShowDesktop:
            sendToRoot(root_, netShowingDesktop_, {0});
            takeFocus();
            break;
        case Reshow:
            takeFocus();
            break;
        case kFixes:
            break;
        }
    }

    // A compositor that gives full screen at less than the output (weston's desktop
    // shell, maximising a full-screen window, keeps full screen at the size of the
    // output less its panel, and shows black bands around the window) is asked to
    // drop both, then for full screen afresh, which it gives at the output's size:
    // the report without full screen brings the new ask. Otherwise full screen is
    // asked for, and once more a moment later if no answer has come, within the
    // spell's asks.
    void askFullScreenOnWayland() {
        QWindow* handle = window_.windowHandle();
        if (!handle) return;
        if ((reported_ & Qt::WindowFullScreen) && (states() & Qt::WindowFullScreen)) {
            handle->setWindowStates(Qt::WindowNoState);
            return;
        }
        fullScreenGiven_ = false;
        // Through the native window: the widget's copy of the states may hold full
        // screen already, from the ask that went unanswered.
        handle->setWindowStates((reported_ & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
        takeFocus();
        if (asks_[FullScreen].count() < kAsksPerSpell)
            QTimer::singleShot(kFullScreenRecheckMs, this, [this] { schedule(FullScreen); });
    }

    bool fillsScreen() const {
        const QWindow* handle = window_.windowHandle();
        const QScreen* screen = handle ? handle->screen() : nullptr;
        if (!screen) return true;
        const QSize size = handle->geometry().size();
        const QSize output = screen->geometry().size();
        return size.width() >= output.width() && size.height() >= output.height();
    }

    // Raised and given the keyboard focus. On X the window manager is asked as a task
    // list asks it, which also shows a window that it had unmapped, on the desktop
    // where it is. (An open error box stays over the window and keeps the focus: the
    // window managers hand it to the box that the window is waiting on.)
    void takeFocus() {
        window_.raise();
        const xcb_window_t own = ownWindow();
        if (x11_ && own)
            sendToRoot(own, netActiveWindow_, {kFromPager, XCB_CURRENT_TIME, 0});
        else
            window_.activateWindow();
    }

    void sendToRoot(xcb_window_t window, xcb_atom_t type,
                    std::initializer_list<std::uint32_t> data) {
        if (!x11_ || !window || !type) return;
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = type;
        std::size_t i = 0;
        for (std::uint32_t d : data)
            m.data.data32[i++] = d;
        xcb_send_event(x11_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(x11_);
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    Clock clock_;
    xcb_connection_t* x11_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t motifHints_ = XCB_ATOM_NONE;
    xcb_atom_t netWmDesktop_ = XCB_ATOM_NONE;
    xcb_atom_t netShowingDesktop_ = XCB_ATOM_NONE;
    xcb_atom_t netCurrentDesktop_ = XCB_ATOM_NONE;
    xcb_atom_t netActiveWindow_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;

    // Full screen is kept once the window has been full screen: a window that was
    // shown otherwise (under a test platform) keeps the state it was given.
    bool fullScreenKept_ = false;
    // Whether the window system has given full screen since it was last asked for:
    // until then, a report without it predates the answer (a Wayland compositor's
    // first configure does), and a compositor that never gives it is not asked again.
    // On X the state is the window manager's own property, written once it manages
    // the window: a report without full screen is always its doing.
    bool fullScreenGiven_ = false;
    // The states as the window system last reported them.
    Qt::WindowStates reported_ = Qt::WindowNoState;
    std::array<bool, kFixes> pending_{};
    std::array<Asks, kFixes> asks_{};
    std::array<QTimer, kFixes> retry_;
};

} // namespace

void keepOnScreen(QWidget& window, Clock clock) {
    new Keeper(window, std::move(clock));
}

void keepOnScreen(QWidget& window) {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    keepOnScreen(window, [started] { return started->elapsed(); });
}

} // namespace windowframe
