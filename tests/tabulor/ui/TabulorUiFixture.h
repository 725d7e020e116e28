#pragma once

#include "Clipboard.h"
#include "IniFile.h"
#include "KestrelogIni.h"
#include "Lang.h"
#include "PictureClipboard.h"
#include "RecordFixture.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorWindow.h"
#include "WindowFinder.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

// A click on a row of a list, as the mouse makes it.
inline void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(list->item(row)).center());
}

// A right click as the window system delivers it, which is what makes a context menu event.
inline void RightClickRow(QListWidget* list, int row) {
    QWidget* window = list->window();
    const QPoint at = list->viewport()->mapTo(window, list->visualItemRect(list->item(row)).center());
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
}

// What a dialog's table shows, a TAB-separated line per row without its trailing empty cells.
inline QStringList TableRows(const QTableWidget& table) {
    QStringList lines;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells.append(table.item(row, column) ? table.item(row, column)->text() : QString());
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        lines.append(cells.join(u'\t'));
    }
    return lines;
}

// Runs act on the open popup menu or the modal window of type T once it is up, then closes it.
template <typename T> void whenShown(std::function<void(T&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget* up = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
        if (auto* box = qobject_cast<T*>(up); box && box->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(*box);
            box->close();
        }
    });
    poll->start(10);
}

class FakeClipboard final : public Clipboard, public PictureClipboard {
public:
    QStringList texts;
    void setText(const QString& text) override { texts.append(text); }
    QList<QImage> images;
    void SetPicture(const QImage& picture) override { images.append(picture); }
};

// Windows other programs show, by caption; records which ones were brought forward.
class FakeWindowFinder final : public WindowFinder {
public:
    QHash<QString, WindowId> windows;
    QList<WindowId> activated;
    WindowId FindWindow(const QString& caption) override { return windows.value(caption, NoWindow); }
    bool WindowExists(WindowId window) override { return windows.values().contains(window); }
    bool ActivateWindow(WindowId window) override {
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
    TabulorContext context{language, skin, clipboard, clipboard, finder, settingsFolder, QString()};

    QString result(const QString& name) const { return resultsFolder + u'/' + name; }
    // The main window as Kestrelog starts it: bare names of its results folder on the command line.
    std::unique_ptr<TabulorWindow> startWindow(const QStringList& arguments) {
        auto window = std::make_unique<TabulorWindow>(context, arguments);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) ||
            !QTest::qWaitFor([&window] { return !window->addingStartFiles(); }))
            return nullptr;
        return window;
    }
    void setKestrelogFolders(const QString& results, const QString& keys = QString()) {
        IniFile kestrelog(settingsFolder + KestrelogIni::kFileName);
        kestrelog.setValue(KestrelogIni::kCommon, KestrelogIni::kResultsPath, results);
        kestrelog.setValue(KestrelogIni::kCommon, KestrelogIni::kKeyPath, keys);
    }
    QString tablesSetting(const QString& section, const QString& key) const {
        return IniFile(settingsFolder + QStringLiteral("KL_Tables.INI")).value(section, key);
    }
    void writeTwoFiles() { WriteTwoRecordFiles(resultsFolder); }
};
