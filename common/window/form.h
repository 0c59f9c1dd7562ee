// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "binding.h"
#include "colour.h"
#include "controlhost.h"
#include "dispatcher.h"
#include "focuschain.h"
#include "layout.h"
#include "pointerrouter.h"
#include "scaling.h"
#include "scrollview.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class Control;
class Platform;
class Timer;

// The one window of a program: frameless, covering the screen, in its own colour.
// It owns its controls and timers, built from a layout table, and runs every event
// through its dispatch point.
class Form : public QWidget, public ControlHost {
public:
    explicit Form(Platform& platform);
    ~Form() override;

    Platform& platform() const { return platform_; }
    const Scaling& scaling() const { return *scaling_; }
    QWidget* surface() const override { return surface_; }
    QRect place(const QRect& layoutRect) const override { return scaling_->scale(layoutRect); }
    Dispatcher& dispatcher() { return dispatcher_; }
    void dispatch(const std::function<void()>& handler) override { dispatcher_.run(handler); }
    void addFlush(std::function<void()> flush) override { dispatcher_.addFlush(std::move(flush)); }
    ScrollView& scrollView() { return scroll_; }
    const ScrollView& scrollView() const { return scroll_; }

    Colour colour() const { return colour_; }
    void setColour(Colour c);

    // The control or timer of a layout name, for whoever looks at a window from
    // outside; the window itself keeps its own in the members its rows name.
    template <class T> T* control(std::string_view name) const {
        return dynamic_cast<T*>(findControl(name));
    }
    Control* findControl(std::string_view name) const;
    Timer* timer(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Shows the window over the whole screen, gives the focus to the first control
    // in tab order, then runs the activation handler once.
    void showOnScreen();

    void moveFocus(bool next, Qt::FocusReason reason) override { focus_.move(next, reason); }
    void focusWindow() override { focus_.focusWindow(); }
    QFont fontFor(const FontStyle& font) const override;
    void controlsChanged() override;

protected:
    // Builds the window, every control in layout order, then the timers, each handler
    // bound to self. A timer that cannot start throws.
    template <class W>
    void build(W* self, const WindowLayout<W>& window,
               std::type_identity_t<std::span<const ControlRow<W>>> rows,
               std::type_identity_t<std::span<const TimerRow<W>>> timers = {}) {
        const auto bind = [self](void (W::*method)()) {
            return method ? std::function<void()>([self, method] { (self->*method)(); })
                          : std::function<void()>();
        };
        begin(window.colour, window.verticalRange, window.horizontalFollowsControls, window.cursor,
              bind(window.onDblClick), bind(window.onActivate));
        const ApplicationFontScope appFont(font());
        for (const ControlRow<W>& row : rows) {
            Control& control =
                addControl({.name = row.name,
                            .kind = row.kind,
                            .rect = row.rect,
                            .text = row.text,
                            .lines = row.lines,
                            .accessibleName = row.accessibleName,
                            .font = row.font,
                            .colour = row.colour,
                            .visible = row.visible,
                            .tab = row.tab,
                            .shape = row.shape,
                            .onClick = binding::forControl(self, row.onClick),
                            .onDblClick = binding::forControl(self, row.onDblClick),
                            .onChange = binding::forControl(self, row.onChange),
                            .onMouseMove = binding::forControl(self, row.onMouseMove)});
            binding::keep(self, row.member, control);
        }
        for (const TimerRow<W>& row : timers)
            binding::keep(self, row.member,
                          addTimer(row.name, row.interval, row.enabled,
                                   binding::forTimer(self, row.onTimer)));
        finishBuild();
    }

    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class Surface;
    // An edit box lays out its text in the application font before it takes its own:
    // while the controls are built that is the window font, so no other is looked up.
    class ApplicationFontScope {
    public:
        explicit ApplicationFontScope(const QFont& font);
        ~ApplicationFontScope();
        ApplicationFontScope(const ApplicationFontScope&) = delete;
        ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

    private:
        QFont saved_;
    };

    void begin(Colour colour, int verticalRange, bool horizontalFollowsControls,
               Qt::CursorShape cursor, std::function<void()> onDblClick,
               std::function<void()> onActivate);
    Control& addControl(const ControlSetup& setup);
    Timer& addTimer(const char* name, std::uint16_t interval, bool enabled,
                    std::function<void(Timer&)> onTimer);
    void finishBuild();
    // The far right edge of the visible controls.
    int controlsExtent() const;

    Platform& platform_;
    Dispatcher dispatcher_;
    FocusChain focus_;
    ScrollView scroll_;
    PointerRouter pointer_;
    std::optional<Scaling> scaling_;
    Colour colour_ = colour::kButtonFace;
    QWidget* surface_ = nullptr;
    bool horizontalFollowsControls_ = false;
    bool activated_ = false;
    std::function<void()> onDblClick_;
    std::function<void()> onActivate_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::pair<std::string, std::unique_ptr<Timer>>> timers_;
};
