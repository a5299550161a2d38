// The controls of the pay-run screen and their layout.
#include "frmPayroll.h"

#include "Controls.h"
#include "DateBox.h"
#include "FlexGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Pairs a button's caption with its tooltip; NewButton turns both into text, and an empty string
// leaves that part blank, as for the bonus button, which shows an icon instead.
struct ButtonText {
    const char* caption;
    const char* tip;
};

// The wizard's buttons by index.
constexpr ButtonText PayrollButtons[20] = {
    {"&Menu", "Cancels the payroll and returns to the Main Menu"},
    {"Toggle Au&x Grid", "Show/Hide the Employee Aux Grid"},
    {"Finalize/Print &Payroll", "Summaries the payroll and continues to print routines"},
    {"Pay &Salaried", "Toggle ON all Salaried Employees"},
    {"", "Calculate Bonuses"},
    {"Pay &Hourly", "Toggle ON all Hourly Employees"},
    {"&Post  to Grid", "Post to grid"},
    {"Post to &Grid", "Enters these hours for the selected hourly employee"},
    {"Clear &Last Entry", "Clears the Last Hourly Entry"},
    {"Clear &All Entries", "Clears all Columns for all Employees"},
    {"&Exit w/o Posting", "Exit w/o Adding Bonuses"},
    {"&Add to Base Pay", "Add Bonuses to Employee(s) Base Pay"},
    {"Cancel", "Do not post to grid"},
    {"Calculate &Taxes", "Populates grids with taxes and deductions"},
    {"&Set All Hourly to 40 hrs", "Enters 40 hours for each selected hourly employee"},
    {"Post to Grid", ""},
    {"Close Window", "Show/Hide the Employee Aux Grid"},
    {"Pay &All", "Toggle ON all Hourly Employees"},
    {"&Save and Exit", "Exit - Add Bonuses"},
    {"Cancel", "Do not post to grid"},
};

// Indexed by the DepositButton numbers 1..4. Entry 0 is a blank placeholder so that index and
// button number match; BuildDepositPanel builds only 1..4, and cmdPrintDeposit[0] stays null.
constexpr ButtonText DepositButtons[5] = {
    {"", ""},
    {" Print P&roof Report before Payroll", "Print Proof Report"},
    {" &Print Payroll", "Print Checks and Reports"},
    {"Cancel / &Recreate Payroll", "Redo the Payroll"},
    {"&Cance Payroll return to /Menu", "Quit the payroll process"},
};

// The order here is the line order of the payment summary. Caption i sits beside lblPayment[i],
// and PaymentCaption reads the same table, so the shared records-creator screen shows the same
// captions for the same line numbers.
constexpr const char* SummaryCaptions[15] = {
    "Total Employee Wages",
    "Total FIT Withheld",
    "Total Additional FIT Withheld",
    "Total FICA (both)",
    "Total Medicare (both)",
    "Total State Withheld",
    "Total Local Withheld",
    "Total Federal FUTA Payment",
    "Total Payroll Funds Required",
    "Total Child Support Withholding",
    "Total Child Support Fees",
    "Total 401k Deductions",
    "Total State Unemployment Payment",
    "Total Insurance Deductions",
    "Total Matching 401k",
};

// Column headings are separated by '|', so the employee grid has twelve columns, Pay through Net
// Pay. The blanks inside a heading widen its column, as SetUpGrids notes for the bonus grids.
const QString EmployeesFormat = QStringLiteral(
    "^Pay|<Employee                           |^Employee No|^ Hours|^Fed Tax  |^Addl Fed Tax|^FICA  Tax|"
    "^Medicare|^  State Tax|^  Local Tax|^Gross Pay   |^Net Pay          ");
// Seven columns: name, number, then the five deduction and match amounts that the employee grid
// lacks.
const QString AuxFormat = QStringLiteral("<Employee                           |^Employee No|^Child Support|"
                                         "^Collection  Fee|^401k Deduction  |^401k Match |^Insurance");
