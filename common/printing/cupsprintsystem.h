// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printsystem.h"

#include <QObject>
#include <memory>

// The printing system through CUPS. Its client library is loaded at the first
// print, not at start. Every request runs on a thread of its own with a bounded
// time: a scheduler that stops answering costs the window nothing, and a request
// that hangs anyway is answered for when its time is up and left behind, never
// waited for, not even when the program ends.
class CupsPrintSystem : public PrintSystem {
public:
    // The time a request may take, in milliseconds: MOTAMO_PRINT_TIMEOUT_MS when it
    // is set to a whole number above 0 (tests use short ones), else 10 s.
    static int timeoutFromEnvironment();

    explicit CupsPrintSystem(int timeoutMs = timeoutFromEnvironment());
    ~CupsPrintSystem() override;

    void findDefaultPrinter(std::function<void(Lookup)> answer) override;
    void submit(const Printer& printer, const QByteArray& pdf,
                std::function<void(QString failure)> answer) override;

    CupsPrintSystem(const CupsPrintSystem&) = delete;
    CupsPrintSystem& operator=(const CupsPrintSystem&) = delete;

private:
    class Session;
    struct Mailbox;
    template <class Answer>
    void run(std::function<Answer(Session*)> work, Answer noAnswer,
             std::function<void(Answer)> answer);

    int timeoutMs_;
    QObject context_;
    std::shared_ptr<Mailbox> mailbox_;
};
