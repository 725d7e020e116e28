/*
 * Drives a recording run. It measures times from a monotonic start or from the video position,
 * turns key presses and releases into logged event lines, and takes the run through its dialogs,
 * saves and exits. Every logged line passes through AppendLine, which updates the log, the view
 * and the recovery journal together. RestartClock begins each count and writes the previous
 * count's end line before it moves the time origin. CommandPressed stores a press time that
 * CommandReleased later turns into an event. The run's state lives in m_state, and the time origin
 * in m_monotonicStart and startValue.
 */
#include "RecordingEngine.h"

#include "AtomicFile.h"
#include "Clock.h"
#include "EventPump.h"
#include "KeyNames.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "Notifier.h"
#include "Numbers.h"
#include "Paths.h"
#include "Player.h"
#include "RecordFormat.h"
#include "RecordingTexts.h"
#include "RecordingView.h"
#include "RunDialogs.h"
#include "SettingsStore.h"
#include "TimeTexts.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Rounds to hundredths and keeps the value within an int once scaled: 1.234 s scales to 123 and
// gives 1.23. An out-of-range product gives INT_MAX/100 or INT_MIN/100 by its sign; the negated
// test also catches NaN, which gives INT_MIN/100.
double Hundredths(double seconds) {
    const double scaled = std::nearbyint(seconds * 100);
    if (!(scaled > INT_MIN && scaled < INT_MAX))
        return (scaled > 0 ? INT_MAX : INT_MIN) / 100.0;
    return scaled / 100;
}

// An empty path when no app-data folder is known.
QString JournalPath(const SettingsStore& store) {
    const QString folder = AppDataFolder(store.folders);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("unsaved-run.journal");
}

} // namespace

RecordingEngine::RecordingEngine(SettingsStore& store, CommandList& commands, RecordingPorts ports)
    : m_store(store), m_commands(commands), m_ports(std::move(ports)),
      m_saver(store, m_ports.dialogs, m_ports.notifier, m_ports.translate), m_journal(JournalPath(store)) {}

const Settings& RecordingEngine::settings() const {
    return m_store.settings;
}

void RecordingEngine::SetAngle(int degrees) {
    m_state.angle = degrees;
    m_ports.view.ShowAngle(degrees);
}

// The value a count starts from: the player position in seconds, or the time of day narrowed to
// float, which is how startValue is stored.
double RecordingEngine::SourceValue() const {
    if (m_state.videoMode)
        return m_ports.player.PositionMs() / 1000.0;
    return static_cast<float>(m_ports.clock.SecondsSinceMidnight());
}

double RecordingEngine::Now() const {
    // The time of day would jump back by a day at midnight; a count measures on the monotonic counter.
    if (m_state.videoMode)
        return Hundredths(m_ports.player.PositionMs() / 1000.0 - m_state.startValue);
    return Hundredths(m_ports.clock.MonotonicSeconds() - m_monotonicStart);
}

// The moment is clamped between the count's start and now. A press stamped before the start
// therefore counts as 0, and one after now counts as now. For example, with the start at 100 s, a
// press at 105.237 s gives 5.24.
double RecordingEngine::NowAt(double monotonicSeconds) const {
    const double now = m_ports.clock.MonotonicSeconds();
    const double at = std::clamp(monotonicSeconds, std::min(m_monotonicStart, now), now);
    if (m_state.videoMode)
        return Hundredths(m_ports.player.PositionAt(at) - m_state.startValue);
    return Hundredths(at - m_monotonicStart);
}

// Shows 0 before the first count starts and while the Enter panel waits.
double RecordingEngine::ShownTime() const {
    return m_state.countStarted && !m_state.waitingForEnter ? Now() : 0;
}

