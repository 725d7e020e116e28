#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class ImageButton;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
struct TabulorContext;
struct TabulorSettings;

// The "Таблица" page: the output parameter and the table structure, each structure with a sketch of
// the table it makes, the button that saves the table as a file and the one that saves every occurrence.
class TablesPage : public QWidget {
    Q_OBJECT
public:
    TablesPage(TabulorContext& context, TabulorSettings& settings, QWidget* parent);

    void MakeOutParamList();
    // The parameter and structure as the settings have them.
    void ApplySettings();
    // The chosen structure becomes the table type.
    void SaveParams();
    // The entry of the parameter list at that position; empty outside the list.
    QString ParameterText(int outParam) const;

    // The events "only while …" offers: the codes of the event list; what was typed stays.
    void ListStateEvents(const QStringList& codes);
    // "Only while" (true) or "only while not" (false) the event typed; none for all the time or no event.
    std::optional<bool> StateChoice() const;
    QString StateEvent() const;

    // Draws the save button in its normal state.
    void DrawButtonsNormal();

    QListWidget* outParamList() const { return m_outParams; }
    QRadioButton* TableOption(int i) const { return m_options[i]; }
    ImageButton* saveFileButton() const { return m_saveFile; }
    QPushButton* saveOccurrencesButton() const { return m_saveOccurrences; }
    QComboBox* stateModeBox() const { return m_stateMode; }
    QComboBox* stateEventBox() const { return m_stateEvent; }

Q_SIGNALS:
    void SaveFileClicked();
    void SaveOccurrencesClicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TabulorContext& m_context;
    TabulorSettings& m_settings;
    QListWidget* m_outParams;
    QRadioButton* m_options[2];
    ImageButton* m_saveFile;
    QPushButton* m_saveOccurrences;
    QComboBox* m_stateMode;
    QComboBox* m_stateEvent;
};
