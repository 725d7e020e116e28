/*
 * Builds a borderless, modal tool window with a fixed message, three section labels and an Ok
 * button that accepts the dialog. SetSections fills the labels before the window is shown. Each
 * time it is shown, the window centres itself on its parent, and it draws a one-pixel frame in the
 * skin's ButtonFace colour.
 */
#include "MissingSectionsNotice.h"

#include "Skin.h"
#include "TabulorLook.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

MissingSectionsNotice::MissingSectionsNotice(const Skin& skin, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_frame(skin.SkinColor(TabulorLook::ButtonFace)) {
    setObjectName(QStringLiteral("Message_Err"));
    setModal(true);
    setFixedSize(434, 179);
    const QColor text = skin.SkinColor(TabulorLook::LightText);
    TabulorLook::SetColours(*this, skin.SkinColor(TabulorLook::WindowBackground), text);
    setFont(TabulorLook::Font(10, true));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* message = new QLabel(
        QStringLiteral("Невозможно создать таблицу - не указаны необходимые параметры в следующих разделах:"),
        this);
    message->setObjectName(QStringLiteral("MessageText"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    // The three labels are made once and stay hidden; only SetSections shows them.
    for (int i = 0; i < 3; ++i) {
        m_sections[i] = new QLabel(this);
        m_sections[i]->setObjectName(QStringLiteral("MsgLabel%1").arg(i));
        m_sections[i]->setAlignment(Qt::AlignCenter);
        m_sections[i]->setFont(TabulorLook::Font(10, false));
        m_sections[i]->hide();
        layout->addWidget(m_sections[i]);
    }
    layout->addStretch(1);
    m_ok = TabulorLook::TextButton(QStringLiteral("Ok"), skin, this, QRect());
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setFixedSize(90, 26);
    m_ok->setDefault(true);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills labels from the front and hides the rest: two names show labels 0 and 1 and hide label 2.
// Names after the third are not shown.
void MissingSectionsNotice::SetSections(const QStringList& sections) {
    for (int i = 0; i < 3; ++i) {
        const bool filled = i < sections.size();
        m_sections[i]->setText(filled ? sections[i] : QString());
        m_sections[i]->setVisible(filled);
    }
}

void MissingSectionsNotice::showEvent(QShowEvent* event) {
    // Centred on the parent's frame each time it opens, so it follows the main window if that has
    // moved; with no parent it is not moved.
    if (QWidget* main = parentWidget())
        move(main->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // Ok gets the focus, and as the default button it also takes Enter.
    m_ok->setFocus();
}

void MissingSectionsNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_frame);
    // The right and bottom edges are pulled in by one pixel so that the frame's lines fall inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