// With at given, the count starts at that keyboard moment but never later than now. In video mode
// the start value is then the player position estimated for that moment, not the one polled last.
void RecordingEngine::RestartClock(std::optional<double> at) {
    WriteExitLine();
    // An end time still pending belongs to a count without events and is measured on the old start.
    m_state.exitTime = 0;
    const double now = m_ports.clock.MonotonicSeconds();
    m_monotonicStart = at ? std::min(*at, now) : now;
    m_state.startValue = static_cast<float>(
        at && m_state.videoMode ? m_ports.player.PositionAt(m_monotonicStart) : SourceValue());
    // A key still held from before is taken as pressed when this count starts; its old press time is
    // measured from another start.
    for (int k = 1; k <= m_commands.polledCount(); ++k)
        if (m_commands.command(k).pressed == 1)
            m_commands.command(k).pressTime = Now();
    m_state.keysActive = true;
    // Every toggle among the user commands starts each count switched off, and the view is told
    // so.
    for (int k = 1; k <= m_commands.userCount; ++k) {
        Command& command = m_commands.command(k);
        if (command.isToggle()) {
            command.toggleOn = 0;
            ShowToggle(k);
        }
    }
    m_state.eventsSinceStart = 0;
    m_ports.view.SwitchTimeDisplayOn();
    m_ports.view.SetKeyPollRunning(true);
    m_ports.view.SetCheckTimerRunning(true);
}

// Writes the end time only when it is set and the count has events. Both are then reset, so a
// second call writes nothing until new events and a new end time come.
void RecordingEngine::WriteExitLine() {
    if (m_state.exitTime > 0 && m_state.eventsSinceStart > 0) {
        AddSpecialLine(RecordFormat::kExitRow, PlainNumberText(m_state.exitTime), QString());
        m_state.exitTime = 0;
        m_state.eventsSinceStart = 0;
    }
}

void RecordingEngine::WriteExitLineNow() {
    // Without events since the start nothing is written, and the end time that was pending before stays:
    // later events must not be closed by the time of this save or exit.
    const double pending = m_state.exitTime;
    m_state.exitTime = Now();
    WriteExitLine();
    // WriteExitLine sets exitTime to zero only when it writes a line. A value that is still
    // nonzero means nothing was written, so the earlier pending time is put back.
    if (m_state.exitTime != 0)
        m_state.exitTime = pending;
}

void RecordingEngine::StartRecording() {
    const Settings& options = m_store.settings;
    m_ports.view.ShowBackgroundWindow(options.ShowBigWindow == 1);
    // Command keys stay off while the opening dialogs are up.
    m_state.keysActive = false;
    m_state.eventsSinceStart = 0;
    RunDialogs::CommentsResult result = RunDialogs::CommentsCancel;
    // The command-list chooser and the comments dialog repeat until the comments are accepted;
    // cancelling the chooser abandons the run instead.
    do {
        if (options.AskForPreset == 1 &&
            m_ports.dialogs.ChooseCommandList() == RunDialogs::ChooserCancelled) {
            m_ports.view.AbandonRun();
            return;
        }
        result = RunDialogs::CommentsOk;
        if (options.AskForComments == 1) {
            QString comment;
            result = m_ports.dialogs.AskComments(m_state.unsaved, comment);
            if (result == RunDialogs::CommentsOk)
                m_state.nextComment = RecordFormat::OneField(comment);
        }
    } while (result != RunDialogs::CommentsOk);

    if (options.ShowBigWindow == 1)
        m_ports.view.FillCommandPanel();
    BuildPolledList(m_commands);
    if (options.ShowBigWindow == 1 && options.KestrelogNoHelp == 0)
        m_ports.view.ShowHelpPanel();
    m_ports.view.ShowRecordingWindow();
    m_state.keysActive = true;
    // With EnterOnStart the count waits for Enter, which KeyPoll turns into StopPressAnyKey;
    // otherwise the count starts at once.
    if (options.EnterOnStart == 1)
        StartPressAnyKey();
    else
        StopPressAnyKey();
}

void RecordingEngine::StartPressAnyKey() {
    m_state.waitingForEnter = true;
    m_ports.view.SetKeyPollRunning(true);
    m_ports.view.ShowPressEnterPanel(m_state.nextComment);
}

