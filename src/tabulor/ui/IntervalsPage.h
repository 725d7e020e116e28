#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TabulorContext;
struct TabulorSession;
struct TabulorSettings;

// The "Интервалы" page: entry of an interval's bounds, the interval list, the whole-recording mode and
// the interval sets saved in the settings file.
class IntervalsPage : public QWidget {
    Q_OBJECT
public:
    IntervalsPage(TabulorContext& context, TabulorSession& session, TabulorSettings& settings,
                  QWidget* parent);

    void FullTimeOn();
    void FullTimeOff();
    // The check box as the settings have it (its handler runs when that changes it).
    void ApplyFullTimeSetting();
    void ListIntervalSets();

    QLineEdit* beginBox() const { return m_begin; }
    QLineEdit* endBox() const { return m_end; }
    QPushButton* addButton() const { return m_add; }
    QListWidget* intervalList() const { return m_intervals; }
    QCheckBox* fullTimeCheck() const { return m_fullTime; }
    QLineEdit* setNameBox() const { return m_setName; }
    QPushButton* saveButton() const { return m_save; }
    QListWidget* setList() const { return m_sets; }
    QLineEdit* binWidthBox() const { return m_binWidth; }
    QPushButton* splitButton() const { return m_split; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddInterval();
    void IntervalClicked();
    void RemoveInterval();
    void SetClicked();
    void RemoveSet();
    void SaveSet();
    void SplitIntoBins();
    void ShowIntervals();
    void ColourEntryControls(int swatch);
    static void SelectAfterRemoval(QListWidget* list, int removedRow);

    TabulorContext& m_context;
    TabulorSession& m_session;
    TabulorSettings& m_settings;
    QLineEdit* m_begin;
    QLineEdit* m_end;
    QPushButton* m_add;
    QListWidget* m_intervals;
    QCheckBox* m_fullTime;
    QLineEdit* m_setName;
    QPushButton* m_save;
    QListWidget* m_sets;
    QLineEdit* m_binWidth;
    QPushButton* m_split;
    QList<int> m_setSections; // section number of each saved set shown
};
