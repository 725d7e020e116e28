/*
 * A modal dialog for the timer options. The constructor builds the controls in one vertical
 * layout, connects them, translates the window through the language file, then loads the current
 * values from TimerSettings and fixes the size from the translated sizeHint. The sound path is a
 * working copy in m_soundPath that the file chooser changes and the test button plays. Only accept
 * writes every value back into the settings; reject leaves them untouched. ApplyVisibility hides
 * and disables the auto-next box and the sound row while their option is off, and changeEvent
 * restores the window whenever it gets minimised.
 */
#include "TimerOptionsDialog.h"

#include "ImageButton.h"
#include "Lang.h"
#include "Paths.h"
#include "Skin.h"
#include "SoundService.h"
#include "TimerTable.h"
#include "WindowLanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A bold section heading carrying its tag as the "tag" property.
QLabel* Heading(const QString& text, const char* tag, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("tag", QString::fromLatin1(tag));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Works for any widget built from (text, parent): radio buttons, checkboxes and push buttons
// alike.
template <typename Box> Box* Tagged(const QString& text, const char* tag, QWidget* parent) {
    auto* box = new Box(text, parent);
    box->setProperty("tag", QString::fromLatin1(tag));
    return box;
}

// A light grey horizontal rule; the style sheet colour sets the colour of the line.
QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #d0d0d0"));
    return line;
}

} // namespace

TimerOptionsDialog::TimerOptionsDialog(TimerSettings& settings, SoundService& sound, LanguageFile& language,
                                       const Skin& skin, const QString& programFolder, bool onTop,
                                       QWidget* parent)
    // A window manager on X11 offers every function (minimise, maximise, resize) to a window that asks
    // for none; the close button (as Отмена) is the one that keeps the others away.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_settings(settings), m_soundService(sound), m_programFolder(programFolder) {
    setObjectName(QStringLiteral("Plan_Options"));
    setWindowTitle(QStringLiteral("Настройки - Horaplex"));
    QPalette palette = this->palette();
    // The skin's colour 1 as background with white text, while push button labels stay black.
    palette.setColor(QPalette::Window, skin.SkinColor(1));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(QStringLiteral("Отсчёт времени"), "1140", this));
    m_direction[0] = Tagged<QRadioButton>(QStringLiteral("прямой"), "1141", this);
    m_direction[1] = Tagged<QRadioButton>(QStringLiteral("обратный"), "1142", this);
    // All four radio buttons share one parent, so without separate groups the direction pair and
    // the mode pair would all be exclusive with one another.
    auto* directionGroup = new QButtonGroup(this);
    for (QRadioButton* b : m_direction) {
        directionGroup->addButton(b);
        layout->addWidget(b);
    }
    layout->addWidget(Separator(this));
    layout->addWidget(Heading(QStringLiteral("Режим работы таймеров"), "1143", this));
    m_dependent[0] = Tagged<QRadioButton>(QStringLiteral("независимый"), "1144", this);
    m_dependent[1] = Tagged<QRadioButton>(QStringLiteral("зависимый"), "1145", this);
    auto* dependentGroup = new QButtonGroup(this);
    for (QRadioButton* b : m_dependent) {
        dependentGroup->addButton(b);
        layout->addWidget(b);
    }
    m_autoNext = Tagged<QCheckBox>(QStringLiteral("Автоматически включать следующий таймер"),
                                   "HoraplexAutoNext", this);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(24);
    indented->addWidget(m_autoNext);
    layout->addLayout(indented);
    layout->addWidget(Separator(this));
    m_nextAnimal =
        Tagged<QCheckBox>(QStringLiteral("Дополнительный таймер (интервал до следующего животного)"),
                          "HoraplexNextAnimal", this);
    layout->addWidget(m_nextAnimal);
    layout->addWidget(Separator(this));
    m_sound = Tagged<QCheckBox>(QStringLiteral("Звуковой сигнал по окончании работы таймера"),
                                "HoraplexCheckSound", this);
    layout->addWidget(m_sound);
    auto* soundRow = new QHBoxLayout;
    m_soundName = new QLabel(this);
    m_soundName->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_soundName->setAlignment(Qt::AlignCenter);
    m_soundName->setMinimumWidth(220);
    // The play and open buttons differ only in the skin index passed, 1 and 0.
    m_play = new ImageButton(skin, 1, this);
    m_play->setProperty("tag", QStringLiteral("TestSound"));
    m_play->setToolTip(QStringLiteral("Тест"));
    m_play->setObjectName(QStringLiteral("TestSound"));
    m_open = new ImageButton(skin, 0, this);
    m_open->setProperty("tag", QStringLiteral("SoundFile"));
    m_open->setToolTip(QStringLiteral("Выбрать звуковой файл"));
    m_open->setObjectName(QStringLiteral("SoundFile"));
    for (ImageButton* b : {m_play, m_open}) {
        b->DrawState(0);
        b->setFixedSize(Skin::kCellSize, Skin::kCellSize);
    }
    soundRow->addWidget(m_soundName, 1);
    soundRow->addWidget(m_play);
    soundRow->addWidget(m_open);
    layout->addLayout(soundRow);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = Tagged<QPushButton>(QStringLiteral("Отмена"), "0002_Cancel", this);
    auto* ok = Tagged<QPushButton>(QStringLiteral("Ok"), "0001_Ok", this);
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TimerOptionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TimerOptionsDialog::reject);
    // In an exclusive pair both buttons toggle together, so one signal covers both.
    connect(m_dependent[0], &QRadioButton::toggled, this, &TimerOptionsDialog::ApplyVisibility);
    connect(m_sound, &QCheckBox::toggled, this, &TimerOptionsDialog::ApplyVisibility);
    connect(m_open, &ImageButton::released, this, &TimerOptionsDialog::ChooseSoundFile);
    connect(m_play, &ImageButton::released, this, &TimerOptionsDialog::TestSound);

    // Translation comes before the values and the size, so sizeHint already covers longer
    // translated labels.
    ApplyCharset(*this, language);
    TranslateWindow(*this, language);

    // Any stored value other than 1 selects the first button, for example 2 gives forward.
    m_direction[m_settings.TimerDirection == 1 ? 1 : 0]->setChecked(true);
    m_dependent[m_settings.Dependent == 1 ? 1 : 0]->setChecked(true);
    m_autoNext->setChecked(m_settings.AutoNextTimer == 1);
    m_nextAnimal->setChecked(m_settings.NextAnimalTimer == 1);
    m_sound->setChecked(m_settings.Sound == 1);
    SetWorkingSoundPath(m_settings.SoundFileName);
    // Needed once by hand: a checkbox that stays unchecked emits no toggled signal, so its row
    // would otherwise stay shown.
    ApplyVisibility();

    // 6852 x 5916 twips, or what a longer translation needs; fixed either way.
    setFixedSize(QSize(457, 394).expandedTo(sizeHint()));
    // Centres on the parent: with the parent's centre at (800, 500) and the dialog's centre at
    // (228, 197), the dialog moves to (572, 303).
    if (parent)
        move(parent->geometry().center() - rect().center());
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Pulls the dialog back only leftward and upward, so its right and bottom edges stay
        // inside the screen's available area.
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            move(std::min(x(), area.right() - width()), std::min(y(), area.bottom() - height()));
        }
    }
    ok->setFocus();
}