// Four columns from the format; SetUpGrids adds a fifth that holds the employee-grid row of each
// bonus line.
const QString HourlyFormat =
    QStringLiteral("^Select|<Employee                                                                        "
                   "|^Base Pay (40 hrs)|^Bonus Pay");
const QString SalariedFormat =
    QStringLiteral("^Select|<Employee                                                                        "
                   "|^Base Pay (Salary)|^Bonus Pay");

// The bonus button's picture: a dollar sign with a plus.
QIcon BonusIcon() {
    // Draws on a 32x32 transparent pixmap: a green filled circle with a bold white "$+" centred on
    // it. BuildGridsPanel shows it at 24x24, so Qt scales it down.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 128, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 30, 30);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("$+"));
    return QIcon(picture);
}

// A label used as a clickable picture. It takes a standard icon from the parent's style, so parent
// must not be null. It gets the pointing-hand cursor; imgArrow and imgPointer only point and reset
// it to the arrow.
QLabel* NewPicture(QWidget* parent, const QString& name, QStyle::StandardPixmap kind, const QString& tip) {
    auto* picture = NewControl<QLabel>(parent, name);
    picture->setPixmap(parent->style()->standardIcon(kind).pixmap(24, 24));
    picture->setToolTip(tip);
    picture->setCursor(Qt::PointingHandCursor);
    return picture;
}

// Creates a named push button and sets its caption and tooltip from a ButtonText. Captions may
// carry '&' mnemonics, such as "&Menu" for Alt+M.
QPushButton* NewButton(QWidget* parent, const QString& name, const ButtonText& text) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setText(QString::fromUtf8(text.caption));
    button->setToolTip(QString::fromUtf8(text.tip));
    return button;
}

} // namespace

// Out-of-range lines give an empty string instead of reading past the table; for example,
// PaymentCaption(15) and PaymentCaption(-1) both return "".
QString PaymentCaption(int line) {
    return line >= 0 && line < 15 ? QString::fromUtf8(SummaryCaptions[line]) : QString();
}

// Builds the amount label for one summary line, named from "lblPayment" and the line. It is
// right-aligned in a sunken panel so that the amounts line up in a column, with a minimum width of
// 120 pixels.
QLabel* NewPaymentAmount(QWidget* parent, int line) {
    auto* amount = NewControl<QLabel>(parent, ControlName(QStringLiteral("lblPayment"), line));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setFrameShape(QFrame::StyledPanel);
    amount->setFrameShadow(QFrame::Sunken);
    amount->setMinimumWidth(120);
    return amount;
}

// Returns the frame and hands back its combo box through list. The list lives inside the frame's
// layout, so it is destroyed with the frame.
QGroupBox* NewNonResidentFrame(QWidget* parent, QComboBox*& list) {
    auto* frame = NewControl<QGroupBox>(parent, QStringLiteral("fraNonResident"));
    frame->setTitle(QStringLiteral("Non Resident Table"));
    list = NewControl<QComboBox>(frame, QStringLiteral("cboNonResident"));
    (new QVBoxLayout(frame))->addWidget(list);
    return frame;
}

// The lambda writes each new action into the member pointer passed by reference, so mnuBonus,
// mnuMemo and the rest are non-null afterwards, each with an object name equal to its member name.
void frmPayroll::BuildMenus() {
    mnuScreens = menuBar()->addMenu(QStringLiteral("Toggle Screens"));
    mnuScreens->setObjectName(QStringLiteral("mnuScreens"));
    const auto add = [this](QMenu* menu, QAction*& action, const char* name, const char* caption) {
        action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
    };
    add(mnuScreens, mnuBonus, "mnuBonus", "Add Bonuses");
    add(mnuScreens, mnuMemo, "mnuMemo", "Memo Creation");
    add(mnuScreens, mnuToggle, "mnuToggle", "Privacy Shade");
    mnuTaxes = menuBar()->addMenu(QStringLiteral("Manual Taxes"));
    mnuTaxes->setObjectName(QStringLiteral("mnuTaxes"));
    add(mnuTaxes, mnuState, "mnuState", "State Tax");
    add(mnuTaxes, mnuLocal, "mnuLocal", "Local Tax");
    add(mnuTaxes, mnuCloseWindows, "mnuCloseWindows", "Close Tax Windows");
    add(mnuTaxes, mnuStateTable, "mnuStateTable", "Toggle State Tax Table");
}

