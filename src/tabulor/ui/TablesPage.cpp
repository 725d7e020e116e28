/*
 * Builds the table page and keeps it in step with the shared settings. The output parameter list
 * writes its row into the settings as soon as it changes, but the table structure reaches the
 * settings only when SaveParams is called, and ApplySettings copies both back into the controls.
 * ApplySettings can select the saved row only once MakeOutParamList has filled the list. The "only
 * while" pair of combo boxes is read through StateChoice and StateEvent, and the two save buttons
 * do nothing here but forward their clicks as the page's own signals.
 */
#include "TablesPage.h"

#include "EventEntry.h"
#include "EventStats.h"
#include "ImageButton.h"
#include "ModelTexts.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TabulorSettings.h"
#include "WindowLanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace TabulorLook;

namespace {

constexpr int kFloppyDiskColumn = 8;

// A small drawing of the table one structure makes: the two heading rows over three animals' rows.
class LayoutSketch : public QWidget {
public:
    LayoutSketch(bool byEvents, const Skin& skin, QWidget* parent)
        : QWidget(parent), m_byEvents(byEvents), m_line(skin.SkinColor(WindowBackground)),
          m_heading(skin.SkinColor(ButtonFace)), m_cells(skin.SkinColor(ListBackground)) {}

protected:
    // The grid is five columns by five rows of equal whole-pixel cells, so the sketches, which are
    // 161 by 101, get cells of 32 by 20 and a grid ending at 160 and 100, which leaves room for
    // the last line.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int columns = 5; // the animal column, then two groups of two
        const int rows = 5;    // two heading rows, three animals
        const int w = (width() - 1) / columns;
        const int h = (height() - 1) / rows;
        // The whole grid takes the cell colour first, then the two heading rows are painted over
        // it.
        painter.fillRect(0, 0, w * columns, h * rows, m_cells);
        painter.fillRect(0, 0, w * columns, h * 2, m_heading);
        painter.setFont(Font(7.5));
        painter.setPen(Qt::black);
        // The structure decides which heading is outer: by events, each event spans two interval
        // columns; by intervals, each interval spans two event columns.
        const QString outer = m_byEvents ? QStringLiteral("Событие %1") : QStringLiteral("Интервал %1");
        const QString inner = m_byEvents ? QStringLiteral("Инт. %1") : QStringLiteral("Соб. %1");
        for (int group = 0; group < 2; ++group) {
            // Group 0 takes columns 1 and 2 and group 1 takes columns 3 and 4; column 0 holds the
            // animal numbers.
            painter.drawText(QRect(w * (1 + 2 * group), 0, 2 * w, h), Qt::AlignCenter, outer.arg(group + 1));
            for (int k = 0; k < 2; ++k)
                painter.drawText(QRect(w * (1 + 2 * group + k), h, w, h), Qt::AlignCenter, inner.arg(k + 1));
        }
        for (int animal = 0; animal < 3; ++animal)
            painter.drawText(QRect(0, h * (2 + animal), w, h), Qt::AlignCenter,
                             QStringLiteral("№%1").arg(animal + 1));
        painter.setPen(m_line);
        // The line between the two heading rows starts at the second column, so the first column
        // has one tall heading cell over the animal numbers.
        for (int r = 0; r <= rows; ++r) {
            const int x0 = r == 1 ? w : 0; // the group headings span two columns
            painter.drawLine(x0, r * h, w * columns, r * h);
        }
        for (int c = 0; c <= columns; ++c) {
            // The lines inside each group, at columns 2 and 4, begin below the outer heading row,
            // so each outer heading reads as one cell over two.
            const int y0 = (c == 2 || c == 4) ? h : 0;
            painter.drawLine(c * w, y0, c * w, h * rows);
        }
    }

private:
    bool m_byEvents;
    QColor m_line, m_heading, m_cells;
};

} // namespace

