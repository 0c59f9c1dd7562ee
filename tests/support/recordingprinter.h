// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printdevice.h"

#include <QFontMetrics>
#include <vector>

// A printer that records what it is asked to print: documents, pages, the lines at
// their positions and the font. Text is measured with the real font metrics at the
// device's pixel size.
class RecordingPrinter : public PrintDevice {
public:
    struct Line {
        int x, y;
        QString text;
    };
    struct Page {
        std::vector<Line> lines;
    };
    struct Document {
        QString name;
        QFont font;
        std::vector<Page> pages;
        bool closed = false;
    };

    // Whether the system has a default printer when the first document opens.
    bool available = true;
    QSize size{2400, 3400}; // A4 printable area at 300 dpi, roughly
    int dpi = 300;

    std::vector<Document> documents;
    int opens = 0;

    bool open(const WhileWaiting&) override {
        ++opens;
        if (!decided_) {
            decided_ = true;
            chosen_ = available;
        }
        return chosen_;
    }
    void beginDocument(const QString& name) override {
        documents.push_back({name, font_, {Page{}}, false});
    }
    QSize printableSize() const override { return size; }
    int resolutionY() const override { return dpi; }
    void setFont(const QFont& font) override {
        font_ = font;
        if (!documents.empty()) documents.back().font = font;
    }
    int textWidth(const QString& s) const override {
        return QFontMetrics(font_).horizontalAdvance(s);
    }
    int textHeight() const override { return QFontMetrics(font_).height(); }
    int charHeight() const override { return font_.pixelSize(); }
    void drawText(int x, int y, const QString& s) override {
        documents.back().pages.back().lines.push_back({x, y, s});
    }
    void newPage(const WhileWaiting& whileWaiting) override {
        if (whileWaiting) whileWaiting();
        documents.back().pages.push_back({});
    }
    void endDocument(const WhileWaiting& whileWaiting) override {
        if (whileWaiting) whileWaiting();
        documents.back().closed = true;
    }

private:
    bool decided_ = false;
    bool chosen_ = false;
    QFont font_;
};
