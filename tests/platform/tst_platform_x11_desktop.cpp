#include "CodePage.h"
#include "QtClipboard.h"
#include "SystemPlatform.h"
#include "X11PlatformChoice.h"
#include "X11WindowFinder.h"
#include "XvfbTestMain.h"

#include <QFileInfo>
#include <QWidget>

namespace {
const QString TabulorCaption = QStringLiteral("Обработка записей - Kestrelog");
const QString LauncherCaption = QStringLiteral("Kestrelog");

std::unique_ptr<QWidget> ShowWindow(const QString& caption, QPoint at) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(caption);
    window->setGeometry(QRect(at, QSize(300, 200)));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}
} // namespace

// Window search and the clipboard on a private Xvfb server, first bare, then under openbox.
class TestX11Desktop : public QObject {
    Q_OBJECT
public:
    explicit TestX11Desktop(XvfbSession& xvfb) : m_xvfb(xvfb) {}

private:
    // Position of each window in the server's stacking order as xwininfo lists the root's children.
    int stackingPlace(WId window) {
        QByteArray tree;
        if (!m_xvfb.run(QStringLiteral("xwininfo"), {"-root", "-children"}, &tree))
            return -1;
        const QList<QByteArray> lines = tree.split('\n');
        const QByteArray id = "0x" + QByteArray::number(qulonglong(window), 16) + " ";
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].trimmed().startsWith(id))
                return i;
        }
        return -1;
    }

    XvfbSession& m_xvfb;
    std::unique_ptr<X11WindowFinder> m_finder;