// Creates all twenty wizard buttons under fraHourly. BuildSidePanels, BuildBonusPanel and
// BuildStateTaxesPanel later reparent some of them, so this must run first or they would
// dereference null entries of cmdPayroll.
void frmPayroll::BuildGridsPanel() {
    fraHourly = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraHourly"));
    fraHourly->setTitle(QStringLiteral("Payroll Creation Screen"));
    NewControls(lblHelp, fraHourly, QStringLiteral("lblHelp"));
    const char* help[6] = {"Select the Pay Period Ending Date", "Select the Check Date",
                           "Select employee (Click Pay Col)",   "Click Employee's Hours Column",
                           "Enter the hours in the Hours Box",  "Click Enter Hours after each entry "};
    // Texts 0 and 1 caption the two date boxes; 2..5 are the step hints that LayOutGridsPanel
    // lines up under the dates.
    for (std::size_t i = 0; i < lblHelp.size(); ++i)
        lblHelp[i]->setText(QString::fromUtf8(help[i]));
    imgArrow = NewPicture(fraHourly, QStringLiteral("imgArrow"), QStyle::SP_ArrowRight, QString());
    imgArrow->setCursor(Qt::ArrowCursor);
    // The members are declared as QDateEdit*, so DateBox is a QDateEdit subclass and the handlers
    // can use it through that type.
    DTPicker1 = NewControl<DateBox>(fraHourly, QStringLiteral("DTPicker1"));
    DTPicker2 = NewControl<DateBox>(fraHourly, QStringLiteral("DTPicker2"));
    DTPicker1->setToolTip(QStringLiteral("Last Date of Pay Period"));
    DTPicker2->setToolTip(QStringLiteral("Date Check is valid"));
    // Each date caption is tied to its date box as the label's buddy.
    lblHelp[HelpLabel::PeriodDate]->setBuddy(DTPicker1);
    lblHelp[HelpLabel::CheckDate]->setBuddy(DTPicker2);
    lblKey = NewControl<QLabel>(fraHourly, QStringLiteral("lblKey"));

    fgEmployees = NewControl<FlexGrid>(fraHourly, QStringLiteral("fgEmployees"));
    fraAux = NewControl<QGroupBox>(fraHourly, QStringLiteral("fraAux"));
    fraAux->setTitle(QStringLiteral("Employee Aux Grid"));
    fgAux = NewControl<FlexGrid>(fraAux, QStringLiteral("fgAux"));
    (new QVBoxLayout(fraAux))->addWidget(fgAux);
    // The shade is built inside fraHourly so LayOutGridsPanel can stack it in the same cell as the
    // grids.
    BuildPrivacyShade();
    // Every button starts in fraHourly with the name cmdPayroll plus its index; the caption and
    // tip come from PayrollButtons at the same index.
    for (std::size_t i = 0; i < cmdPayroll.size(); ++i)
        cmdPayroll[i] = NewButton(fraHourly, ControlName(QStringLiteral("cmdPayroll"), static_cast<int>(i)),
                                  PayrollButtons[i]);
    // The bonus button's caption is empty, so this icon is all it shows.
    cmdPayroll[PayrollButton::Bonus]->setIcon(BonusIcon());
    cmdPayroll[PayrollButton::Bonus]->setIconSize(QSize(24, 24));
    // Shade picture 0 sits among the wizard buttons; picture 1 is made in BuildDepositPanel.
    imgShadeDown[ShadeDown::Bonus] = NewPicture(fraHourly, QStringLiteral("imgShadeDown_0"), QStyle::SP_ArrowDown,
                                 QStringLiteral("Window Shade Down"));
    // Owned by the screen and fires every 500 ms once started; it is not started here.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
}

