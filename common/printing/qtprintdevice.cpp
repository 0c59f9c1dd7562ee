// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprintdevice.h"

#include "cupsprintsystem.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPdfWriter>

namespace {

// The printer's default page, drawn on within its printable area: the margins are
// the border the printer cannot print in, and nothing of the program's own.
QPageLayout pageFor(const PrintSystem::Printer& p) {
    const auto points = [](int hundredthsOfMm) { return hundredthsOfMm * 72.0 / 2540.0; };
    const QPageSize size =
        p.width > 0 && p.length > 0
            ? QPageSize(QSizeF(p.width / 100.0, p.length / 100.0), QPageSize::Millimeter)
            : QPageSize(QPageSize::A4);
    const QMarginsF unprintable(points(p.left), points(p.top), points(p.right), points(p.bottom));
    return QPageLayout(size, QPageLayout::Portrait, unprintable, QPageLayout::Point, unprintable);
}

} // namespace

QtPrintDevice::QtPrintDevice()
    : ownSystem_(std::make_unique<CupsPrintSystem>()), system_(*ownSystem_), page_(pageFor({})) {}

QtPrintDevice::QtPrintDevice(PrintSystem& system) : system_(system), page_(pageFor({})) {}

QtPrintDevice::~QtPrintDevice() = default;

// Asks the system and waits for its answer while the window goes on handling its
// events. Empty when the program ends meanwhile: the answer no longer matters.
template <class Answer>
std::optional<Answer> QtPrintDevice::await(const auto& ask, const WhileWaiting& whileWaiting) {
    struct Wait {
        std::optional<Answer> answer;
        QEventLoop* loop = nullptr;
    };
    // Shared with the answer, which may come after the wait has been given up.
    auto wait = std::make_shared<Wait>();
    ask([wait](Answer a) {
        wait->answer = std::move(a);
        if (wait->loop) wait->loop->quit();
    });
    if (!wait->answer && whileWaiting) whileWaiting();
    if (!wait->answer) {
        // Ends with the answer, or when the program's event loop is told to end.
        QEventLoop loop;
        wait->loop = &loop;
        loop.exec();
        wait->loop = nullptr;
    }
    return std::move(wait->answer);
}

bool QtPrintDevice::open(const WhileWaiting& whileWaiting) {
    failure_.clear();
    if (!chosen_ && !ending_) {
        const auto lookup = await<PrintSystem::Lookup>(
            [this](auto done) { system_.findDefaultPrinter(std::move(done)); }, whileWaiting);
        if (!lookup) {
            ending_ = true;
        } else if (!lookup->failure.isEmpty()) {
            // The system did not answer: the next document asks again.
            failure_ = lookup->failure;
            return false;
        } else {
            chosen_ = true;
            printer_ = lookup->printer;
            if (printer_) page_ = pageFor(*printer_);
        }
    }
    // A program that ends draws its last document for nothing, and quietly.
    return ending_ || printer_.has_value();
}

void QtPrintDevice::beginDocument(const QString& name) {
    document_.clear();
    buffer_ = std::make_unique<QBuffer>(&document_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setTitle(name);
    writer_->setResolution(kResolution);
    writer_->setPageLayout(page_);
    // The system's answer is not looked at: a refused start prints nothing.
    painter_.begin(writer_.get());
}

QSize QtPrintDevice::printableSize() const {
    return page_.paintRectPixels(kResolution).size();
}

int QtPrintDevice::resolutionY() const {
    return kResolution;
}

QFontMetrics QtPrintDevice::metrics() const {
    return QFontMetrics(font_, writer_.get());
}

void QtPrintDevice::setFont(const QFont& font) {
    font_ = font;
    if (painter_.isActive()) {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
    }
}

int QtPrintDevice::textWidth(const QString& s) const {
    return metrics().horizontalAdvance(s);
}

int QtPrintDevice::textHeight() const {
    return metrics().height();
}

int QtPrintDevice::charHeight() const {
    return font_.pixelSize();
}

void QtPrintDevice::drawText(int x, int y, const QString& s) {
    if (!painter_.isActive()) return;
    painter_.drawText(x, y + metrics().ascent(), s);
}

void QtPrintDevice::newPage(const WhileWaiting& whileWaiting) {
    if (whileWaiting) whileWaiting();
    if (painter_.isActive()) writer_->newPage();
}

void QtPrintDevice::endDocument(const WhileWaiting& whileWaiting) {
    failure_.clear();
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    buffer_.reset();
    if (ending_ || !printer_) return;
    const auto answer = await<QString>(
        [this](auto done) { system_.submit(*printer_, document_, std::move(done)); }, whileWaiting);
    if (answer)
        failure_ = *answer;
    else
        ending_ = true;
}