private Q_SLOTS:
    void initTestCase() {
        m_finder = X11WindowFinder::open();
        QVERIFY(m_finder);
        const std::unique_ptr<WindowFinder> chosen = CreateWindowFinder();
        QVERIFY(dynamic_cast<X11WindowFinder*>(chosen.get()) != nullptr);
    }

    void x11IsChosenWhereADisplayAnswers_data() {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        const QByteArray own = m_xvfb.display().toLatin1();
        int unused = 200;
        while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)) ||
               QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(unused)))
            ++unused;
        const QByteArray noServer = ':' + QByteArray::number(unused);
        QTest::newRow("nothing chosen, display answers") << QByteArray() << own << QByteArray("xcb");
        QTest::newRow("the user's wayland kept") << QByteArray("wayland") << own << QByteArray("wayland");
        QTest::newRow("the user's offscreen kept")
            << QByteArray("offscreen") << own << QByteArray("offscreen");
        QTest::newRow("display left over, no server") << QByteArray() << noServer << QByteArray();
        QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray();
    }
    void x11IsChosenWhereADisplayAnswers() {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        const QByteArray ownDisplay = qgetenv("DISPLAY"), ownPlatform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("DISPLAY", display);
        PreferX11Platform();
        const QByteArray result = qgetenv("QT_QPA_PLATFORM");
        qputenv("DISPLAY", ownDisplay);
        qputenv("QT_QPA_PLATFORM", ownPlatform);
        QCOMPARE(result, chosen);
    }

    void findsOnlyShownWindowsByTheirExactCaption() {
        QVERIFY(!m_finder->HasWindowManager());
        const auto tabulor = ShowWindow(TabulorCaption, {10, 10});
        QVERIFY(tabulor);
        const auto closing = ShowWindow(QStringLiteral("Closing Kestrelog"), {400, 10});
        QVERIFY(closing);
        QCOMPARE(m_finder->FindWindow(TabulorCaption), WindowFinder::WindowId(tabulor->winId()));
        QCOMPARE(m_finder->FindWindow(LauncherCaption), WindowFinder::NoWindow);
        QCOMPARE(m_finder->FindWindow(QStringLiteral("Обработка записей")), WindowFinder::NoWindow);
        QVERIFY(m_finder->WindowExists(tabulor->winId()));

        // A hidden window keeps its X window and its caption, but is not found.
        tabulor->hide();
        QTRY_COMPARE(m_finder->FindWindow(TabulorCaption), WindowFinder::NoWindow);
        QVERIFY(m_finder->WindowExists(tabulor->winId()));
        QVERIFY(!m_finder->WindowExists(0x7fffff));
    }

    void readsACompoundTextCaptionWhenThereIsNoUtf8One() {
        const auto window = ShowWindow(QStringLiteral("другое"), {10, 10});
        QVERIFY(window);
        const QString id = QString::number(window->winId());
        QVERIFY(m_xvfb.run(QStringLiteral("xprop"), {"-id", id, "-remove", "_NET_WM_NAME"}));
        // xprop writes Cyrillic as COMPOUND_TEXT only under a locale that knows it.
        QVERIFY(
            m_xvfb.run(QStringLiteral("env"), {"LC_ALL=C.UTF-8", "xprop", "-id", id, "-f", "WM_NAME", "8t",
                                               "-set", "WM_NAME", LauncherCaption + QStringLiteral(" Ж")}));
        QByteArray type;
        QVERIFY(m_xvfb.run(QStringLiteral("xprop"), {"-id", id, "WM_NAME"}, &type));
        QVERIFY2(type.contains("COMPOUND_TEXT"), type.constData());
        QCOMPARE(m_finder->WindowCaption(window->winId()), LauncherCaption + QStringLiteral(" Ж"));
        QCOMPARE(m_finder->FindWindow(LauncherCaption + QStringLiteral(" Ж")),
                 WindowFinder::WindowId(window->winId()));
    }

    void raisesAndFocusesWithoutWindowManager() {
        const auto first = ShowWindow(LauncherCaption, {10, 10});
        const auto second = ShowWindow(TabulorCaption, {50, 50});
        QVERIFY(first && second);
        for (QWidget* target : {first.get(), second.get()}) {
            QWidget* other = target == first.get() ? second.get() : first.get();
            const WindowFinder::WindowId found = m_finder->FindWindow(target->windowTitle());
            QCOMPARE(found, WindowFinder::WindowId(target->winId()));
            QVERIFY(m_finder->ActivateWindow(found));
            QTRY_VERIFY(target->isActiveWindow());
            QVERIFY(!other->isActiveWindow());
            // Above the other one: xwininfo lists the root's children topmost first.
            QVERIFY(stackingPlace(target->winId()) >= 0);
            QVERIFY(stackingPlace(target->winId()) < stackingPlace(other->winId()));
        }
    }

    void clipboardHoldsBothFlavours() {
        const QString text = QStringLiteral("Кличка\tБег ё №\r\n1\t2,5\r\n");
        QtClipboard clipboard;
        clipboard.setText(text);
        // xclip asks this process for the data, so the event loop must run while it reads.
        const struct {
            const char* target;
            QByteArray bytes;
        } flavours[] = {{"text/plain;charset=windows-1251", ToWindows1251(text)},
                        {"text/plain;charset=utf-8", text.toUtf8()},
                        {"UTF8_STRING", text.toUtf8()}};
        for (const auto& flavour : flavours) {
            const auto xclip = m_xvfb.start(QStringLiteral("xclip"),
                                            {"-o", "-selection", "clipboard", "-t", flavour.target});
            QTRY_COMPARE(xclip->state(), QProcess::NotRunning);
            QCOMPARE(xclip->exitCode(), 0);
            QCOMPARE(xclip->readAllStandardOutput(), flavour.bytes);
        }
    }

    void restoresAndActivatesUnderAWindowManager() {
        QVERIFY2(m_xvfb.startWindowManager(), qPrintable(m_xvfb.errorString()));
        QTRY_VERIFY(m_finder->HasWindowManager());
        const auto launcher = ShowWindow(LauncherCaption, {10, 10});
        const auto tabulor = ShowWindow(TabulorCaption, {50, 50});
        QVERIFY(launcher && tabulor);
        QVERIFY(m_finder->ActivateWindow(tabulor->winId()));
        QTRY_VERIFY(tabulor->isActiveWindow());

        launcher->showMinimized();
        QTRY_VERIFY(launcher->isMinimized());
        // Minimised windows are still found: the window manager keeps them.
        const WindowFinder::WindowId found = m_finder->FindWindow(LauncherCaption);
        QCOMPARE(found, WindowFinder::WindowId(launcher->winId()));
        QVERIFY(m_finder->ActivateWindow(found));
        QTRY_VERIFY(!launcher->isMinimized());
        QTRY_VERIFY(launcher->isActiveWindow());
        QVERIFY(!tabulor->isActiveWindow());

        // Once the window manager is gone, its leftover root property names a dead window.
        m_xvfb.stopWindowManager();
        QTRY_VERIFY(!m_finder->HasWindowManager());
        QTRY_COMPARE(m_finder->FindWindow(TabulorCaption), WindowFinder::WindowId(tabulor->winId()));
    }

    // A framed window whose flags have no close button (the recording window, the program's own dialogs)
    // tells the window manager so: its functions leave out closing. Qt's ordinary dialog frame keeps its
    // close, and a frameless window is left as Qt makes it, so that it still minimises. (openbox, the
    // test desktop's manager, reads the functions but on purpose never drops a close button for them; the
    // desktops' managers, mutter, KWin and xfwm4, do.)
    void framedWindowsWithoutCloseButtonTellTheWindowManager() {
        QVERIFY2(m_xvfb.startWindowManager(), qPrintable(m_xvfb.errorString()));
        QTRY_VERIFY(m_finder->HasWindowManager());
        InstallFrameButtons(qApp);
        const struct {
            Qt::WindowFlags flags;
            bool closable;
        } cases[] = {
            {Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false},
            {Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false},
            {Qt::Dialog, true},
        };
        for (const auto& example : cases) {
            QWidget window(nullptr, example.flags);
            window.setWindowTitle(QStringLiteral("рамка"));
            window.setGeometry(100, 100, 300, 200);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QByteArray hints;
            QVERIFY(m_xvfb.run(QStringLiteral("xprop"),
                               {"-id", QString::number(window.winId()), "_MOTIF_WM_HINTS"}, &hints));
            // flags (functions: 1), functions (move 4, close 0x20), decorations, input mode, status
            const QList<QByteArray> fields = hints.mid(hints.indexOf('=') + 1).split(',');
            QVERIFY2(fields.size() == 5, hints.constData());
            const uint flags = fields[0].trimmed().toUInt(nullptr, 16);
            const uint functions = fields[1].trimmed().toUInt(nullptr, 16);
            QVERIFY2((flags & 1) && (functions & 4), hints.constData());
            QVERIFY2(bool(functions & 0x20) == example.closable, hints.constData());
            // The window manager took the window with these hints: it can be moved, and the title stays.
            QByteArray actions;
            QTRY_VERIFY(m_xvfb.run(QStringLiteral("xprop"),
                                   {"-id", QString::number(window.winId()), "_NET_WM_ALLOWED_ACTIONS"},
                                   &actions) &&
                        actions.contains("_NET_WM_ACTION_MOVE"));
        }
        QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
        frameless.setGeometry(100, 100, 300, 200);
        frameless.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frameless));
        frameless.showMinimized();
        QTRY_VERIFY(frameless.isMinimized());
        m_xvfb.stopWindowManager();
    }
};

KESTREL_XVFB_TEST_MAIN(TestX11Desktop)
#include "tst_platform_x11_desktop.moc"
