/*
 * Turns the recording window's button presses, keys, mouse clicks and timer ticks into calls on
 * the recording engine, the key poll and the run's companion windows. Most buttons act once, on
 * the press or the release, and then let go of their strip button. The two frame-step buttons only
 * set m_frameStep on the press; KeyTick then resends that command on every key-timer tick until
 * the release clears it. Keys reach the window through eventFilter, which drops a repeated sight
 * of one event and sends presses to the angle and releases to the commands. Dialogs go through
 * RunModal, and a close from outside turns into the exit button unless the launcher is already
 * closing.
 */
#include "RecordingWindow.h"

// The recording window's buttons, keys, mouse and timers.

#include "Angle.h"
#include "BackgroundWindow.h"
#include "CommandStrip.h"
#include "CommentBox.h"
#include "DialogsOnTop.h"
#include "EventTableModel.h"
#include "ImageButton.h"
#include "KeyEventCodes.h"
#include "KeyPoll.h"
#include "KeyboardHelpers.h"
#include "Lang.h"
#include "Player.h"
#include "PressEnterPanel.h"
#include "ProgramWindows.h"
#include "RecordingActions.h"
#include "RecordingEngine.h"
#include "RecordingFonts.h"
#include "RecordingWindowLayout.h"
#include "RunCompanions.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimeLimit.h"
#include "TimeTexts.h"
#include "UrgentTimers.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTableView>

// --- Buttons -----------------------------------------------------------------------------------------

void RecordingWindow::ButtonDOWN(RecordingButton button) {
    // Play, Pause and Stop act on the press and release their strip button at once, so they never
    // stay drawn down.
    RecordingEngine& engine = m_ports.engine;
    switch (button) {
    case RecordingButton::Play:
        engine.SendPlayerCommand(Player::Play);
        m_strip->ReleaseCmdButton(int(button));
        break;
    case RecordingButton::Pause:
        engine.SendPlayerCommand(Player::Pause);
        m_strip->ReleaseCmdButton(int(button));
        break;
    case RecordingButton::Stop:
        engine.SendPlayerCommand(Player::Stop);
        m_strip->ReleaseCmdButton(int(button));
        break;
    // Only the command is stored here; KeyTick sends it on each tick, so holding the button steps
    // frame after frame until ButtonUP sets m_frameStep back to 0.
    case RecordingButton::NextFrame:
        m_frameStep = Player::NextFrame;
        break;
    case RecordingButton::PreviousFrame:
        m_frameStep = Player::PreviousFrame;
        break;
    default:
        break;
    }
}

void RecordingWindow::RunModal(const std::function<void()>& dialog) {
    // The engine's keys stay off for the whole run of the dialog and are switched back on only
    // after the held keys have been marked.
    m_ports.engine.SetKeysActive(false);
    dialog();
    // The Enter that confirmed the dialog is no Enter for the press-Enter panel beneath it.
    m_ports.keyPoll.IgnoreKeysHeldNow();
    m_ports.engine.SetKeysActive(true);
}

// Most cases end at the ReleaseCmdButton call at the bottom; VideoPanel and AngleWindow return
// before it.
void RecordingWindow::ButtonUP(RecordingButton button) {
    RecordingEngine& engine = m_ports.engine;
    switch (button) {
    case RecordingButton::OpenVideo:
        m_ports.companions.OpenVideo();
        break;
    case RecordingButton::NextFrame:
    case RecordingButton::PreviousFrame:
        m_frameStep = 0;
        break;
    case RecordingButton::EditCommandList:
        RunModal([this] {
            m_ports.companions.EditCommandList();
            // The background window's command info is refreshed only when it is loaded and
            // ShowBigWindow is 1; otherwise the edit just returns.
            if (m_ports.store.settings.ShowBigWindow == 1 && m_backgroundWindow)
                m_backgroundWindow->ShowCommandsInfo();
        });
        break;
    case RecordingButton::ClearRecord:
        engine.ClearRecord();
        break;
    case RecordingButton::SaveRecord:
        engine.SaveRecord();
        break;
    case RecordingButton::ExitRecording:
        engine.ExitRecording();
        break;
    case RecordingButton::NewAnimal:
        engine.NewAnimal();
        break;
    case RecordingButton::VideoPanel:
        if (m_strip->videoPanel())
            HideVideoPanel();
        else
            ShowVideoPanel();
        return;
    case RecordingButton::Slower:
        engine.SendPlayerCommand(Player::Slower);
        break;
    case RecordingButton::Options:
        RunModal([this] { m_ports.companions.EditOptions(); });
        // The label is set after the options dialog has closed, so it shows whatever the options
        // hold now.
        SetTimeLimitLabel();
        break;
    case RecordingButton::Minimize:
        engine.MinimizeRecording();
        break;
    case RecordingButton::Faster:
        engine.SendPlayerCommand(Player::Faster);
        break;
    case RecordingButton::AngleWindow:
        if (engine.state().angleMode)
            HideAngleWindow();
        else
            ShowAngleWindow();
        return;
    default:
        break;
    }
    m_strip->ReleaseCmdButton(int(button));
}

// --- Keys and mouse ----------------------------------------------------------------------------------

