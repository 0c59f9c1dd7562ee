// SPDX-License-Identifier: GPL-3.0-or-later
#include "cupsprintsystem.h"

#include <QTimer>
#include <chrono>
#include <cups/cups.h>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Holds for a whole request, from loading the library to the last answer, and not for each wait in
// it.
constexpr int kDefaultTimeoutMs = 10000;
// Should a request hang where its own bound does not reach, it is answered for
// this much later all the same.
constexpr int kGraceMs = 1000;

// The functions of the CUPS client library that the program uses, looked up when
// the library is loaded; the declarations come from its headers.
#define CLASSROOM_CUPS_FUNCTIONS(X)                                                                \
    X(cupsServer)                                                                                  \
    X(ippPort)                                                                                     \
    X(cupsEncryption)                                                                              \
    X(cupsUser)                                                                                    \
    X(httpConnect2)                                                                                \
    X(httpSetTimeout)                                                                              \
    X(httpClose)                                                                                   \
    X(httpAssembleURIf)                                                                            \
    X(cupsGetDefault2)                                                                             \
    X(cupsDoRequest)                                                                               \
    X(cupsLastError)                                                                               \
    X(cupsLastErrorString)                                                                         \
    X(cupsStartDocument)                                                                           \
    X(cupsWriteRequestData)                                                                        \
    X(cupsFinishDocument)                                                                          \
    X(cupsCancelJob2)                                                                              \
    X(ippNewRequest)                                                                               \
    X(ippAddString)                                                                                \
    X(ippAddStrings)                                                                               \
    X(ippDelete)                                                                                   \
    X(ippFindAttribute)                                                                            \
    X(ippGetString)                                                                                \
    X(ippGetInteger)                                                                               \
    X(ippGetCollection)                                                                            \
    X(pwgMediaForPWG)

// One pointer for each listed function, under the function's own name. The "::" reaches the
// header's declaration rather than the member, and decltype takes just its type, so nothing here
// has to be linked against the library.
struct Cups {
#define CLASSROOM_CUPS_POINTER(f) decltype(&::f) f = nullptr;
    CLASSROOM_CUPS_FUNCTIONS(CLASSROOM_CUPS_POINTER)
#undef CLASSROOM_CUPS_POINTER
};

