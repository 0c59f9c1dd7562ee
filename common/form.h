#pragma once

#include "colour.h"
#include "layout.h"
#include "scaling.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Control;
class Platform;
class QScrollBar;
class Timer;

// The one window of a program: frameless, covering the screen, in its own colour.
// It owns its controls and timers, built from a layout table, and it is the one
// dispatch point through which every event runs a handler: an error a handler
// raises ends it and is shown in the error box, and the program goes on.
class Form : public QWidget {
public:
    explicit Form(Platform& platform);
    ~Form() override;

    Platform& platform() const { return platform_; }
    const Scaling& scaling() const { return *scaling_; }
    QWidget* surface() const { return surface_; }

    // Runs f as the handler of one event; an AppError (or running out of memory)
    // ends it and is shown in the error box.
    void dispatch(const std::function<void()>& f);
    // The error box for a message; the full stop is added here.
    void showError(const QString& message);

    Colour colour() const { return colour_; }
    void setColour(Colour c);

    template <class T> T* control(std::string_view name) const {
        return dynamic_cast<T*>(findControl(name));
    }
    Control* findControl(std::string_view name) const;
    Timer* timer(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Shows the window over the whole screen, gives the focus to the first control
    // in tab order, then runs the activation handler once.
    void showOnScreen();

    // Keyboard focus along the tab order, skipping hidden and disabled controls.
    void moveFocus(bool next, Qt::FocusReason reason);
    void focusWindow();

    // Handles the events that are waiting, as the event loop would, from inside a
    // handler (while a page is printed).
    void handleWaitingEvents();

    // The vertical scroll bar, with the layout's fixed range.
    bool verticalBarShown() const { return vBarWanted_; }
    void setVerticalBarShown(bool shown);
    int verticalPosition() const;
    void setVerticalPosition(int pos);
    int verticalExtent() const { return vExtent_; }
    // The horizontal scroll bar, when its range follows the controls.
    int horizontalRange() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int pos);
    int horizontalExtent() const { return hExtent_; }
    QScrollBar* verticalBar() const { return vBar_; }
    QScrollBar* horizontalBar() const { return hBar_; }
    QRect clientRect() const;

    // For the controls: the font of a row and the handler of a name.
    QFont fontFor(const FontSpec& f) const;
    Handler resolve(const char* name) const;
    void controlsChanged();

protected:
    // Builds the window and every control and timer in layout order. A handler name
    // that the window class does not have, or a timer that cannot start, throws.
    void build(const WindowSpec& window, std::span<const ControlRow> rows,
               HandlerResolver resolver);

    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class Surface;
    friend class Surface;
    void updateScrollBars();
    void scrollIntoView(QWidget* w);

    Platform& platform_;
    std::optional<Scaling> scaling_;
    HandlerResolver resolver_;
    WindowSpec spec_;
    Colour colour_ = colour::kButtonFace;
    QWidget* viewport_ = nullptr;
    QWidget* surface_ = nullptr;
    QScrollBar* vBar_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    int vRange_ = 0;
    bool vBarWanted_ = false;
    int vExtent_ = 0;
    int hExtent_ = 0;
    int vPos_ = 0;
    int hPos_ = 0;
    bool activated_ = false;
    Handler onDblClick_;
    Handler onActivate_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> tabOrder_;
    std::vector<std::pair<std::string, std::unique_ptr<Timer>>> timers_;
};
