// The wizard's steps and the editing events of the pay-run screen.
#include "FlexGrid.h"
#include "Globals.h"
#include "PayrollTestSupport.h"
#include "StoreSupport.h"
#include "TestSupport.h"
#include "frmPayroll.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace payrolltest;
using testrecords::WriteEmployees;

namespace {

// Ann (hourly), Bob (salaried), Cal (daily), Dee (hourly): Ann starts marked.
class PayrollEditingTest : public ProgramFolderTest {
protected:
    // Rows 1..4 are Ann, Bob, Cal and Dee in that order; dialogs are cleared so messages shown
    // while the screen loads count in no test.
    PayrollEditingTest() {
        FillStore(ExampleSettings());
        WriteEmployees(
            {Worker(1, QStringLiteral("Ann"), QStringLiteral("Hourly"), QStringLiteral("$10.00")),
             Worker(2, QStringLiteral("Bob"), QStringLiteral("Salary"), QStringLiteral("$1,000.00")),
             Worker(3, QStringLiteral("Cal"), QStringLiteral("Daily"), QStringLiteral("$80.00"), 7),
             Worker(4, QStringLiteral("Dee"), QStringLiteral("Hourly"), QStringLiteral("$12.00"))});
        f = &ShowScreen<frmPayroll>();
        dialogs->clear();
    }
    // Sets the grid's current cell and then calls the click handler directly, since the handler
    // acts on the current row and column.
    void click(int row, int col) {
        f->fgEmployees->setRow(row);
        f->fgEmployees->setCol(col);
        f->fgEmployees_Click();
    }
    // The same as click, for the deduction grid.
    void clickAux(int row, int col) {
        f->fgAux->setRow(row);
        f->fgAux->setCol(col);
        f->fgAux_Click();
    }
    QString cell(int row, int col) const { return f->fgEmployees->textMatrix(row, col); }
    // A row is marked when its Mark cell has any text.
    bool marked(int row) const { return !cell(row, PayCol::Mark).isEmpty(); }
    // The answer is queued before the click because the calculation asks for the days during the
    // click.
    void calculateWithDays(const QString& days) {
        dialogs->answerInput(days);
        f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    }

    // Sends a press and then a release carrying the text, as a keystroke would.
    static void type(QLineEdit* box, int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &release);
    }

    frmPayroll* f = nullptr;
};

} // namespace

TEST_F(PayrollEditingTest, UnmarkingBlanksTheSixTaxColumnsAndKeepsGrossAndNet) {
    // Ann's 40 hours at $10.00 give $400.00.
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    ASSERT_EQ(cell(1, PayCol::Gross), QStringLiteral("$400.00"));
    const QString net = cell(1, PayCol::Net);
    // A click on the Mark cell toggles the mark.
    click(1, PayCol::Mark);
    EXPECT_FALSE(marked(1));
    for (int c = PayCol::FirstTax; c <= PayCol::LastTax; ++c)
        EXPECT_TRUE(cell(1, c).isEmpty()) << c;
    EXPECT_EQ(cell(1, PayCol::Gross), QStringLiteral("$400.00"));
    EXPECT_EQ(cell(1, PayCol::Net), net);
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled()); // the last marked row
    click(2, PayCol::Mark);
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
    // Marking a row makes it the last entry row.
    EXPECT_EQ(f->LastEntryRow, 2);
}

TEST_F(PayrollEditingTest, PayAllLeavesDailyRowsToBeChosenOneByOne) {
    // Pay All marks every row except the daily one and says so in a single message.
    f->cmdPayroll[PayrollButton::PayAll]->click();
    EXPECT_TRUE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(3));
    EXPECT_TRUE(marked(4));
    EXPECT_EQ(dialogs->messages(),
              std::vector<QString>{QStringLiteral("Day Employees must be selected individually")});

    // Cal is marked by hand and calculated with three days before Pay All is clicked again.
    click(3, PayCol::Mark);
    calculateWithDays(QStringLiteral("3"));
    dialogs->clear();
    f->cmdPayroll[PayrollButton::PayAll]->click(); // calculated: the daily row stays marked
    EXPECT_TRUE(marked(3));
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(PayrollEditingTest, PaySalariedAndPayHourlyMarkTheirKind) {
    // Ann is unmarked first, so her row shows that Pay Salaried marks only the salaried row.
    click(1, PayCol::Mark);
    f->cmdPayroll[PayrollButton::PaySalaried]->click();
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(1));
    // Pay Hourly marks Ann and Dee and still leaves the daily row alone.
    f->cmdPayroll[PayrollButton::PayHourly]->click();
    EXPECT_TRUE(marked(1));
    EXPECT_TRUE(marked(4));
    EXPECT_FALSE(marked(3));
}

