// The payroll creation screen's controls and their layout; what they do is in CreatorPayroll.cpp.
#include "CreatorPayroll.h"

#include "Controls.h"
#include "DateBox.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "frmPayroll.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace creator {

namespace {

// Twelve headings in the order of Col: Pay (Mark 0), Hours at 3, the six taxes at 4..9, then Net
// Pay at 10 and Gross Pay at 11. Col::Count (12) must keep matching this count.
const QString EmployeesFormat =
    QStringLiteral("^ Pay|<Employee                      |^EmpNo |^ Hours|^Fed Tax  |>Addl Fed Tax|>FICA  Tax|"
                   ">Medicare|>State Tax|>Local Tax|>Net Pay  |>Gross Pay");
// Six headings in the order of AuxColumn: Name, Number, the two support columns, 401k and
// Insurance.
const QString AuxFormat = QStringLiteral("<Employee                           |>Employee No|^Child Support|"
                                         "^Collection  Fee|^  401k Deduction|^Insurance");

// Joined one per line into lblInstructions on the start frame.
const char* const Instructions[] = {
    "Collect all data from previous payrolls",
    "Ensure the Tax Tables reflect the rates in effect for the periods where",
    "you will be creating previous payrolls",
    "Create each payroll individually",
    "Don't forget to enter the payroll ending date for each payroll you create",
    "The grid will be populated with all employees, whether active or terminated",
    "After calculating deductions, you can override any amount",
    "When you complete the creation of a payroll, there are no checks or reports printed",
};

// Pairs a cmdPayroll slot with its caption. The & marks the Qt keyboard mnemonic.
struct Caption {
    int index;
    const char* text;
};
// Fourteen entries. Slots 11 and 12 have none, so those cmdPayroll pointers stay null, and
// ConnectEvents and LayOut both skip them.
constexpr Caption PayrollCaptions[] = {
    {PayrollButton::Menu, "&Menu"},
    {PayrollButton::ToggleAux, "&Toggle Aux Grid"},
    {PayrollButton::Continue, "Continue &Payroll Creation"},
    {PayrollButton::PaySalaried, "Pay &Salaried"},
    {PayrollButton::ExitHours, "E&xit w/o Posting"},
    {PayrollButton::PayHourly, "Pay &Hourly"},
    {PayrollButton::ExitAmount, "E&xit w/o Posting"},
    {PayrollButton::PostHours, "Post to &Grid"},
    {PayrollButton::ClearLastEntry, "Clear &Last Entry"},
    {PayrollButton::ClearAll, "Clear &All Entries"},
    {PayrollButton::PayAll, "Pay &All"},
    {PayrollButton::CalculateTaxes, "Calculate &Taxes"},
    {PayrollButton::AllForty, "&Set All Hourly to 40 hrs"},
    {PayrollButton::PostAmount, "Post"},
};
// Indexed by DepositButton. The captions are set only once all five buttons exist, two from the
// start frame and three from the deposit frame.
constexpr const char* DepositCaptions[5] = {"Save the Payroll Summary", "CONTINUE", "Cancel - Return to Menu",
                                            "Cancel / Redo Payroll", "Cancel - Return to Menu"};

} // namespace

// The build order matters. BuildSidePanels reparents four cmdPayroll buttons that
// BuildWorkingFrame creates, BuildDepositFrame captions the two start-frame buttons, and LayOut
// and ConnectEvents need every control in place.
frmPayroll::frmPayroll() : Screen(QStringLiteral("frmPayroll"), QStringLiteral("Brindle")) {
    setWindowTitle(QStringLiteral("Payroll Preparation"));
    setCentralWidget(new QWidget(this));
    BuildStartFrame();
    BuildWorkingFrame();
    BuildSidePanels();
    BuildDepositFrame();
    LayOut();
    ConnectEvents();
    // fraStartup and fraHourly are not hidden here. Showing the right frame for a run is left to
    // the screen's activation code.
    for (QWidget* panel : std::initializer_list<QWidget*>{fraAux, fraHours, fraManual, fraDepositSummary})
        panel->hide();
    for (QWidget* blinking : std::initializer_list<QWidget*>{lblDate, imgArrow}) {
        QSizePolicy policy = blinking->sizePolicy();
        policy.setRetainSizeWhenHidden(true); // the date picker stays put while the prompt blinks
        blinking->setSizePolicy(policy);
    }
    resize(1180, 680);
    ResetRows(0);
}

