/*
 * Drives the payroll preparation screen. It loads the employee file into the run's rows and shows
 * them in the employee and auxiliary grids and in the hourly and salaried bonus grids. It
 * calculates taxes through PayEngine, using settings gathered from the tax-table and setup
 * screens, and it runs the memo and deposit panels. The screen is itself passed as the PayRun that
 * LoadRunRows fills and PayEngine works on. The constructor builds and wires the widgets and
 * Form_Load reads the allowances and nonresident table. Form_Activate clears the posting state,
 * loads the employees and sets both dates.
 */
#include "frmPayroll.h"

#include "Checkbook.h"
#include "Controls.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Dialogs.h"
#include "FileErrors.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "PayFiles.h"
#include "Posting.h"
#include "Records.h"
#include "TaxTables.h"
#include "frmSetup.h"
#include "frmTables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Money boxes compare against this text to tell an untouched box from a typed amount.
QString ZeroText() {
    return CurrencyText(Money());
}

// Empties a money box that shows the currency form of zero as soon as a key goes down,
// then lets only money keys through.
// The cell texts of a grid, [row][col].
std::vector<std::vector<QString>> GridTexts(const FlexGrid& grid) {
    // Each row is sized first and then gets its columns appended in order, so texts[r][c] matches
    // textMatrix(r, c), including row 0.
    std::vector<std::vector<QString>> texts(static_cast<std::size_t>(grid.rows()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            texts[static_cast<std::size_t>(r)].push_back(grid.textMatrix(r, c));
    return texts;
}

void FilterMoneyKeys(QLineEdit* box) {
    auto* filter = new DecimalKeyFilter(box);
    filter->setKeyDownHandler([box](QKeyEvent&) {
        if (box->text() == ZeroText()) box->clear();
    });
}

} // namespace

// Widgets are built, laid out and their grids set up before any event is connected. The optional
// panels start hidden, and the run starts with no rows and zero totals.
frmPayroll::frmPayroll() : Screen(QStringLiteral("frmPayroll"), QStringLiteral("Payroll")) {
    setWindowTitle(QStringLiteral("Payroll Preparation"));
    setCentralWidget(new QWidget(this));
    BuildMenus();
    BuildGridsPanel();
    BuildSidePanels();
    BuildBonusPanel();
    BuildStateTaxesPanel();
    BuildDepositPanel();
    LayOut();
    SetUpGrids();
    ConnectEvents();
    for (QWidget* panel : std::initializer_list<QWidget*>{fraAux, fraHide, fraBonus, fraStateTaxes, fraMemo,
                                                          fraHours, fraState, fraDepositSummary})
        panel->hide();
    for (QWidget* blinking : std::initializer_list<QWidget*>{lblHelp[HelpLabel::PeriodDate], imgArrow}) {
        QSizePolicy policy = blinking->sizePolicy();
        policy.setRetainSizeWhenHidden(true); // the date picker stays put while the prompt blinks
        blinking->setSizePolicy(policy);
    }
    resize(1240, 720);
    ResetRows(0);
    ClearPaymentTotals();
}

void frmPayroll::ConnectEvents() {
    // Each button array is wired by index into one handler; cmdPrintDeposit is wired from index 1
    // to 4, and cmdMemo and ckBonus from 0 to 3.
    for (int i = 0; i < static_cast<int>(cmdPayroll.size()); ++i)
        connect(cmdPayroll[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdPayroll_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(cmdPrintDeposit[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdPrintDeposit_Click(i); });
    for (int i = 0; i < 4; ++i) {
        connect(cmdMemo[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdMemo_Click(i); });
        connect(ckBonus[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { ckBonus_Click(i); });
    }
    connect(fgEmployees, &FlexGrid::clicked, this, [this] { fgEmployees_Click(); });
    connect(fgAux, &FlexGrid::clicked, this, [this] { fgAux_Click(); });
    connect(fgHourly, &FlexGrid::clicked, this, [this] { fgHourly_Click(); });
    connect(fgSalaried, &FlexGrid::clicked, this, [this] { fgSalaried_Click(); });
    connect(mnuBonus, &QAction::triggered, this, [this] { cmdPayroll_Click(PayrollButton::Bonus); });
    connect(mnuMemo, &QAction::triggered, this, &frmPayroll::mnuMemo_Click);
    connect(mnuToggle, &QAction::triggered, this, &frmPayroll::mnuToggle_Click);
    connect(mnuState, &QAction::triggered, this, &frmPayroll::mnuState_Click);
    connect(mnuLocal, &QAction::triggered, this, &frmPayroll::mnuLocal_Click);
    connect(mnuCloseWindows, &QAction::triggered, this, &frmPayroll::mnuCloseWindows_Click);
    connect(mnuStateTable, &QAction::triggered, this, &frmPayroll::mnuStateTable_Click);
    connect(Timer1, &QTimer::timeout, this, &frmPayroll::Timer1_Timer);
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [this] { DTPicker2_Change(); });
    AnswerClick(imgShadeUp, [this] { imgShadeUp_Click(); });
    for (int i = 0; i < 2; ++i)
        AnswerClick(imgShadeDown[static_cast<std::size_t>(i)], [this, i] { imgShadeDown_Click(i); });

    // The hours box takes only decimal keys but, unlike the two money boxes, is not emptied when
    // it shows zero.
    new DecimalKeyFilter(txtHours);
    FilterMoneyKeys(txtState);
    FilterMoneyKeys(txtAmount);
    // Posting a bonus is enabled only while the amount box holds something other than empty or the
    // zero text.
    connect(txtAmount, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdPayroll[PayrollButton::PostBonus]->setEnabled(!text.isEmpty() && text != ZeroText());
    });
    // Return in the hours box posts the hours, and Return in the state box posts the amount, as
    // their buttons do.
    connect(txtHours, &QLineEdit::returnPressed, this, [this] { cmdPayroll_Click(PayrollButton::PostHours); });
    connect(txtState, &QLineEdit::returnPressed, this, [this] { cmdPayroll_Click(PayrollButton::PostAmount); });
}

// ---- Load and activation ----------------------------------------------------------------------

void frmPayroll::Form_Load() {
    lblKey->setText(PayMark + QStringLiteral("   = Pay Employee"));
    LoadAllowances();
    // A table that can't be read is reported and loading goes on.
    try {
        LoadNonResidentTable();
    } catch (const FileError& error) {
        ReportFileError(error);
    }
    txtAmount->setText(ZeroText());
    // Width 0 hides the Row column, which maps each bonus line back to its run row through
    // RowOfBonusLine.
    fgHourly->setColWidth(BonusCol::Row, 0);
    fgSalaried->setColWidth(BonusCol::Row, 0);
}

// Posting state is dropped before anything else is loaded. With no employee file, or when
// LoadEmployees refuses it, control returns to the menu before the dates are set. settingDates_ is
// raised while both setDate calls fire dateChanged.
void frmPayroll::Form_Activate() {
    HookGridWheel(this, fgEmployees);
    ShowFirstCheckPanel();
    try {
        LoadPayrollMemo();
    } catch (const FileError& error) {
        ReportFileError(error);
    }
    SetDepositPanels(true);
    HideHoursFrame();
    lblHelp[HelpLabel::PeriodDate]->setText(QStringLiteral("Select the Pay Period Ending Date"));
    lblHelp[HelpLabel::PeriodDate]->show();
    imgArrow->show();
    Timer1->start();
    if (!FileExists(EmployeeFile)) {
        MsgBox(QStringLiteral("There are no Employees to Pay"));
        return cmdPayroll_Click(PayrollButton::Menu);
    }
    if (!LoadEmployees()) return cmdPayroll_Click(PayrollButton::Menu);
    settingDates_ = true;
    DTPicker1->setDate(Today());
    DTPicker2->setDate(Today());
    settingDates_ = false;
}

// The setup screen's bank choice decides the first check number: the separate or general account
// supplies its next check. For another program, the panel and its lines are hidden and the box is
// emptied. With none of the three checked, the box keeps what it held.
void frmPayroll::ShowFirstCheckPanel() {
    fra1stCheck->show();
    for (QFrame* line : linCheck)
        line->show();
    frmSetup& setup = Form<frmSetup>();
    if (setup.optAccount[BankChoice::SeparateAccount]->isChecked()) {
        txt1stCheck->setText(PayrollAccount().NextCheck);
    } else if (setup.optAccount[BankChoice::GeneralAccount]->isChecked()) {
        txt1stCheck->setText(GeneralAccount().NextCheck);
    } else if (setup.optAccount[BankChoice::OtherProgram]->isChecked()) {
        // Pay slips: no check numbers.
        fra1stCheck->hide();
        for (QFrame* line : linCheck)
            line->hide();
        txt1stCheck->clear();
    }
}

// Every line read gets a '\n', the last included; a missing file leaves the box empty.
void frmPayroll::LoadPayrollMemo() {
    txtMemo->clear();
    if (!FileExists(PayrollMemoFile)) return;
    TextInput memo = OpenInput(PayrollMemoFile);
    QString text;
    while (!memo.atEnd())
        text += memo.readText() + u'\n';
    txtMemo->setPlainText(text);
}

// Also drops the run's posting and clears SummarySaved and RunPosted, so after each activation the
// run counts as not posted.
void frmPayroll::HideHoursFrame() {
    CloseAmountPanel();
    fraHours->hide();
    SummarySaved = false;
    RunPosted = false;
    posting_.reset();
}

void frmPayroll::LoadAllowances() {
    Form<frmTables>(); // the tax settings are loaded with their screen
    Allowance = TheTaxTables().AllowanceAmounts();
}

// Any invalid entry beeps, but only one longer than HoursFieldWidth also gets an explanation.
bool CheckHoursEntry(const QString& hours) {
    if (IsHoursEntry(hours)) return true;
    AlarmBeep();
    if (hours.size() > HoursFieldWidth)
        MsgBox(QStringLiteral("Hours are kept to %1 characters, the decimal point included.\r\n"
                              "Type the hours again with fewer figures.")
                   .arg(HoursFieldWidth),
               MsgButtons::OK, QStringLiteral("Hours"));
    return false;
}

void LoadNonResidentList(QComboBox& list) {
    // Without the table no nonresident amount is added.
    list.clear();
    if (!FileExists(NonResidentTaxTableFile)) return;
    TextInput table = OpenInput(NonResidentTaxTableFile);
    // Eight amounts are read in turn; a short file is reported and the list keeps those read
    // before it.
    for (int i = 0; i < 8; ++i) {
        const QString amount = table.readText();
        if (table.isShort()) return ReportShortFile(NonResidentTaxTableFile);
        list.addItem(amount);
    }
}

void frmPayroll::LoadNonResidentTable() {
    LoadNonResidentList(*cboNonResident);
}

// Records are read by number from 1, and one the file can't give becomes a default EmployeeRecord.
// CurrentEmployee is left holding the last one read.
void LoadRunRows(PayRun& run, int count) {
    RandomFile employees = OpenRandomFile(EmployeeFile, EmployeeRecord::Length);
    for (int n = 1; n <= count; ++n) {
        CurrentEmployee = employees.get<EmployeeRecord>(n).value_or(EmployeeRecord{});
        run.Row(n) = PayRowOf(CurrentEmployee);
    }
}

// A failed count is reported and taken as no employees. Over MaximumRows, the run gets zero rows,
// Calculate Taxes is disabled and false is returned. Grid line n shows run row n, so both grids
// get count + 1 lines. The first employee is marked to be paid, and any earlier calculation is
// discarded.
bool frmPayroll::LoadEmployees() {
    try {
        EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
    } catch (const FileError& error) {
        ReportFileError(error);
        EmployeeCount = 0;
    }
    const bool tooMany = EmployeeCount > MaximumRows;
    if (tooMany)
        MsgBox(QStringLiteral("A payroll can list at most %1 employees.\r\nThe Employee file holds %2.")
                   .arg(MaximumRows)
                   .arg(EmployeeCount),
               MsgButtons::OK, QStringLiteral("Too Many Employees"));
    const int count = tooMany ? 0 : EmployeeCount;
    ResetRows(count);
    for (FlexGrid* grid : {fgHourly, fgSalaried, fgAux, fgEmployees})
        ClearGrid(*grid);
    for (FlexGrid* grid : {fgAux, fgEmployees})
        grid->setRows(count + 1);
    try {
        LoadRunRows(*this, count);
    } catch (const FileError& error) {
        ReportFileError(error);
    }
    if (count >= 1) Row(1).Marked = true;
    ShowRows();
    ShowBonusGrids();
    LastEntryRow = 1;
    cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(!tooMany);
    CalculationCurrent = false;
    CalculatedYearToDates.clear();
    return !tooMany;
}

void frmPayroll::ShowRow(int n) {
    const PayRow& row = Row(n);
    for (int c = 0; c < PayCol::Count; ++c)
        fgEmployees->setTextMatrix(n, c, row.EmployeeText(c));
    for (int c = 0; c < AuxCol::Count; ++c)
        fgAux->setTextMatrix(n, c, row.AuxText(c));
}

void frmPayroll::ShowRows() {
    // Stops at the grid's last line as well as the run's last row.
    for (int n = 1; n <= RowCount() && n < fgEmployees->rows(); ++n)
        ShowRow(n);
}

// Each bonus grid lists the rows of its list in run order; a grid with none keeps the
// blank lines of the employees that are in neither list.
void frmPayroll::ShowBonusGrids() {
    const auto show = [this](FlexGrid& grid, BonusList list, BonusList other) {
        int line = 1;
        int others = 0;
        for (int n = 1; n <= RowCount(); ++n) {
            const PayRow& row = Row(n);
            if (row.BonusIn == other) ++others;
            if (row.BonusIn != list) continue;
            // The grid grows one line at a time as lines are filled.
            if (grid.rows() <= line) grid.setRows(line + 1);
            grid.setTextMatrix(line, BonusCol::Mark, row.BonusMarked ? PayMark : QString());
            grid.setTextMatrix(line, BonusCol::Name, row.Name);
            grid.setTextMatrix(line, BonusCol::BasePay, CurrencyText(row.BasePayShown));
            grid.setTextMatrix(line, BonusCol::Bonus, CurrencyText(row.Bonus));
            grid.setTextMatrix(line, BonusCol::Row, QString::number(n));
            ++line;
        }
        // A filled grid is cut to its filled lines plus one. With 10 rows, 3 of them in the other
        // list, a grid with none of its own gets 8 lines.
        grid.setRows(line > 1 ? line : RowCount() + 1 - others);
    };
    show(*fgHourly, BonusList::Hourly, BonusList::Salaried);
    show(*fgSalaried, BonusList::Salaried, BonusList::Hourly);
}

// An empty or non-numeric Row cell gives 0, which no run row uses, since rows start at 1.
int frmPayroll::RowOfBonusLine(const FlexGrid& grid, int line) {
    bool ok = false;
    const int n = grid.textMatrix(line, BonusCol::Row).toInt(&ok);
    return ok ? n : 0;
}

// The reminders' visibility is set only when the summary is shown; returning to the grids leaves
// it as it was.
void frmPayroll::SetDepositPanels(bool toGrids) {
    fraHourly->setVisible(toGrids);
    fraDepositSummary->setVisible(!toGrids);
    if (toGrids) return;
    // Paid from an account kept in another program: remind the user of the balance it needs.
    const bool elsewhere = Form<frmSetup>().optAccount[BankChoice::OtherProgram]->isChecked();
    for (QWidget* reminder : {static_cast<QWidget*>(lblDeposit[DepositLabel::BalanceNeeded]), static_cast<QWidget*>(lblDeposit[DepositLabel::GeneralAccount]),
                              static_cast<QWidget*>(imgPointer)})
        reminder->setVisible(elsewhere);
}

// ---- The tax data ----------------------------------------------------------------------------------

TaxSettings StoreTaxSettings(const std::array<Money, 9>& allowance, const QComboBox& nonResident) {
    TaxSettings settings;
    const TaxTables& tables = TheTaxTables();
    settings.Tables = tables.Variables;
    settings.StateFlat = tables.StateFlat;
    settings.LocalFlat = tables.LocalFlat;
    settings.TaxTable = tables.TaxTable;
    settings.Percentage = tables.Percentage;
    settings.Allowance = allowance;
    for (int i = 0; i < nonResident.count(); ++i)
        settings.NonResident << nonResident.itemText(i);
    return settings;
}

// Adds the setup screen's 401(k) match choice and percent text, StateIndex, and the text of every
// state-tax grid cell.
TaxSettings frmPayroll::CurrentTaxSettings() const {
    Form<frmTables>(); // the tax settings are loaded with their screen
    TaxSettings settings = StoreTaxSettings(Allowance, *cboNonResident);
    const frmSetup& setup = Form<frmSetup>();
    settings.Match401k = setup.ck401->isChecked();
    settings.MatchingPercent = setup.cboMatching->currentText();
    settings.StateIndex = StateIndex;
    settings.StateTable = GridTexts(*fgStateTaxes);
    return settings;
}

// Prompts go to InputBox and messages go to an OK MsgBox.
PayQuestions frmPayroll::ScreenQuestions() {
    return {[](const QString& prompt, const QString& title) { return InputBox(prompt, title); },
            [](const QString& text, const QString& title) { MsgBox(text, MsgButtons::OK, title); }};
}

// The button stays off after a successful calculation; only a settings problem or a file error
// turns it back on. CalculationCurrent becomes true only when both engine steps finish, and the
// rows are shown in every case but the settings problem.
void frmPayroll::CalculateTaxes() {
    cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(false);
    ClearPaymentTotals();
    // The allowances as the tax-table screen shows them now, edited or not.
    LoadAllowances();
    const TaxSettings settings = CurrentTaxSettings();
    // Every wage base is that of the year the checks are dated in, whatever year the totals
    // on file were last rebuilt for. They are figured here and written only by the posting:
    // a run left unfinished leaves the employee file as it was.
    const QDate checkDate = DTPicker2->date();
    CalculatedYearToDates.clear();
    PayRules rules;
    // Each call stores a copy of the employee under the trimmed number, replacing any earlier
    // copy. It answers with that copy's year-to-date gross as set for the check date's year.
    rules.YearToDateGross = [this, checkDate](const EmployeeRecord& e) {
        EmployeeRecord& year = CalculatedYearToDates[TrimmedField(e.EmployeeNo)] = e;
        SetYTDsOfYear(year, checkDate);
        return year.YTDGross;
    };
    PayEngine engine(*this, settings, ScreenQuestions(), rules);
    if (const QString problem = engine.SettingsProblem(); !problem.isEmpty()) {
        MsgBox(problem + QStringLiteral("\r\nCorrect it, then Calculate the Taxes again"), MsgButtons::OK,
               QStringLiteral("Tax Tables"));
        cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(true);
        return;
    }
    try {
        // Set before calculating, so it holds the check date's year even when a file error stops
        // the run.
        CalculatedYear = checkDate.year();
        engine.CalculatePayroll();
        engine.TotalDeductions();
        CalculationCurrent = true;
    } catch (const FileError& error) {
        ReportFileError(error);
        cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(true);
    }
    ShowRows();
}

void frmPayroll::ShowPaymentSummary() {
    // Label i shows summary amount i, so lblPayment needs at least 15 labels.
    const std::array<Money, 15> summary = Totals.PaymentSummary();
    for (std::size_t i = 0; i < summary.size(); ++i)
        lblPayment[i]->setText(CurrencyText(summary[i]));
}

void frmPayroll::ClearPaymentTotals() {
    for (QLabel* amount : lblPayment)
        amount->setText(ZeroText());
    Totals = RunTotals{};
}

// ---- The memo panel and the finish panel's buttons --------------------------------------------------

void frmPayroll::cmdMemo_Click(int index) {
    try {
        switch (index) {
        case MemoButton::Clear:
            txtMemo->clear();
            txtMemo->setFocus();
            break;
        case MemoButton::Load:
            LoadPayrollMemo();
            break;
        case MemoButton::Save: {
            // Saved with the program's line ends and without trailing blank lines, so that
            // loading and saving again gives the same memo.
            QString text = txtMemo->toPlainText();
            while (text.endsWith(u'\n'))
                text.chop(1);
            if (!text.isEmpty()) SaveMemoText(PayrollMemoFile, text.replace(u'\n', QStringLiteral("\r\n")));
            break;
        }
        case MemoButton::Hide:
            fraMemo->hide();
            break;
        default:
            break;
        }
    } catch (const FileError& error) {
        ReportFileError(error);
    }
}

void frmPayroll::cmdPrintDeposit_Click(int index) {
    // Any index from PrintPayroll to CancelPayroll turns the Bonus menu on again before its action
    // runs.
    if (index >= DepositButton::PrintPayroll && index <= DepositButton::CancelPayroll) mnuBonus->setEnabled(true);
    switch (index) {
    case DepositButton::ProofReport:
        PrintProofReport();
        break;
    case DepositButton::PrintPayroll:
        PrintPayroll();
        break;
    case DepositButton::Recreate:
        // The checks of a run with anything of its posting on file must stay those posted.
        if (RunPartlyPosted()) {
            FinishStopped();
            break;
        }
        // Nothing was posted: the next posting is taken from the changed run.
        posting_.reset();
        SetDepositPanels(true);
        break;
    case DepositButton::CancelPayroll:
        // Cancelling goes through the menu button's handler.
        cmdPayroll_Click(PayrollButton::Menu);
        break;
    default:
        break;
    }
}
