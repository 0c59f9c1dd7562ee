// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointer.h"

#include <QImage>
#include <QPixmap>
#include <dlfcn.h>
#include <span>
// Last: the X headers define names (CursorShape among them) that Qt uses.
#include <X11/Xcursor/Xcursor.h>
#undef CursorShape

namespace pointer {

namespace {

// The pointers' names in cursor themes, for the shapes that themes animate.
std::span<const char* const> namesOf(Qt::CursorShape shape) {
    static constexpr const char* kWait[] = {"wait", "watch"};
    static constexpr const char* kBusy[] = {"progress", "left_ptr_watch"};
    switch (shape) {
    case Qt::WaitCursor:
        return kWait;
    case Qt::BusyCursor:
        return kBusy;
    default:
        return {};
    }
}

// The cursor library reads the themes' files without a display. It is loaded only
// where a still pointer is asked for, so that the X platform does not load it at all.
struct Library {
    decltype(&XcursorLibraryLoadImage) load = nullptr;
    decltype(&XcursorImageDestroy) destroy = nullptr;
};

const Library& library() {
    static const Library lib = [] {
        Library l;
        if (void* handle = dlopen("libXcursor.so.1", RTLD_LAZY | RTLD_LOCAL)) {
            l.load = reinterpret_cast<decltype(l.load)>(dlsym(handle, "XcursorLibraryLoadImage"));
            l.destroy = reinterpret_cast<decltype(l.destroy)>(dlsym(handle, "XcursorImageDestroy"));
            if (!l.load || !l.destroy) l = Library{};
        }
        return l;
    }();
    return lib;
}

} // namespace

QCursor still(Qt::CursorShape shape, const QByteArray& theme, int size) {
    const std::span<const char* const> names = namesOf(shape);
    if (names.empty()) return QCursor(shape);
    // Where no still picture can be had, the arrow: never the animated pointer.
    const Library& lib = library();
    if (!lib.load || size <= 0) return QCursor(Qt::ArrowCursor);
    for (const char* name : names) {
        XcursorImage* image = lib.load(name, theme.isEmpty() ? "default" : theme.constData(), size);
        if (!image) continue;
        // Premultiplied ARGB, a 32-bit value a pixel, as Qt's format of that name.
        const QImage picture =
            QImage(reinterpret_cast<const uchar*>(image->pixels), static_cast<int>(image->width),
                   static_cast<int>(image->height), static_cast<qsizetype>(image->width) * 4,
                   QImage::Format_ARGB32_Premultiplied)
                .copy();
        const QPoint hot(static_cast<int>(image->xhot), static_cast<int>(image->yhot));
        lib.destroy(image);
        if (picture.isNull()) continue;
        return QCursor(QPixmap::fromImage(picture), hot.x(), hot.y());
    }
    return QCursor(Qt::ArrowCursor);
}

QCursor still(Qt::CursorShape shape) {
    bool ok = false;
    const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE", &ok);
    return still(shape, qgetenv("XCURSOR_THEME"), ok && size > 0 ? size : 24);
}

} // namespace pointer
