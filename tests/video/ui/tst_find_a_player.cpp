// The player location dialog, driven with the mouse: a chosen player becomes the setting, a cancelled
// file dialog leaves it open, "Закрыть это окно" closes it with nothing chosen.

#include "DialogsOnTop.h"
#include "FindAPlayer.h"
#include "Settings.h"
#include "Skin.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each click of cmdFind takes the next queued answer from chooseFile: a cancel (empty string), a
// path that does not exist, an existing file without the owner-execute bit, then the executable
// with two trailing spaces. Only the last is expected to be accepted, and stored without the
// spaces.
class TestFindAPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosingAPlayer() {
        QTemporaryDir dir;
        const QString player = dir.filePath(u"mpv"_qs);
        QFile(player).open(QIODevice::WriteOnly);
        // Only the player gets the owner-execute permission, which is what sets it apart from
        // notes.txt below.
        QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner);
        const QString document = dir.filePath(u"notes.txt"_qs);
        QFile(document).open(QIODevice::WriteOnly);
        Settings settings;
        Skin skin(Skin::BuiltIn::Kestrelog);
        DialogsOnTop onTop;
        FindAPlayer dialog(settings, skin, dir.path(), onTop, BuiltInText);
        QStringList offered;
        QList<QString> answers{QString(), dir.filePath(u"missing"_qs), document, player + u"  "_qs};
        // Replaces the file dialog so no real one opens; each call records the folder it was asked
        // to start in and hands back the next queued answer.
        dialog.chooseFile = [&](QWidget*, const QString& start) {
            offered << start;
            return answers.takeFirst();
        };
        // Constructing the dialog alone is expected to switch onTop on, before it is shown.
        QVERIFY(onTop.on());
        const QStringList texts = [&] {
            QStringList all;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                all << label->text();
            return all;
        }();
        QVERIFY(texts.contains(u"Не найден видеоплейер, необходимый для работы с видеозаписями"_qs));
        QVERIFY(texts.join(u' ').contains(u"mpv"_qs));

        dialog.show();
        auto* find = dialog.findChild<QPushButton*>(u"cmdFind"_qs);
        QTest::mouseClick(find, Qt::LeftButton); // cancelled: stays open
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(find, Qt::LeftButton); // no such file: stays open
        QVERIFY(dialog.isVisible());
        QVERIFY(settings.VideoPlayerEXE.isEmpty());
        auto* problem = dialog.findChild<QLabel*>(u"PlayerProblem"_qs);
        // A cancel and a missing file both leave the problem label hidden; only the existing
        // non-program below shows it.
        QVERIFY(!problem->isVisible());
        QTest::mouseClick(find, Qt::LeftButton); // a document, no program: said, and stays open
        QVERIFY(dialog.isVisible());
        QVERIFY(problem->isVisible());
        QVERIFY(problem->text().contains(document));
        QVERIFY(settings.VideoPlayerEXE.isEmpty());
        QTest::mouseClick(find, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings.VideoPlayerEXE, player);
        // All four calls started in the folder given to the constructor, so earlier answers do not
        // move the starting point.
        QCOMPARE(offered, QStringList(4, dir.path()));
    }

    void closingWithNothingChosen() {
        Settings settings;
        settings.VideoPlayerEXE = u"/old"_qs;
        Skin skin(Skin::BuiltIn::Kestrelog);
        DialogsOnTop onTop;
        {
            // Scoped so the dialog is destroyed before the checks below, which expect onTop to be
            // off again once it is gone.
            FindAPlayer dialog(settings, skin, QString(), onTop, BuiltInText);
            // Queued with zero delay so the click runs inside the event loop that exec() starts;
            // made directly, it would come before exec() and never reach the running dialog.
            QTimer::singleShot(0, &dialog, [&] {
                QTest::mouseClick(dialog.findChild<QPushButton*>(u"cmdClose"_qs), Qt::LeftButton);
            });
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
            QVERIFY(onTop.on());
        }
        QVERIFY(!onTop.on());
        QCOMPARE(settings.VideoPlayerEXE, u"/old"_qs);
    }
};

QTEST_MAIN(TestFindAPlayer)
#include "tst_find_a_player.moc"