// ---- The controls ---------------------------------------------------------------------------

void frmPayroll::BuildStartFrame() {
    fraStartup = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraStartup"));
    fraStartup->setTitle(QStringLiteral("General Instructions for Use"));
    lblInstructions = NewControl<QLabel>(fraStartup, QStringLiteral("lblInstructions"));
    QStringList lines;
    for (const char* line : Instructions)
        lines << QString::fromUtf8(line);
    lblInstructions->setText(lines.join(u'\n'));
    // Only Start and CancelStart are created here, in their DepositButton slots. Their captions
    // come from BuildDepositFrame.
    for (int i : {DepositButton::Start, DepositButton::CancelStart})
        cmdPrintDeposit[static_cast<std::size_t>(i)] =
            NewControl<QPushButton>(fraStartup, ControlName(QStringLiteral("cmdPrintDeposit"), i));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrintDeposit[DepositButton::Start]);
    buttons->addWidget(cmdPrintDeposit[DepositButton::CancelStart]);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(fraStartup);
    layout->addWidget(lblInstructions);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void frmPayroll::BuildWorkingFrame() {
    fraHourly = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraHourly"));
    fraHourly->setTitle(QStringLiteral("Payroll Creation Screen"));
    lblDate = NewControl<QLabel>(fraHourly, QStringLiteral("lblDate"));
    imgArrow = NewControl<QLabel>(fraHourly, QStringLiteral("imgArrow"));
    imgArrow->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(24, 24));
    // DTPicker1 is typed QDateEdit*, so the DateBox created here must derive from QDateEdit for
    // this assignment to compile.
    DTPicker1 = NewControl<DateBox>(fraHourly, QStringLiteral("DTPicker1"));
    // The buddy lets lblDate's mnemonic move the focus to the picker.
    lblDate->setBuddy(DTPicker1);
    lblKey = NewControl<QLabel>(fraHourly, QStringLiteral("lblKey"));
    fgEmployees = NewControl<FlexGrid>(fraHourly, QStringLiteral("fgEmployees"));
    // fraAux lives inside the working frame. LayOut puts it in the same grid cell as fgEmployees,
    // so whichever one is visible covers the other.
    fraAux = NewControl<QGroupBox>(fraHourly, QStringLiteral("fraAux"));
    fraAux->setTitle(QStringLiteral("Employee Aux Grid"));
    fgAux = NewControl<FlexGrid>(fraAux, QStringLiteral("fgAux"));
    (new QVBoxLayout(fraAux))->addWidget(fgAux);
    // Every captioned button starts on fraHourly. PostHours, ExitHours, PostAmount and ExitAmount
    // are moved into the side panels afterwards.
    for (const Caption& caption : PayrollCaptions) {
        auto*& button = cmdPayroll[static_cast<std::size_t>(caption.index)];
        button = NewControl<QPushButton>(fraHourly, ControlName(QStringLiteral("cmdPayroll"), caption.index));
        button->setText(QString::fromUtf8(caption.text));
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 500 ms is the blink period for lblDate and imgArrow. The timer is not started here.
    Timer1->setInterval(500);
    fgEmployees->setFormatString(EmployeesFormat);
    fgAux->setFormatString(AuxFormat);
    for (FlexGrid* grid : {fgEmployees, fgAux}) {
        // One row, the heading, until the employees are loaded.
        grid->setRows(1);
        grid->setMinimumHeight(120);
    }
}

