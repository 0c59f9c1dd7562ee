// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timerservice.h"

#include <QCursor>
#include <QRect>
#include <QString>

// The time of day, as the random generator reads it.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

class QWidget;
class TextPrinter;

// What a window needs of the outside world. The programs get the real one
// (QtPlatform); tests hand in a deterministic one.
class Platform {
public:
    virtual ~Platform() = default;

    virtual TimerService& timers() = 0;
    virtual TimeOfDay timeOfDay() = 0;

    // The screen the window covers, and its vertical logical resolution.
    virtual QRect screenGeometry() = 0;
    virtual double screenDpiY() = 0;

    // Shows a window over the whole screen.
    virtual void showFullScreen(QWidget* window) = 0;

    // The pointer that shows a shape on this window system.
    virtual QCursor pointer(Qt::CursorShape shape) { return QCursor(shape); }

    // The program title that captions the error boxes.
    virtual QString programTitle() = 0;

    // The program's one printer.
    virtual TextPrinter& printer() = 0;

    // The error box: a stop icon, one OK button, modal over window. Returns when
    // the user has closed it.
    virtual void showError(QWidget* window, const QString& title, const QString& text) = 0;
};