bool RecordingWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key the control does not take goes on to its parents, past this filter again: once is enough.
        auto& key = static_cast<QKeyEvent&>(*event);
        // A key the control does not accept is offered to its parent with the same event object,
        // so pointer, timestamp and type all match the last sight; false then lets it pass on
        // without acting twice.
        if (&key == m_lastKey && key.timestamp() == m_lastKeyTime && int(key.type()) == m_lastKeyType)
            return false;
        m_lastKey = &key;
        m_lastKeyTime = key.timestamp();
        m_lastKeyType = int(key.type());
        return event->type() == QEvent::KeyPress ? KeyPressed(key) : KeyReleased(key);
    }
    case QEvent::MouseButtonRelease:
        // A left click on the clock switches the time display and is consumed; other buttons fall
        // through to the base filter.
        if (watched == m_timeLabel && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            SetTimeDisplay(!m_timeDisplayOn);
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Moving over the info window unshades every strip button (-1 spares none) and puts the
        // help button back from drawn state 1 to 0.
        if (watched == m_info) {
            m_strip->ShadowButtonsExcept(-1);
            if (m_helpButton->drawnState() == 1)
                m_helpButton->DrawState(0);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool RecordingWindow::KeyPressed(const QKeyEvent& event) {
    const RunState& state = m_ports.engine.state();
    // Presses act only in angle mode and never while a comment is typed; returning false leaves
    // the press to the control.
    if (!state.angleMode || state.commentEntry)
        return false;
    const int key = AngleKeyOf(event);
    // AngleKeyOf gives 0 for a key with no angle role, and such a key is not consumed.
    if (key == 0)
        return false;
    m_ports.engine.SetAngle(KeyAdjustAngle(state.angle, key));
    return true;
}

bool RecordingWindow::KeyReleased(const QKeyEvent& event) {
    // Auto-repeat releases are skipped, so a held key acts once, on its real release.
    if (event.isAutoRepeat())
        return false;
    RecordingEngine& engine = m_ports.engine;
    const RecordingKey key = RecordingKeyOf(event.key(), event.modifiers(), engine.state().commentEntry);
    // A key marked as typed returns before the switch, so it neither acts nor reaches the key
    // poll's fallback below.
    if (key.typed)
        return false;
    switch (key.action) {
    case RecordingKey::Action::DeleteLastEvent:
        // Events are numbered from 1, so count() names the last one; the selection then moves to
        // the model's last row.
        engine.DeleteEvent(engine.log().count());
        SelectRow(m_model->rowCount());
        break;
    case RecordingKey::Action::DeleteChosenEvent:
        if (const QModelIndexList rows = m_table->selectionModel()->selectedRows(); !rows.isEmpty())
            engine.DeleteEvent(rows.first().row() + 1);
        break;
    case RecordingKey::Action::PlayPause:
        if (m_ports.store.settings.UseSpaceForVideo == 1 && engine.state().videoMode)
            engine.SendPlayerCommand(Player::PlayPause);
        break;
    case RecordingKey::Action::ToggleHelp:
        ToggleHelpPanel();
        break;
    case RecordingKey::Action::OpenCommentBox:
        OpenCommentBox();
        break;
    case RecordingKey::Action::PressButton:
        ButtonUP(key.button);
        break;
    case RecordingKey::Action::None:
        break;
    }
    // With RegAllKeys at 1 the key poll also hears of every release by its virtual key, whatever
    // action ran above.
    if (m_ports.store.settings.RegAllKeys == 1)
        m_ports.keyPoll.ReleaseFallback(VirtualKeyOf(event));
    return key.handled;
}

// --- Timers ------------------------------------------------------------------------------------------

void RecordingWindow::KeyTick() {
    m_ports.keyPoll.KeyTick();
    // The held frame-step command rides on the key timer, so it repeats at the key poll's rate.
    if (m_frameStep != 0)
        m_ports.engine.SendPlayerCommand(m_frameStep);
}

void RecordingWindow::CheckTick() {
    // The clock text changes only while the display is on, but the time limit and the count time
    // are checked on every tick.
    if (m_timeDisplayOn)
        m_timeLabel->setText(ClockText(m_ports.engine.ShownTime()));
    m_timeLimit->CheckTimeLimit();
    m_ports.engine.NoteCountTime();
}

void RecordingWindow::ScreenTick() {
    // While the program is being left nothing is polled; the run itself is unloaded by the launcher once
    // the user has agreed, and a cancelled exit finds it as it was, timers running.
    if (m_ports.launcher.Closing())
        return;
    m_ports.companions.FollowPlayer();
    m_ports.urgentTimers.UpdateTimers();
    if (m_backgroundWindow && m_ports.store.settings.ShowBigWindow == 1)
        m_backgroundWindow->ShowUrgentTimers(m_ports.urgentTimers.HasUrgentTimer(), frameGeometry());
}

void RecordingWindow::changeEvent(QEvent* event) {
    // Each time this window becomes active the player connection is opened and its window shown,
    // then this window is raised above it and dialogs are kept on top.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_ports.companions.OpenPlayerConnection();
        m_ports.companions.ShowPlayerWindow();
        raise();
        m_ports.dialogsOnTop.Set(true);
    }
    QWidget::changeEvent(event);
}

void RecordingWindow::closeEvent(QCloseEvent* event) {
    // The program hides and unloads this window itself; a close request from outside (the window
    // manager's Alt+F4 or title-bar close) is the exit button, which asks before a run is closed.
    if (!m_ports.launcher.Closing()) {
        event->ignore();
        ButtonUP(RecordingButton::ExitRecording);
        return;
    }
    // Only a close the launcher has begun gets here: the check timer stops, dialogs leave the top,
    // and the player connection is closed before the base close.
    m_checkTimer.stop();
    m_ports.dialogsOnTop.Set(false);
    m_ports.companions.ClosePlayerConnection();
    QWidget::closeEvent(event);
}
