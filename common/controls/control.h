// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlsetup.h"

#include <QWidget>
#include <string>

class ControlHost;

// A control of a window: its Qt widget, its name and the handlers bound to its
// events. The widget holds what the control shows; the control adds the rules
// that Qt has no place for.
class Control {
public:
    Control(ControlHost& host, const ControlSetup& setup);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The layout name, also the widget's object name.
    const std::string& name() const { return name_; }
    QWidget* widget() const { return widget_; }
    // Push buttons and edit boxes are windows of their own; the others are drawn
    // on the window's surface.
    bool isWindowed() const {
        return kind_ == Kind::Button || kind_ == Kind::Edit || kind_ == Kind::Memo;
    }
    int tabOrder() const { return tab_; }

    int left() const { return widget_->x(); }
    int top() const { return widget_->y(); }
    int width() const { return widget_->width(); }
    int height() const { return widget_->height(); }
    void setLeft(int left);
    void setTop(int top);

    bool visible() const { return !widget_->isHidden(); }
    void setVisible(bool visible);
    // What a screen reader says of the control besides its name.
    void setDescription(const char* description);

    // Whether the control has been on screen since the window was built.
    bool everShown() const { return everShown_; }

    // Events, run through the window's dispatch point.
    void click();
    void doubleClick();
    void mouseMove();

protected:
    ControlHost& host() const { return host_; }
    // Takes the widget, made by the subclass, and applies the row's common values.
    void attach(QWidget* widget, const ControlSetup& setup);
    void markShown() { everShown_ = true; }
    // An edit box's colours: the row's colour behind the text, its font's colour for
    // the text.
    static void setBoxColours(QWidget& box, const ControlSetup& setup);
    // Runs a handler of this control's through the dispatch point.
    void fire(const ControlHandler& handler);

private:
    ControlHost& host_;
    std::string name_;
    Kind kind_;
    int tab_;
    QWidget* widget_ = nullptr;
    bool everShown_ = false;
    ControlHandler onClick_;
    ControlHandler onDblClick_;
    ControlHandler onMouseMove_;
};
