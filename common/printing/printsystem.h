// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messages.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The system's printing service as the printer device asks it: the default printer,
// and handing a finished document over. Nothing here waits: each answer comes later,
// on the GUI thread, through the callback given, and a service that stops answering
// is answered for with noAnswer() after a bounded time.
class PrintSystem {
public:
    // A printer as the system describes it: its name and its default page, sizes in
    // hundredths of a millimetre.
    struct Printer {
        QString name;
        QByteArray media; // the page's name for the system, such as iso_a4_210x297mm
        int width = 21000;
        int length = 29700;
        // The margins the printer cannot print in.
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The default printer, none when the system names none, or why the system could
    // not be asked.
    struct Lookup {
        std::optional<Printer> printer;
        QString failure;
    };

    virtual ~PrintSystem() = default;

    virtual void findDefaultPrinter(std::function<void(Lookup)> answer) = 0;
    // Hands a PDF document over to printer's queue. The answer is empty once the queue
    // holds the document, else why it does not.
    virtual void submit(const Printer& printer, const QByteArray& pdf,
                        std::function<void(QString failure)> answer) = 0;

    // Why a document was not printed, as the teacher reads it after "Le mot n'a pas
    // été imprimé : ".
    static QString noAnswer() { return QString::fromUtf8(messages::kNoAnswer); }
    static QString stopped() { return QString::fromUtf8(messages::kStopped); }
    static QString notAccepting(const QString& printer) {
        return QString::fromUtf8(messages::kNotAccepting).arg(printer);
    }
    static QString gone(const QString& printer) {
        return QString::fromUtf8(messages::kGone).arg(printer);
    }
    static QString refused(const QString& why) {
        return QString::fromUtf8(messages::kRefused).arg(why);
    }
};