TEST_F(PayrollEditingTest, AddingToBasePayTwiceShowsTheBonusOnce) {
    // While the bonus panel is open the memo menu is disabled.
    f->cmdPayroll[PayrollButton::Bonus]->click();
    EXPECT_FALSE(f->fraBonus->isHidden());
    EXPECT_FALSE(f->mnuMemo->isEnabled());
    f->fgHourly->setRow(1);
    f->fgHourly_Click();
    // A click on a bonus-grid row marks it and leaves the amount at $0.00, so Post stays disabled
    // until an amount is typed.
    EXPECT_EQ(f->fgHourly->textMatrix(1, BonusCol::Mark), PayMark);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("$0.00"));
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::PostBonus]->isEnabled());
    f->txtAmount->setText(QStringLiteral("100"));
    EXPECT_TRUE(f->cmdPayroll[PayrollButton::PostBonus]->isEnabled());
    f->cmdPayroll[PayrollButton::PostBonus]->click();
    EXPECT_EQ(f->fgHourly->textMatrix(1, BonusCol::Bonus), QStringLiteral("$100.00"));
    EXPECT_TRUE(f->fgHourly->textMatrix(1, BonusCol::Mark).isEmpty());
    // Posting clears the mark and shows base pay $400.00 + $100.00 = $500.00.
    EXPECT_EQ(f->fgHourly->textMatrix(1, BonusCol::BasePay), QStringLiteral("$500.00"));
    f->cmdPayroll[PayrollButton::AddToBasePay]->click();
    // A second Add to Base Pay leaves $500.00, so the bonus is not added twice.
    EXPECT_EQ(f->fgHourly->textMatrix(1, BonusCol::BasePay), QStringLiteral("$500.00"));
    f->cmdPayroll[PayrollButton::SaveBonus]->click();
    EXPECT_TRUE(f->fraBonus->isHidden());
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // The $100.00 bonus reaches the calculation: $400.00 of hours plus $100.00.
    EXPECT_EQ(cell(1, PayCol::Gross), QStringLiteral("$500.00"));
}

TEST_F(PayrollEditingTest, LeavingBonusesWithoutPostingPutsThemBackToZero) {
    f->cmdPayroll[PayrollButton::Bonus]->click();
    f->ckBonus[BonusBox::AllSalaried]->click(); // all salaried
    EXPECT_EQ(f->fgSalaried->textMatrix(1, BonusCol::Mark), PayMark);
    f->txtAmount->setText(QStringLiteral("75"));
    f->cmdPayroll[PayrollButton::PostBonus]->click();
    // Bob's $1,000.00 plus the $75.00 posted.
    EXPECT_EQ(f->fgSalaried->textMatrix(1, BonusCol::BasePay), QStringLiteral("$1,075.00"));
    // Leaving without saving puts both the bonus and the base pay back.
    f->cmdPayroll[PayrollButton::ExitBonus]->click();
    EXPECT_EQ(f->fgSalaried->textMatrix(1, BonusCol::Bonus), QStringLiteral("$0.00"));
    EXPECT_EQ(f->fgSalaried->textMatrix(1, BonusCol::BasePay), QStringLiteral("$1,000.00"));
    EXPECT_TRUE(f->fraBonus->isHidden());
}