void RecordingEngine::StopPressAnyKey(std::optional<double> enterAt) {
    m_state.waitingForEnter = false;
    m_ports.view.HidePressEnterPanel();
    if (m_store.settings.VideoAutoStart == 1 && m_ports.player.Connected())
        SendPlayerCommand(Player::Play);
    // Pending presses are drained before the clock restarts, so a key pressed during the wait is
    // not taken as a tap of the new count.
    ClearPendingKeys(m_ports.keyboard);
    RestartClock(enterAt);
    m_state.countStarted = true;
    // The reset line carries the start value only when a player is connected; otherwise the time
    // field is left empty.
    const QString start =
        m_ports.player.Connected() ? PlainNumberText(RoundHundredths(m_state.startValue)) : QString();
    AddSpecialLine(RecordFormat::kResetRow, start, m_state.nextComment);
}

void RecordingEngine::ReadWaitingPlayerReports() {
    if (m_state.videoMode)
        m_ports.player.ReadWaitingReports();
}

// The press time is stored in the command; CommandReleased reads it back to stamp the event and to
// measure how long the key was held.
void RecordingEngine::CommandPressed(int k, std::optional<double> at) {
    Command& command = m_commands.command(k);
    command.pressTime = at ? NowAt(*at) : Now();
    command.pressed = 1;
    const Settings& options = m_store.settings;
    if (options.KeysOnScreen == 1) {
        m_ports.view.ShowKeyMarker(true);
        if (m_commands.IsUserCommand(k))
            m_ports.view.ShowCommandPressed(k, true);
    }
    // The light toggles on the press and again on the release, so for a single key it is lit while
    // the key is held.
    if (options.KeysOnScroll == 1)
        ToggleScrollLight(m_ports.keyboard);
}

void RecordingEngine::CommandReleased(int k, std::optional<double> at) {
    Command& command = m_commands.command(k);
    command.pressed = 0;
    const double pressTime = command.pressTime;
    m_state.lastEventTime = at ? NowAt(*at) : Now();
    const Settings& options = m_store.settings;
    m_ports.view.ShowKeyMarker(false);
    if (options.KeysOnScreen == 1 && m_commands.IsUserCommand(k))
        m_ports.view.ShowCommandPressed(k, false);
    if (options.KeysOnScroll == 1)
        ToggleScrollLight(m_ports.keyboard);

    // Only commands that measure duration get a hold time: pressed at 12.34 and released at 15.00
    // gives 2.66. A negative value restarts the count, and no event line is written.
    m_state.heldDuration = command.measuresDuration() ? m_state.lastEventTime - pressTime : 0;
    if (m_state.heldDuration < 0) {
        // The source went backwards while the key was held (the video was rewound).
        m_state.heldDuration = 0;
        RestartClock();
        return;
    }
    QString result;
    if (command.isToggle()) {
        command.toggleOn = 1 - command.toggleOn;
        // When a toggle with stopsOthers switches on, every other user toggle that is on is
        // switched off. Each of those gets its own off line at this press time, written before
        // this toggle's line.
        if (command.toggleOn == 1 && command.stopsOthers()) {
            for (int j = 1; j <= m_commands.userCount; ++j) {
                Command& other = m_commands.command(j);
                if (j == k || !other.isToggle() || other.toggleOn != 1)
                    continue;
                other.toggleOn = 0;
                AppendCommandEvent(j, pressTime, QString::fromLatin1(RecordFormat::kToggleOff));
                ShowToggle(j);
            }
        }
        ShowToggle(k);
        result =
            QString::fromLatin1(command.toggleOn == 1 ? RecordFormat::kToggleOn : RecordFormat::kToggleOff);
    } else if (command.measuresDuration()) {
        result = EventTimeText(m_state.heldDuration);
    } else {
        // A plain command logs a single space where the duration would go.
        result = QStringLiteral(" ");
    }
    AppendCommandEvent(k, pressTime, result);
}

