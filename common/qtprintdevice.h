#pragma once

#include "printdevice.h"

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>

// Printing through Qt's print support (CUPS on Linux). The first document of a run
// chooses the system's default printer with its default settings and keeps it; with
// no default printer every document is refused, rather than Qt quietly printing on
// some other printer.
class QtPrintDevice : public PrintDevice {
public:
    bool open() override;
    void beginDocument(const QString& name) override;
    QSize printableSize() const override;
    int resolutionY() const override;
    void setFont(const QFont& font) override;
    int textWidth(const QString& s) const override;
    int textHeight() const override;
    int charHeight() const override;
    void drawText(int x, int y, const QString& s) override;
    void newPage() override;
    void endDocument() override;

private:
    bool chosen_ = false;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
};