TEST_F(PayrollEditingTest, BonusCheckBoxesExcludeEachOther) {
    f->cmdPayroll[PayrollButton::Bonus]->click();
    // All Hourly marks both hourly rows; row 2 of the hourly grid is Dee.
    f->ckBonus[BonusBox::AllHourly]->click();
    EXPECT_EQ(f->fgHourly->textMatrix(2, BonusCol::Mark), PayMark);
    // Choosing Selected Hourly unchecks All Hourly and clears the marks it made.
    f->ckBonus[BonusBox::SelectedHourly]->click();
    EXPECT_FALSE(f->ckBonus[BonusBox::AllHourly]->isChecked());
    EXPECT_TRUE(f->fgHourly->textMatrix(1, BonusCol::Mark).isEmpty());
    EXPECT_TRUE(f->fgHourly->textMatrix(2, BonusCol::Mark).isEmpty());
    f->fgHourly->setRow(2);
    f->fgHourly_Click();
    f->fgHourly_Click(); // a second click unmarks and puts its bonus back to zero
    EXPECT_TRUE(f->fgHourly->textMatrix(2, BonusCol::Mark).isEmpty());
    EXPECT_EQ(f->fgHourly->textMatrix(2, BonusCol::Bonus), QStringLiteral("$0.00"));
}

TEST_F(PayrollEditingTest, FortyHoursResetsEveryHourlyRowAndBlanksAmounts) {
    click(1, PayCol::Hours);
    // Ann's hours are posted as 35 and Dee's are set to 12 directly on her unmarked row.
    f->txtHours->setText(QStringLiteral("35"));
    f->cmdPayroll[PayrollButton::PostHours]->click();
    f->Row(4).Hours = QStringLiteral("12"); // unmarked row
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // Forty Hours sets every hourly row to 40, marked or not, and drops the bold of posted hours;
    // rows keep their marks, while the tax, gross and net cells are emptied.
    f->cmdPayroll[PayrollButton::AllForty]->click();
    EXPECT_EQ(cell(1, PayCol::Hours), QStringLiteral("40"));
    EXPECT_EQ(cell(4, PayCol::Hours), QStringLiteral("40"));
    EXPECT_EQ(cell(2, PayCol::Hours), QStringLiteral("N/A"));
    EXPECT_EQ(cell(3, PayCol::Hours), QStringLiteral("Day"));
    EXPECT_FALSE(f->fgEmployees->cellFontBold(1, PayCol::Hours));
    EXPECT_TRUE(marked(1));
    for (int c = PayCol::FirstTax; c <= PayCol::Net; ++c)
        EXPECT_TRUE(cell(1, c).isEmpty()) << c;
}

TEST_F(PayrollEditingTest, ClearLastEntryAfterLoadingActsOnRowOne) {
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // With no entry since loading, the last entry row is row 1, so Ann is unmarked and her figures
    // go while her hours stay.
    f->cmdPayroll[PayrollButton::ClearLastEntry]->click();
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(cell(1, PayCol::Gross).isEmpty());
    EXPECT_EQ(cell(1, PayCol::Hours), QStringLiteral("40")); // the hours stay
    // No row is marked any more, so there is nothing to calculate.
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
}

TEST_F(PayrollEditingTest, HoursArePostedBoldIntoTheRowTheyWereOpenedFor) {
    // The hours panel belongs to the row it was opened for; the click on row 2 below does not move
    // it.
    click(1, PayCol::Hours);
    EXPECT_FALSE(f->fraHours->isHidden());
    f->txtHours->setText(QStringLiteral("37.5"));
    click(2, PayCol::Name); // moving elsewhere does not move the entry
    f->cmdPayroll[PayrollButton::PostHours]->click();
    EXPECT_EQ(cell(1, PayCol::Hours), QStringLiteral("37.5"));
    EXPECT_EQ(cell(2, PayCol::Hours), QStringLiteral("N/A"));
    // Posted hours are shown bold at size 12, which Forty Hours later undoes.
    EXPECT_TRUE(f->fgEmployees->cellFontBold(1, PayCol::Hours));
    EXPECT_EQ(f->fgEmployees->cellFontSize(1, PayCol::Hours), 12.0);
    EXPECT_TRUE(f->fraHours->isHidden());
    EXPECT_EQ(f->LastEntryRow, 1);
}

