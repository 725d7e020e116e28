/*
 * Builds the help panel as a fixed-width white column of wrapped, tagged texts, a three-row grid
 * of useful keys, two button images, a close button and a checkbox. The images are ImageButtons
 * made with numbers 6 and 8, the numbers the strip gives its CmdKeys and CmdSave buttons, and
 * releasing one is reported as ButtonClicked with that number. The close button and the checkbox
 * only forward their signals; the panel takes no action on them itself.
 */
#include "HelpPanel.h"

#include "ImageButton.h"
#include "Lang.h"
#include "RecordingFonts.h"
#include "WindowLanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A wrapped label with its built-in text and language tag; the key loop below gives it the keys
// widget as its parent.
QLabel* text(const char* tag, const char* builtIn, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(builtIn), parent);
    SetTag(*label, QString::fromLatin1(tag));
    label->setWordWrap(true);
    return label;
}

// A hint that ends with the picture of the button it names.
QWidget* WithImage(QLabel* label, ImageButton* image) {
    // The row has no parent until the panel's layout takes it; adding the image to the row's
    // layout moves the image into the row.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 1);
    // The image keeps its own size and sits at the bottom, next to the text's last line.
    layout->addWidget(image, 0, Qt::AlignBottom);
    return row;
}

} // namespace

HelpPanel::HelpPanel(const Skin& skin, LanguageFile& language, QWidget* parent)
    : QWidget(parent), m_editorImage(new ImageButton(skin, 6, this)),
      m_saveImage(new ImageButton(skin, 8, this)),
      m_noHelp(new QCheckBox(QStringLiteral("Не показывать это окно при старте"), this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAutoFillBackground(true);
    // With tracking on, mouseMoveEvent fires even when no button is held.
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFont(RecordingFont(10));
    setFixedWidth(kWidth);

    // The title is looked up here directly by its key, not through a tag.
    auto* title =
        new QLabel(language.Translate(QStringLiteral("c_HelpTitle"), QStringLiteral("Подсказка")), this);
    QFont titleFont = RecordingFont(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* close = new QPushButton(QStringLiteral("Закрыть подсказку"), this);
    SetTag(*close, QStringLiteral("1116"));
    // Neither the close button nor the checkbox takes focus, so clicking them leaves the keyboard
    // focus where it was.
    close->setFocusPolicy(Qt::NoFocus);
    SetTag(*m_noHelp, QStringLiteral("1118"));
    m_noHelp->setFocusPolicy(Qt::NoFocus);
    // Both images start drawn plain.
    m_editorImage->DrawState(0);
    m_saveImage->DrawState(0);

    auto* keys = new QWidget(this);
    auto* keyGrid = new QGridLayout(keys);
    keyGrid->setContentsMargins(16, 0, 0, 0);
    keyGrid->setVerticalSpacing(2);
    // The three arrays are read by index: the key name, the language tag and the built-in text of
    // each key row.
    const char* keyNames[3] = {"Backspace", "F12", "Esc"};
    const char* keyTags[3] = {"1030", "1031", "1032"};
    const char* keyTexts[3] = {"удалить последнее событие", "ввод комментариев", "новый эксперимент"};
    for (int i = 0; i < 3; ++i) {
        auto* name = new QLabel(QString::fromLatin1(keyNames[i]), keys);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        keyGrid->addWidget(name, i, 0);
        keyGrid->addWidget(text(keyTags[i], keyTexts[i], keys), i, 1);
    }
    // The text column takes the spare width.
    keyGrid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);
    layout->addLayout(top);
    layout->addWidget(
        text("1RealHelp",
             "Kestrelog предназначен для регистрации поведения животных в любых тестах в режиме  "
             "реального времени или по видеозаписи.",
             this));
    layout->addWidget(text("2RealHelp",
                           "Чтобы начать эксперимент, нажмите клавишу Enter на клавиатуре компьютера и "
                           "регистрируйте поведение, отмечая действия животного нажатиями на клавиши. ",
                           this));
    layout->addWidget(
        WithImage(text("3RealHelp",
                       "Перед экспериментом рекомендуется составить список соответствия элементов "
                       "поведения животного и выбранных для регистрации клавиш (список команд). Для "
                       "создания или редактирования списка команд нажмите на кнопку",
                       this),
                  m_editorImage));
    layout->addWidget(text("4RealHelp", "Полезные клавиши во время эксперимента:", this));
    layout->addWidget(keys);
    layout->addWidget(WithImage(text("5RealHelp",
                                     "После того, как регистрация всех животных в эксперименте завершена, "
                                     "сохраните запись в текстовый файл, нажав на кнопку",
                                     this),
                                m_saveImage));
    layout->addWidget(m_noHelp);

    connect(close, &QPushButton::clicked, this, &HelpPanel::CloseClicked);
    connect(m_noHelp, &QCheckBox::toggled, this, &HelpPanel::NoHelpChanged);
    // Reports on release, not on press, using the number of the strip button the image copies.
    connect(m_editorImage, &ImageButton::released, this, [this] { Q_EMIT ButtonClicked(6); });
    connect(m_saveImage, &ImageButton::released, this, [this] { Q_EMIT ButtonClicked(8); });
}

void HelpPanel::mouseMoveEvent(QMouseEvent* event) {
    // Any move the panel itself sees redraws both images plain, whatever state they were drawn in.
    m_editorImage->DrawState(0);
    m_saveImage->DrawState(0);
    QWidget::mouseMoveEvent(event);
}