// The shade drawn over the grids while someone looks over the user's shoulder.
void frmPayroll::BuildPrivacyShade() {
    // autoFillBackground makes the frame paint an opaque background. Without it the grids in the
    // same layout cell would show through the shade.
    fraHide = NewControl<QGroupBox>(fraHourly, QStringLiteral("fraHide"));
    fraHide->setTitle(QStringLiteral("Data Privacy Screen"));
    fraHide->setAutoFillBackground(true);
    lblHidden = NewControl<QLabel>(fraHide, QStringLiteral("lblHidden"));
    lblHidden->setText(QStringLiteral("Hidden from View"));
    lblHidden->setAlignment(Qt::AlignCenter);
    QFont big = lblHidden->font();
    big.setPointSize(20);
    big.setBold(true);
    lblHidden->setFont(big);
    imgShadeUp = NewPicture(fraHide, QStringLiteral("imgShadeUp"), QStyle::SP_ArrowUp,
                            QStringLiteral("Window Shade Up"));
    // The label takes the spare height with stretch 1, which keeps the shade-up picture at the
    // bottom centre.
    auto* hideLayout = new QVBoxLayout(fraHide);
    hideLayout->addWidget(lblHidden, 1);
    hideLayout->addWidget(imgShadeUp, 0, Qt::AlignHCenter);
}

// Moves the hours buttons (PostHours, CancelHours) and the amount buttons (PostAmount,
// CancelAmount) out of fraHourly into their panels. In each panel the entry box spans both columns
// of row 0, with the two buttons side by side beneath it.
void frmPayroll::BuildSidePanels() {
    QWidget* face = centralWidget();
    fraHours = NewControl<QGroupBox>(face, QStringLiteral("fraHours"));
    fraHours->setTitle(QStringLiteral("Manually Enter Hours"));
    txtHours = NewControl<QLineEdit>(fraHours, QStringLiteral("txtHours"));
    auto* hours = new QGridLayout(fraHours);
    hours->addWidget(txtHours, 0, 0, 1, 2);
    cmdPayroll[PayrollButton::PostHours]->setParent(fraHours);
    cmdPayroll[PayrollButton::CancelHours]->setParent(fraHours);
    hours->addWidget(cmdPayroll[PayrollButton::PostHours], 1, 0);
    hours->addWidget(cmdPayroll[PayrollButton::CancelHours], 1, 1);

    // The amount panel gets no title here.
    fraState = NewControl<QGroupBox>(face, QStringLiteral("fraState"));
    txtState = NewControl<QLineEdit>(fraState, QStringLiteral("txtState"));
    auto* amount = new QGridLayout(fraState);
    amount->addWidget(txtState, 0, 0, 1, 2);
    cmdPayroll[PayrollButton::PostAmount]->setParent(fraState);
    cmdPayroll[PayrollButton::CancelAmount]->setParent(fraState);
    amount->addWidget(cmdPayroll[PayrollButton::PostAmount], 1, 0);
    amount->addWidget(cmdPayroll[PayrollButton::CancelAmount], 1, 1);

    fraMemo = NewControl<QGroupBox>(face, QStringLiteral("fraMemo"));
    fraMemo->setTitle(QStringLiteral("Payroll Memo"));
    txtMemo = NewControl<QPlainTextEdit>(fraMemo, QStringLiteral("txtMemo"));
    txtMemo->setMinimumHeight(90);
    auto* memo = new QGridLayout(fraMemo);
    memo->addWidget(txtMemo, 0, 0, 1, 2);
    // Captions follow the MemoButton order: Clear, Load, Save, Hide.
    const char* memoCaptions[4] = {"Clear Memo", "Load Memo", "Save Memo", "Hide"};
    for (int i = 0; i < 4; ++i) {
        cmdMemo[static_cast<std::size_t>(i)] =
            NewButton(fraMemo, ControlName(QStringLiteral("cmdMemo"), i), {memoCaptions[i], ""});
        // Two buttons per row below the memo text: i=0 goes to (1,0), 1 to (1,1), 2 to (2,0) and 3
        // to (2,1).
        memo->addWidget(cmdMemo[static_cast<std::size_t>(i)], 1 + i / 2, i % 2);
    }

    // The same builder the records creator's screen uses, so both frames carry the same object
    // names.
    fraNonResident = NewNonResidentFrame(face, cboNonResident);
}

