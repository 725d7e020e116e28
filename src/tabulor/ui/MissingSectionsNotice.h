#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class Skin;

// The window that says a table cannot be built and names the sections still to be filled in (up to
// three). Borderless, above every other window, centred on the main window; "Ok" closes it.
class MissingSectionsNotice : public QDialog {
    Q_OBJECT
public:
    MissingSectionsNotice(const Skin& skin, QWidget* mainWindow);

    void SetSections(const QStringList& sections);
    QLabel* SectionLabel(int i) const { return m_sections[i]; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_sections[3];
    QPushButton* m_ok;
    QColor m_frame;
};
