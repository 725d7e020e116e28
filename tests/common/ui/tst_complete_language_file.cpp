#include "FileBytes.h"
#include "ModalAnswers.h"
#include "RecordingWindowsRig.h"
#include "TabulorUiFixture.h"

#include "CodePage.h"
#include "CommandStrip.h"
#include "FilesPage.h"
#include "IniFile.h"
#include "KestrelogContext.h"
#include "LauncherWindow.h"
#include "QuestionWindow.h"
#include "SystemPlatform.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSet>

// The language file the build writes and installs: every key that real runs of both programs write back
// into a language file of their own is in it, in the programs' bytes, and a lab's text in it shows.
namespace {

const QString kSection = QStringLiteral("Translation");

QStringList KeysOf(const QString& languageFile) {
    return IniFile(languageFile).KeyNames(kSection);
}

// Closes each modal window of the program as it comes up, as Esc would, until stopped.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&m_poll, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
                modal->close();
        });
        m_poll.start(20);
    }

private:
    QTimer m_poll;
};

} // namespace

class TestCompleteLanguageFile : public QObject {
    Q_OBJECT
    QByteArray m_bytes;
    QSet<QString> m_complete; // the generated file's keys, case-folded as the programs match them

    // Every key the run wrote is in the complete file, and the run did reach the texts it was meant to.
    void verifyListed(const QString& languageFile, const QStringList& reached) {
        const QStringList written = KeysOf(languageFile);
        QStringList missing;
        for (const QString& key : written)
            if (!m_complete.contains(key.toLower()))
                missing.append(key);
        QVERIFY2(missing.isEmpty(), qPrintable(u"not in the complete file: "_qs + missing.join(u", "_qs)));
        for (const QString& key : reached)
            QVERIFY2(written.contains(key, Qt::CaseInsensitive), qPrintable(key + u" was not asked for"_qs));
    }

private Q_SLOTS:
    void initTestCase() {
        m_bytes = readAll(QStringLiteral(KESTREL_LANGUAGE_FILE));
        QVERIFY(!m_bytes.isEmpty());
        for (const QString& key : KeysOf(QStringLiteral(KESTREL_LANGUAGE_FILE)))
            m_complete.insert(key.toLower());
    }