// Empty, or longer than the pay record's Hours field would keep.
TEST_F(PayrollEditingTest, EmptyOrTooLongHoursBeepAndWait) {
    // Each refused post beeps and keeps the panel open with the cell unchanged.
    click(1, PayCol::Hours);
    const QString before = cell(1, PayCol::Hours);
    for (const char* hours : {"", "12345.678"}) {
        f->txtHours->setText(QString::fromLatin1(hours));
        f->cmdPayroll[PayrollButton::PostHours]->click();
    }
    EXPECT_EQ(dialogs->beeps, 2);
    EXPECT_EQ(cell(1, PayCol::Hours), before);
    EXPECT_FALSE(f->fraHours->isHidden());
    f->cmdPayroll[PayrollButton::CancelHours]->click();
    EXPECT_TRUE(f->fraHours->isHidden());
}

TEST_F(PayrollEditingTest, OnlyMarkedHourlyRowsTakeHours) {
    // Bob and Cal are marked but are not hourly, so the Hours click is refused.
    for (int row : {2, 3}) {
        click(row, PayCol::Mark);
        click(row, PayCol::Hours);
        EXPECT_TRUE(f->fraHours->isHidden());
    }
    click(4, PayCol::Hours); // not marked
    // Dee is hourly but unmarked, which makes the third refusal: three beeps and three identical
    // messages.
    EXPECT_EQ(dialogs->beeps, 3);
    EXPECT_EQ(dialogs->messages(),
              std::vector<QString>(3, QStringLiteral("Only hourly employees (Hours) can be changed")));
    EXPECT_EQ(cell(3, PayCol::Hours), QStringLiteral("Day"));
}

TEST_F(PayrollEditingTest, WithPromptsAndAlarmsOffARefusedHoursClickOnlyHidesThePanel) {
    // The row 1 click opens the panel; the refused click on Bob's row hides it without any dialog
    // or beep.
    PromptsOn = AlarmsOn = false;
    click(1, PayCol::Hours);
    click(2, PayCol::Hours);
    EXPECT_TRUE(f->fraHours->isHidden());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->beeps, 0);
}

TEST_F(PayrollEditingTest, TypedStateTaxStandsThroughTheRecalculation) {
    // Dee is marked so that there is a second marked row to stay untouched.
    click(4, PayCol::Mark);
    click(1, PayCol::State);
    EXPECT_EQ(f->fraState->title(), QStringLiteral("Enter New   State Tax"));
    // A cell click disables the employee grid until the panel closes; the box starts from the
    // cell's $0.00.
    EXPECT_FALSE(f->fgEmployees->isEnabled());
    EXPECT_EQ(f->txtState->text(), QStringLiteral("$0.00"));
    f->txtState->setText(QStringLiteral("12.50"));
    f->cmdPayroll[PayrollButton::PostAmount]->click();
    EXPECT_TRUE(f->fgEmployees->isEnabled());
    EXPECT_TRUE(f->fraState->isHidden());
    EXPECT_EQ(cell(1, PayCol::State), QStringLiteral("$12.50"));
    EXPECT_EQ(cell(4, PayCol::State), QStringLiteral("$0.00")); // only that row
    // The typed amount goes into the State total at once: 1250 cents.
    EXPECT_EQ(f->Totals.State, Money::fromCents(1250));
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // A typed tax survives a recalculation while its row stays marked.
    EXPECT_EQ(cell(1, PayCol::State), QStringLiteral("$12.50"));
    click(1, PayCol::Mark); // unmarking forgets it
    click(1, PayCol::Mark);
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // The tax is figured again after the mark is toggled, so the typed $12.50 is gone.
    EXPECT_EQ(cell(1, PayCol::State), QStringLiteral("$0.00"));
}

TEST_F(PayrollEditingTest, AmountForAnUnmarkedRowOrNotANumberIsDiscarded) {
    // Bob is unmarked, so his amount is thrown away and the box is emptied.
    click(2, PayCol::Federal);
    f->txtState->setText(QStringLiteral("5"));
    f->cmdPayroll[PayrollButton::PostAmount]->click();
    EXPECT_TRUE(cell(2, PayCol::Federal).isEmpty());
    EXPECT_TRUE(f->txtState->text().isEmpty());
    f->txtState->setText(QStringLiteral("."));
    f->cmdPayroll[PayrollButton::PostAmount]->click();
    // Both refused posts, the amount for the unmarked row and the lone period, beep.
    EXPECT_EQ(dialogs->beeps, 2);
    f->cmdPayroll[PayrollButton::CancelAmount]->click();
    EXPECT_TRUE(f->fraState->isHidden());
    EXPECT_TRUE(f->fgEmployees->isEnabled());
}