void frmPayroll::BuildBonusPanel() {
    fraBonus = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraBonus"));
    fraBonus->setTitle(QStringLiteral("Payroll Bonus Calculation"));
    fgHourly = NewControl<FlexGrid>(fraBonus, QStringLiteral("fgHourly"));
    fgSalaried = NewControl<FlexGrid>(fraBonus, QStringLiteral("fgSalaried"));
    // ckBonus is indexed by the BonusBox numbers, and the texts below follow that order.
    NewControls(ckBonus, fraBonus, QStringLiteral("ckBonus"));
    const char* boxes[4] = {"Add Bonuses for ALL Hourly Employees", "Add  Bonuses for ALL Salaried Employees",
                            "Add Bonuses for Selected Hourly Employees",
                            "Add Bonuses for Selected Salaried Employees"};
    for (std::size_t i = 0; i < ckBonus.size(); ++i)
        ckBonus[i]->setText(QString::fromUtf8(boxes[i]));
    lblAmount = NewControl<QLabel>(fraBonus, QStringLiteral("lblAmount"));
    lblAmount->setText(QStringLiteral("Bonus A&mount"));
    txtAmount = NewControl<QLineEdit>(fraBonus, QStringLiteral("txtAmount"));
    lblAmount->setBuddy(txtAmount);

    auto* layout = new QGridLayout(fraBonus);
    layout->addWidget(fgHourly, 0, 0, 1, 2);
    layout->addWidget(fgSalaried, 0, 2, 1, 2);
    // Hourly controls take columns 0-1 and salaried controls take 2-3. The "ALL" boxes are on row
    // 1 and the "Selected" boxes on row 2, each under its grid.
    layout->addWidget(ckBonus[BonusBox::AllHourly], 1, 0, 1, 2);
    layout->addWidget(ckBonus[BonusBox::SelectedHourly], 2, 0, 1, 2);
    layout->addWidget(ckBonus[BonusBox::AllSalaried], 1, 2, 1, 2);
    layout->addWidget(ckBonus[BonusBox::SelectedSalaried], 2, 2, 1, 2);
    auto* entry = new QHBoxLayout;
    entry->addWidget(lblAmount);
    entry->addWidget(txtAmount);
    // PostBonus, AddToBasePay, ExitBonus and SaveBonus move from fraHourly into the bonus entry
    // row, left to right in that order after the amount box.
    for (int i : {6, 11, 10, 18}) {
        cmdPayroll[static_cast<std::size_t>(i)]->setParent(fraBonus);
        entry->addWidget(cmdPayroll[static_cast<std::size_t>(i)]);
    }
    entry->addStretch(1);
    layout->addLayout(entry, 3, 0, 1, 4);
    // Row 0 holds the two bonus grids, so they take the spare height.
    layout->setRowStretch(0, 1);
}

void frmPayroll::BuildStateTaxesPanel() {
    fraStateTaxes = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraStateTaxes"));
    fraStateTaxes->setTitle(QStringLiteral("State Taxes"));
    fgStateTaxes = NewControl<FlexGrid>(fraStateTaxes, QStringLiteral("fgStateTaxes"));
    lblStateNote = NewControl<QLabel>(fraStateTaxes, QStringLiteral("lblStateNote"));
    lblStateNote->setText(QStringLiteral("Taxable Amount and Rate, Last listed  is Maximum"));
    // The close button moves out of fraHourly into this panel.
    cmdPayroll[PayrollButton::CloseStateTaxes]->setParent(fraStateTaxes);
    auto* layout = new QGridLayout(fraStateTaxes);
    layout->addWidget(fgStateTaxes, 0, 0, 1, 2);
    layout->addWidget(lblStateNote, 1, 0);
    layout->addWidget(cmdPayroll[PayrollButton::CloseStateTaxes], 1, 1);
    // The note takes the spare width and the close button keeps its own size.
    layout->setColumnStretch(0, 1);
}