// Releases every polled command still held, each stamped at the same moment.
void RecordingEngine::ReleaseAllHeld(std::optional<double> at) {
    for (int k = 1; k <= m_commands.polledCount(); ++k)
        if (m_commands.command(k).pressed == 1)
            CommandReleased(k, at);
}

void RecordingEngine::ShowToggle(int k) {
    if (m_store.settings.KeysOnScreen == 1 && m_commands.IsUserCommand(k))
        m_ports.view.ShowCommandToggle(k, m_commands.command(k).toggleOn == 1);
}

// Each command event marks the run unsaved and counts toward eventsSinceStart, which decides
// whether an end line is written. The command index travels with the line so that DeleteEvent can
// take back its toggle.
void RecordingEngine::AppendCommandEvent(int k, double pressTime, const QString& duration) {
    const Command& command = m_commands.command(k);
    ++m_state.eventsSinceStart;
    m_state.unsaved = true;
    AppendLine({{KeyName(command.code), TrimmedRight(CutAtNul(command.name)), EventTimeText(pressTime),
                 duration, ClockText(pressTime)},
                k});
}

// The journal receives the whole line list on every append, together with the unsaved and video
// flags.
void RecordingEngine::AppendLine(const LoggedEvent& event) {
    m_log.append(event);
    m_ports.view.ShowEventLine(m_log.lines().last());
    m_journal.LineAppended(m_log.lines(), m_state.unsaved, m_state.videoMode);
}

// An angle line puts the angle marker in both the key and name columns, and the current angle
// where a duration would go.
void RecordingEngine::AddAngleEvent() {
    m_state.lastEventTime = Now();
    const double t = m_state.lastEventTime;
    const QString angle = QString::fromLatin1(RecordFormat::kAngleRow);
    AppendLine({{angle, angle, EventTimeText(t), QString::number(m_state.angle), ClockText(t)}});
}

void RecordingEngine::AddCommentLine(float time, const QString& text) {
    AddSpecialLine(RecordFormat::kCommentRow, PlainNumberText(time), text);
}

void RecordingEngine::AddSpecialLine(const char* kind, const QString& timeText, const QString& text) {
    AppendLine({RecordFormat::SpecialRow(kind, timeText, text)});
}

// Writes to the journal at most once a second of the monotonic clock, and only after a count has
// started. A pending end time is noted instead of the running time, so a recovered count ends
// there.
void RecordingEngine::NoteCountTime() {
    // Once a second is close enough for the end of a recovered count, and costs no sync.
    const double now = m_ports.clock.MonotonicSeconds();
    if (!m_state.countStarted || now - m_lastTimeNote < 1)
        return;
    m_lastTimeNote = now;
    m_journal.NoteCountTime(m_state.exitTime > 0 ? m_state.exitTime : Now());
}

// n is 1-based; an empty log or an n outside 1 to count does nothing.
void RecordingEngine::DeleteEvent(int n) {
    if (m_log.count() == 0 || n < 1 || n > m_log.count())
        return;
    if (n == m_log.count()) {
        // Deleting the newest line takes back the toggle it made.
        const LoggedEvent& event = m_log.Event(n);
        const QString& result = event.row.duration;
        const bool on = result == QLatin1String(RecordFormat::kToggleOn);
        // A line whose command index lies outside the user commands leaves the toggles alone.
        // Otherwise the toggle is set to the opposite of what the line recorded, so a line that
        // says on sets it off.
        if (event.command >= 1 && event.command <= m_commands.userCount &&
            (on || result == QLatin1String(RecordFormat::kToggleOff))) {
            m_commands.command(event.command).toggleOn = on ? 0 : 1;
            ShowToggle(event.command);
        }
    }
    m_log.remove(n);
    m_ports.view.RemoveEventRow(n);
    // After a removal the journal gets the full list as it now stands, not just an appended line.
    m_journal.LogChanged(m_log.lines(), m_state.unsaved, m_state.videoMode);
}

