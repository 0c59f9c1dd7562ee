// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "form.h"
#include "messages.h"
#include "qtplatform.h"
#include "termination.h"
#include "windowframe.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>
#include <unistd.h>
#include <vector>

namespace program {

QString titleFromPath(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString startupErrorText(const AppError& e, const QString& moduleName) {
    // The code address as segment:offset within the module that raised the error.
    quintptr offset = reinterpret_cast<quintptr>(e.address());
    Dl_info info{};
    if (e.address() && dladdr(e.address(), &info) && info.dli_fbase)
        offset -= reinterpret_cast<quintptr>(info.dli_fbase);
    const QString address = QStringLiteral("%1:%2")
                                .arg((offset >> 16) & 0xFFFF, 4, 16, QLatin1Char('0'))
                                .arg(offset & 0xFFFF, 4, 16, QLatin1Char('0'))
                                .toUpper();
    QString message = e.message();
    if (!message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    return QString::fromUtf8(messages::kStartupError)
        .arg(QString::fromLatin1(e.className()), moduleName, address, message);
}

namespace {
// The picture's XPM source is C: read straight from the program, it needs none of
// the image format plugins that reading a file would ask first.
#include "icon/classroom.xpm"
} // namespace

QImage iconImage() {
    return QImage(classroom);
}

QIcon icon() {
    return QIcon(QPixmap::fromImage(iconImage()));
}

int startWindow(Platform& platform, const WindowFactory& makeWindow, std::unique_ptr<Form>& window,
                const QString& moduleName, const StartupBox& startupBox) {
    try {
        window = makeWindow(platform);
        // Asked to end while the window was built: it is never shown.
        if (termination::requested()) {
            window.reset();
            return 0;
        }
        windowframe::keepOnScreen(*window);
        window->showOnScreen();
    } catch (const AppError& e) {
        window.reset();
        startupBox(QString::fromUtf8(messages::kStartupErrorTitle),
                   startupErrorText(e, moduleName));
        return 1;
    } catch (const std::bad_alloc&) {
        // What was built is given back first, so that the box itself finds memory.
        window.reset();
        const AppError e("EOutOfMemory", QString::fromUtf8(messages::kOutOfMemory));
        startupBox(QString::fromUtf8(messages::kStartupErrorTitle),
                   startupErrorText(e, moduleName));
        return 1;
    }
    return 0;
}

namespace {

// Where no display can be opened (none given, or one that is gone or refuses the
// program), Qt ends the program with a core dump and a page about its plugins. While
// the application object opens the display, Qt's messages are therefore held back:
// its fatal one is replaced by one line that says what the program needs, and the
// program ends with exit code 1; once the display is open, the held messages go out
// as they would have.
class DisplayOpening {
public:
    explicit DisplayOpening(const char* path) {
        const char* slash = path ? std::strrchr(path, '/') : nullptr;
        program_ = slash ? slash + 1 : (path ? path : "");
        held_.clear();
        qInstallMessageHandler(hold);
    }
    ~DisplayOpening() {
        qInstallMessageHandler(nullptr);
        for (const Held& m : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
            qt_message_output(m.type, context, m.text);
        }
        held_.clear();
    }
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr,
                         "%s : ce programme a besoin d'une session graphique (aucun écran n'a pu "
                         "être ouvert). / %s: this program needs a graphical session (no display "
                         "could be opened).\n",
                         program_, program_);
            std::fflush(stderr);
            ::_exit(1);
        }
        held_.push_back({type, QByteArray(context.category), text});
    }

    static inline const char* program_ = "";
    static inline std::vector<Held> held_;
};

// The application object, with the display open.
QApplication openDisplay(int& argc, char** argv) {
    const DisplayOpening opening(argc > 0 ? argv[0] : nullptr);
    return QApplication(argc, argv);
}

} // namespace

void useInterfaceFont() {
    // The classes whose fonts a desktop's settings may give apart from the default.
    static const char* const kClasses[] = {"QMessageBox", "QMessageBoxLabel", "QLabel",
                                           "QPushButton", "QDialogButtonBox"};
    const auto inFamily = [](QFont font) {
        font.setFamilies({QString::fromLatin1(kInterfaceFamily)});
        font.setStyleHint(QFont::SansSerif);
        font.setFixedPitch(false);
        return font;
    };
    const QFont standard = QApplication::font();
    std::vector<std::pair<const char*, QFont>> classFonts;
    for (const char* name : kClasses)
        if (const QFont own = QApplication::font(name); own != standard)
            classFonts.emplace_back(name, inFamily(own));
    QApplication::setFont(inFamily(standard));
    for (const auto& [name, font] : classFonts)
        QApplication::setFont(font, name);
}

void choosePlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Wayland next, should the X display fail to open while a compositor is there.
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
}

namespace {

// Builds the window, shows it and runs the event loop; everything but the application
// object is gone when it returns the exit code, and the ending signals are ignored
// from then on.
int showAndLoop(QApplication& app, const WindowFactory& makeWindow) {
    const QString path = QCoreApplication::applicationFilePath();
    QtPlatform platform(titleFromPath(path));
    std::unique_ptr<Form> window;
    // SIGTERM, SIGHUP or SIGINT closes the window, which ends the event loop as Alt+F4
    // does. While the program is still starting (an error box of the bubbles'
    // activation, or the start-up error box, open in a loop of its own), that loop
    // ends too.
    bool looping = false;
    bool ended = false;
    TerminationWatcher terminate([&] {
        if (window) window->close();
        if (!looping) {
            ended = true;
            QCoreApplication::exit(0);
        }
    });
    const int failed = startWindow(platform, makeWindow, window, QFileInfo(path).fileName(),
                                   [](const QString& title, const QString& text) {
                                       QMessageBox::critical(nullptr, title, text);
                                   });
    int code = failed;
    if (!failed && !ended && window) {
        looping = true;
        code = app.exec();
    }
    // The window, the platform and the application object go with nothing to stop
    // them half way.
    termination::ignoreFromNow();
    return code;
}

} // namespace

int run(int argc, char** argv, const WindowFactory& makeWindow) {
    // SIGTERM, SIGHUP or SIGINT ends the program with exit code 0 whenever it comes:
    // caught before anything else is done, and ignored once the program ends.
    termination::catchFromStart();
    choosePlatform();
    // The window scales its layout by its own rule from the screen's logical
    // resolution; Qt's device-pixel scaling, automatic or set by the session, would
    // stretch it again.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* factors : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        qunsetenv(factors);
    // Qt 6.4 asks whether a screen reader or an on-screen keyboard is there only when
    // the accessibility bus comes up (or at start, if it is up): one that the session
    // starts later, or turns on after, never finds the program. With this, the program
    // joins the accessibility bus whenever that bus is there, as Qt does already on X
    // when the bus's address is on the root window.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app = openDisplay(argc, argv);
    // Asked to end before there is a window: nothing is shown.
    if (termination::requested()) {
        termination::ignoreFromNow();
        return 0;
    }
    useInterfaceFont();
    QApplication::setWindowIcon(icon());
    const int code = showAndLoop(app, makeWindow);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt 6.4's Wayland client can hang for good while the application object takes
        // it down: its destructor waits for its event thread, which waits in
        // libwayland for a read that the main thread had prepared and no longer
        // makes. Everything of the program's own is gone by now; the process ends
        // without that teardown (the exit handlers still run).
        std::fflush(nullptr);
        std::exit(code);
    }
    return code;
}

} // namespace program