// The fifteen amounts of the run, each beside its caption.
QGridLayout* frmPayroll::BuildPaymentSummary() {
    auto* summary = new QGridLayout;
    summary->addWidget(lblDeposit[DepositLabel::Summary], 0, 0, 1, 2);
    for (int i = 0; i < 15; ++i) {
        // Caption i is stored at Label1[i + 20]; for example, the "Total Payroll Funds Required"
        // line (i = 8) uses Label1[28] and lblPayment[8].
        QLabel*& caption = Label1[static_cast<std::size_t>(i + 20)];
        caption = NewControl<QLabel>(fraDepositSummary, ControlName(QStringLiteral("Label1"), i + 20));
        caption->setText(QString::fromUtf8(SummaryCaptions[i]));
        QLabel*& amount = lblPayment[static_cast<std::size_t>(i)];
        amount = NewPaymentAmount(fraDepositSummary, i);
        // Row 0 is the PAYROLL SUMMARY heading, so summary line i goes on grid row i + 1 (rows
        // 1..15).
        summary->addWidget(caption, i + 1, 0);
        summary->addWidget(amount, i + 1, 1);
    }
    // Row 16 is empty and takes the spare height, which keeps the fifteen lines packed at the top.
    summary->setRowStretch(16, 1);
    return summary;
}

void frmPayroll::BuildDepositPanel() {
    fraDepositSummary = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraDepositSummary"));
    fraDepositSummary->setTitle(QStringLiteral("Deposit and Summary Report Creation"));
    // Only labels 0, 1, 3, 7 and 8 are created; slots 2, 4, 5 and 6 stay null, so code should
    // reach these labels only through the DepositLabel names.
    for (int i : {0, 1, 3, 7, 8})
        lblDeposit[static_cast<std::size_t>(i)] =
            NewControl<QLabel>(fraDepositSummary, ControlName(QStringLiteral("lblDeposit"), i));
    lblDeposit[DepositLabel::BalanceNeeded]->setText(QStringLiteral("requires at least this amount as a current Balance"));
    lblDeposit[DepositLabel::GeneralAccount]->setText(QStringLiteral("In order to pay this payroll, your General Account"));
    lblDeposit[DepositLabel::Summary]->setText(QStringLiteral("PAYROLL SUMMARY"));
    lblDeposit[DepositLabel::FirstCheck]->setText(QStringLiteral("1st Check No."));
    lblDeposit[DepositLabel::PrintSetup]->setText(QStringLiteral("PRINT SETUP"));
    // Summary (3) and PrintSetup (8) are the two bold headings.
    for (int i : {3, 8}) {
        QFont bold = lblDeposit[static_cast<std::size_t>(i)]->font();
        bold.setBold(true);
        lblDeposit[static_cast<std::size_t>(i)]->setFont(bold);
    }
    QGridLayout* summary = BuildPaymentSummary();

    imgPointer = NewPicture(fraDepositSummary, QStringLiteral("imgPointer"), QStyle::SP_ArrowLeft, QString());
    imgPointer->setCursor(Qt::ArrowCursor);
    fra1stCheck = NewControl<QGroupBox>(fraDepositSummary, QStringLiteral("fra1stCheck"));
    fra1stCheck->setTitle(QStringLiteral("1st Check No"));
    // The first-check caption moves into the frame, beside its entry box.
    lblDeposit[DepositLabel::FirstCheck]->setParent(fra1stCheck);
    txt1stCheck = NewControl<QLineEdit>(fra1stCheck, QStringLiteral("txt1stCheck"));
    SelectWholeTextOnFocus(txt1stCheck);
    lblDeposit[DepositLabel::FirstCheck]->setBuddy(txt1stCheck);
    auto* check = new QHBoxLayout(fra1stCheck);
    check->addWidget(lblDeposit[DepositLabel::FirstCheck]);
    check->addWidget(txt1stCheck);
    for (std::size_t i = 0; i < linCheck.size(); ++i) {
        linCheck[i] = NewControl<QFrame>(fraDepositSummary, ControlName(QStringLiteral("linCheck"), int(i)));
        linCheck[i]->setFrameShape(QFrame::HLine);
        linCheck[i]->setFrameShadow(QFrame::Sunken);
    }
    ckMemo = NewControl<QCheckBox>(fraDepositSummary, QStringLiteral("ckMemo"));
    ckMemo->setText(QStringLiteral("Print Memo on Checks"));
    // The summary panel's shade picture uses a left arrow, unlike the down arrow of picture 0.
    imgShadeDown[ShadeDown::Summary] = NewPicture(fraDepositSummary, QStringLiteral("imgShadeDown_1"), QStyle::SP_ArrowLeft,
                                 QStringLiteral("Window Shade Down"));
    // Buttons 1..4 take their texts from DepositButtons at the same index; slot 0 is left null.
    for (int i = 1; i <= 4; ++i)
        cmdPrintDeposit[static_cast<std::size_t>(i)] = NewButton(
            fraDepositSummary, ControlName(QStringLiteral("cmdPrintDeposit"), i), DepositButtons[i]);

    auto* side = new QVBoxLayout;
    auto* balance = new QGridLayout;
    balance->addWidget(lblDeposit[DepositLabel::GeneralAccount], 0, 0);
    balance->addWidget(lblDeposit[DepositLabel::BalanceNeeded], 1, 0);
    // The pointer spans both balance lines, to the right of the text.
    balance->addWidget(imgPointer, 0, 1, 2, 1);
    side->addLayout(balance);
    side->addWidget(linCheck[CheckLine::Upper]);
    side->addWidget(fra1stCheck);
    side->addWidget(linCheck[CheckLine::Lower]);
    auto* memo = new QHBoxLayout;
    memo->addWidget(ckMemo);
    memo->addWidget(imgShadeDown[ShadeDown::Summary]);
    memo->addStretch(1);
    side->addLayout(memo);
    side->addSpacing(12);
    side->addWidget(lblDeposit[DepositLabel::PrintSetup]);
    for (int i = 1; i <= 4; ++i)
        side->addWidget(cmdPrintDeposit[static_cast<std::size_t>(i)]);
    side->addStretch(1);

    auto* layout = new QHBoxLayout(fraDepositSummary);
    // Stretch 3 to 2: the summary gets three fifths of the panel's width and the side column two
    // fifths.
    layout->addLayout(summary, 3);
    layout->addSpacing(24);
    layout->addLayout(side, 2);
}

