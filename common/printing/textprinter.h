// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text.h"

#include "printdevice.h"

#include <QString>

// Prints lines as to a text file: each line below the previous one, a line wider
// than the page cut after the last character that fits, a new page when the next
// line would come too low. Nothing but the lines is printed.
class TextPrinter {
public:
    explicit TextPrinter(PrintDevice& device) : device_(device) {}

    // Throws PrinterError "Impression en cours" while a document is open (from the
    // moment the printer is asked), "Imprimante sélectionnée incorrecte" when the
    // printer cannot be opened, and "Le mot n'a pas été imprimé : " and why, when the
    // system could not be asked. The job runs whileWaiting whenever it waits for the
    // system, until it closes.
    void open(PrintDevice::WhileWaiting whileWaiting = {});
    // Throws PrinterError "Impression en cours" while a document is open, as open()
    // would: a job that is refused then touches nothing that the document in progress
    // has still to print.
    void refuseWhileBusy() const;
    // The font by its size in points, converted at the printer's resolution.
    void setFont(const QString& family, int points);
    void writeLine(const Text& line);
    // Hands the document over; throws PrinterError "Le mot n'a pas été imprimé : " and
    // why, when the system did not take it. The printer is free again either way.
    void close();

    bool printing() const { return open_; }

    static QString notPrinted(const QString& why);

private:
    void write(QString s);
    void lineEnd();
    // The printer is free again, and the job's step gone with it.
    void end();

    PrintDevice& device_;
    bool open_ = false;
    PrintDevice::WhileWaiting whileWaiting_;
    int x_ = 0;
    int y_ = 0;
    bool lineHasText_ = false;
};
