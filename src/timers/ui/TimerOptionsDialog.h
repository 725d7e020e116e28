#pragma once

#include <QDialog>

class ImageButton;
class LanguageFile;
class QCheckBox;
class QLabel;
class QRadioButton;
class Skin;
class SoundService;
struct TimerSettings;

// The timer options, edited on a working copy: OK writes them into the table's settings, Cancel leaves
// them as they were. They reach a profile with the next save of the timer window.
class TimerOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    TimerOptionsDialog(TimerSettings& settings, SoundService& sound, LanguageFile& language, const Skin& skin,
                       const QString& programFolder, bool onTop, QWidget* parent);

    QRadioButton& forward() { return *m_direction[0]; }
    QRadioButton& backward() { return *m_direction[1]; }
    QRadioButton& independent() { return *m_dependent[0]; }
    QRadioButton& dependent() { return *m_dependent[1]; }
    QCheckBox& autoNext() { return *m_autoNext; }
    QCheckBox& nextAnimal() { return *m_nextAnimal; }
    QCheckBox& sound() { return *m_sound; }
    QLabel& soundName() { return *m_soundName; }
    // The chosen sound file, not yet in the settings.
    const QString& workingSoundPath() const { return m_soundPath; }
    void SetWorkingSoundPath(const QString& path);
    // OK: the working copy goes into the settings.
    void accept() override;

protected:
    // A window manager that minimises the dialog anyway (openbox offers it to every window) would hide
    // the one window the timer window waits for; it comes straight back.
    void changeEvent(QEvent* event) override;

private:
    void ApplyVisibility();
    void ChooseSoundFile();
    void TestSound();

    TimerSettings& m_settings;
    SoundService& m_soundService;
    QString m_programFolder;
    QString m_soundPath;
    QRadioButton* m_direction[2]{};
    QRadioButton* m_dependent[2]{};
    QCheckBox* m_autoNext = nullptr;
    QCheckBox* m_nextAnimal = nullptr;
    QCheckBox* m_sound = nullptr;
    QLabel* m_soundName = nullptr;
    ImageButton* m_play = nullptr;
    ImageButton* m_open = nullptr;
};
