/*
 * Prints text on the default printer through one QPainter, active from beginDocument to
 * endDocument. A successful open must come first: beginDocument and the measuring methods use its
 * printer without a check.
 */
#include "qtprintdevice.h"

#include <QFontMetrics>
#include <QPrinterInfo>

bool QtPrintDevice::open() {
    if (!chosen_) {
        // Set before the lookup, so that a run that found no printer does not look again and each
        // later open fails too.
        chosen_ = true;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return printer_ && printer_->isValid();
}

void QtPrintDevice::beginDocument(const QString& name) {
    printer_->setDocName(name);
    printer_->setFullPage(false);
    // The system's answer is not looked at: a refused start prints nothing.
    painter_.begin(printer_.get());
}

QSize QtPrintDevice::printableSize() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
}

int QtPrintDevice::resolutionY() const {
    return printer_->logicalDpiY();
}

void QtPrintDevice::setFont(const QFont& font) {
    font_ = font;
    if (painter_.isActive()) {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
    }
}

int QtPrintDevice::textWidth(const QString& s) const {
    return QFontMetrics(font_, printer_.get()).horizontalAdvance(s);
}

int QtPrintDevice::textHeight() const {
    return QFontMetrics(font_, printer_.get()).height();
}

// In pixels as the font was set; QFont gives -1 for a font sized in points.
int QtPrintDevice::charHeight() const {
    return font_.pixelSize();
}

void QtPrintDevice::drawText(int x, int y, const QString& s) {
    if (!painter_.isActive()) return;
    // y is the top of the line, but QPainter wants the baseline: with an ascent of 30, y = 100
    // draws at 130.
    painter_.drawText(x, y + QFontMetrics(font_, printer_.get()).ascent(), s);
}

void QtPrintDevice::newPage() {
    callAbort();
    if (painter_.isActive()) printer_->newPage();
}

void QtPrintDevice::endDocument() {
    callAbort();
    if (painter_.isActive()) painter_.end();
}
