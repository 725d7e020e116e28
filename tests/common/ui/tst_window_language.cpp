/*
 * Checks how windows are put into words from a language file. TranslateWindow walks a window and
 * its nested children by their tags, writes each tag key it meets into the file once, and replaces
 * texts only with non-empty entries. The window's own tag gets a bare key, tags starting with a
 * digit get t_ and c_ keys, and named tags get only a t_ key. ApplyCharset sets a property on the
 * window and on digit-led tags only. Each test builds a fresh TaggedWindow and gives its language
 * file its own folder.
 */
#include "CodePage.h"
#include "FileBytes.h"
#include "ImageButton.h"
#include "Lang.h"
#include "Skin.h"
#include "WindowLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small window as the programs build them: a caption tag, numbered and named control tags, two
// labels sharing a tag, an untagged label and an image button.
struct TaggedWindow {
    // Owns every control below through Qt parenting, so the raw pointers stay valid while window
    // lives.
    QWidget window;
    QLabel* recording;
    QLabel* working1;
    QLabel* working2;
    QLabel* untagged;
    QPushButton* ok;
    QPushButton* tables;
    QCheckBox* check;
    ImageButton* exit;

    // The texts set here are the built-in ones a translation must keep when its entry is empty.
    explicit TaggedWindow(const Skin& skin) {
        window.setWindowTitle(u"Kestrelog"_qs);
        SetTag(window, u"1400"_qs);
        recording = tagged(new QLabel(u"Регистрация поведения"_qs, &window), u"1011"_qs);
        working1 = tagged(new QLabel(u"Работает"_qs, &window), u"1020"_qs);
        untagged = new QLabel(u"Версия 1.30"_qs, &window);
        ok = tagged(new QPushButton(u"Ok"_qs, &window), u"0001_Ok"_qs);
        tables = tagged(new QPushButton(u"Обработка"_qs, &window), u"cmdTables"_qs);
        auto* panel = new QWidget(&window);
        check = tagged(new QCheckBox(u"Звук"_qs, panel), u"1RealHelp"_qs);
        // Shares tag 1020 with working1 but sits inside a child panel, so the walk must reach
        // nested widgets and apply one entry to both.
        working2 = tagged(new QLabel(u"Работает"_qs, panel), u"1020"_qs);
        exit = tagged(new ImageButton(skin, 9, &window), u"cmdExitProgram"_qs);
    }

    // Sets the tag and returns the same pointer with its concrete type, so a widget can be created
    // and tagged in one expression.
    template <typename W> static W* tagged(W* widget, const QString& tag) {
        SetTag(*widget, tag);
        return widget;
    }
};

} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One built-in skin serves every test; only the exit ImageButton uses it.
    Skin m_skin{Skin::BuiltIn::Kestrelog};

    // Creates a separate subfolder of the temporary directory for each test, so a language file
    // written in one test is never read by another.
    QString programFolder(const char* name) {
        const QString folder = m_dir.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        return folder;
    }

private Q_SLOTS:
    void freshFileListsEveryTagKey() {
        LanguageFile language(programFolder("fresh"));
        TaggedWindow w(m_skin);
        // With no file in the folder, translation writes the full key list and changes no text.
        TranslateWindow(w.window, language);
        // Window caption first, then each control in the window's order; a shared tag once; named tags
        // give only a tooltip key.
        QCOMPARE(readAll(language.path()), QByteArray("[Translation]\r\n"
                                                      "1400=\r\n"
                                                      "t_1011=\r\n"
                                                      "c_1011=\r\n"
                                                      "t_1020=\r\n"
                                                      "c_1020=\r\n"
                                                      "t_0001_Ok=\r\n"
                                                      "c_0001_Ok=\r\n"
                                                      "t_cmdTables=\r\n"
                                                      "t_1RealHelp=\r\n"
                                                      "c_1RealHelp=\r\n"
                                                      "t_cmdExitProgram=\r\n"));
        // Empty entries never replace the built-in texts.
        QCOMPARE(w.window.windowTitle(), u"Kestrelog"_qs);
        QCOMPARE(w.recording->text(), u"Регистрация поведения"_qs);
        QCOMPARE(w.ok->text(), u"Ok"_qs);
        // The image button had no tooltip before, and an empty t_ entry leaves it empty.
        QVERIFY(w.exit->toolTip().isEmpty());
    }

    void fileTextsReplaceCaptionsAndTooltips() {
        const QString folder = programFolder("translated");
        QFile file(folder + u"/Kestrelog_ru.lng"_qs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Lines end in CR LF, and the c_1020 text is stored as code page 1251 bytes, which the
        // reader must turn back into "Идёт".
        file.write("[Translation]\r\n"
                   "1400=Launcher\r\n"
                   "c_1011=Behaviour recording\r\n"
                   "c_1020=" +
                   ToWindows1251(u"Идёт"_qs) +
                   "\r\n"
                   "t_1020=Running\r\n"
                   "c_0001_Ok=Fine\r\n"
                   "t_0001_Ok=Accept\r\n"
                   "t_cmdTables=Data processing\r\n"
                   "c_cmdTables=never read\r\n"
                   "c_1RealHelp=\r\n"
                   "t_cmdExitProgram=Quit\r\n");
        file.close();
        LanguageFile language(folder);
        TaggedWindow w(m_skin);
        TranslateWindow(w.window, language);
        QCOMPARE(w.window.windowTitle(), u"Launcher"_qs);
        QCOMPARE(w.recording->text(), u"Behaviour recording"_qs);
        // Both labels tagged 1020 take the entry, the one in the window and the one in the panel.
        QCOMPARE(w.working1->text(), u"Идёт"_qs);
        QCOMPARE(w.working2->text(), u"Идёт"_qs);
        QCOMPARE(w.working2->toolTip(), u"Running"_qs);
        QCOMPARE(w.ok->text(), u"Fine"_qs);
        QCOMPARE(w.ok->toolTip(), u"Accept"_qs);
        // c_cmdTables is not applied, because a named tag takes only its tooltip.
        QCOMPARE(w.tables->text(), u"Обработка"_qs);
        QCOMPARE(w.tables->toolTip(), u"Data processing"_qs);
        // An empty c_1RealHelp keeps the built-in checkbox text.
        QCOMPARE(w.check->text(), u"Звук"_qs);
        QCOMPARE(w.exit->toolTip(), u"Quit"_qs);
        QCOMPARE(w.untagged->text(), u"Версия 1.30"_qs);
    }

    void charsetGoesToNumberedTagsOnly() {
        LanguageFile language(programFolder("charset"));
        TaggedWindow w(m_skin);
        ApplyCharset(w.window, language);
        // The window's own tag 1400 and the digit-led tags 1011 and 1RealHelp all receive 204.
        QCOMPARE(w.window.property(kCharsetProperty).toInt(), 204);
        QCOMPARE(w.recording->property(kCharsetProperty).toInt(), 204);
        QCOMPARE(w.check->property(kCharsetProperty).toInt(), 204);
        // Named tags and untagged widgets get no property at all, not even a zero.
        QVERIFY(!w.exit->property(kCharsetProperty).isValid());
        QVERIFY(!w.tables->property(kCharsetProperty).isValid());
        QVERIFY(!w.untagged->property(kCharsetProperty).isValid());
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