TEST_F(PayrollEditingTest, DeductionTypedInTheAuxGridIsPaidByTheRecalculation) {
    // Toggle Aux swaps the employee grid for the deduction grid.
    f->cmdPayroll[PayrollButton::ToggleAux]->click();
    EXPECT_FALSE(f->fraAux->isHidden());
    EXPECT_TRUE(f->fgEmployees->isHidden());
    // The deduction grid opens the same amount panel, titled for the column, and disables itself
    // while it is open.
    clickAux(1, AuxCol::Insurance);
    EXPECT_EQ(f->fraState->title(), QStringLiteral("Enter New Insurance"));
    EXPECT_FALSE(f->fgAux->isEnabled());
    f->txtState->setText(QStringLiteral("15"));
    f->cmdPayroll[PayrollButton::PostAmount]->click();
    EXPECT_TRUE(f->fgAux->isEnabled());
    EXPECT_EQ(f->fgAux->textMatrix(1, AuxCol::Insurance), QStringLiteral("$15.00"));
    EXPECT_EQ(f->Totals.Insurance, Money::fromCents(1500));
    // The 401k match column refuses edits and explains why.
    clickAux(1, AuxCol::Match401k);
    EXPECT_EQ(dialogs->messages().back(),
              QStringLiteral("The 401k values can not be modified\r\nThey are calculated automatically"));
}

TEST_F(PayrollEditingTest, ManualTaxMenusOpenTheAmountPanelOnTheirColumn) {
    // A menu opens the panel on its column without disabling the grid, unlike a cell click.
    f->mnuState->trigger();
    EXPECT_EQ(f->fraState->title(), QStringLiteral("Manually Enter State Tax"));
    EXPECT_EQ(f->fgEmployees->col(), PayCol::State);
    EXPECT_TRUE(f->fgEmployees->isEnabled());
    // A second menu only retitles the panel; the amount then goes to the current row's Local cell.
    f->mnuLocal->trigger();
    EXPECT_EQ(f->fraState->title(), QStringLiteral("Manually Enter Local Tax"));
    f->txtState->setText(QStringLiteral("3"));
    f->cmdPayroll[PayrollButton::PostAmount]->click();
    EXPECT_EQ(cell(1, PayCol::Local), QStringLiteral("$3.00"));
    click(1, PayCol::Fica);
    // Close Windows hides the panel and leaves the grid enabled.
    f->mnuCloseWindows->trigger();
    EXPECT_TRUE(f->fraState->isHidden());
    EXPECT_TRUE(f->fgEmployees->isEnabled());
}

TEST_F(PayrollEditingTest, MenusTogglePanelsAndTheShade) {
    // The toggle menu shows the shade panel; shade up hides it and shade down shows it again.
    f->mnuToggle->trigger();
    EXPECT_FALSE(f->fraHide->isHidden());
    f->imgShadeUp_Click();
    EXPECT_TRUE(f->fraHide->isHidden());
    f->imgShadeDown_Click(1);
    EXPECT_FALSE(f->fraHide->isHidden());
    f->mnuStateTable->trigger();
    EXPECT_FALSE(f->fraStateTaxes->isHidden());
    f->cmdPayroll[PayrollButton::CloseStateTaxes]->click();
    EXPECT_TRUE(f->fraStateTaxes->isHidden());
    f->mnuBonus->trigger();
    EXPECT_FALSE(f->fraBonus->isHidden());
}

