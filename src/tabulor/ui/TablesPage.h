#pragma once

#include <QWidget>

class QListWidget;
class QRadioButton;
struct TabulorContext;
struct TabulorSettings;

// The "Таблица" page: the output parameter and the table structure, each structure with a sketch of
// the table it makes.
class TablesPage : public QWidget {
    Q_OBJECT
public:
    TablesPage(TabulorContext& context, TabulorSettings& settings, QWidget* parent);

    void MakeOutParamList();
    // The parameter and structure as the settings have them.
    void applySettings();
    // The chosen structure becomes the table type.
    void SaveParams();
    // The entry of the parameter list at that position; empty outside the list.
    QString parameterText(int outParam) const;

    QListWidget* outParamList() const { return m_outParams; }
    QRadioButton* tableOption(int i) const { return m_options[i]; }

private:
    TabulorContext& m_context;
    TabulorSettings& m_settings;
    QListWidget* m_outParams;
    QRadioButton* m_options[2];
};
