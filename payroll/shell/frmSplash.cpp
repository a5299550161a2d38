/*
 * Builds the splash window, then sends the user on to the start-up screen or the setup screen. The
 * window has a face with a large logo, a title, a subtitle and a Continue button, and below them a
 * welcome frame, built hidden, with a smaller logo and five lines of text. Continue goes straight
 * to the start-up screen when business data exists; otherwise it shows the welcome frame and
 * centres the window again. A click on either logo opens the setup screen. Both ways out show the
 * next screen first and then unload the splash.
 */
#include "frmSplash.h"

#include "Controls.h"
#include "DataFiles.h"
#include "Main.h"
#include "Picture.h"
#include "frmSetup.h"
#include "frmStartup.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// buildWelcome reads one entry here for each label in lblWelcome, so lblWelcome must not have more
// entries than this array.
const std::array<const char*, 5> WelcomeLines = {
    "Kestrova keeps its information in a series of folders.",
    "Click the LOGO to show the Setup Screen.",
    "Enter the information in each folder, then click the Menu button when done.",
    "If you see this screen after initial Setup, one of your files is missing.",
    "An unsuccessful attempt was made to restore it from the Backup Folder. You need to recreate it.",
};

} // namespace

// Both logos use one slot: each connection captures its own index, so imgLogo_Click can tell which
// logo was clicked.
frmSplash::frmSplash() : Screen(QStringLiteral("frmSplash"), QStringLiteral("Splash")) {
    setWindowTitle(ProductName);
    buildFace();
    buildWelcome();
    connect(cmdContinue, &QPushButton::clicked, this, &frmSplash::cmdContinue_Click);
    for (std::size_t i = 0; i < imgLogo.size(); ++i)
        connect(imgLogo[i], &ClickablePicture::clicked, this, [this, i] { imgLogo_Click(int(i)); });
    // In the middle of the screen until the user puts it elsewhere (the saved layout wins).
    centre();
}

// adjustSize runs first so that rect() matches the current content, for example after the welcome
// frame has been shown. Taking the window's centre from the screen's centre gives the top-left
// corner. With no primary screen, the window stays where it is.
void frmSplash::centre() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::buildFace() {
    auto* face = new QWidget(this);
    setCentralWidget(face);
    imgLogo[FaceLogo] = NewControl<ClickablePicture>(face, ControlName(QStringLiteral("imgLogo"), FaceLogo));
    imgLogo[FaceLogo]->setPixmap(KestrovaLogo(128));
    lblTitle = NewControl<QLabel>(face, QStringLiteral("lblTitle"));
    lblTitle->setText(ProductName);
    QFont title = lblTitle->font();
    // Scales the label's default size, so a 9-point default becomes 23.4 points.
    title.setPointSizeF(title.pointSizeF() * 2.6);
    title.setBold(true);
    lblTitle->setFont(title);
    lblSubtitle = NewControl<QLabel>(face, QStringLiteral("lblSubtitle"));
    lblSubtitle->setText(QStringLiteral("Payroll for the small business"));
    cmdContinue = NewControl<QPushButton>(face, QStringLiteral("cmdContinue"));
    cmdContinue->setText(QStringLiteral("Continue"));
    cmdContinue->setToolTip(QStringLiteral("Starts the Program"));
    // The splash opens ready for Continue: Enter then takes the way a click on Continue
    // takes, not the logo's way round the welcome frame.
    cmdContinue->setFocus();
    fraWelcome = NewControl<QGroupBox>(face, QStringLiteral("fraWelcome"));

    // The stretches above and below keep the title and subtitle centred vertically beside the
    // logo. The stretch before Continue pushes the button to the right.
    auto* titles = new QVBoxLayout;
    titles->addStretch(1);
    titles->addWidget(lblTitle);
    titles->addWidget(lblSubtitle);
    titles->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo[FaceLogo]);
    top->addSpacing(16);
    top->addLayout(titles, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdContinue);
    auto* page = new QVBoxLayout(face);
    page->addLayout(top);
    page->addWidget(fraWelcome);
    page->addLayout(buttons);
}

void frmSplash::buildWelcome() {
    fraWelcome->setTitle(QStringLiteral("Welcome to ") + ProductName);
    // The welcome frame's logo is a second, smaller picture with its own index. It leads to the
    // same handler as the face logo.
    imgLogo[WelcomeLogo] =
        NewControl<ClickablePicture>(fraWelcome, ControlName(QStringLiteral("imgLogo"), WelcomeLogo));
    imgLogo[WelcomeLogo]->setPixmap(KestrovaLogo(64));
    imgLogo[WelcomeLogo]->setToolTip(QStringLiteral("Yes me, I'm the LOGO"));
    auto* lines = new QVBoxLayout;
    for (std::size_t i = 0; i < lblWelcome.size(); ++i) {
        lblWelcome[i] = NewControl<QLabel>(fraWelcome, ControlName(QStringLiteral("lblWelcome"), int(i)));
        // One line each: a window does not grow for the height wrapped lines would need.
        lblWelcome[i]->setText(QString::fromLatin1(WelcomeLines[i]));
        lines->addWidget(lblWelcome[i]);
    }
    auto* frame = new QHBoxLayout(fraWelcome);
    frame->addWidget(imgLogo[WelcomeLogo], 0, Qt::AlignTop);
    frame->addLayout(lines, 1);
    // The frame stays hidden until Continue finds no business data.
    fraWelcome->hide();
}

void frmSplash::cmdContinue_Click() {
    // When this returns true, the welcome frame is never shown and the splash unloads right after
    // the start-up screen appears.
    if (BusinessDataExists()) {
        ShowScreen<frmStartup>();
        Unload();
        return;
    }
    fraWelcome->show();
    // The frame makes the splash wider and taller: the whole of it stays in view.
    centre();
}

void frmSplash::imgLogo_Click(int index) {
    // Only the welcome logo hides the frame. Both logos then open setup and unload the splash.
    if (index == WelcomeLogo) fraWelcome->hide();
    ShowScreen<frmSetup>();
    Unload();
}
