// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrollview.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

// Keeps a viewport, its content and two scroll bars laid out over a window. A move of either bar
// goes through its position setter to update, which works out which bars show, limits the
// positions, and places every widget. Setting the content or a range only stores it, so update
// must be called afterwards.
ScrollView::ScrollView(QWidget& window)
    : window_(window), viewport_(new QWidget(&window)),
      vBar_(new QScrollBar(Qt::Vertical, &window)), hBar_(new QScrollBar(Qt::Horizontal, &window)) {
    for (QScrollBar* bar : {vBar_, hBar_}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
        bar->setSingleStep(kArrowStep);
        // The content follows the thumb where it is released, not while it is dragged.
        bar->setTracking(false);
    }
    QObject::connect(vBar_, &QScrollBar::valueChanged, &window,
                     [this](int v) { setVerticalPosition(v); });
    QObject::connect(hBar_, &QScrollBar::valueChanged, &window,
                     [this](int v) { setHorizontalPosition(v); });
}

QRect ScrollView::clientRect() const {
    return viewport_->geometry();
}

void ScrollView::setVerticalBarShown(bool shown) {
    if (shown == vBarWanted_) return;
    vBarWanted_ = shown;
    // Hiding the bar makes the vertical extent 0, so update also brings the content back to the
    // top.
    update();
}

void ScrollView::setVerticalPosition(int pos) {
    // The limit is the extent from the last update, so a position set before the first one becomes
    // 0.
    pos = std::clamp(pos, 0, vExtent_);
    if (pos == vPos_) return;
    vPos_ = pos;
    update();
}

void ScrollView::setHorizontalPosition(int pos) {
    pos = std::clamp(pos, 0, hExtent_);
    if (pos == hPos_) return;
    hPos_ = pos;
    update();
}

void ScrollView::scrollIntoView(QWidget* w) {
    QWidget* child = w;
    // Climbs to the direct child of the content; a widget outside the content ends at null and
    // nothing scrolls.
    while (child && child->parentWidget() != content_)
        child = child->parentWidget();
    if (!child) return;
    const QRect r = child->geometry();
    const int clientWidth = viewport_->width();
    // QRect::right() is the last pixel inside, hence the + 1. This test comes first, so a child
    // wider than the viewport can end up aligned on its right edge.
    if (r.right() + 1 - hPos_ > clientWidth)
        setHorizontalPosition(r.right() + 1 - clientWidth);
    else if (r.left() < hPos_)
        setHorizontalPosition(r.left());
}

void ScrollView::update() {
    const int barW = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = window_.width(), height = window_.height();
    const int hRange = horizontalRange();
    bool vShown = false, hShown = false;
    int cw = width, ch = height;
    // A bar takes room from the client area, which may call for the other bar.
    for (int pass = 0; pass < 2; ++pass) {
        // With a 600-pixel window, 16-pixel bars and a horizontal range of 590, a vertical bar
        // found in pass one leaves 584, so pass two shows the horizontal bar too.
        cw = width - (vShown ? barW : 0);
        ch = height - (hShown ? barW : 0);
        vShown = vBarWanted_ && vRange_ > ch;
        hShown = hRange > cw;
    }
    // Worked out again because the last pass may have changed the flags after measuring.
    cw = std::max(0, width - (vShown ? barW : 0));
    ch = std::max(0, height - (hShown ? barW : 0));
    vExtent_ = vShown ? vRange_ - ch : 0;
    hExtent_ = hShown ? hRange - cw : 0;
    vPos_ = std::clamp(vPos_, 0, vExtent_);
    hPos_ = std::clamp(hPos_, 0, hExtent_);

    viewport_->setGeometry(0, 0, cw, ch);
    if (content_) content_->setGeometry(-hPos_, -vPos_, cw + hExtent_, ch + vExtent_);

    // Without the blockers, setRange and setValue could emit valueChanged and re-enter update
    // through the setters.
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