// Loaded once, by the first request; null when the library or one of its
// functions is missing: then there is no printing system.
const Cups* cupsLibrary() {
    // The static is initialised once even when several workers arrive together; the others wait
    // for it. A failure is remembered too, so a library installed later is found only after a
    // restart. The library stays loaded, since the pointers lead into it.
    static const Cups* const loaded = []() -> const Cups* {
        void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Cups cups;
        bool complete = true;
#define CLASSROOM_CUPS_LOOKUP(f)                                                                   \
    cups.f = reinterpret_cast<decltype(cups.f)>(dlsym(lib, #f));                                   \
    complete = complete && cups.f;
        CLASSROOM_CUPS_FUNCTIONS(CLASSROOM_CUPS_LOOKUP)
#undef CLASSROOM_CUPS_LOOKUP
        return complete ? &cups : nullptr;
    }();
    return loaded;
}

// The success codes of IPP run up to this one, so an answer that reports ignored or substituted
// attributes still counts as success.
bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

// One connection to the scheduler, on the worker's thread, for one request. Every
// wait on it ends at the deadline.
class CupsPrintSystem::Session {
public:
    Session(const Cups& cups, Clock::time_point deadline) : cups_(cups), deadline_(deadline) {}
    ~Session() {
        if (http_) cups_.httpClose(http_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Cups& cups() const { return cups_; }
    http_t* http() const { return http_; }
    // The clock is checked as well as the flag, because a call can come back after the deadline
    // without goOn having been asked.
    bool timedOut() const { return timedOut_ || Clock::now() >= deadline_; }

    bool connect() {
        int cancel = 0;
        // The wait is at least 1 ms: past the deadline the remaining time is zero or negative,
        // which the library does not take as a limit. The 1 before it asks for a blocking
        // connection.
        http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC,
                                   cups_.cupsEncryption(), 1, std::max(1, remainingMs()), &cancel);
        if (!http_) return false;
        // The library asks every quarter of a second whether to go on waiting.
        cups_.httpSetTimeout(http_, 0.25, &Session::goOn, this);
        return true;
    }

    // A request to the queue of printer (the part of its name before any "/").
    ipp_t* newRequest(ipp_op_t op, const std::string& printer) {
        ipp_t* request = cups_.ippNewRequest(op);
        char uri[1024];
        // Assembled by the library rather than by hand, so that characters a URI cannot carry are
        // percent-encoded.
        cups_.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                               cups_.ippPort(), "/printers/%s", printer.c_str());
        // IPP wants the target URI straight after the character set and language, which
        // ippNewRequest has already put in, so this stays the first attribute added.
        cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name",
                           nullptr, cups_.cupsUser());
        return request;
    }
    // Sends a request and takes the response (null when none came), with its status.
    ipp_t* send(ipp_t* request, const std::string& printer, ipp_status_t& status) {
        // The library frees the request, whatever comes of it, so callers must not delete it; the
        // response is theirs to delete. The status is kept per thread and the next call overwrites
        // it, so it is read at once.
        ipp_t* response = cups_.cupsDoRequest(http_, request, ("/printers/" + printer).c_str());
        status = cups_.cupsLastError();
        return response;
    }

private:
    int remainingMs() const {
        using namespace std::chrono;
        return static_cast<int>(duration_cast<milliseconds>(deadline_ - Clock::now()).count());
    }
    // Returns 1 to go on waiting and 0 to give up. As it is asked every quarter of a second, a
    // silent scheduler is given up about 0.25 s after the deadline at the latest. It holds the
    // address of the session, one more reason that a session cannot be copied.
    static int goOn(http_t*, void* self) {
        auto* s = static_cast<Session*>(self);
        if (Clock::now() < s->deadline_) return 1;
        s->timedOut_ = true;
        return 0;
    }

    const Cups& cups_;
    Clock::time_point deadline_;
    http_t* http_ = nullptr;
    bool timedOut_ = false;
};

namespace {

// The default printer may carry an instance after a slash, which the scheduler does not know as a
// queue: "lab/draft" gives "lab", and a name without a slash stays whole.
std::string queueOf(const QString& printer) {
    return printer.section(QLatin1Char('/'), 0, 0).toStdString();
}

// The printer's default page from its description: the page's name and size, and
// the margins it cannot print in.
void readDefaultPage(const Cups& cups, ipp_t* description, PrintSystem::Printer& p) {
    if (ipp_attribute_t* media =
            cups.ippFindAttribute(description, "media-default", IPP_TAG_ZERO)) {
        if (const char* name = cups.ippGetString(media, 0, nullptr)) {
            // The size is in hundredths of a millimetre, so "iso_a4_210x297mm" gives 21000 by
            // 29700. For a name the library cannot turn into a size, the media stays empty and the
            // size is taken from the collection below.
            if (pwg_media_t* size = cups.pwgMediaForPWG(name)) {
                p.media = name;
                p.width = size->width;
                p.length = size->length;
            }
        }
    }
    ipp_attribute_t* col =
        cups.ippFindAttribute(description, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* page = col ? cups.ippGetCollection(col, 0) : nullptr;
    if (!page) return;
    // An attribute that is missing leaves its field as it was, so a partial description still
    // gives what it has.
    const auto integer = [&](const char* name, int& out) {
        if (ipp_attribute_t* a = cups.ippFindAttribute(page, name, IPP_TAG_INTEGER))
            out = cups.ippGetInteger(a, 0);
    };
    // The size is read here just when the name gave none, so that a name is never paired with a
    // size from elsewhere. The slash in the attribute names leads into the nested collection.
    if (p.media.isEmpty()) {
        integer("media-size/x-dimension", p.width);
        integer("media-size/y-dimension", p.length);
    }
    integer("media-left-margin", p.left);
    integer("media-top-margin", p.top);
    integer("media-right-margin", p.right);
    integer("media-bottom-margin", p.bottom);
}

} // namespace

// Shared between the print system and its workers, which run detached and can outlive it. The
// receiver is the one way back, and it is read and cleared under the mutex.
struct CupsPrintSystem::Mailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;

    // Runs f on the receiver's thread, unless the receiver is gone.
    void post(std::function<void()> f) {
        // Held until the call is queued, so the receiver cannot be destroyed between the test and
        // its use.
        std::lock_guard lock(mutex);
        if (receiver) QMetaObject::invokeMethod(receiver, std::move(f), Qt::QueuedConnection);
    }
};

// The environment variable counts only as a whole number above zero; unset, "abc", "0" or "-5" all
// give the default of 10000.
int CupsPrintSystem::timeoutFromEnvironment() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("MOTAMO_PRINT_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : kDefaultTimeoutMs;
}

CupsPrintSystem::CupsPrintSystem(int timeoutMs)
    : timeoutMs_(timeoutMs), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->receiver = &context_;
}

