// The client of a player's web interface against a fake player on 127.0.0.1: the status page and its
// parse, file changes, commands, a player that goes away or hangs, and a reply too long to read.

#include "FakeWebPlayer.h"
#include "WebPlayer.h"
#include "WebStatus.h"

#include "../recording/RecordingFakes.h"

#include <QTest>

class TestWebPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusPageIsParsed_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<int>("state");
        QTest::newRow("player's page")
            << FakeWebPlayer::page("/v/a & b.mp4", 12345, 2) << true << u"/v/a & b.mp4"_qs << 12345 << 2;
        QTest::newRow("Cyrillic path in UTF-8")
            << FakeWebPlayer::page("/v/крыса 1.avi", 7, 1) << true << u"/v/крыса 1.avi"_qs << 7 << 1;
        QTest::newRow("leading number, rounded")
            << QByteArray("<p id=\"filepath\">x</p><p id=\"position\">  1234.5ms</p>") << true << u"x"_qs
            << 1234 << -1;
        QTest::newRow("no position field")
            << QByteArray("<p id=\"filepath\">x</p>") << true << u"x"_qs << 0 << -1;
        QTest::newRow("Error") << QByteArray("Error") << false << QString() << 0 << -1;
        QTest::newRow("empty") << QByteArray() << false << QString() << 0 << -1;
        // A field cut off is unread (-1 here); the one read before it is kept.
        QTest::newRow("field without its end")
            << QByteArray("<p id=\"filepath\">x</p><p id=\"position\">12") << true << u"x"_qs << -1 << -1;
        QTest::newRow("marker case counts")
            << QByteArray("<P ID=\"filepath\">x</p><p id=\"position\">5</p>") << true << QString() << 5 << -1;
    }
    void statusPageIsParsed() {
        QFETCH(QByteArray, body);
        QFETCH(bool, taken);
        QFETCH(QString, path);
        QFETCH(int, positionMs);
        QFETCH(int, state);
        const std::optional<WebStatus> status = ParseWebStatus(body);
        QCOMPARE(status.has_value(), taken);
        if (!status)
            return;
        QCOMPARE(status->filePath, path);
        QCOMPARE(status->positionMs.value_or(-1), positionMs);
        QCOMPARE(status->state.value_or(-1), state);
    }

    void pollTakesTheStatusAndReportsEachNewFileOnce() {
        FakeWebPlayer server;
        FakeClock clock;
        WebPlayer player(clock, server.port());
        server.setStatusPage(FakeWebPlayer::page("/v/rat1.mp4", 12345));
        player.Poll();
        QVERIFY(!player.Connected()); // no connection open: no request
        QVERIFY(server.requests().isEmpty());

        player.OpenConnection();
        player.Poll();
        QVERIFY(player.Connected());
        QCOMPARE(player.PositionMs(), 12345);
        QCOMPARE(player.FilePath(), u"/v/rat1.mp4"_qs);
        QCOMPARE(player.TakeOpenedFile(), u"/v/rat1.mp4"_qs);
        player.Poll();
        QCOMPARE(player.TakeOpenedFile(), QString());

        // The player's own caption in place of a file is remembered, not reported; the file after it is new.
        server.setStatusPage(FakeWebPlayer::page("Media Player Classic Home Cinema", 0));
        player.Poll();
        QCOMPARE(player.TakeOpenedFile(), QString());
        server.setStatusPage(FakeWebPlayer::page("/v/rat1.mp4", 0));
        player.Poll();
        QCOMPARE(player.TakeOpenedFile(), u"/v/rat1.mp4"_qs);
        // "Error" keeps the last values and still counts as an answer.
        server.setStatusPage("Error");
        player.Poll();
        QVERIFY(player.Connected());
        QCOMPARE(player.FilePath(), u"/v/rat1.mp4"_qs);
        QCOMPARE(server.requests().first(), QByteArray("GET /variables.html"));
        // A reply with one field cut off: the path read before it is taken, the position stays.
        server.setStatusPage("<p id=\"filepath\">/v/rat2.mp4</p><p id=\"position\">12");
        player.Poll();
        QCOMPARE(player.FilePath(), u"/v/rat2.mp4"_qs);
        QCOMPARE(player.TakeOpenedFile(), u"/v/rat2.mp4"_qs);
        QCOMPARE(player.PositionMs(), 0);
    }

    void commandsGoOnlyToAPlayerThatAnswered() {
        FakeWebPlayer server;
        FakeClock clock;
        WebPlayer player(clock, server.port());
        player.OpenConnection();
        player.SendCommand(Player::Play);
        QVERIFY(server.requests().isEmpty());
        server.setStatusPage(FakeWebPlayer::page("/v/a.mp4", 0));
        player.Poll();
        player.SendCommand(Player::Play);
        player.SendCommand(Player::NextFrame);
        QTRY_COMPARE(server.requests().size(), 3);
        QCOMPARE(server.requests().mid(1),
                 (QList<QByteArray>{"GET /command.html?wm_command=887", "GET /command.html?wm_command=891"}));
        player.CloseConnection();
        player.SendCommand(Player::Play);
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 3);
    }

    void aPlayerGoneOrHungReadsAsNotConnected() {
        FakeWebPlayer server;
        FakeClock clock;
        WebPlayer player(clock, server.port());
        player.OpenConnection();
        server.setStatusPage(FakeWebPlayer::page("/v/a.mp4", 500));
        player.Poll();
        QVERIFY(player.Connected());

        server.setMode(FakeWebPlayer::Mode::Hang);
        player.Poll();
        QVERIFY(!player.Connected());
        // Commands to a player that did not answer are not sent, so they cannot hang either.
        const int requests = int(server.requests().size());
        player.SendCommand(Player::Pause);
        QCOMPARE(int(server.requests().size()), requests);

        server.setMode(FakeWebPlayer::Mode::Answer);
        player.Poll();
        QVERIFY(player.Connected());
        server.close();
        player.Poll();
        QVERIFY(!player.Connected());
        QCOMPARE(player.FilePath(), u"/v/a.mp4"_qs); // the last values stay
        QCOMPARE(player.PositionMs(), 500);
    }

    void aLongReplyIsCutAt8192Bytes() {
        FakeWebPlayer server;
        FakeClock clock;
        WebPlayer player(clock, server.port());
        player.OpenConnection();
        // The path lies within the first 8,192 bytes, the position after them, then megabytes more.
        server.setStatusPage("<p id=\"filepath\">/v/a.mp4</p>" + QByteArray(9000, ' ') +
                             "<p id=\"position\">777</p>");
        server.setMode(FakeWebPlayer::Mode::Flood);
        player.Poll();
        QVERIFY(player.Connected());
        QCOMPARE(player.FilePath(), u"/v/a.mp4"_qs);
        QCOMPARE(player.PositionMs(), 0);
    }

    void aKeyPressIsPlacedBetweenTwoPolls() {
        FakeWebPlayer server;
        FakeClock clock;
        WebPlayer player(clock, server.port());
        player.OpenConnection();
        server.setStatusPage(FakeWebPlayer::page("/v/a.mp4", 10000, 2));
        player.Poll();
        // Playing: a press 120 ms after the answer saw the video 120 ms further on.
        QCOMPARE(player.PositionAt(clock.monotonic + 0.12), 10.12);
        server.setStatusPage(FakeWebPlayer::page("/v/a.mp4", 10000, 1));
        player.Poll();
        QCOMPARE(player.PositionAt(clock.monotonic + 0.12), 10.0); // paused
    }
};

QTEST_GUILESS_MAIN(TestWebPlayer)
#include "tst_web_player.moc"
