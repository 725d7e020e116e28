#pragma once

#include <QtCore/qnamespace.h>

// The buttons of the recording window's strip and the background window's help panel, by the numbers
// the strip gives them.
enum class RecordingButton {
    OpenVideo = 0,
    Play = 1,
    Pause = 2,
    NextFrame = 3,
    PreviousFrame = 4,
    Stop = 5,
    EditCommandList = 6,
    ClearRecord = 7,
    SaveRecord = 8,
    ExitRecording = 9,
    NewAnimal = 10,
    VideoPanel = 12,
    Slower = 13,
    Options = 15,
    Minimize = 18,
    Faster = 20,
    AngleWindow = 22,
};

// What a key let go over the recording window does.
struct RecordingKey {
    enum class Action {
        None,
        DeleteLastEvent,
        DeleteChosenEvent,
        PlayPause, // in video mode, when the space bar is the player's
        ToggleHelp,
        OpenCommentBox,
        PressButton,
    };
    Action action = Action::None;
    RecordingButton button = RecordingButton::OpenVideo; // for PressButton
    // The key goes no further than the recording window.
    bool handled = false;
    // The inline comment box takes the key as text: the recording window leaves it alone entirely.
    bool typed = false;
};

// The action of a Qt key with its modifiers; typing is set while the inline comment box is open.
RecordingKey RecordingKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, bool typing);