TEST_F(PayrollEditingTest, FinalizeWantsACurrentCalculation) {
    // Finalizing before any calculation is refused with a dialog, and no deposit summary is shown.
    f->cmdPayroll[PayrollButton::Finalize]->click();
    EXPECT_TRUE(f->fraDepositSummary->isHidden());
    EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Finalize Payroll"));
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // After a calculation, Calculate stays disabled until a change makes the figures stale.
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
    f->cmdPayroll[PayrollButton::Finalize]->click();
    EXPECT_FALSE(f->fraDepositSummary->isHidden());
    EXPECT_EQ(f->lblPayment[PaymentLine::Wages]->text(), QStringLiteral("$400.00"));
    // After finalizing, the bonus menu is disabled and the memo menu enabled.
    EXPECT_FALSE(f->mnuBonus->isEnabled());
    EXPECT_TRUE(f->mnuMemo->isEnabled());
    EXPECT_TRUE(f->cmdPrintDeposit[DepositButton::Recreate]->isEnabled());
    f->cmdPrintDeposit[DepositButton::Recreate]->click();
    // New hours since the calculation: finalizing waits for a new one, which can be made.
    click(1, PayCol::Hours);
    f->txtHours->setText(QStringLiteral("41"));
    f->cmdPayroll[PayrollButton::PostHours]->click();
    EXPECT_TRUE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
    dialogs->clear();
    f->cmdPayroll[PayrollButton::Finalize]->click();
    EXPECT_TRUE(f->fraDepositSummary->isHidden());
    // The refused finalize shows exactly one message.
    EXPECT_EQ(dialogs->messages().size(), 1u);
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    f->cmdPayroll[PayrollButton::Finalize]->click();
    EXPECT_FALSE(f->fraDepositSummary->isHidden());
    // 40 × $10.00 + 1 × $15.00 = $415.00.
    EXPECT_EQ(f->lblPayment[PaymentLine::Wages]->text(), QStringLiteral("$415.00")); // 41 hours, one at time and a half
}

TEST_F(PayrollEditingTest, EveryChangeThatStalesTheFiguresAllowsANewCalculation) {
    // Opens the bonus panel and clicks Ann's row in the hourly grid, which marks it, or unmarks it
    // when clicked again.
    const auto openBonusRow = [&] {
        f->cmdPayroll[PayrollButton::Bonus]->click();
        f->fgHourly->setRow(1);
        f->fgHourly_Click();
    };
    // Each change starts from a fresh calculation, must make Calculate enabled again, and after
    // one more calculation must allow finalizing.
    const std::vector<std::pair<QString, std::function<void()>>> changes = {
        {QStringLiteral("posted hours"),
         [&] {
             click(1, PayCol::Hours);
             f->txtHours->setText(QStringLiteral("38"));
             f->cmdPayroll[PayrollButton::PostHours]->click();
         }},
        {QStringLiteral("all hourly to 40"), [&] { f->cmdPayroll[PayrollButton::AllForty]->click(); }},
        {QStringLiteral("posted bonus"),
         [&] {
             openBonusRow();
             f->txtAmount->setText(QStringLiteral("50"));
             f->cmdPayroll[PayrollButton::PostBonus]->click();
             f->cmdPayroll[PayrollButton::SaveBonus]->click();
         }},
        {QStringLiteral("unmarked bonus row"),
         [&] {
             openBonusRow();
             f->fgHourly_Click();
             f->cmdPayroll[PayrollButton::SaveBonus]->click();
         }},
        {QStringLiteral("bonuses left"),
         [&] {
             f->cmdPayroll[PayrollButton::Bonus]->click();
             f->cmdPayroll[PayrollButton::ExitBonus]->click();
         }},
        {QStringLiteral("one of two rows unmarked"),
         [&] {
             // Dee is marked and calculated and then unmarked, leaving Ann as the only marked row.
             click(4, PayCol::Mark);
             f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
             click(4, PayCol::Mark);
         }},
    };
    for (const auto& [change, make] : changes) {
        f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
        ASSERT_FALSE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled()) << change.toStdString();
        make();
        EXPECT_TRUE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled()) << change.toStdString();
        f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
        f->cmdPayroll[PayrollButton::Finalize]->click();
        EXPECT_FALSE(f->fraDepositSummary->isHidden()) << change.toStdString();
        // Recreate is clicked before the next change is tried.
        f->cmdPrintDeposit[DepositButton::Recreate]->click();
    }
    // With no row to pay there is nothing to calculate, whatever changes.
    f->cmdPayroll[PayrollButton::ClearAll]->click();
    f->cmdPayroll[PayrollButton::Bonus]->click();
    f->cmdPayroll[PayrollButton::ExitBonus]->click();
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
}