    // One section of key=text lines in code page 1251 with CR LF: tags empty, code texts with their
    // built-in text, the timer help's texts listed empty.
    void bytesAreTheProgramsFormat() {
        QVERIFY(m_bytes.startsWith("[Translation]\r\n"));
        QVERIFY(m_bytes.endsWith("\r\n"));
        QCOMPARE(m_bytes.count('\n'), m_bytes.count("\r\n"));
        const QList<QByteArray> lines = m_bytes.chopped(1).split('\n');
        QSet<QString> seen;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].chopped(1);
            QVERIFY2(!line.startsWith('['), line.constData());
            const qsizetype equals = line.indexOf('=');
            QVERIFY2(equals > 0, line.constData());
            const QString key = QString::fromLatin1(line.left(equals)).toLower();
            QVERIFY2(!seen.contains(key), line.constData());
            seen.insert(key);
        }
        QCOMPARE(seen.size(), m_complete.size());
        for (const QByteArray& line :
             {"c_1330=" + ToWindows1251(u"Обработка записей - Kestrelog"_qs), QByteArray("t_cmdStartReal="),
              "c_AreYouSure_SaveData=" + ToWindows1251(u"Накопленные данные не сохранены."_qs),
              "c_FilterXlsx=" + ToWindows1251(u"Книга Excel (*.xlsx)"_qs), QByteArray("c_0001_Ok="),
              QByteArray("1400="), QByteArray("c_1PlanHelp="), QByteArray("c_10PlanHelp=")})
            QVERIFY2(m_bytes.contains("\r\n" + line + "\r\n"), line.constData());
        // Not a UTF-8 file: the Cyrillic letters are single bytes.
        QVERIFY(!m_bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(m_bytes.contains("c_1330=\xCE\xE1\xF0\xE0\xE1\xEE\xF2\xEA\xE0"));
    }

    // A first start: the launcher, the recording windows of the start-up, and every dialog the launcher
    // opens, with the language file in the program folder of the running program.
    void kestrelogStart() {
        QTemporaryDir program;
        std::unique_ptr<KestrelogContext> context = std::make_unique<KestrelogContext>(
            program.filePath(u"kestrelog"_qs), CreateKeyboardState(qApp), CreateWindowFinder());
        context->launcher().show();
        QTRY_VERIFY(context->recording());
        {
            ModalCloser closer;
            context->EditOptions();
            context->ChooseCommandList();
            context->ShowTimerTable();
        }
        context->ShutDown();
        context.reset();
        verifyListed(program.filePath(u"Kestrelog_ru.lng"_qs),
                     {u"t_cmdStartReal"_qs, u"1220"_qs, u"c_1006"_qs, u"c_WinSize"_qs, u"c_1011"_qs});
    }

    // A count: a key recorded, the keys-hidden notice, saving over an existing file (the question, then
    // the file dialog given up), and clearing the unsaved record (its question answered with Esc).
    void recordingRun() {
        RecordingWindowsRig rig;
        const QString folder = rig.dir.filePath(u"results"_qs);
        QVERIFY(QDir().mkpath(folder));
        rig.store.settings.ResultsPath = folder;
        QVERIFY(QFile(folder + u"/old.txt"_qs).open(QIODevice::WriteOnly));
        rig.start();
        const qsizetype before = rig.lines().size();
        rig.at(1);
        rig.keyboard.press('A');
        rig.tick();
        rig.at(2);
        rig.keyboard.release('A');
        rig.tick();
        QCOMPARE(rig.lines().size(), before + 1);
        rig.little().ShowKeysHidden(true);

        int fileDialogs = 0;
        {
            const ModalAnswers answers([&fileDialogs](QWidget* modal) {
                if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                    if (++fileDialogs > 1) {
                        files->reject();
                        return;
                    }
                    files->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(u"old.txt"_qs);
                    QMetaObject::invokeMethod(files, "accept");
                } else {
                    QTest::keyClick(modal, Qt::Key_Escape);
                }
            });
            rig.engine().SaveRecord();
            QTest::keyRelease(&rig.little().commandStrip(), Qt::Key_Delete, Qt::AltModifier);
        }
        QCOMPARE(fileDialogs, 2);
        verifyListed(rig.language->path(), {u"Key"_qs, u"c_QuestionOverwrite"_qs, u"c_AreYouSure_SaveData"_qs,
                                            u"c_KeysHidden"_qs, u"t_0003_Yes"_qs});
    }

    // Tabulor with two record files: the preview of a recording, a removal, the table file dialog.
    void tabulorRun() {
        UiBench bench;
        bench.writeTwoFiles();
        bench.setKestrelogFolders(bench.resultsFolder);
        const auto window = bench.startWindow({"a.txt", "b.txt"});
        QVERIFY(window);
        FilesPage* files = window->filesPage();
        files->fileList()->setCurrentRow(2);
        QTest::keyClick(files->fileList(), Qt::Key_Delete);
        whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        window->SaveTableToFile();
        window->close();
        verifyListed(bench.language.path(), {u"c_1330"_qs, u"c_1307"_qs, u"c_1317"_qs, u"c_1316"_qs,
                                             u"c_SaveTableFile"_qs, u"c_FilterCsv"_qs, u"c_1313"_qs});
    }

    // The installed file unchanged shows the built-in texts; a lab's text for one key replaces just that
    // text.
    void replacedTextShowsInTheWindow() {
        for (const bool replaced : {false, true}) {
            UiBench bench;
            QByteArray bytes = m_bytes;
            if (replaced)
                bytes.replace("\r\nc_1330=" + ToWindows1251(u"Обработка записей - Kestrelog"_qs) + "\r\n",
                              "\r\nc_1330=" + ToWindows1251(u"Таблицы опытов"_qs) + "\r\n");
            QCOMPARE(bytes.contains(ToWindows1251(u"Таблицы опытов"_qs)), replaced);
            writeAll(bench.language.path(), bytes);
            TabulorWindow window(bench.context, {});
            QCOMPARE(window.windowTitle(),
                     replaced ? u"Таблицы опытов"_qs : u"Обработка записей - Kestrelog"_qs);
            window.close();
            // The programs add nothing to a complete file.
            QCOMPARE(readAll(bench.language.path()), bytes);
        }
    }
};

QTEST_MAIN(TestCompleteLanguageFile)
#include "tst_complete_language_file.moc"
