#pragma once

// Stand-ins for the file dialogs and the launcher's tools, for the shell's windows.

#include "CommandListFiles.h"
#include "LauncherTools.h"
#include "Options.h"
#include "QuestionBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

struct ScriptedFileChooser final : CommandListFileChooser {
    QStringList toLoad;
    QStringList toSave;
    int saveDialogs = 0;
    QString chooseCommandListToLoad(const QString&) override {
        return toLoad.isEmpty() ? QString() : toLoad.takeFirst();
    }
    QString chooseCommandListToSave(const QString&) override {
        ++saveDialogs;
        return toSave.isEmpty() ? QString() : toSave.takeFirst();
    }
};

// Answers questions from a queue (Esc when it runs out) and keeps what was asked.
struct ScriptedQuestions final : QuestionBox {
    QList<Answer> answers;
    QStringList asked;
    Answer askQuestion(const QString& text, Answer) override {
        asked.append(text);
        return answers.isEmpty() ? Escape : answers.takeFirst();
    }
};

struct FakeEffects final : OptionsEffects {
    bool loaded = false;
    QStringList calls;
    void applyWindowSize() override { calls << QStringLiteral("size"); }
    bool backgroundLoaded() const override { return loaded; }
    void showBackgroundFull() override { calls << QStringLiteral("full"); }
    void showBackgroundStrip() override { calls << QStringLiteral("strip"); }
    QList<QWidget*> soundOwners;
    void setSoundOwner(QWidget* owner) override { soundOwners << owner; }
    void playSound(const QString& path) override { calls << QStringLiteral("play ") + path; }
    QString chooseSoundFile(QWidget*, const QString&) override { return QString(); }
};

struct FakeTools : LauncherTools {
    QStringList calls;
    bool loaded = false;
    bool timerActive = false;
    bool timerConsents = true;
    bool tabulor = false;
    bool keysActive = false;
    void initialise() override { calls << QStringLiteral("initialise"); }
    bool recordingLoaded() const override { return loaded; }
    bool recordingWindowVisible() const override { return false; }
    void startOrResumeRecording() override { calls << QStringLiteral("recording"); }
    void exitRecording() override { calls << QStringLiteral("exit recording"); }
    void setKeysActive(bool active) override { keysActive = active; }
    bool timerTableActive() const override { return timerActive; }
    void showTimerTable() override { calls << QStringLiteral("timer table"); }
    bool confirmCloseTimerTable() override {
        calls << QStringLiteral("timer consent");
        return timerConsents;
    }
    bool tabulorRunning() override { return tabulor; }
    void startOrShowTabulor() override { calls << QStringLiteral("tabulor"); }
    void shutDown() override { calls << QStringLiteral("shut down"); }
};

// Answers the next modal message box (shown after this call) with the given button.
inline void AnswerNextMessageBox(QMessageBox::StandardButton answer, QString* text = nullptr,
                                 int tries = 200) {
    QTimer::singleShot(10, [answer, text, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0)
                AnswerNextMessageBox(answer, text, tries - 1);
            return;
        }
        if (text)
            *text = box->text();
        box->button(answer)->click();
    });
}