// Waits for a worker that is just posting, then cuts off the rest: their answers are dropped. It
// does not wait for the requests themselves. Clearing the receiver here, in the body, comes before
// the members are destroyed.
CupsPrintSystem::~CupsPrintSystem() {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->receiver = nullptr;
}

// Runs work on a thread of its own and hands the result to answer on the thread of context_. The
// thread is detached, so a library call that hangs cannot hold up the program. Both the worker's
// result and the timer go through the same Pending, on the same thread, so it needs no lock and
// answer is called once at most.
template <class Answer>
void CupsPrintSystem::run(std::function<Answer(Session*)> work, Answer noAnswer,
                          std::function<void(Answer)> answer) {
    // The first of the worker's answer and the time running out is the answer.
    struct Pending {
        std::function<void(Answer)> answer;
        void deliver(const Answer& a) {
            if (!answer) return;
            // Emptied before the call, not after: should the callback run the event loop, the
            // other delivery may arrive inside it and must find nothing left to call.
            const auto f = std::move(answer);
            answer = nullptr;
            f(a);
        }
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(answer)});
    // Taken before the thread starts, so that starting it and loading the library use up the same
    // time.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    // Captures no "this", since the print system may be gone while the worker still runs;
    // everything it needs is copied or shared.
    auto worker = [mailbox = mailbox_, work = std::move(work), noAnswer, deadline, pending] {
        Answer a = noAnswer;
        try {
            if (const Cups* cups = cupsLibrary()) {
                // Lives in this block alone, so the connection is closed before the answer is
                // posted.
                Session session(*cups, deadline);
                a = work(&session);
            } else {
                a = work(nullptr);
            }
        } catch (...) {
            // An exception that left the thread would end the whole program; it becomes a missing
            // answer instead.
            a = noAnswer;
        }
        mailbox->post([pending, a] { pending->deliver(a); });
    };
    try {
        std::thread(std::move(worker)).detach();
    } catch (const std::system_error&) {
        // Delivered from the event loop rather than directly, so that a caller never gets its
        // answer before this function has returned.
        QTimer::singleShot(0, &context_, [pending, noAnswer] { pending->deliver(noAnswer); });
        return;
    }
    // With the default this fires after 11000 ms, while a session gives up by itself at about
    // 10000 ms. If the worker has answered by then, it does nothing.
    QTimer::singleShot(timeoutMs_ + kGraceMs, &context_,
                       [pending, noAnswer] { pending->deliver(noAnswer); });
}