void frmPayroll::BuildSidePanels() {
    QWidget* face = centralWidget();
    fraHours = NewControl<QGroupBox>(face, QStringLiteral("fraHours"));
    fraHours->setTitle(QStringLiteral("Manually Enter Hours"));
    txtHours = NewControl<QLineEdit>(fraHours, QStringLiteral("txtHours"));
    auto* hours = new QGridLayout(fraHours);
    hours->addWidget(txtHours, 0, 0, 1, 2);
    fraManual = NewControl<QGroupBox>(face, QStringLiteral("fraManual"));
    fraManual->setTitle(QStringLiteral("Manual Entry"));
    lblManual = NewControl<QLabel>(fraManual, QStringLiteral("lblManual"));
    txtAmount = NewControl<QLineEdit>(fraManual, QStringLiteral("txtAmount"));
    auto* manual = new QGridLayout(fraManual);
    manual->addWidget(lblManual, 0, 0, 1, 2);
    manual->addWidget(txtAmount, 1, 0, 1, 2);
    // Moves a post button and an exit button into a side frame and places them side by side on the
    // given layout row, below that frame's text box and label.
    const auto into = [this](QGroupBox* frame, QGridLayout* layout, int row, int post, int exit) {
        for (int i : {post, exit}) cmdPayroll[static_cast<std::size_t>(i)]->setParent(frame);
        layout->addWidget(cmdPayroll[static_cast<std::size_t>(post)], row, 0);
        layout->addWidget(cmdPayroll[static_cast<std::size_t>(exit)], row, 1);
    };
    // Row 1 is the row under txtHours, which takes row 0.
    into(fraHours, hours, 1, PayrollButton::PostHours, PayrollButton::ExitHours);
    // Row 2 is the row under lblManual (row 0) and txtAmount (row 1).
    into(fraManual, manual, 2, PayrollButton::PostAmount, PayrollButton::ExitAmount);
    fraNonResident = NewNonResidentFrame(face, cboNonResident);
}

void frmPayroll::BuildDepositFrame() {
    fraDepositSummary = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraDepositSummary"));
    fraDepositSummary->setTitle(QStringLiteral("Deposit and Summary Report Creation"));
    lblSummary = NewControl<QLabel>(fraDepositSummary, QStringLiteral("lblSummary"));
    lblSummary->setText(QStringLiteral("PAYROLL SUMMARY"));
    QFont bold = lblSummary->font();
    bold.setBold(true);
    lblSummary->setFont(bold);
    auto* summary = new QGridLayout;
    summary->addWidget(lblSummary, 0, 0, 1, 2);
    // The title takes row 0, so line i goes in layout row i+1. Every line starts at currency zero.
    for (int i = 0; i < 14; ++i) {
        QLabel*& caption = lblCaption[static_cast<std::size_t>(i)];
        caption = NewControl<QLabel>(fraDepositSummary, ControlName(QStringLiteral("lblCaption"), i));
        // Only the FundsRequired line gets a caption of its own. Every other line uses
        // PaymentCaption.
        caption->setText(i == PaymentLine::FundsRequired ? QStringLiteral("Total Payroll Commitment")
                                                         : PaymentCaption(i));
        QLabel*& amount = lblPayment[static_cast<std::size_t>(i)];
        amount = NewPaymentAmount(fraDepositSummary, i);
        amount->setText(CurrencyText(Money()));
        summary->addWidget(caption, i + 1, 0);
        summary->addWidget(amount, i + 1, 1);
    }
    auto* side = new QVBoxLayout;
    // With the two slots filled by BuildStartFrame, this fills the last three, so every
    // cmdPrintDeposit pointer is non-null for the loop below and for ConnectEvents.
    for (int i : {DepositButton::Save, DepositButton::Redo, DepositButton::CancelToMenu}) {
        auto*& button = cmdPrintDeposit[static_cast<std::size_t>(i)];
        button = NewControl<QPushButton>(fraDepositSummary, ControlName(QStringLiteral("cmdPrintDeposit"), i));
        side->addWidget(button);
    }
    side->addStretch(1);
    for (std::size_t i = 0; i < cmdPrintDeposit.size(); ++i)
        cmdPrintDeposit[i]->setText(QString::fromUtf8(DepositCaptions[i]));
    auto* layout = new QHBoxLayout(fraDepositSummary);
    // The summary lines take three parts of the width and the buttons two.
    layout->addLayout(summary, 3);
    layout->addSpacing(24);
    layout->addLayout(side, 2);
}