TEST_F(PayrollEditingTest, UnmarkedRowLosesItsGrossAndNetAtTheNextCalculation) {
    click(4, PayCol::Mark);
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    // Dee's 40 hours at $12.00 give $480.00.
    ASSERT_EQ(cell(4, PayCol::Gross), QStringLiteral("$480.00"));
    click(4, PayCol::Mark);
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    EXPECT_TRUE(cell(4, PayCol::Gross).isEmpty());
    EXPECT_TRUE(cell(4, PayCol::Net).isEmpty());
    // The unmarked row's figures are cleared in the row data as well as in the grid, and the
    // totals hold only Ann's $400.00.
    EXPECT_EQ(f->Row(4).Gross, Money());
    EXPECT_EQ(f->Row(4).NetPay, Money());
    EXPECT_EQ(f->Totals.Gross, Money::fromDollars(400));
    EXPECT_EQ(cell(1, PayCol::Gross), QStringLiteral("$400.00"));
}

TEST_F(PayrollEditingTest, CancelledDaysPromptLeavesNoTypedTaxOrFiguresBehind) {
    Form<frmTables>().ckState->setChecked(true); // 3 % of every gross
    click(3, PayCol::Mark);
    calculateWithDays(QStringLiteral("3"));
    // Three days at Cal's $80.00 give $240.00.
    ASSERT_EQ(cell(3, PayCol::Gross), QStringLiteral("$240.00"));
    click(3, PayCol::Mark); // unmarked and marked again: the days are asked anew
    click(3, PayCol::Mark);
    click(3, PayCol::State);
    f->txtState->setText(QStringLiteral("5"));
    // The posting below asks for Cal's days again, and this queued nullopt is its answer.
    dialogs->answerInput(std::nullopt);
    f->cmdPayroll[PayrollButton::PostAmount]->click(); // posts the amount and calculates
    // With no days, Cal is unmarked and his typed $5.00 is dropped along with his figures.
    EXPECT_FALSE(marked(3));
    for (int c = PayCol::FirstTax; c <= PayCol::Net; ++c)
        EXPECT_TRUE(cell(3, c).isEmpty()) << c;
    EXPECT_EQ(f->Row(3).Gross, Money());
    EXPECT_EQ(f->Row(3).NetPay, Money());
    EXPECT_EQ(f->Totals.Gross, Money::fromDollars(400));
    // 3% of Ann's $400.00 is $12.00.
    EXPECT_EQ(f->Totals.State, Money::fromDollars(12)); // Ann's 3 % alone

    click(3, PayCol::Mark);
    calculateWithDays(QStringLiteral("2"));
    // Two days give $160.00, and 3% of that is $4.80.
    EXPECT_EQ(cell(3, PayCol::State), QStringLiteral("$4.80")); // figured, not the typed $5.00
}

TEST_F(PayrollEditingTest, ClearAllBlanksMarksAndAmounts) {
    f->cmdPayroll[PayrollButton::PayAll]->click();
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    f->cmdPayroll[PayrollButton::ClearAll]->click();
    for (int row = 1; row <= 4; ++row) {
        EXPECT_FALSE(marked(row));
        EXPECT_TRUE(cell(row, PayCol::Net).isEmpty());
    }
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
}

TEST_F(PayrollEditingTest, UnreadableRateStopsTheCalculation) {
    // With an empty Medicare rate the calculation stops at one dialog, before any gross is shown.
    Form<frmTables>().TxtTables[TaxBox::MedicareRate]->setText(QString());
    f->cmdPayroll[PayrollButton::CalculateTaxes]->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text,
              QStringLiteral("The Medicare Rate on the Tax Tables screen is not a number\r\n"
                             "Correct it, then Calculate the Taxes again"));
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("Tax Tables"));
    EXPECT_TRUE(cell(1, PayCol::Gross).isEmpty());
    // Calculate stays enabled so the run can be tried again once the rate is corrected.
    EXPECT_TRUE(f->cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
}

