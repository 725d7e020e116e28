#pragma once

#include "BoxWindow.h"
#include "Translator.h"

class QLabel;
class QPushButton;
class DialogsOnTop;
class Skin;
struct Settings;

// The player location dialog: no video player was found, so the user is told which one the program
// works with and can point it at the executable, which then becomes the setting VideoPlayerEXE.
// Accepted when a player was chosen, rejected by "Закрыть это окно". While it is open the run's
// windows keep above everything (dialogsOnTop).
class FindAPlayer final : public BoxWindow {
    Q_OBJECT
public:
    FindAPlayer(Settings& settings, const Skin& skin, QString programFolder, DialogsOnTop& dialogsOnTop,
                Translator translate, QWidget* parent = nullptr);
    ~FindAPlayer() override;

    // What went wrong with the player tried last, shown above the rest; empty hides it.
    void SetProblem(const QString& problem);

    // The file dialog, replaceable by tests: returns the chosen file or an empty text.
    std::function<QString(QWidget* owner, const QString& startFolder)> chooseFile;

private:
    void FindPlayer();

    Settings& m_settings;
    QString m_programFolder;
    DialogsOnTop& m_dialogsOnTop;
    Translator m_translate;
    QLabel* m_problem;
    QPushButton* m_find;
    QPushButton* m_close;
};