// Clearing the log also discards the recovery journal, so the cleared lines are not offered again
// after a crash.
void RecordingEngine::ClearLog() {
    m_log.clear();
    m_ports.view.ClearEventRows();
    m_ports.pump.ProcessPendingEvents();
    m_journal.Discard();
}

void RecordingEngine::NewAnimal() {
    m_state.nextComment.clear();
    // The first end time noted for this count is kept, such as the one KeyPoll set on Esc.
    // RestartClock writes it when the next count starts.
    if (m_state.exitTime == 0)
        m_state.exitTime = Now();
    m_state.keysActive = false;
    m_ports.view.SetKeyPollRunning(false);
    QString comment;
    // Ok starts the next count, either at once or through the Enter wait. Save and end writes the
    // end line and saves. Any other answer goes back to the same count.
    switch (m_ports.dialogs.AskComments(m_state.unsaved, comment)) {
    case RunDialogs::CommentsOk:
        m_state.nextComment = RecordFormat::OneField(comment);
        if (m_store.settings.EnterOnStart == 1)
            StartPressAnyKey();
        else
            StopPressAnyKey();
        m_state.keysActive = true;
        break;
    case RunDialogs::SaveAndEnd:
        WriteExitLine();
        SaveRecordFile();
        // SaveRecordFile clears unsaved only on a successful write, so a cancelled or failed save
        // leaves the run open.
        if (!m_state.unsaved)
            CloseRun();
        break;
    default:
        // Keys typed into the dialog are not events of the count that goes on.
        ClearPendingKeys(m_ports.keyboard);
        m_ports.view.SetKeyPollRunning(true);
        m_state.keysActive = true;
        break;
    }
}

void RecordingEngine::SaveRecord() {
    m_state.keysActive = false;
    WriteExitLineNow();
    SaveRecordFile();
    // Waiting for Esc to be released and then draining presses keeps an Esc that closed the save
    // dialog from reaching KeyPoll, where Esc ends the count.
    WaitEscReleased(m_ports.keyboard, m_ports.pump);
    ClearPendingKeys(m_ports.keyboard);
    m_state.keysActive = true;
}

// Only a successful write clears the unsaved flag and tells the journal that the lines are saved.
bool RecordingEngine::SaveRecordFile() {
    if (!m_saver.SaveRecordFile(m_log.lines(), m_state.videoMode))
        return false;
    m_state.unsaved = false;
    m_journal.MarkSaved();
    return true;
}

void RecordingEngine::ClearRecord() {
    m_state.keysActive = false;
    // Any answer but Escape clears the log: a successful save ends with Yes, and No lets the lines
    // go.
    if (AskSaveBeforeLeaving() != RunDialogs::Escape)
        ClearLog();
    ClearPendingKeys(m_ports.keyboard);
    m_state.keysActive = true;
}

QuestionBox::Answer RecordingEngine::AskSaveBeforeLeaving() {
    // Nothing unsaved: nothing to ask, the caller goes on.
    QuestionBox::Answer answer = RunDialogs::No;
    const QString question = Translated(m_ports.translate, RecordingTexts::UnsavedData) + u'\n' +
                             Translated(m_ports.translate, RecordingTexts::SaveUnsavedData);
    // The loop asks only while there are unsaved lines. Each Yes saves and asks again if the save
    // did not succeed. The loop therefore ends with Yes after a successful save, or with the first
    // other answer, which is returned.
    while (m_state.unsaved && m_log.count() > 0) {
        answer = m_ports.dialogs.AskQuestion(question, RunDialogs::Yes);
        if (answer != RunDialogs::Yes)
            break;
        SaveRecordFile();
    }
    return answer;
}

void RecordingEngine::ExitRecording() {
    m_state.keysActive = false;
    // The end line goes into the log before the question, so a file saved from it closes its last
    // count. Escape returns to the run with keys back on.
    WriteExitLineNow();
    if (AskSaveBeforeLeaving() == RunDialogs::Escape) {
        ClearPendingKeys(m_ports.keyboard);
        m_state.keysActive = true;
        return;
    }
    CloseRun();
}