TablesPage::TablesPage(TabulorContext& context, TabulorSettings& settings, QWidget* parent)
    : QWidget(parent), m_context(context), m_settings(settings) {
    setObjectName(QStringLiteral("FrameTables"));
    const Skin& skin = context.skin;
    const QColor light = skin.SkinColor(LightText);

    SetTextColour(*Caption(QStringLiteral("Параметр оценки"), this, {8, 90, 300, 16}), light);
    m_outParams = new QListWidget(this);
    m_outParams->setObjectName(QStringLiteral("OutParamList"));
    m_outParams->setGeometry(8, 108, 300, 150);
    SetColours(*m_outParams, skin.SkinColor(ListBackground), Qt::black);
    // The arrow keys choose a parameter as well as a click does.
    connect(m_outParams, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list has no current item, as when MakeOutParamList clears it; it
        // must not overwrite the stored parameter.
        if (row >= 0)
            m_settings.outParam = row;
    });

    // "Only while …": every parameter counted only while a held or toggle event is on, or off.
    m_stateMode = new QComboBox(this);
    m_stateMode->setObjectName(QStringLiteral("StateMode"));
    m_stateMode->addItems({QStringLiteral("Всё время записи"), QStringLiteral("Только пока идёт"),
                           QStringLiteral("Только пока не идёт")});
    m_stateMode->setGeometry(8, 266, 150, 24);
    m_stateEvent = new QComboBox(this);
    m_stateEvent->setObjectName(QStringLiteral("StateEvent"));
    // Editable so that a code not in the list can be typed; NoInsert keeps typed codes out of the
    // list, which ListStateEvents alone fills.
    m_stateEvent->setEditable(true);
    m_stateEvent->setInsertPolicy(QComboBox::NoInsert);
    m_stateEvent->lineEdit()->setMaxLength(EventEntry::kCodeLength);
    m_stateEvent->setGeometry(162, 266, 146, 24);
    // Disabled at first because the mode starts at its first item, the whole recording, which
    // needs no event; modes 1 and 2 enable it.
    m_stateEvent->setEnabled(false);
    m_stateEvent->setToolTip(QStringLiteral("Длящееся или переключаемое событие"));
    connect(m_stateMode, &QComboBox::currentIndexChanged, this,
            [this](int mode) { m_stateEvent->setEnabled(mode > 0); });

    SetTextColour(*Caption(QStringLiteral("Структура таблицы"), this, {330, 90, 336, 16}), light);
    const QString names[2] = {QStringLiteral("По интервалам"), QStringLiteral("По событиям")};
    for (int i = 0; i < 2; ++i) {
        m_options[i] = new QRadioButton(names[i], this);
        m_options[i]->setObjectName(QStringLiteral("tableoption%1").arg(i));
        m_options[i]->setGeometry(330 + 170 * i, 108, 160, 22);
        SetColours(*m_options[i], skin.SkinColor(PagePanel), light);
        auto* sketch = new LayoutSketch(i == 1, skin, this);
        sketch->setGeometry(330 + 170 * i, 134, 161, 101);
    }

    // In the page's lower right corner, just over "Создать таблицу".
    setMouseTracking(true);
    m_saveFile = new ImageButton(skin, kFloppyDiskColumn, this);
    m_saveFile->setObjectName(QStringLiteral("SaveTableFile"));
    SetTag(*m_saveFile, QStringLiteral("SaveTableFile"));
    m_saveFile->setToolTip(QStringLiteral("Сохранить таблицу в файл (.xlsx, .csv, .tsv)"));
    m_saveFile->move(550, 305);
    connect(m_saveFile, &ImageButton::released, this, &TablesPage::SaveFileClicked);

    m_saveOccurrences = TextButton(QStringLiteral("Список появлений…"), skin, this, {330, 266, 200, 26});
    m_saveOccurrences->setObjectName(QStringLiteral("SaveOccurrences"));
    m_saveOccurrences->setToolTip(
        QStringLiteral("Каждое появление отмеченных событий — одной строкой, для программ статистики "
                       "(.xlsx, .csv, .tsv)"));
    connect(m_saveOccurrences, &QPushButton::clicked, this, &TablesPage::SaveOccurrencesClicked);
}

void TablesPage::ListStateEvents(const QStringList& codes) {
    const QString typed = m_stateEvent->currentText();
    // Clearing an editable combo box also empties its edit text, so the text is kept first and put
    // back even when it is not among the new codes.
    m_stateEvent->clear();
    m_stateEvent->addItems(codes);
    m_stateEvent->setCurrentText(typed);
}

std::optional<bool> TablesPage::StateChoice() const {
    // Mode 0 or an event left blank or only spaces gives no choice. For example, mode 2 with " AB
    // " typed gives false, and StateEvent gives "AB".
    if (m_stateMode->currentIndex() <= 0 || StateEvent().isEmpty())
        return std::nullopt;
    return m_stateMode->currentIndex() == 1;
}

QString TablesPage::StateEvent() const {
    return m_stateEvent->currentText().trimmed();
}

void TablesPage::DrawButtonsNormal() {
    m_saveFile->DrawState(0);
}

void TablesPage::mouseMoveEvent(QMouseEvent* event) {
    DrawButtonsNormal();
    QWidget::mouseMoveEvent(event);
}

void TablesPage::MakeOutParamList() {
    m_outParams->clear();
    // Parameters are numbered from 1 but the stored outParam is the zero-based row, so row 0 shows
    // OutputParameterText(1).
    for (int p = 1; p <= kOutputParameterCount; ++p)
        m_outParams->addItem(Translated(m_context.language, OutputParameterText(p)));
}

void TablesPage::ApplySettings() {
    // Any table type other than 0 checks the second option, and SaveParams then writes back 1, so
    // a stored 5 becomes 1.
    m_options[m_settings.tableType == 0 ? 0 : 1]->setChecked(true);
    m_outParams->setCurrentRow(m_settings.outParam);
}

QString TablesPage::ParameterText(int outParam) const {
    const QListWidgetItem* item = m_outParams->item(outParam);
    // item() gives null for a position outside the list, negative ones included, hence the empty
    // string.
    return item ? item->text() : QString();
}

void TablesPage::SaveParams() {
    m_settings.tableType = m_options[0]->isChecked() ? 0 : 1;
}
