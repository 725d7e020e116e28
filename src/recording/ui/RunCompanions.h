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
    virtual void editCommandList() = 0;
    virtual void EditOptions() = 0;
    // The launcher comes back when a run ends, is abandoned or minimised.
    virtual void RestoreLauncher() = 0;
    // The player client: the recording window's connection to the player (opened on its activation,
    // closed when it unloads), open a video file, start the player, poll it, and bring its window up
    // under the recording window while it answers.
    virtual void openPlayerConnection() = 0;
    virtual void closePlayerConnection() = 0;
    virtual void openVideo() = 0;
    virtual void startPlayer() = 0;
    virtual void pollPlayer() = 0;
    virtual void showPlayerWindow() = 0;
};

// Until those windows exist: the current list is kept, the dialogs show nothing, there is no player.
class NoRunCompanions final : public RunCompanions {
public:
    RunDialogs::ChooserResult ChooseCommandList() override { return RunDialogs::Chosen; }
    void editCommandList() override {}
    void EditOptions() override {}
    void RestoreLauncher() override {}
    void openPlayerConnection() override {}
    void closePlayerConnection() override {}
    void openVideo() override {}
    void startPlayer() override {}
    void pollPlayer() override {}
    void showPlayerWindow() override {}
};