void RecordingEngine::CloseRun() {
    ClearLog();
    m_ports.view.SetCheckTimerRunning(false);
    m_ports.view.CloseRun();
}

void RecordingEngine::MinimizeRecording() {
    m_state.keysActive = false;
    m_ports.view.MinimizeRun();
}

void RecordingEngine::ResumeRecording() {
    m_ports.view.ResumeRun();
    m_state.keysActive = true;
}

void RecordingEngine::SendPlayerCommand(int command) {
    if (!m_ports.player.Connected())
        return;
    // Key handling comes back as it was: a request made while the run is minimised or a dialog is up
    // must not switch command keys on.
    const bool wasActive = m_state.keysActive;
    m_state.keysActive = false;
    m_ports.player.SendCommand(command);
    m_state.keysActive = wasActive;
}

void RecordingEngine::SwitchVideoModeOn() {
    if (m_state.videoMode)
        return;
    m_state.videoMode = true;
    m_ports.view.SetVideoCaption(true);
    // The clock restarts only while keys are active, so from then on the running count measures
    // from the video position.
    if (m_state.keysActive)
        RestartClock();
}

void RecordingEngine::SwitchVideoModeOff(const QString& lastVideoFile) {
    if (!m_state.videoMode)
        return;
    // Before leaving video mode, the count's end is written, then a Close line naming the last
    // file, then a reset line.
    WriteExitLine();
    AddSpecialLine(RecordFormat::kCloseRow, QString(), lastVideoFile);
    AddSpecialLine(RecordFormat::kResetRow, QString(), QString());
    m_state.videoMode = false;
    m_ports.view.SetVideoCaption(false);
    if (m_state.keysActive) {
        // A pending end time that was not written is dropped, so RestartClock cannot write it
        // against the new start.
        m_state.exitTime = 0;
        RestartClock();
    }
}

void RecordingEngine::VideoFileOpened(const QString& path) {
    // Closes the running count, if it has events and an end time, before the Open line is added.
    WriteExitLine();
    AddSpecialLine(RecordFormat::kOpenRow, QString(), path);
}

void RecordingEngine::ProgramStarted() {
    // Files a save was writing when the program died last time.
    const Settings& settings = m_store.settings;
    for (const QString& folder : {AppDataFolder(m_store.folders), settings.ResultsPath, settings.KeyPath,
                                  m_store.folders.programFolder})
        RemoveLeftoverTemporaryFiles(folder);
    ClearPendingKeys(m_ports.keyboard);
    m_ports.player.Poll();
    ResetScrollLight(m_ports.keyboard);
    OfferRecovery();
}

void RecordingEngine::OfferRecovery() {
    std::optional<RecoveryJournal::Contents> journal = m_journal.read();
    if (!journal) {
        m_journal.Discard(); // a journal of a run that was saved after all, or one without lines
        return;
    }
    // A count the crash cut off ends where it was last known to be, so its toggles end too.
    if (journal->openCountEnd)
        journal->lines.append(
            RecordFormat::SpecialRow(RecordFormat::kExitRow, PlainNumberText(*journal->openCountEnd), {})
                .text());
    const QString question = Translated(m_ports.translate, RecordingTexts::UnsavedRun) + u'\n' +
                             Translated(m_ports.translate, RecordingTexts::SaveUnsavedRun);
    // Like leaving a run: Yes asks again until the file is written; No or Esc lets the run go.
    while (m_ports.dialogs.AskQuestion(question, RunDialogs::Yes) == RunDialogs::Yes) {
        // A cancelled or failed save asks the question again. The journal is kept until a save
        // succeeds, and is discarded when the question gets any answer but Yes.
        if (m_saver.SaveRecordFile(journal->lines, journal->videoMode)) {
            m_journal.MarkSaved();
            return;
        }
    }
    m_journal.Discard();
}
