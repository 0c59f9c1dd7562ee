// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <functional>

class QScrollBar;
class QWidget;

// The scrolling of a window: a viewport over the window's surface, with a vertical
// bar of a fixed range that is shown on request, and a horizontal bar whose range
// follows the controls. A bar appears only where its range exceeds the client area,
// and each bar's room may call for the other.
class ScrollView {
public:
    // Lays the viewport and both bars out in window; the content goes in viewport().
    explicit ScrollView(QWidget& window);

    QWidget* viewport() const { return viewport_; }
    void setContent(QWidget* content) { content_ = content; }
    // A fixed vertical range, in window pixels; 0 for none.
    void setVerticalRange(int range) { vRange_ = range; }
    // Where the horizontal range comes from: the far right edge of the content.
    void setHorizontalRange(std::function<int()> range) { hRange_ = std::move(range); }

    bool verticalBarShown() const { return vBarWanted_; }
    void setVerticalBarShown(bool shown);
    int verticalPosition() const { return vPos_; }
    void setVerticalPosition(int pos);
    int verticalExtent() const { return vExtent_; }
    int horizontalRange() const { return hRange_ ? hRange_() : 0; }
    int horizontalPosition() const { return hPos_; }
    void setHorizontalPosition(int pos);
    int horizontalExtent() const { return hExtent_; }
    QScrollBar* verticalBar() const { return vBar_; }
    QScrollBar* horizontalBar() const { return hBar_; }
    QRect clientRect() const;

    // Scrolls horizontally so that the child of the content that holds w is in view.
    void scrollIntoView(QWidget* w);
    // Lays everything out again for the window's size and the ranges.
    void update();

private:
    // How far a click on a bar's arrow scrolls.
    static constexpr int kArrowStep = 8;

    QWidget& window_;
    QWidget* viewport_;
    QWidget* content_ = nullptr;
    QScrollBar* vBar_;
    QScrollBar* hBar_;
    std::function<int()> hRange_;
    int vRange_ = 0;
    bool vBarWanted_ = false;
    int vExtent_ = 0;
    int hExtent_ = 0;
    int vPos_ = 0;
    int hPos_ = 0;
};
