#pragma once

#include <QWidget>

class ImageButton;
class LanguageFile;
class QCheckBox;
class Skin;

// The hints shown on the background window at the start of a run: what the program is for, how to start,
// where the command list is edited, the useful keys and how to save. Its two button images work as the
// recording window's editor and save buttons.
class HelpPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 470;

    HelpPanel(const Skin& skin, LanguageFile& language, QWidget* parent);

    QCheckBox& noHelpBox() { return *m_noHelp; }
    ImageButton& editorImage() { return *m_editorImage; }
    ImageButton& saveImage() { return *m_saveImage; }

Q_SIGNALS:
    void CloseClicked();
    void NoHelpChanged(bool noHelp);
    // 6 (command-list editor) or 8 (save), the recording window's button the image stands for.
    void ButtonClicked(int n);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ImageButton* m_editorImage;
    ImageButton* m_saveImage;
    QCheckBox* m_noHelp;
};
