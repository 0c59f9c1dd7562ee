#include "program.h"

#include "form.h"
#include "qtplatform.h"
#include "termination.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <dlfcn.h>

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
    return QStringLiteral("Exception %1 dans\nmodule %2 à %3.\n%4")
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
        window->showOnScreen();
    } catch (const AppError& e) {
        window.reset();
        startupBox(QString::fromUtf8(kStartupErrorTitle), startupErrorText(e, moduleName));
        return 1;
    }
    return 0;
}

int run(int argc, char** argv, const WindowFactory& makeWindow) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(icon());
    const QString path = QCoreApplication::applicationFilePath();
    QtPlatform platform(titleFromPath(path));
    std::unique_ptr<Form> window;
    // SIGTERM closes the window, which ends the event loop as Alt+F4 does. While the
    // program is still starting (an error box of the bubbles' activation, or the
    // start-up error box, open in a loop of its own), that loop ends too.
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
    if (failed) return failed;
    if (ended) return 0;
    looping = true;
    return app.exec();
}

} // namespace program
