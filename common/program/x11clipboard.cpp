// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11clipboard.h"

#include "paste.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>

namespace x11clipboard {

namespace {

using Clock = std::chrono::steady_clock;

// The longest an owner may take to give one answer: a program that answers at all
// does so within milliseconds, and the window waits meanwhile.
constexpr std::chrono::milliseconds kAnswer{500};
// The longest a whole transfer may take, a text of megabytes in pieces included.
constexpr std::chrono::milliseconds kTransfer{3000};
// How much of a property one request reads, in 32-bit units.
constexpr std::uint32_t kPieceUnits = 1 << 16;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

int responseType(const xcb_generic_event_t* e) {
    return e->response_type & 0x7f; // without the bit of an event another client sent
}

// What a property held: its type (none when it was not there) and its bytes.
struct Data {
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
};

class Reader : public QObject {
public:
    using QObject::QObject;
    ~Reader() override {
        if (c_) xcb_disconnect(c_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::optional<QString> read(QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard && mode != QClipboard::Selection) return std::nullopt;
        // The program's own data is Qt's to give, at once.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())
            return std::nullopt;
        if (!open()) return QString();
        const xcb_atom_t selection =
            mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : clipboard_;
        // What came of transfers given up is of no use now.
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_))
            std::free(e);
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr));
        if (!owner || owner->owner == XCB_NONE) return QString();
        if (owner->owner == silent_) return QString();
        const Clock::time_point end = Clock::now() + kTransfer;
        std::optional<QString> text = transfer(selection, end);
        if (!text) {
            silent_ = owner->owner;
            return QString();
        }
        return text;
    }

    // A selection changed hands, perhaps to the window that did not answer before.
    void changed() { silent_ = XCB_NONE; }

private:
    bool open() {
        if (c_) return !xcb_connection_has_error(c_);
        // The display Qt opened, which it found in the environment.
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return false;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        const char* const names[] = {
            "CLIPBOARD",  "TARGETS",        "INCR", "UTF8_STRING", "text/plain;charset=utf-8",
            "text/plain", "CLASSROOM_PASTE"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i] =
                xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        xcb_atom_t* const atoms[] = {&clipboard_, &targets_,   &incr_,    &utf8_,
                                     &textUtf8_,  &textPlain_, &property_};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, cookies[i], nullptr));
            *atoms[i] = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return !xcb_connection_has_error(c_);
    }

    // The next event that wanted picks, if one comes before until; the events passed
    // over are dropped.
    template <class Wanted>
    Reply<xcb_generic_event_t> next(Clock::time_point until, const Wanted& wanted) {
        xcb_flush(c_);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                Reply<xcb_generic_event_t> event(e);
                if (wanted(event.get())) return event;
            }
            if (xcb_connection_has_error(c_)) return nullptr;
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return nullptr;
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left));
        }
    }

    // The next change of the reader's own property to a new value.
    Reply<xcb_generic_event_t> newValue(Clock::time_point until) {
        return next(until, [this](const xcb_generic_event_t* e) {
            if (responseType(e) != XCB_PROPERTY_NOTIFY) return false;
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            return p->window == window_ && p->atom == property_ &&
                   p->state == XCB_PROPERTY_NEW_VALUE;
        });
    }

    // The whole of the reader's property, deleted once read.
    Data take() {
        Data d;
        for (std::uint32_t offset = 0;;) {
            const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
                c_,
                xcb_get_property(c_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset,
                                 kPieceUnits),
                nullptr));
            if (!r) return {};
            d.type = r->type;
            const int length = xcb_get_property_value_length(r.get());
            d.bytes.append(static_cast<const char*>(xcb_get_property_value(r.get())), length);
            if (r->bytes_after == 0 || length <= 0) return d;
            offset += static_cast<std::uint32_t>(length) / 4;
        }
    }

    // Asks the owner for the selection as target and waits for its answer: nothing when
    // none came in time, the type none when the owner has no such data.
    std::optional<Data> convert(xcb_atom_t selection, xcb_atom_t target, xcb_timestamp_t time,
                                Clock::time_point end) {
        xcb_delete_property(c_, window_, property_);
        xcb_convert_selection(c_, window_, selection, target, property_, time);
        const auto answered =
            next(std::min(end, Clock::now() + kAnswer), [&](const xcb_generic_event_t* e) {
                if (responseType(e) != XCB_SELECTION_NOTIFY) return false;
                const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
                return n->requestor == window_ && n->selection == selection &&
                       n->target == target && (n->time == time || n->time == XCB_CURRENT_TIME);
            });
        if (!answered) return std::nullopt;
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(answered.get())->property ==
            XCB_ATOM_NONE)
            return Data{};
        Data d = take();
        if (d.type != incr_) return d;
        // A large text comes in pieces, each once the last was taken, and an empty piece
        // ends it.
        QByteArray all;
        for (;;) {
            if (!newValue(std::min(end, Clock::now() + kAnswer))) return std::nullopt;
            Data piece = take();
            if (piece.bytes.isEmpty()) {
                piece.bytes = std::move(all);
                return piece;
            }
            all.append(piece.bytes);
        }
    }

    // The text of the selection, empty when it has none; nothing when its owner did not
    // answer in time.
    std::optional<QString> transfer(xcb_atom_t selection, Clock::time_point end) {
        // The server's time, for the requests and to know their answers by: a change of
        // the reader's own property.
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, window_, property_, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        const auto changed = newValue(end);
        if (!changed) return QString();
        const xcb_timestamp_t time =
            reinterpret_cast<const xcb_property_notify_event_t*>(changed.get())->time;

        // The text types the owner offers, in the order of preference; all of them when
        // it says none.
        std::vector<xcb_atom_t> types = {utf8_, textUtf8_, textPlain_, XCB_ATOM_STRING};
        const std::optional<Data> offered = convert(selection, targets_, time, end);
        if (!offered) return std::nullopt;
        if (offered->type == XCB_ATOM_ATOM) {
            const auto* first = reinterpret_cast<const xcb_atom_t*>(offered->bytes.constData());
            const xcb_atom_t* last =
                first + offered->bytes.size() / static_cast<qsizetype>(sizeof(xcb_atom_t));
            std::erase_if(types, [&](xcb_atom_t t) { return std::find(first, last, t) == last; });
        }
        for (const xcb_atom_t type : types) {
            std::optional<Data> data = convert(selection, type, time, end);
            if (!data) return std::nullopt;
            if (data->type == XCB_ATOM_NONE) continue;
            QByteArray& bytes = data->bytes;
            if (bytes.endsWith('\0')) bytes.chop(1);
            if (type == XCB_ATOM_STRING) return QString::fromLatin1(bytes);
            return QString::fromUtf8(bytes);
        }
        return QString();
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t textUtf8_ = XCB_ATOM_NONE;
    xcb_atom_t textPlain_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    // The last owner that did not answer, of the clipboard or of the selection (a
    // program that hangs holds both, often), until a selection changes hands.
    xcb_window_t silent_ = XCB_NONE;
};

} // namespace

void install() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // It goes with the clipboard, with the application object.
    auto* reader = new Reader(clipboard);
    QObject::connect(clipboard, &QClipboard::changed, reader, [reader] { reader->changed(); });
    paste::setReader(
        [reader = QPointer<Reader>(reader)](QClipboard::Mode mode) -> std::optional<QString> {
            return reader ? reader->read(mode) : std::nullopt;
        });
}

} // namespace x11clipboard
