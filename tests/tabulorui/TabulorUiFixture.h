#pragma once

#include "Clipboard.h"
#include "CodePage.h"
#include "IniFile.h"
#include "KL_Tables.h"
#include "Lang.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "WindowFinder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A record file as Kestrelog writes it: header block, column line, rows with Cyrillic letters in the
// DOS code page, CR LF line ends.
inline QByteArray RecordFileBytes(const QStringList& rows) {
    QByteArray bytes =
        "<header>\r\nKLComments=\r\nDataPeriod=10000\r\nTimeMeasure=c\r\n</header>\r\n<table>\r\n"
        "key\tevent\ttime\tdur\ttime2\r\n";
    for (const QString& row : rows)
        bytes += ToDosCyrillic(row) + "\r\n";
    return bytes;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes, bool append = false) {
    QFile file(path);
    if (!file.open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate)) ||
        file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The rows of one animal: its "reset" line with the comment, the event rows, its "exit" line.
inline QStringList Animal(const QString& comment, const QStringList& events, const QString& exitTime) {
    QStringList rows{QStringLiteral("Reset\t\t0\t\t") + comment};
    rows += events;
    rows.append(QStringLiteral("Exit\t\t") + exitTime + QStringLiteral("\t\t"));
    return rows;
}

class FakeClipboard final : public Clipboard {
public:
    QStringList texts;
    void setText(const QString& text) override { texts.append(text); }
};

// Windows other programs show, by caption; records which ones were brought forward.
class FakeWindowFinder final : public WindowFinder {
public:
    QHash<QString, WindowId> windows;
    QList<WindowId> activated;
    WindowId findWindow(const QString& caption) override { return windows.value(caption, NoWindow); }
    bool windowExists(WindowId window) override { return windows.values().contains(window); }
    bool activateWindow(WindowId window) override {
        activated.append(window);
        return true;
    }
};

// Everything a Tabulor window needs, over temporary folders: program folder (language file), settings
// folder (KL_Tables.INI, Kestrelog.INI) and a results folder with record files.
inline QString MadeFolder(const QString& folder) {
    QDir().mkpath(folder);
    return folder;
}

struct UiBench {
    QTemporaryDir dir;
    QString programFolder = MadeFolder(dir.filePath(QStringLiteral("program")));
    QString settingsFolder = MadeFolder(dir.filePath(QStringLiteral("settings"))) + u'/';
    QString resultsFolder = MadeFolder(dir.filePath(QStringLiteral("results")));
    LanguageFile language{programFolder};
    Skin skin{Skin::BuiltIn::Tabulor};
    FakeClipboard clipboard;
    FakeWindowFinder finder;
    TabulorContext context{language, skin, clipboard, finder, settingsFolder, QString()};

    QString result(const QString& name) const { return resultsFolder + u'/' + name; }
    // The main window as Kestrelog starts it: bare names of its results folder on the command line.
    std::unique_ptr<KL_Tables> startWindow(const QStringList& arguments) {
        auto window = std::make_unique<KL_Tables>(context, arguments);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }
    void setKestrelogFolders(const QString& results, const QString& keys = QString()) {
        IniFile kestrelog(settingsFolder + QStringLiteral("Kestrelog.INI"));
        kestrelog.setValue(QStringLiteral("Common"), QStringLiteral("ResultsPath"), results);
        kestrelog.setValue(QStringLiteral("Common"), QStringLiteral("KeyPath"), keys);
    }
    QString tablesSetting(const QString& section, const QString& key) const {
        return IniFile(settingsFolder + QStringLiteral("KL_Tables.INI")).value(section, key);
    }
    // Two files: a.txt with rats "Крыса 1" (run, sit) and "Крыса 2" (run); b.txt with one rat (sit, groom).
    void writeTwoFiles() {
        WriteBytes(
            result(QStringLiteral("a.txt")),
            RecordFileBytes(Animal(QStringLiteral("Крыса 1"),
                                   {"A\trun\t10\t2.5\t0:10", "S\tsit\t20\t4\t0:20", "A\trun\t40\t1\t0:40"},
                                   QStringLiteral("60")) +
                            Animal(QStringLiteral("Крыса 2"), {"A\trun\t5\t1\t0:05"}, QStringLiteral("60"))));
        WriteBytes(
            result(QStringLiteral("b.txt")),
            RecordFileBytes(Animal(QStringLiteral("Крыса 3"),
                                   {"S\tsit\t15\t2\t0:15", "G\tgroom\t35\t3\t0:35", "G\tgroom\t50\t1\t0:50"},
                                   QStringLiteral("60"))));
    }
};
