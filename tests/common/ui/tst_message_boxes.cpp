/*
 * Checks the question and notice windows reached through AskQuestion, QuestionWindow::Ask and
 * ShowMessage. Those calls block in their own event loops until answered or timed out, so each
 * test arms whenShown first. whenShown polls for the modal window and then drives it with keys or
 * clicks from inside that loop. Each language file starts in a fresh folder, so button texts come
 * either from built-ins or from a file the test writes, and every window uses the built-in
 * Kestrelog skin.
 */
#include "CodePage.h"
#include "FileBytes.h"
#include "Lang.h"
#include "MessageBoxes.h"
#include "NoticeWindow.h"
#include "QuestionWindow.h"
#include "Skin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the modal box of type T once it is up.
template <typename T> void whenShown(std::function<void(T&)> act) {
    // The timer has no parent and is left running after whenShown returns, because the window only
    // appears once the caller enters its blocking call.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* box = qobject_cast<T*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            // The timer is stopped before acting, so the action, which may run a nested event
            // loop, cannot be entered again by a later tick.
            poll->deleteLater();
            poll->stop();
            act(*box);
        }
    });
    poll->start(10);
}

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Skin m_skin{Skin::BuiltIn::Kestrelog};

    // Empties and recreates the folder so that a LanguageFile never finds a file left by an
    // earlier row.
    QString programFolder(const QString& name) {
        const QString folder = m_dir.filePath(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

private Q_SLOTS:
    // For defaults 1, 2 and 0, Enter answers 2 only when the default is 2 and otherwise answers 1,
    // so 0 behaves like 1. Esc answers -1, and a click answers 1 or 2 whatever the default.
    void answers_data() {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        for (const int def : {1, 2, 0}) {
            const int enterAnswer = def == 2 ? 2 : 1;
            QTest::addRow("default %d, Enter", def) << def << u"enter"_qs << enterAnswer;
            QTest::addRow("default %d, Esc", def) << def << u"esc"_qs << -1;
            QTest::addRow("default %d, click yes", def) << def << u"yes"_qs << 1;
            QTest::addRow("default %d, click no", def) << def << u"no"_qs << 2;
        }
    }

    void answers() {
        QFETCH(int, defaultButton);
        QFETCH(QString, action);
        QFETCH(int, answer);
        LanguageFile language(programFolder(u"answers"_qs));
        bool acted = false;
        // Armed before AskQuestion, which does not return until the box is answered.
        whenShown<QuestionWindow>([&](QuestionWindow& box) {
            acted = true;
            QWidget* focused = box.focusWidget();
            QCOMPARE(focused, defaultButton == 2 ? box.noButton() : box.yesButton());
            QCOMPARE(box.QuestionText(), u"Сохранить?"_qs);
            QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            if (action == u"enter")
                QTest::keyClick(focused, Qt::Key_Return);
            else if (action == u"esc")
                QTest::keyClick(focused, Qt::Key_Escape);
            else
                QTest::mouseClick(action == u"yes" ? box.yesButton() : box.noButton(), Qt::LeftButton);
        });
        QCOMPARE(AskQuestion(u"Сохранить?"_qs, defaultButton, language, m_skin), answer);
        // Confirms that the box really appeared; a failed check inside the lambda would otherwise
        // leave only that lambda.
        QVERIFY(acted);
    }

    // Pressing Esc alone must leave the box open; only the key release answers -1.
    void escAnswersOnReleaseOnly() {
        LanguageFile language(programFolder(u"esc"_qs));
        QuestionWindow box(language, m_skin);
        box.MarkButton(1);
        int pressesSeen = 0;
        whenShown<QuestionWindow>([&](QuestionWindow& shown) {
            QTest::keyPress(shown.focusWidget(), Qt::Key_Escape);
            pressesSeen = shown.isVisible() ? 1 : 0;
            QTest::keyRelease(shown.focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(box.Ask(), -1);
        QCOMPARE(pressesSeen, 1);
    }

    // With no language file, the buttons show their built-in texts and an empty t_ and c_ key is
    // written for each button, in that order. A c_ key then replaces the caption, written in code
    // page 1251, and a t_ key becomes the tooltip.
    void loadingWritesAndReadsTheButtonKeys() {
        const QString folder = programFolder(u"lang"_qs);
        {
            LanguageFile language(folder);
            QuestionWindow box(language, m_skin);
            QCOMPARE(box.yesButton()->text(), u"Да"_qs);
            QCOMPARE(box.noButton()->text(), u"Нет"_qs);
            QCOMPARE(
                readAll(language.path()),
                QByteArray("[Translation]\r\nt_0003_Yes=\r\nc_0003_Yes=\r\nt_0004_No=\r\nc_0004_No=\r\n"));
        }
        // Written after the first block so that the first LanguageFile and its box are already
        // gone.
        QFile file(folder + u"/Kestrelog_ru.lng"_qs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Translation]\r\nc_0003_Yes=" + ToWindows1251(u"Конечно"_qs) +
                   "\r\nt_0004_No=Refuse\r\n");
        file.close();
        LanguageFile language(folder);
        QuestionWindow box(language, m_skin);
        QCOMPARE(box.yesButton()->text(), u"Конечно"_qs);
        QCOMPARE(box.noButton()->text(), u"Нет"_qs);
        QCOMPARE(box.noButton()->toolTip(), u"Refuse"_qs);
    }

    // Skin colour 1 paints the window, 2 the buttons, and 11 the band named Shape2.
    void questionTakesTheSkinColours() {
        LanguageFile language(programFolder(u"colours"_qs));
        QuestionWindow box(language, m_skin);
        QCOMPARE(box.palette().color(QPalette::Window), m_skin.SkinColor(1));
        QCOMPARE(box.yesButton()->palette().color(QPalette::Button), m_skin.SkinColor(2));
        auto* band = box.findChild<QWidget*>(u"Shape2"_qs);
        QVERIFY(band);
        QCOMPARE(band->palette().color(QPalette::Window), m_skin.SkinColor(11));
    }

    // ShowMessage blocks for at least kDisplayMs and then closes itself; the 5000 ms bound catches
    // a box that never closes. With an empty title, "Kestrelog" is shown.
    void noticeClosesItself() {
        QString title, text;
        bool topmost = false;
        whenShown<NoticeWindow>([&](NoticeWindow& box) {
            title = box.TitleText();
            text = box.messageText();
            topmost = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        ShowMessage(u"Сохранено"_qs, QString(), m_skin);
        const qint64 ms = elapsed.elapsed();
        QVERIFY2(ms >= NoticeWindow::kDisplayMs, qPrintable(QString::number(ms)));
        QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
        QCOMPARE(title, u"Kestrelog"_qs);
        QCOMPARE(text, u"Сохранено"_qs);
        QVERIFY(topmost);
    }

    // Esc must not shorten the display, and a 50 ms timer elsewhere keeps firing while the notice
    // is up.
    void noticeKeepsTimersRunningAndIgnoresKeys() {
        int ticks = 0;
        QTimer other;
        connect(&other, &QTimer::timeout, this, [&] { ++ticks; });
        other.start(50);
        whenShown<NoticeWindow>([](NoticeWindow& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QElapsedTimer elapsed;
        elapsed.start();
        ShowMessage(u"Сохранено"_qs, u"Horaplex"_qs, m_skin);
        QVERIFY(elapsed.elapsed() >= NoticeWindow::kDisplayMs);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }
};

// A full QApplication, since the windows are really shown and focused.
QTEST_MAIN(TestMessageBoxes)
#include "tst_message_boxes.moc"
