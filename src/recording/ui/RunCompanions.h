#pragma once

#include "RunDialogs.h"

// The program's other windows and the video player client, as the recording windows call them: the
// command-list chooser and editor, the options dialog, the launcher and the player's own steps.
class RunCompanions {
public:
    virtual ~RunCompanions() = default;
    // The chooser; on Chosen the list has been loaded.
    virtual RunDialogs::ChooserResult ChooseCommandList() = 0;
    // The command-list editor and the options dialog, shown modally.
    virtual void EditCommandList() = 0;
    virtual void EditOptions() = 0;
    // The launcher comes back when a run ends, is abandoned or minimised.
    virtual void RestoreLauncher() = 0;
    // The player client: the recording window's connection to the player (opened on its activation,
    // closed when it unloads), open a video file, start the player, follow it at each screen tick, and
    // bring its window up under the recording window while it answers.
    virtual void OpenPlayerConnection() = 0;
    virtual void ClosePlayerConnection() = 0;
    virtual void OpenVideo() = 0;
    virtual void StartPlayer() = 0;
    virtual void FollowPlayer() = 0;
    virtual void ShowPlayerWindow() = 0;
};