void frmPayroll::LayOut() {
    auto* dates = new QHBoxLayout;
    dates->addWidget(lblDate);
    dates->addWidget(imgArrow);
    dates->addWidget(DTPicker1);
    dates->addStretch(1);
    dates->addWidget(lblKey);
    auto* grids = new QGridLayout;
    // fgEmployees and fraAux share cell (0,0) and overlap. Only the one that is shown can be seen.
    grids->addWidget(fgEmployees, 0, 0);
    grids->addWidget(fraAux, 0, 0);
    auto* buttons = new QGridLayout;
    // Slots 0, 3, 5, 10 and 14 go in the first row; 8, 9, 1, 13 and 2 go in the second. That lays
    // out ten buttons. The four post and exit buttons sit in the side panels, and slots 11 and 12
    // do not exist.
    const int firstRow[] = {0, 3, 5, 10, 14};
    const int secondRow[] = {8, 9, 1, 13, 2};
    for (int c = 0; c < 5; ++c) {
        buttons->addWidget(cmdPayroll[static_cast<std::size_t>(firstRow[c])], 0, c);
        buttons->addWidget(cmdPayroll[static_cast<std::size_t>(secondRow[c])], 1, c);
    }
    auto* hourly = new QVBoxLayout(fraHourly);
    hourly->addLayout(dates);
    hourly->addLayout(grids, 1);
    hourly->addLayout(buttons);

    auto* left = new QVBoxLayout;
    // The three frames are stacked with equal stretch. Which of them shows is decided by hiding
    // and showing, not by the layout.
    left->addWidget(fraStartup, 1);
    left->addWidget(fraHourly, 1);
    left->addWidget(fraDepositSummary, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraHours);
    right->addWidget(fraManual);
    right->addWidget(fraNonResident);
    right->addStretch(1);
    auto* face = new QHBoxLayout(centralWidget());
    face->addLayout(left, 1);
    face->addLayout(right, 0);
    // Caps the right-hand column so the grids keep most of the width.
    for (QGroupBox* side : {fraHours, fraManual, fraNonResident})
        side->setMaximumWidth(220);
}

void frmPayroll::ConnectEvents() {
    // The null test skips slots 11 and 12, which PayrollCaptions never fills.
    for (std::size_t i = 0; i < cmdPayroll.size(); ++i)
        if (cmdPayroll[i])
            connect(cmdPayroll[i], &QPushButton::clicked, this,
                    [this, i] { cmdPayroll_Click(static_cast<int>(i)); });
    // No null test here, because all five deposit buttons were created.
    for (std::size_t i = 0; i < cmdPrintDeposit.size(); ++i)
        connect(cmdPrintDeposit[i], &QPushButton::clicked, this,
                [this, i] { cmdPrintDeposit_Click(static_cast<int>(i)); });
    connect(fgEmployees, &FlexGrid::clicked, this, [this] { fgEmployees_Click(); });
    connect(fgAux, &FlexGrid::clicked, this, [this] { fgAux_Click(); });
    connect(Timer1, &QTimer::timeout, this, &frmPayroll::Timer1_Timer);
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    new DecimalKeyFilter(txtHours);
    new DecimalKeyFilter(txtAmount);
    // Pressing Enter in either box does the same as clicking its Post button.
    connect(txtHours, &QLineEdit::returnPressed, this, [this] { cmdPayroll_Click(PayrollButton::PostHours); });
    connect(txtAmount, &QLineEdit::returnPressed, this, [this] { cmdPayroll_Click(PayrollButton::PostAmount); });
}

} // namespace creator