// Asks for the name of the default printer, then for its page, over one connection and under one
// deadline. An empty Lookup means that there is no default printer; noAnswer means that the time
// ran out, and each failing step checks timedOut to tell the two apart.
void CupsPrintSystem::findDefaultPrinter(std::function<void(Lookup)> answer) {
    const Lookup noAnswer{{}, PrintSystem::noAnswer()};
    run<Lookup>(
        [noAnswer](Session* s) -> Lookup {
            // Without the client library, or with no scheduler to ask, there is no
            // default printer.
            if (!s || !s->connect()) return s && s->timedOut() ? noAnswer : Lookup{};
            const Cups& cups = s->cups();
            const char* name = cups.cupsGetDefault2(s->http());
            if (!name) return s->timedOut() ? noAnswer : Lookup{};
            Printer p;
            p.name = QString::fromUtf8(name);
            const std::string queue = queueOf(p.name);

            ipp_t* request = s->newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue);
            const char* const wanted[] = {"media-default", "media-col-default"};
            // Asks for just the two attributes that readDefaultPage reads, not the whole
            // description. The count must match the array.
            cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                               2, nullptr, wanted);
            ipp_status_t status{};
            ipp_t* response = s->send(request, queue, status);
            if (!response || !succeeded(status)) {
                cups.ippDelete(response);
                // A default that names no printer is no default printer.
                return s->timedOut() ? noAnswer : Lookup{};
            }
            // Copied into p before the response is deleted, since the attributes belong to it. A
            // description without page data still gives the printer, with the page fields left as
            // they were.
            readDefaultPage(cups, response, p);
            cups.ippDelete(response);
            return {p, {}};
        },
        noAnswer, std::move(answer));
}

// Creates a job, sends the PDF as its document and answers with an empty string on success or else
// the message to show. The printer and the data are captured by value, as the worker may still be
// sending when the caller's own are gone.
void CupsPrintSystem::submit(const Printer& printer, const QByteArray& pdf,
                             std::function<void(QString failure)> answer) {
    run<QString>(
        [printer, pdf](Session* s) -> QString {
            if (!s || !s->connect()) return s && s->timedOut() ? noAnswer() : stopped();
            const Cups& cups = s->cups();
            const std::string queue = queueOf(printer.name);
            const auto failure = [&](ipp_status_t status) {
                // The time running out goes before any status, which may then be left over from an
                // earlier step.
                if (s->timedOut()) return noAnswer();
                switch (status) {
                case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
                    return notAccepting(printer.name);
                case IPP_STATUS_ERROR_NOT_FOUND:
                    return gone(printer.name);
                case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
                    return stopped();
                default:
                    return refused(QString::fromUtf8(cups.cupsLastErrorString()));
                }
            };

            // A job first, then its one document: a job whose document never came
            // prints nothing.
            ipp_t* request = s->newRequest(IPP_OP_CREATE_JOB, queue);
            cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "");
            // Without a media name the attribute is left out, and the queue's own default applies.
            if (!printer.media.isEmpty())
                cups.ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr,
                                  printer.media.constData());
            cups.ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "sides", nullptr, "one-sided");
            ipp_status_t status{};
            ipp_t* response = s->send(request, queue, status);
            ipp_attribute_t* id =
                response ? cups.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
            // Job numbers start at 1, so 0 can stand for an answer without one.
            const int job = id ? cups.ippGetInteger(id, 0) : 0;
            cups.ippDelete(response);
            if (!response || !succeeded(status) || job == 0) return failure(status);

            // The final 1 marks this as the job's last document, so the scheduler need not wait
            // for more. HTTP_STATUS_CONTINUE means that it is ready to take the data.
            if (cups.cupsStartDocument(s->http(), queue.c_str(), job, "", CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE) {
                const bool written = cups.cupsWriteRequestData(s->http(), pdf.constData(),
                                                               static_cast<size_t>(pdf.size())) ==
                                     HTTP_STATUS_CONTINUE;
                // Called even when the writing failed, because it ends the request and fetches the
                // scheduler's verdict, which says why.
                status = cups.cupsFinishDocument(s->http(), queue.c_str());
                // Once the wait for the answer has given up, the status is still the
                // job's own from before: a document whose answer never came, or came
                // too late, is not known to be printed.
                if (written && succeeded(status) && !s->timedOut()) return {};
            } else {
                status = cups.cupsLastError();
            }
            // Put into words before the cancelling, which is a request too and would overwrite the
            // library's last error text.
            const QString why = failure(status);
            // A job without its complete document would otherwise be left in the queue. After a
            // timeout this is skipped, as it would mean one more wait on a connection whose time
            // is up.
            if (!s->timedOut()) cups.cupsCancelJob2(s->http(), queue.c_str(), job, 0);
            return why;
        },
        noAnswer(), std::move(answer));
}
