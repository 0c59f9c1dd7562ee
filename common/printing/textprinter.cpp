// SPDX-License-Identifier: GPL-3.0-or-later
#include "textprinter.h"

#include "apperror.h"
#include "messages.h"
#include "number.h"

#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <vector>

namespace {

// The room left between two printed lines, in device pixels.
constexpr int kLineGap = 2;

// Where each character of s ends, counting characters as the user sees them: a line
// is never cut inside one.
std::vector<qsizetype> characterEnds(const QString& s) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.push_back(at);
    return ends;
}

} // namespace

QString TextPrinter::notPrinted(const QString& why) {
    return QString::fromUtf8(messages::kNotPrinted).arg(why);
}

void TextPrinter::refuseWhileBusy() const {
    if (open_) throw PrinterError(QString::fromUtf8(messages::kPrinting));
}

void TextPrinter::open(PrintDevice::WhileWaiting whileWaiting) {
    refuseWhileBusy();
    // The system may take a while to answer, and the window handles input meanwhile.
    open_ = true;
    whileWaiting_ = std::move(whileWaiting);
    bool opened = false;
    try {
        opened = device_.open(whileWaiting_);
    } catch (...) {
        end();
        throw;
    }
    if (!opened) {
        end();
        const QString why = device_.failure();
        if (!why.isEmpty()) throw PrinterError(notPrinted(why));
        throw PrinterError(QString::fromUtf8(messages::kWrongPrinter));
    }
    device_.beginDocument(QString());
    x_ = y_ = 0;
    lineHasText_ = false;
}

void TextPrinter::setFont(const QString& family, int points) {
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, number::mulDiv(points, device_.resolutionY(), 72)));
    device_.setFont(f);
}

void TextPrinter::writeLine(const Text& line) {
    write(text::toUnicode(line));
    lineEnd();
}

void TextPrinter::write(QString s) {
    const int width = device_.printableSize().width();
    while (!s.isEmpty()) {
        // The longest head of s that fits in the room left on this line.
        const std::vector<qsizetype> ends = characterEnds(s);
        std::size_t n = 0;
        while (n < ends.size() && x_ + device_.textWidth(s.left(ends[n])) <= width)
            ++n;
        // A character wider than the whole page is printed on a line of its own.
        if (n == 0 && x_ == 0) n = 1;
        if (n > 0) {
            const QString head = s.left(ends[n - 1]);
            device_.drawText(x_, y_, head);
            x_ += device_.textWidth(head);
            lineHasText_ = true;
            s.remove(0, head.size());
        }
        if (!s.isEmpty()) lineEnd();
    }
}

void TextPrinter::lineEnd() {
    const int height = lineHasText_ ? device_.textHeight() : device_.charHeight();
    x_ = 0;
    y_ += height + kLineGap;
    lineHasText_ = false;
    // A new page when the next line would come too low.
    if (y_ > device_.printableSize().height() - 2 * height) {
        device_.newPage(whileWaiting_);
        y_ = 0;
    }
}

void TextPrinter::end() {
    open_ = false;
    whileWaiting_ = nullptr;
}

void TextPrinter::close() {
    if (!open_) return;
    const auto free = qScopeGuard([this] { end(); });
    device_.endDocument(whileWaiting_);
    if (const QString why = device_.failure(); !why.isEmpty()) throw PrinterError(notPrinted(why));
}