// The grids panel: the dates on top, the grids (one at a time, the privacy shade over
// them), the wizard's buttons below.
void frmPayroll::LayOutGridsPanel() {
    // Uses widgets made by BuildGridsPanel and BuildPrivacyShade, and also the buttons still left
    // in fraHourly after the other panels took theirs, so it must run after all the Build steps.
    auto* dates = new QHBoxLayout;
    dates->addWidget(lblHelp[HelpLabel::PeriodDate]);
    dates->addWidget(imgArrow);
    dates->addWidget(DTPicker1);
    dates->addSpacing(24);
    dates->addWidget(lblHelp[HelpLabel::CheckDate]);
    dates->addWidget(DTPicker2);
    dates->addStretch(1);
    dates->addWidget(lblKey);
    auto* steps = new QHBoxLayout;
    // The steps share the line; on a narrow screen each takes two lines rather than
    // running under the next.
    for (std::size_t i = 2; i < lblHelp.size(); ++i) {
        lblHelp[i]->setWordWrap(true);
        steps->addWidget(lblHelp[i], 1);
    }
    auto* grids = new QGridLayout;
    // All three widgets share cell (0,0). Only one is meant to be visible at a time, and fraHide,
    // added last, sits on top when it is shown.
    grids->addWidget(fgEmployees, 0, 0);
    grids->addWidget(fraAux, 0, 0);
    grids->addWidget(fraHide, 0, 0);
    auto* buttons = new QGridLayout;
    // Row one shows Menu, Pay Salaried, Pay Hourly, Pay All, Set All to 40 and Bonus. Row two
    // shows Clear Last Entry, Clear All, Toggle Aux, Calculate Taxes and Finalize, with the shade
    // picture in column 5.
    const int firstRow[] = {0, 3, 5, 17, 14, 4};
    const int secondRow[] = {8, 9, 1, 13, 2};
    for (int c = 0; c < 6; ++c)
        buttons->addWidget(cmdPayroll[static_cast<std::size_t>(firstRow[c])], 0, c);
    for (int c = 0; c < 5; ++c)
        buttons->addWidget(cmdPayroll[static_cast<std::size_t>(secondRow[c])], 1, c);
    buttons->addWidget(imgShadeDown[ShadeDown::Bonus], 1, 5, Qt::AlignCenter);
    auto* hourly = new QVBoxLayout(fraHourly);
    hourly->addLayout(dates);
    hourly->addLayout(steps);
    // The grids take all the spare height of the panel; the date, step and button rows keep their
    // own height.
    hourly->addLayout(grids, 1);
    hourly->addLayout(buttons);
}

