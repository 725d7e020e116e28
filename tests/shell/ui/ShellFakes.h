/*
 * Records or scripts each call the shell's windows make on the file-dialog, question,
 * options-effect and launcher-tool interfaces, so a test can set answers beforehand and compare
 * the logged calls afterwards. The file chooser and the question box take answers from queues,
 * first in first out. The effects and tools fakes append one word per call to calls and return
 * flags the test sets directly. AnswerNextMessageBox queues a timer that looks for the active
 * modal box and clicks one of its buttons.
 */
#pragma once

// Stand-ins for the file dialogs and the launcher's tools, for the shell's windows.

#include "CommandListFiles.h"
#include "LauncherTools.h"
#include "OptionsDialog.h"
#include "QuestionBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Hands out file names from two queues, first in first out; an empty queue yields an empty name.
// saveDialogs counts every save request, including those met with an empty name.
struct ScriptedFileChooser final : CommandListFileChooser {
    QStringList toLoad;
    QStringList toSave;
    int saveDialogs = 0;
    QString ChooseCommandListToLoad(const QString&) override {
        return toLoad.isEmpty() ? QString() : toLoad.takeFirst();
    }
    QString ChooseCommandListToSave(const QString&) override {
        ++saveDialogs;
        return toSave.isEmpty() ? QString() : toSave.takeFirst();
    }
};

// Answers questions from a queue (Esc when it runs out) and keeps what was asked.
struct ScriptedQuestions final : QuestionBox {
    QList<Answer> answers;
    QStringList asked;
    Answer AskQuestion(const QString& text, Answer) override {
        asked.append(text);
        return answers.isEmpty() ? Escape : answers.takeFirst();
    }
};

// Logs each effect as a word in calls, reports loaded as the background state, keeps every sound
// owner in order, and never picks a sound file (it returns an empty name).
struct FakeEffects final : OptionsEffects {
    bool loaded = false;
    QStringList calls;
    void ApplyWindowSize() override { calls << QStringLiteral("size"); }
    bool BackgroundLoaded() const override { return loaded; }
    void ShowBackgroundFull() override { calls << QStringLiteral("full"); }
    void ShowBackgroundStrip() override { calls << QStringLiteral("strip"); }
    QList<QWidget*> soundOwners;
    void SetSoundOwner(QWidget* owner) override { soundOwners << owner; }
    void PlaySound(const QString& path) override { calls << QStringLiteral("play ") + path; }
    QString ChooseSoundFile(QWidget*, const QString&) override { return QString(); }
};

// Not final, so a test can derive from it. Tests set the flags to steer the launcher, and calls
// keeps the order in which the launcher drove the tools.
struct FakeTools : LauncherTools {
    QStringList calls;
    bool loaded = false;
    bool timerActive = false;
    bool timerConsents = true;
    bool tabulor = false;
    bool keysActive = false;
    void Initialise() override { calls << QStringLiteral("initialise"); }
    bool RecordingLoaded() const override { return loaded; }
    bool RecordingWindowVisible() const override { return false; }
    void StartOrResumeRecording() override { calls << QStringLiteral("recording"); }
    void ExitRecording() override { calls << QStringLiteral("exit recording"); }
    void SetKeysActive(bool active) override { keysActive = active; }
    bool TimerTableActive() const override { return timerActive; }
    void ShowTimerTable() override { calls << QStringLiteral("timer table"); }
    bool ConfirmCloseTimerTable() override {
        calls << QStringLiteral("timer consent");
        return timerConsents;
    }
    bool TabulorRunning() override { return tabulor; }
    void StartOrShowTabulor() override { calls << QStringLiteral("tabulor"); }
    void ShutDown() override { calls << QStringLiteral("shut down"); }
};

// Answers the next modal message box (shown after this call) with the given button.
inline void AnswerNextMessageBox(QMessageBox::StandardButton answer, QString* text = nullptr,
                                 int tries = 200) {
    // Polls every 10 ms: with the default 200 tries it waits roughly two seconds for a box, then
    // gives up without answering.
    QTimer::singleShot(10, [answer, text, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0)
                AnswerNextMessageBox(answer, text, tries - 1);
            return;
        }
        // The text is copied before the click closes the box.
        if (text)
            *text = box->text();
        box->button(answer)->click();
    });
}
