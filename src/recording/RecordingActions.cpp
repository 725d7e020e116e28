/*
 * Maps a Qt key and its modifiers to the recording window's action by a linear search of a fixed
 * table. A key that is not in the table gives the default RecordingKey: no action and not handled.
 * While the comment box is open, the keys it types come back marked as typed and do nothing else.
 */
#include "RecordingActions.h"

namespace {

using Action = RecordingKey::Action;

struct KeyEntry {
    int qtKey;
    Action action;
    RecordingButton button;
    bool handled;
    bool textWhileTyping; // a key the comment box types
};

// Entries whose action is not PressButton carry OpenVideo only to fill the field. Space is the
// only entry that is not handled, so it goes on past the recording window.
constexpr KeyEntry kKeys[] = {
    {Qt::Key_Backspace, Action::DeleteLastEvent, RecordingButton::OpenVideo, true, true},
    {Qt::Key_Delete, Action::DeleteChosenEvent, RecordingButton::OpenVideo, true, true},
    {Qt::Key_Space, Action::PlayPause, RecordingButton::OpenVideo, false, true},
    {Qt::Key_F1, Action::ToggleHelp, RecordingButton::OpenVideo, true, false},
    {Qt::Key_F2, Action::PressButton, RecordingButton::SaveRecord, true, false},
    {Qt::Key_F4, Action::PressButton, RecordingButton::EditCommandList, true, false},
    {Qt::Key_F5, Action::PressButton, RecordingButton::Minimize, true, false},
    {Qt::Key_F6, Action::PressButton, RecordingButton::Options, true, false},
    {Qt::Key_F12, Action::OpenCommentBox, RecordingButton::OpenVideo, true, true},
};

} // namespace

RecordingKey RecordingKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, bool typing) {
    for (const KeyEntry& entry : kKeys) {
        if (entry.qtKey != qtKey)
            continue;
        // This return comes before the Alt+Delete test, so while typing even Alt+Delete goes to
        // the comment box as text.
        if (typing && entry.textWhileTyping)
            return {Action::None, RecordingButton::OpenVideo, false, true};
        // The modifiers are masked to Shift, Ctrl and Alt before they are compared. Alt+Delete
        // therefore becomes ClearRecord, while Shift+Alt+Delete stays DeleteChosenEvent.
        RecordingKey key{entry.action, entry.button, entry.handled, false};
        // Alt+Delete clears the record. Only Shift, Ctrl and Alt count: the Delete of the number pad is
        // the same key.
        if (qtKey == Qt::Key_Delete &&
            (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier)
            key = {Action::PressButton, RecordingButton::ClearRecord, true, false};
        return key;
    }
    return {};
}
