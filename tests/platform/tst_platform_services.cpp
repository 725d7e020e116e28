/*
 * Tests the detached process launcher and the sound device. The launcher runs touch on awkward
 * file names, and the test checks that each name reaches the program as one literal argument with
 * nothing expanded. SilentWave builds a small 8-bit PCM wave in memory, so the sound device can be
 * made to refuse missing files and directories, accept a real file, and take play and seek calls
 * without an audio device.
 */
#include "QtProcessLauncher.h"
#include "QtSoundDevice.h"

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A wave file of `samples` silent 8-bit mono samples at 8 kHz.
QByteArray SilentWave(quint32 samples) {
    QByteArray wave;
    auto add32 = [&wave](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wave.append(char((v >> (8 * i)) & 0xFF));
    };
    auto add16 = [&wave](quint16 v) {
        wave.append(char(v & 0xFF));
        wave.append(char(v >> 8));
    };
    wave.append("RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, then the samples; 800 samples give 836.
    add32(36 + samples);
    wave.append("WAVEfmt ");
    add32(16);
    add16(1);    // PCM
    add16(1);    // mono
    add32(8000); // samples per second
    // One byte per block, so the byte rate equals the sample rate.
    add32(8000); // bytes per second
    add16(1);    // block align
    add16(8);    // bits per sample
    wave.append("data");
    add32(samples);
    // In unsigned 8-bit PCM, 0x80 is the midpoint, which is silence.
    wave.append(QByteArray(int(samples), char(0x80)));
    return wave;
}
} // namespace

class TestPlatformServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launcherPassesArgumentsWithoutAShell() {
        // Each argument arrives as it stands: quotes, spaces and shell characters included.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QStringList names{QStringLiteral("запись 1.txt"), QStringLiteral("a\"b; touch pwned $(id).txt"),
                                QStringLiteral("*")};
        QtProcessLauncher launcher;
        QVERIFY(launcher.StartDetached(QStringLiteral("touch"), names, folder.path()));
        for (const QString& name : names)
            QTRY_VERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
        // This file would exist only if a shell had run the text after the semicolon.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("pwned"))));
        // Exactly three files exist, so "*" was not expanded into other names.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), names.size());
    }

    void launcherReportsAMissingProgram() {
        QtProcessLauncher launcher;
        // A program that does not exist makes the start fail instead of reporting a detached
        // launch.
        QVERIFY(!launcher.StartDetached(QStringLiteral("/nonexistent/tabulor"), {}));
    }

    void soundDeviceOpensOnlyReadableFiles() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("сигнал.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SilentWave(800));
        file.close();
        QtSoundDevice sound;
        QVERIFY(!sound.open(folder.filePath(QStringLiteral("missing.wav"))));
        // A directory path is refused, not only a missing file.
        QVERIFY(!sound.open(folder.path()));
        QVERIFY(sound.open(path));
        // Loading finishes after open returns, so the test waits for it before playing.
        QTRY_VERIFY(!sound.Loading());
        // Without an audio device the calls return at once and nothing breaks.
        sound.SeekToStart();
        sound.Play();
        sound.SeekToStart();
        sound.close();
        sound.Play();
    }
};

// No widgets are used here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