void TimerOptionsDialog::SetWorkingSoundPath(const QString& path) {
    m_soundPath = path;
    // The label shows only the file name; the full path stays in m_soundPath.
    m_soundName->setText(FileNameOf(path));
}

void TimerOptionsDialog::ApplyVisibility() {
    const bool dependent = m_dependent[1]->isChecked();
    m_autoNext->setVisible(dependent);
    // Hidden and disabled together, so the box can't be reached by the keyboard while out of view.
    m_autoNext->setEnabled(dependent);
    const bool sound = m_sound->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_soundName, m_play, m_open}) {
        w->setVisible(sound);
        w->setEnabled(sound);
    }
}

void TimerOptionsDialog::ChooseSoundFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Выбрать звуковой файл"), m_programFolder,
                                     QStringLiteral("Звуковые файлы (*.wav);;Все файлы (*)"));
    // A cancelled chooser returns an empty string, which keeps the previous path.
    if (!path.isEmpty())
        SetWorkingSoundPath(path);
}

void TimerOptionsDialog::TestSound() {
    // Plays the working path, so a newly chosen file can be heard before OK.
    m_soundService.OpenOrRewindSound(m_soundPath);
    m_soundService.PlaySound();
}

void TimerOptionsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); });
}

void TimerOptionsDialog::accept() {
    // Values are stored as 0 or 1; auto-next is written even while hidden, keeping its last
    // checked state.
    m_settings.Dependent = m_dependent[1]->isChecked() ? 1 : 0;
    m_settings.TimerDirection = m_direction[1]->isChecked() ? 1 : 0;
    m_settings.AutoNextTimer = m_autoNext->isChecked() ? 1 : 0;
    m_settings.Sound = m_sound->isChecked() ? 1 : 0;
    m_settings.SoundFileName = m_soundPath;
    m_settings.NextAnimalTimer = m_nextAnimal->isChecked() ? 1 : 0;
    QDialog::accept();
}
