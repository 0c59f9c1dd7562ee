// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printdevice.h"
#include "printsystem.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
#include <memory>
#include <optional>

class QBuffer;
class QPdfWriter;

// The system's default printer, as Qt's print support would use it: the first
// document of a run chooses the default printer with its default page and keeps it,
// with no default printer every document is refused (rather than printed on some
// other printer), and each page is drawn at 1200 dpi within the printer's printable
// area, from its top left corner. A document is drawn into a PDF in memory and
// handed over when it ends; while the system is asked (the default printer, the
// hand-over), the window goes on handling its events through the print job's
// "while waiting" step and an event loop of its own.
class QtPrintDevice : public PrintDevice {
public:
    // On CUPS.
    QtPrintDevice();
    explicit QtPrintDevice(PrintSystem& system);
    ~QtPrintDevice() override;

    bool open(const WhileWaiting& whileWaiting) override;
    void beginDocument(const QString& name) override;
    QSize printableSize() const override;
    int resolutionY() const override;
    void setFont(const QFont& font) override;
    int textWidth(const QString& s) const override;
    int textHeight() const override;
    int charHeight() const override;
    void drawText(int x, int y, const QString& s) override;
    void newPage(const WhileWaiting& whileWaiting) override;
    void endDocument(const WhileWaiting& whileWaiting) override;
    QString failure() const override { return failure_; }

    static constexpr int kResolution = 1200;

private:
    template <class Answer>
    std::optional<Answer> await(const auto& ask, const WhileWaiting& whileWaiting);
    QFontMetrics metrics() const;

    std::unique_ptr<PrintSystem> ownSystem_;
    PrintSystem& system_;
    bool chosen_ = false;
    std::optional<PrintSystem::Printer> printer_;
    QPageLayout page_;
    // Once the program ends while the system is asked, nothing more is handed over.
    bool ending_ = false;
    QString failure_;

    QByteArray document_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QFont font_;
};