TEST_F(PayrollEditingTest, EntryBoxesTakeOnlyMoneyKeysAndDropTheirZero) {
    f->txtState->setText(QStringLiteral("$0.00"));
    // A digit typed into a box showing $0.00 replaces that text instead of adding to it.
    type(f->txtState, Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(f->txtState->text(), QStringLiteral("7"));
    // The letter is refused while digits and the period are kept, which leaves "8.5".
    type(f->txtHours, Qt::Key_X, QStringLiteral("x"));
    type(f->txtHours, Qt::Key_8, QStringLiteral("8"));
    type(f->txtHours, Qt::Key_Period, QStringLiteral("."));
    type(f->txtHours, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(f->txtHours->text(), QStringLiteral("8.5"));

    f->cmdPayroll[PayrollButton::Bonus]->click();
    f->txtAmount->setText(QStringLiteral("$0.00"));
    // A zero amount keeps Post Bonus disabled.
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::PostBonus]->isEnabled());
    type(f->txtAmount, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("5"));
    EXPECT_TRUE(f->cmdPayroll[PayrollButton::PostBonus]->isEnabled());
    // Backspace empties the box, and an empty amount disables Post Bonus again.
    type(f->txtAmount, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_TRUE(f->txtAmount->text().isEmpty());
    EXPECT_FALSE(f->cmdPayroll[PayrollButton::PostBonus]->isEnabled());
}

// The amount panel disables the grid it was opened from; a click in the other grid
// may open it again over the first. However it closes, both grids answer clicks again.
TEST_F(PayrollEditingTest, BothGridsAnswerClicksAgainOnceTheAmountPanelCloses) {
    // Says which grid opens the amount panel in each step of a case.
    enum class From { Employees, Aux };
    struct Case {
        const char* rule;
        std::vector<From> opened;
        std::function<void(frmPayroll&)> close;
    };
    const auto post = [](frmPayroll& p) {
        p.txtState->setText(QStringLiteral("5"));
        p.cmdPayroll[PayrollButton::PostAmount]->click();
    };
    const auto cancel = [](frmPayroll& p) { p.cmdPayroll[PayrollButton::CancelAmount]->click(); };
    // Shows the employee grid again if the deduction grid is in front, then clicks Ann's Hours
    // cell.
    const auto hoursClick = [this](frmPayroll& p) {
        if (p.fgEmployees->isHidden()) p.cmdPayroll[PayrollButton::ToggleAux]->click();
        click(1, PayCol::Hours);
    };
    const std::vector<Case> cases = {
        {"a state tax posted", {From::Employees}, post},
        {"an insurance posted over an open state tax", {From::Employees, From::Aux}, post},
        {"a state tax posted over an open insurance", {From::Aux, From::Employees}, post},
        {"an insurance cancelled over an open state tax", {From::Employees, From::Aux}, cancel},
        {"an hours click over an open insurance", {From::Aux}, hoursClick},
    };
    // The cases run one after another on the same screen, so each starts with whichever grid the
    // previous case left in front.
    for (const Case& c : cases) {
        for (From from : c.opened) {
            const bool aux = from == From::Aux;
            // Toggles only when the wrong grid is in front: wanting the deduction grid while it is
            // hidden gives true != false and toggles, while wanting the employee grid while the
            // deduction grid is hidden gives true != true and does not.
            if (f->fgAux->isHidden() != !aux) f->cmdPayroll[PayrollButton::ToggleAux]->click();
            if (aux)
                clickAux(1, AuxCol::Insurance);
            else
                click(1, PayCol::State);
        }
        // The panel must be open before the closing step, or the case proves nothing.
        ASSERT_FALSE(f->fraState->isHidden()) << c.rule;
        c.close(*f);
        EXPECT_TRUE(f->fraState->isHidden()) << c.rule;
        EXPECT_TRUE(f->fgEmployees->isEnabled()) << c.rule;
        EXPECT_TRUE(f->fgAux->isEnabled()) << c.rule;
    }
}
