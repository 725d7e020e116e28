/*
 * Builds the player location dialog: a headline, a hidden red problem line, two translated
 * paragraphs, and Find and Close buttons. Find asks for a file through the replaceable chooseFile
 * and cleans the returned path. It stores only an existing executable, as an absolute path, in
 * VideoPlayerEXE, and then accepts. A name that is not a file, or a cancel, leaves the dialog
 * open. A file that is not executable also leaves it open, with the problem line shown. The
 * dialogs-on-top flag is set in the constructor and cleared in the destructor, so it covers the
 * dialog's whole life.
 */
#include "FindAPlayer.h"

#include "DialogsOnTop.h"
#include "Settings.h"
#include "Skin.h"
#include "VideoTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* text(const QString& content, const QColor& colour, bool headline, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    // A headline is centred and uses the larger, bold font. Body text is aligned to the top left
    // so that wrapped lines read down from the start.
    label->setAlignment(headline ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    label->setFont(BoxFont(headline ? 11 : 9.75, headline));
    QPalette p = label->palette();
    // WindowText is the label's text colour, so this sets the colour of the words, not of the
    // background.
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QPushButton* Button(const QString& name, const QString& content, const QColor& colour, QWidget* parent) {
    auto* b = new QPushButton(content, parent);
    b->setObjectName(name);
    // With autoDefault off, a focused button does not become the default, so pressing Enter does
    // not trigger Find or Close by itself.
    b->setAutoDefault(false);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour);
    b->setPalette(p);
    return b;
}

QString AskForExecutable(QWidget* owner, const QString& startFolder) {
    QFileDialog dialog(owner, QStringLiteral("Найти видеоплейер"), startFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The first two patterns match files named exactly mpv or mpc-hc.exe. The last pattern lets
    // the user pick a player binary with any other name.
    dialog.setNameFilters({QStringLiteral("mpv (mpv)"),
                           QStringLiteral("MPC HomeCinema executable (mpc-hc.exe)"),
                           QStringLiteral("Все файлы (*)")});
    // Cancelling, or accepting with nothing selected, gives the empty text that FindPlayer treats
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

FindAPlayer::FindAPlayer(Settings& settings, const Skin& skin, QString programFolder,
                         DialogsOnTop& dialogsOnTop, Translator translate, QWidget* parent)
    : BoxWindow(7200, 4200, parent), chooseFile(AskForExecutable), m_settings(settings),
      m_programFolder(std::move(programFolder)), m_dialogsOnTop(dialogsOnTop), m_translate(translate) {
    setObjectName(QStringLiteral("FindAPlayer"));
    setWindowTitle(QStringLiteral("Kestrelog"));
    SetBackground(skin.SkinColor(1));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(text(QStringLiteral("Не найден видеоплейер, необходимый для работы с видеозаписями"),
                           skin.SkinColor(4), true, this));
    // The problem line starts empty and hidden, and only SetProblem shows it.
    m_problem = text(QString(), QColor(Qt::red), true, this);
    m_problem->setObjectName(QStringLiteral("PlayerProblem"));
    m_problem->hide();
    layout->addWidget(m_problem);
    layout->addWidget(
        text(translate(QStringLiteral("c_FindAPlayer_2"),
                       QStringLiteral("Для работы с видеозаписями Kestrelog нужен плейер mpv, который "
                                      "устанавливается вместе с пакетами системы, или плейер с "
                                      "веб-интерфейсом MPC HomeCinema (порт 13579). ")),
             skin.SkinColor(7), false, this));
    layout->addWidget(
        text(translate(QStringLiteral("c_FindAPlayer_3"),
                       QStringLiteral("Укажите, где находится исполняемый файл плейера: mpv (обычно "
                                      "/usr/bin/mpv) или mpc-hc.exe. Kestrelog запомнит его и будет "
                                      "запускать сам.")),
             skin.SkinColor(7), false, this));
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    m_find = Button(QStringLiteral("cmdFind"), QStringLiteral("Найти видеоплейер"), skin.SkinColor(2), this);
    m_close = Button(QStringLiteral("cmdClose"), QStringLiteral("Закрыть это окно"), skin.SkinColor(2), this);
    buttons->addWidget(m_find);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_find, &QPushButton::clicked, this, &FindAPlayer::FindPlayer);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // This is paired with the destructor, so the flag stays set across exec and every path out of
    // the dialog.
    m_dialogsOnTop.Set(true);
}

FindAPlayer::~FindAPlayer() {
    m_dialogsOnTop.Set(false);
}

void FindAPlayer::SetProblem(const QString& problem) {
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
}

void FindAPlayer::FindPlayer() {
    QString chosen = chooseFile(this, m_programFolder);
    // The text is cut at the first NUL, and trailing spaces are then removed. For example,
    // "/usr/bin/mpv  " becomes "/usr/bin/mpv".
    chosen.truncate(chosen.indexOf(QChar(0)) < 0 ? chosen.size() : chosen.indexOf(QChar(0)));
    while (chosen.endsWith(u' '))
        chosen.chop(1);
    // Cancelled, or a name that is no file: the dialog stays open.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // A document or a picture would be kept as the player and never start: the user is told at once.
    if (!QFileInfo(chosen).isExecutable()) {
        // The message quotes the cleaned path, and the dialog stays open so the user can pick
        // again.
        SetProblem(Translated(m_translate, VideoTexts::NotAProgram).arg(chosen));
        return;
    }
    // An absolute path keeps a relative choice valid when the player is started later from another
    // working folder.
    m_settings.VideoPlayerEXE = QFileInfo(chosen).absoluteFilePath();
    // accept() makes exec return Accepted, which LocatePlayer turns into true.
    accept();
}
