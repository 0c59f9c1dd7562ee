// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"
#include "recordingprinter.h"
#include "textprinter.h"
#include "virtualclock.h"

#include <QWidget>
#include <functional>
#include <vector>

// A deterministic platform: the virtual clock, a screen of a chosen size and
// resolution, and an error box that records what it was asked to show.
class TestPlatform : public Platform {
public:
    struct ShownError {
        QString title;
        QString text;
    };

    explicit TestPlatform(QString title = QStringLiteral("Motamo"), QRect screen = {0, 0, 640, 480},
                          double dpi = 96)
        : title_(std::move(title)), screen_(screen), dpi_(dpi) {}

    TimerService& timers() override { return clock; }
    TimeOfDay timeOfDay() override { return clock.timeOfDay(); }
    QRect screenGeometry() override { return screen_; }
    double screenDpiY() override { return dpi_; }
    // The offscreen screen has a size of its own: keep the chosen one.
    void showFullScreen(QWidget* window) override {
        window->setGeometry(screen_);
        window->show();
    }
    QString programTitle() override { return title_; }
    void showError(QWidget*, const QString& title, const QString& text) override;
    TextPrinter& printer() override { return otherPrinter ? *otherPrinter : textPrinter; }

    VirtualClock clock;
    RecordingPrinter printerDevice;
    TextPrinter textPrinter{printerDevice};
    // A printer of the test's own in place of the recording one, set before the
    // window is built.
    TextPrinter* otherPrinter = nullptr;
    std::vector<ShownError> errors;
    // Run while the box is "open", for tests that act meanwhile.
    std::function<void(const ShownError&)> whileOpen;
    // Whether a mouse grab was still active when a box opened.
    bool grabSeenAtOpen = false;

private:
    QString title_;
    QRect screen_;
    double dpi_;
};