// fraHourly and fraDepositSummary share the left column with the bonus and state-tax panels at
// stretches 3, 3, 2 and 1. The four narrow side panels are stacked on the right.
void frmPayroll::LayOut() {
    LayOutGridsPanel();
    auto* left = new QVBoxLayout;
    left->addWidget(fraHourly, 3);
    left->addWidget(fraDepositSummary, 3);
    left->addWidget(fraBonus, 2);
    left->addWidget(fraStateTaxes, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraHours);
    right->addWidget(fraState);
    right->addWidget(fraMemo);
    right->addWidget(fraNonResident);
    right->addStretch(1);
    auto* face = new QHBoxLayout(centralWidget());
    face->addLayout(left, 1);
    face->addLayout(right, 0);
    // The side panels take the width they need, so that the grids keep the rest.
    for (QGroupBox* side : {fraHours, fraState, fraMemo, fraNonResident})
        side->setMaximumWidth(220);

    // Tab goes from the two dates to the employee grid and the aux grid, then Menu, then the
    // wizard buttons in their on-screen order, first row then second. If the button rows are
    // rearranged, the tab order must be rearranged to match.
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, fgEmployees->view());
    setTabOrder(fgEmployees->view(), fgAux->view());
    setTabOrder(fgAux->view(), cmdPayroll[PayrollButton::Menu]);
    QWidget* previous = cmdPayroll[PayrollButton::Menu];
    for (int i : {3, 5, 17, 14, 4, 8, 9, 1, 13, 2}) {
        setTabOrder(previous, cmdPayroll[static_cast<std::size_t>(i)]);
        previous = cmdPayroll[static_cast<std::size_t>(i)];
    }
}

// Each format string sets a grid's headings and column count before the bonus grids are widened to
// five columns.
void frmPayroll::SetUpGrids() {
    fgEmployees->setFormatString(EmployeesFormat);
    fgAux->setFormatString(AuxFormat);
    fgHourly->setFormatString(HourlyFormat);
    fgSalaried->setFormatString(SalariedFormat);
    for (FlexGrid* bonus : {fgHourly, fgSalaried}) {
        bonus->setCols(5);                        // column 4: the employee-grid row of the bonus row
        bonus->setColWidth(BonusCol::Name, 3000); // the heading's blanks would push the bonus out of view
    }
    // The state-tax grid has one heading, "Status", three rows and one fixed column.
    fgStateTaxes->setFormatString(QStringLiteral("^Status   |"));
    fgStateTaxes->setRows(3);
    fgStateTaxes->setFixedCols(1);
    for (FlexGrid* grid : {fgEmployees, fgAux, fgHourly, fgSalaried}) {
        grid->setRows(1); // no employee rows until the employees are loaded
        grid->setMinimumHeight(120);
    }
    // The state-tax grid gets a smaller minimum height (90) than the four employee and bonus grids
    // (120).
    fgStateTaxes->setMinimumHeight(90);
}
