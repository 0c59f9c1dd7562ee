// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <functional>

// The system's printer as the text printer uses it: one document at a time, drawn
// in device pixels of the page's printable area.
//
// The calls that may wait for the system (open, newPage, endDocument) are handed the
// print job's "while waiting" step, as the system calls its abort procedure: the
// program handles the events that are waiting. A device that waits for the system
// goes on running it until the answer comes. The step may be empty.
class PrintDevice {
public:
    using WhileWaiting = std::function<void()>;

    virtual ~PrintDevice() = default;

    // Opens the printer for a document. The first call chooses the printer (the
    // system's default at that moment) for the rest of the run; false when the
    // system refuses to open it, or could not be asked (failure() says why).
    virtual bool open(const WhileWaiting& whileWaiting) = 0;
    virtual void beginDocument(const QString& name) = 0;
    // The printable area, in device pixels, and the vertical resolution.
    virtual QSize printableSize() const = 0;
    virtual int resolutionY() const = 0;

    virtual void setFont(const QFont& font) = 0;
    virtual int textWidth(const QString& s) const = 0;
    // The height of printed text, and the font's character height.
    virtual int textHeight() const = 0;
    virtual int charHeight() const = 0;
    // Draws text with its top left corner at x, y.
    virtual void drawText(int x, int y, const QString& s) = 0;

    virtual void newPage(const WhileWaiting& whileWaiting) = 0;
    // Ends the document and hands it over to the system's print queue.
    virtual void endDocument(const WhileWaiting& whileWaiting) = 0;

    // Why the last open() or endDocument() did not get through to the system, for the
    // teacher; empty when it did.
    virtual QString failure() const { return {}; }
};
