/*
 * Drives the employee screen through its widgets and checks both what the form shows and what
 * reaches Employees.txt. The fixture copies the shipped state-tax file into the program folder and
 * fills the form's state list from it before any test runs. Each test then writes records with
 * WriteEmployees, shows the form, loads rows or fills in a new employee, clicks Save, and reads
 * records back with ReadEmployee or compares the raw file bytes. Keys go in as synthetic key
 * events through Type and Press, so the form's own key filters run; some focus handlers are also
 * called directly. Message boxes and beeps are captured by the dialogs recorder, and each answer
 * is queued before the question that consumes it.
 */
#include "DataFiles.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "Main.h"
#include "PayEngine.h"
#include "RecordSupport.h"
#include "Suppliers.h"
#include "TestSupport.h"
#include "WebPage.h"
#include "frmEmployees.h"
#include "frmPayroll.h"
#include "frmStartup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using testrecords::Employee;
using testrecords::ReadEmployee;
using testrecords::WriteEmployees;

// Sends one KeyPress per character, with key code 0 and the character as the event text. Handlers
// that read the text therefore see every character. The given modifiers go on each event, as Shift
// does for the "$" further down. No release events are sent.
void Type(QWidget* box, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, modifiers, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Sends a single KeyPress that carries a key code but no text. It is for keys such as Tab and
// Backspace, which the form handles by their code.
void Press(QWidget* box, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

// Fixture for the employee screen; every test uses it, so each starts with StateTaxes.txt in the
// program folder and the state list already filled.
class EmployeeScreen : public ProgramFolderTest {
protected:
    EmployeeScreen() {
        copyShipped(QStringLiteral("StateTaxes.txt"));
        // The state lists come from StateTaxes.txt at start-up: name, rate, maximum.
        TextInput states = OpenInput(u"/StateTaxes.txt");
        // Reads exactly StateCount triples. Each readText advances the input, so the two discarded
        // reads are what skip the rate and the maximum; dropping either one would put rates into
        // the list of names.
        for (int k = 1; k <= StateCount; ++k) {
            screen.cboStates->addItem(states.readText());
            states.readText();
            states.readText();
        }
    }

    // Indexes the form's text-box array by EmployeeBox constants. Index 0 is the name box: the
    // thirty-character test types through EmployeeBox::Name and then reads box(0).
    QLineEdit* box(int index) const { return screen.txtEmployee[index]; }
    // Returns the whole file as raw bytes, for byte-for-byte comparisons before and after a save.
    QByteArray employeeFile() const { return readFile(QStringLiteral("/Employees.txt")); }

    // What a user fills in for a new employee before saving.
    void fillNewEmployee(const QString& name) {
        // The name is typed rather than set with setText, so the name box's length limit applies
        // to it.
        Type(box(EmployeeBox::Name), name);
        // Marital status, pay status and frequency are the choices Save insists on for a new
        // record; leaving them unset is refused, as a later test shows.
        screen.cboStatus->setCurrentIndex(0);
        screen.cboDependents->setCurrentIndex(1);
        screen.cboPayStatus->setCurrentIndex(0);
        screen.cboFrequency->setCurrentIndex(0);
        // setText bypasses the box's key filter, so the dollar sign and the cents go in exactly as
        // written.
        box(EmployeeBox::PayRate)->setText(QStringLiteral("$15.00"));
    }

    // Selecting a row does not load it by itself. The Load click copies that record into the
    // controls, after which Load is disabled and Save enabled.
    void loadRow(int row) {
        screen.lstEmployees->setCurrentRow(row);
        screen.cmdEmployee[EmployeeButton::Load]->click();
    }

    // Bound when the fixture is constructed. Member initializers run before the constructor body,
    // so the body can already use screen.
    frmEmployees& screen = Form<frmEmployees>();
};

// With no employee file, Show asks once for the first employee, and new employees are numbered
// from 1001. Each save appends one record of fixed length, so record n holds number 1000 + n.
TEST_F(EmployeeScreen, FirstEmployeeIsNumber1001AtRecord1AndTheTenthIs1010) {
    screen.Show();
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral("Create your 1st Employee Now")});
    EXPECT_EQ(dialogs->shown.at(0).title, QString());
    EXPECT_FALSE(screen.lblNoEmployees->isHidden());
    EXPECT_FALSE(screen.fraEmployee->isHidden());
    // Box 0 is painted yellow when the form opens with no employees.
    EXPECT_EQ(box(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
    for (int n = 1; n <= 10; ++n) {
        // The first round uses the number that Show already placed in the form; only the later
        // rounds ask Create New for the next number.
        if (n > 1) screen.cmdEmployee[EmployeeButton::CreateNew]->click();
        EXPECT_EQ(box(EmployeeBox::EmployeeNo)->text(), QString::number(1000 + n));
        fillNewEmployee(QStringLiteral("Employee %1").arg(n));
        screen.cmdEmployee[EmployeeButton::Save]->click();
    }
    // Worked: ten saves give 10 × EmployeeRecord::Length bytes. Any separator or padding beyond
    // the fixed record length would make the file size differ.
    EXPECT_EQ(employeeFile().size(), 10 * EmployeeRecord::Length);
    EXPECT_EQ(ReadEmployee(1).EmployeeNo.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(ReadEmployee(10).EmployeeNo.trimmed(), QStringLiteral("1010"));
    EXPECT_EQ(ReadEmployee(10).Name.trimmed(), QStringLiteral("Employee 10"));
    EXPECT_EQ(screen.lstEmployees->count(), 10);
    // Saving a new employee also creates its per-number folders under Employees and Pictures, here
    // the ones for 1010.
    EXPECT_TRUE(QDir(path(QStringLiteral("/Employees/1010"))).exists());
    EXPECT_TRUE(QDir(path(QStringLiteral("/Pictures/1010"))).exists());
    // After a save the edit frame is hidden again.
    EXPECT_TRUE(screen.fraEmployee->isHidden());
    // Only the start-up prompt is recorded: none of the ten saves raised a message.
    EXPECT_EQ(dialogs->messages().size(), 1u);
}

// Each list item is the stored name left-justified to 30 characters. Items come in file order, so
// Zed comes before Ann, not in alphabetical order. Nothing is selected, and no prompt is shown
// when records already exist.
TEST_F(EmployeeScreen, ListShowsEveryStoredNamePaddedInRecordOrder) {
    WriteEmployees({Employee(1, QStringLiteral("Zed Young")), Employee(2, QStringLiteral("Ann Bell"))});
    screen.Show();
    ASSERT_EQ(screen.lstEmployees->count(), 2);
    EXPECT_EQ(screen.lstEmployees->item(0)->text(), QStringLiteral("Zed Young").leftJustified(30));
    EXPECT_EQ(screen.lstEmployees->item(1)->text(), QStringLiteral("Ann Bell").leftJustified(30));
    EXPECT_TRUE(screen.lstEmployees->selectedItems().isEmpty());
    EXPECT_TRUE(screen.fraEmployee->isHidden());
    EXPECT_TRUE(screen.lblNoEmployees->isHidden());
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(EmployeeScreen, LoadingAndSavingLeavesTheRecordByteForByte) {
    // Record 1 holds raw and odd-cent money values, a float percent and a termination date.
    // Load-then-save has to reproduce the exact bytes of each one, so any rounding or reformatting
    // on the way through the controls would show up as a file difference.
    EmployeeRecord first = Employee(1);
    first.YTDGross = Money::fromRaw(4610255);
    first.YTDChildSupport = Money::fromCents(707);
    first.YTD401k = Money::fromCents(909);
    first.Percent401k = 3.3f;
    first.TerminationDate = QStringLiteral("12/31/2025");
    EmployeeRecord second = Employee(2, QStringLiteral("Lee Park"));
    // This state code is not one the list offers; it must still be written back as it was stored.
    second.State = QStringLiteral("Ne"); // as older versions stored New York
    second.PayStatus = QStringLiteral("Flat Rate");
    second.PayFrequency = FlatRateFrequency;
    second.PayRate = QStringLiteral("$0.00");
    // The flag holds -1 here rather than 0, and it must round-trip unchanged.
    second.NonResident = -1;
    WriteEmployees({first, second});
    const QByteArray before = employeeFile();
    screen.Show();
    // Every row is compared with the file as it was before the first save. The second comparison
    // therefore also shows that the first save changed nothing.
    for (int row : {0, 1}) {
        loadRow(row);
        // The ASSERT stops the loop early: clicking a disabled Save would prove nothing about
        // round-tripping.
        EXPECT_FALSE(screen.cmdEmployee[EmployeeButton::Load]->isEnabled());
        ASSERT_TRUE(screen.cmdEmployee[EmployeeButton::Save]->isEnabled());
        screen.cmdEmployee[EmployeeButton::Save]->click();
        EXPECT_EQ(employeeFile(), before) << "row " << row;
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(EmployeeScreen, LoadedEmployeeShowsInEveryControl) {
    EmployeeRecord e = Employee(1);
    // The two-letter code is stored; the form is expected to show the full name that the state
    // list holds.
    e.State = QStringLiteral("NY");
    // MaritalStatus 1 is expected to show as Married in the status list.
    e.MaritalStatus = 1;
    e.InsurancePerPay = Money::fromCents(2500);
    e.YTDFica = Money::fromCents(12345);
    e.TerminationDate = QStringLiteral("01/31/2026");
    WriteEmployees({e});
    screen.Show();
    loadRow(0);
    EXPECT_FALSE(screen.fraEmployee->isHidden());
    EXPECT_EQ(box(0)->text(), QStringLiteral("Pat Doe"));
    EXPECT_EQ(screen.cboStates->currentText(), QStringLiteral("New York"));
    EXPECT_EQ(screen.cboStatus->currentText(), QStringLiteral("Married"));
    EXPECT_EQ(screen.cboDependents->currentText(), QStringLiteral("2"));
    EXPECT_EQ(screen.cboPayStatus->currentText(), QStringLiteral("Hourly"));
    EXPECT_EQ(screen.cboFrequency->currentText(), QStringLiteral("Weekly"));
    EXPECT_EQ(box(EmployeeBox::PayRate)->text(), QStringLiteral("$18.50"));
    EXPECT_EQ(box(EmployeeBox::Insurance)->text(), QStringLiteral("$25.00"));
    // The percent shows as a plain number, never in currency form.
    EXPECT_EQ(box(EmployeeBox::Percent401k)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(box(EmployeeBox::Label401k)->text(), QStringLiteral("401k Contribution"));
    EXPECT_EQ(box(EmployeeBox::YTDFica)->text(), QStringLiteral("$123.45"));
    EXPECT_EQ(screen.DTStart->date(), QDate(2020, 3, 2));
    EXPECT_EQ(screen.txtTermination->text(), QStringLiteral("01/31/2026"));
    // The employee number and every year-to-date box are read-only, so the user cannot type into
    // them.
    EXPECT_TRUE(box(EmployeeBox::EmployeeNo)->isReadOnly());
    for (const auto& [index, field] : YearToDateBoxes)
        EXPECT_TRUE(box(index)->isReadOnly()) << index;
}

TEST_F(EmployeeScreen, NewEmployeeAfterALoadedOneStartsFromAClearedRecord) {
    EmployeeRecord loaded = Employee(1);
    for (const auto& [index, field] : YearToDateBoxes)
        loaded.*field = Money::fromCents(100 + index);
    loaded.NonResident = -1;
    loaded.TerminationDate = QStringLiteral("05/01/2026");
    WriteEmployees({loaded});
    screen.Show();
    loadRow(0);
    // Add after a load has to start from a cleared record. It gets the next number, 1002, zero
    // year-to-date amounts, a zero NonResident flag, a blank termination date and no state.
    screen.mnuAdd->trigger();
    EXPECT_EQ(box(EmployeeBox::EmployeeNo)->text(), QStringLiteral("1002"));
    EXPECT_EQ(box(EmployeeBox::YTDGross)->text(), QStringLiteral("$0.00"));
    // A percent is never shown as currency; what the user types replaces its zero.
    EXPECT_EQ(box(EmployeeBox::Percent401k)->text(), QStringLiteral("0"));
    Type(box(EmployeeBox::Percent401k), QStringLiteral("6.5"));
    EXPECT_EQ(box(EmployeeBox::Percent401k)->text(), QStringLiteral("6.5"));
    // No state is offered that the user did not choose.
    EXPECT_EQ(screen.cboStates->currentIndex(), -1);
    // Save stays disabled until the required choices are made; fillNewEmployee makes them and so
    // enables it.
    EXPECT_FALSE(screen.cmdEmployee[EmployeeButton::Save]->isEnabled());
    fillNewEmployee(QStringLiteral("New Hire"));
    EXPECT_TRUE(screen.cmdEmployee[EmployeeButton::Save]->isEnabled());
    screen.cmdEmployee[EmployeeButton::Save]->click();
    const EmployeeRecord saved = ReadEmployee(2);
    for (const auto& [index, field] : YearToDateBoxes)
        EXPECT_EQ(saved.*field, Money()) << index;
    EXPECT_EQ(saved.NonResident, 0);
    EXPECT_EQ(saved.TerminationDate.trimmed(), QString());
    // An untouched start date takes the date the form resets to, the same one seen in the
    // combo-reset test, and is stored as an OLE date number.
    EXPECT_EQ(saved.StartDate, OleDateOf(QDate(2026, 6, 15)));
    EXPECT_EQ(saved.Percent401k, 6.5f);
    EXPECT_EQ(saved.State.trimmed(), QString()); // none chosen, none saved
    // Adding record 2 leaves the bytes of record 1 exactly as they were written.
    EXPECT_EQ(ReadEmployee(1).encode(), loaded.encode());
}

// ResetEmployeeCombos sets all five lists to no choice, the state list included. It also puts both
// date pickers back on the reset date, whatever the loaded record held; here that was a 2025
// effective date.
TEST_F(EmployeeScreen, ResettingTheListsClearsEveryChoiceTheStateIncluded) {
    EmployeeRecord e = Employee(1);
    e.MaritalStatus = 1;
    e.PayFrequency = 2;
    e.RateEffectiveDate = OleDateOf(QDate(2025, 1, 1));
    WriteEmployees({e});
    screen.Show();
    loadRow(0);
    screen.ResetEmployeeCombos();
    for (QComboBox* list :
         {screen.cboStates, screen.cboStatus, screen.cboDependents, screen.cboPayStatus, screen.cboFrequency})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(screen.DTStart->date(), QDate(2026, 6, 15));
    EXPECT_EQ(screen.dtEffective->date(), QDate(2026, 6, 15));
}

// The name box holds at most 30 characters. Worked: "Maximilian Bartholomew Fitzroy" is
// 10+1+11+1+7 = 30, so the typed X is dropped. The saved Name field and the list item are both
// exactly those 30 characters.
TEST_F(EmployeeScreen, NameOfThirtyOneCharactersIsCutToThirty) {
    screen.Show();
    const QString name = QStringLiteral("Maximilian Bartholomew Fitzroy");
    fillNewEmployee(name + QStringLiteral("X"));
    EXPECT_EQ(box(0)->text(), name);
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(ReadEmployee(1).Name, name);
    EXPECT_EQ(screen.lstEmployees->item(0)->text(), name);
}

// Choosing Flat Rate in either list selects Flat Rate in the other, sets Pay Rate to $0.00 and
// disables the box. Leaving Flat Rate enables the box again. Daily mirrors between the two lists
// in the same way.
TEST_F(EmployeeScreen, FlatRateInEitherListSetsTheOtherAndLocksPayRate) {
    screen.Show();
    QLineEdit* payRate = box(EmployeeBox::PayRate);
    payRate->setText(QStringLiteral("$12.00"));
    screen.cboFrequency->setCurrentIndex(FlatRateFrequency);
    EXPECT_EQ(screen.cboPayStatus->currentText(), QStringLiteral("Flat Rate"));
    EXPECT_EQ(payRate->text(), QStringLiteral("$0.00"));
    EXPECT_FALSE(payRate->isEnabled());
    screen.cboPayStatus->setCurrentIndex(0);
    EXPECT_TRUE(payRate->isEnabled());

    // Frequency is moved off Flat Rate and a pay rate typed in again before the second half, so
    // the zeroing seen next is caused by the pay-status list.
    screen.cboFrequency->setCurrentIndex(0);
    payRate->setText(QStringLiteral("$12.00"));
    screen.cboPayStatus->setCurrentIndex(FlatRateStatus);
    EXPECT_EQ(screen.cboFrequency->currentText(), QStringLiteral("Flat Rate"));
    EXPECT_EQ(payRate->text(), QStringLiteral("$0.00"));
    EXPECT_FALSE(payRate->isEnabled());
    screen.cboPayStatus->setCurrentText(QStringLiteral("Hourly"));
    EXPECT_TRUE(payRate->isEnabled());

    screen.cboFrequency->setCurrentIndex(DailyFrequency);
    EXPECT_EQ(screen.cboPayStatus->currentText(), QStringLiteral("Daily"));
    // Pay status already shows Daily after the mirror above. Picking the same index again would
    // not emit a change signal, so the list first moves to index 1 and then back to DailyStatus.
    screen.cboPayStatus->setCurrentIndex(1);
    screen.cboPayStatus->setCurrentIndex(DailyStatus);
    EXPECT_EQ(screen.cboFrequency->currentText(), QStringLiteral("Daily"));
}

// Whether Pay Rate is locked follows the record just loaded. Loading the flat-rate row disables
// the box, and loading the hourly row after it enables the box again, so nothing carries over from
// the previous load.
TEST_F(EmployeeScreen, LoadedFlatRateEmployeeHasPayRateLocked) {
    EmployeeRecord e = Employee(1);
    e.PayStatus = QStringLiteral("Flat Rate");
    e.PayFrequency = FlatRateFrequency;
    e.PayRate = QStringLiteral("$0.00");
    WriteEmployees({Employee(1, QStringLiteral("Hourly One")), e});
    screen.Show();
    loadRow(1);
    EXPECT_FALSE(box(EmployeeBox::PayRate)->isEnabled());
    loadRow(0);
    EXPECT_TRUE(box(EmployeeBox::PayRate)->isEnabled());
}

// A focus pass through a money box keeps its amount. GotFocus remembers the value and enables
// Restore. LostFocus formats a typed 30 as $30.00. Restore puts back the $25.00 remembered on
// entry and then disables itself.
TEST_F(EmployeeScreen, MoneyBoxPassedThroughKeepsItsAmountAndRestoreBringsBackTheOneItHad) {
    EmployeeRecord e = Employee(1);
    e.InsurancePerPay = Money::fromCents(2500);
    WriteEmployees({e});
    screen.Show();
    loadRow(0);
    EXPECT_FALSE(screen.mnuRestore->isEnabled());
    screen.txtEmployee_GotFocus(EmployeeBox::Insurance);
    EXPECT_EQ(box(EmployeeBox::Insurance)->text(), QStringLiteral("$25.00"));
    EXPECT_TRUE(screen.mnuRestore->isEnabled());
    screen.txtEmployee_LostFocus(EmployeeBox::Insurance);
    EXPECT_EQ(box(EmployeeBox::Insurance)->text(), QStringLiteral("$25.00"));
    box(EmployeeBox::Insurance)->setText(QStringLiteral("30"));
    screen.txtEmployee_LostFocus(EmployeeBox::Insurance);
    EXPECT_EQ(box(EmployeeBox::Insurance)->text(), QStringLiteral("$30.00"));
    screen.mnuRestore->trigger();
    EXPECT_EQ(box(EmployeeBox::Insurance)->text(), QStringLiteral("$25.00"));
    EXPECT_FALSE(screen.mnuRestore->isEnabled());

    // Pay Rate keeps its amount in view when it gets the focus.
    screen.txtEmployee_GotFocus(EmployeeBox::PayRate);
    EXPECT_EQ(box(EmployeeBox::PayRate)->text(), QStringLiteral("$18.50"));
}

// After focusing the name box, Restore is enabled, yet triggering it leaves the loaded name as it
// was.
TEST_F(EmployeeScreen, RestoreWithoutARememberedMoneyBoxChangesNothing) {
    WriteEmployees({Employee(1)});
    screen.Show();
    loadRow(0);
    screen.txtEmployee_GotFocus(EmployeeBox::Name);
    EXPECT_TRUE(screen.mnuRestore->isEnabled());
    screen.mnuRestore->trigger();
    EXPECT_EQ(box(EmployeeBox::Name)->text(), QStringLiteral("Pat Doe"));
}

// The money-box key filter at work: Tab leaves $0.00 alone, and the first typed key empties a zero
// amount. Worked: "12a.345" gives 12.34, because the letter is dropped and a third decimal is
// refused. A shifted "$" empties the box. Typing stops at ten characters, so "12345678.99" keeps
// only 12345678.9.
TEST_F(EmployeeScreen, MoneyKeysEmptyAZeroAmountAndAreFiltered) {
    screen.Show();
    QLineEdit* fee = box(EmployeeBox::SupportFee);
    EXPECT_EQ(fee->text(), QStringLiteral("$0.00"));
    Press(fee, Qt::Key_Tab);
    EXPECT_EQ(fee->text(), QStringLiteral("$0.00"));
    Type(fee, QStringLiteral("12a.345"));
    EXPECT_EQ(fee->text(), QStringLiteral("12.34"));
    Type(fee, QStringLiteral("$"), Qt::ShiftModifier);
    EXPECT_EQ(fee->text(), QString());
    Type(fee, QStringLiteral("12345678.99"));
    EXPECT_EQ(fee->text(), QStringLiteral("12345678.9"));
    // Ten typed characters shown in currency form are not cut.
    fee->setText(QStringLiteral("123456.78"));
    screen.txtEmployee_LostFocus(EmployeeBox::SupportFee);
    // The formatted text is 11 characters long; the ten-character limit applies only to typing.
    EXPECT_EQ(fee->text(), QStringLiteral("$123,456.78"));
}

// Uses real focus moves and Tab presses rather than direct handler calls, so the form's focus
// rules and its key handling run together.
TEST_F(EmployeeScreen, TabbingThroughTheMoneyBoxesFollowsTheirFocusRules) {
    EmployeeRecord e = Employee(1);
    e.InsurancePerPay = Money::fromCents(2500);
    WriteEmployees({e});
    screen.Show();
    screen.activateWindow();
    // Focus moves within the active window only: wait for the window to become active.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &screen; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), &screen);
    loadRow(0);
    // Opens the personal frame before any box is given focus.
    screen.cmdEmployee[EmployeeButton::TogglePersonal]->click();
    QLineEdit* insurance = box(EmployeeBox::Insurance);
    insurance->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(insurance->hasFocus());
    // Passing through keeps the amount; it comes in selected, so a typed one replaces it.
    EXPECT_EQ(insurance->text(), QStringLiteral("$25.00"));
    EXPECT_EQ(insurance->selectedText(), QStringLiteral("$25.00"));
    Press(insurance, Qt::Key_Tab);
    EXPECT_EQ(insurance->text(), QStringLiteral("$25.00"));
    QLineEdit* support = box(EmployeeBox::ChildSupport);
    // Tab from Insurance moves the focus on to Child Support.
    ASSERT_EQ(QApplication::focusWidget(), support);
    // Emptied and left: a beep, and the box keeps the focus.
    Press(support, Qt::Key_Backspace);
    Press(support, Qt::Key_Tab);
    EXPECT_EQ(dialogs->beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), support);
    // Typing 5 and then Tab formats the amount as $5.00 and lets the focus move on.
    Type(support, QStringLiteral("5"));
    Press(support, Qt::Key_Tab);
    EXPECT_EQ(support->text(), QStringLiteral("$5.00"));
    // The No answer is queued before the Tab that lands on the 401k percent, where the form asks
    // whether to clear it. No keeps the percentage.
    dialogs->answer(MsgAnswer::No);
    Press(box(EmployeeBox::SupportFee), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box(EmployeeBox::Percent401k));
    EXPECT_EQ(dialogs->messages(),
              std::vector<QString>{QStringLiteral("Would you like to Clear Percentage?")});
    // Restore now acts on the support fee, putting $0.00 back into it.
    screen.mnuRestore->trigger();
    EXPECT_EQ(box(EmployeeBox::SupportFee)->text(), QStringLiteral("$0.00"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    // Worked: insurance stays at 2500 cents, and the typed 5 dollars of child support is saved as
    // 500 cents.
    EXPECT_EQ(ReadEmployee(1).InsurancePerPay, Money::fromCents(2500));
    EXPECT_EQ(ReadEmployee(1).ChildSupportPerPay, Money::fromCents(500));
}

// Leaving a money box whose text is not a number empties it; "1.2.3" fails because it has two
// decimal points. A beep sounds only while AlarmsOn is true. An empty additional-withholding box
// shows $0.00 when left.
TEST_F(EmployeeScreen, NonNumericAmountBeepsAndIsEmptied) {
    screen.Show();
    QLineEdit* support = box(EmployeeBox::ChildSupport);
    support->setText(QStringLiteral("1.2.3"));
    screen.txtEmployee_LostFocus(EmployeeBox::ChildSupport);
    EXPECT_EQ(support->text(), QString());
    EXPECT_EQ(dialogs->beeps, 1);
    // With alarms off, the second bad amount is still refused, but the beep count stays at 1.
    AlarmsOn = false;
    support->setText(QStringLiteral("x"));
    screen.txtEmployee_LostFocus(EmployeeBox::ChildSupport);
    EXPECT_EQ(dialogs->beeps, 1);
    // Additional withholding left empty shows zero.
    box(EmployeeBox::ExtraWithholding)->clear();
    screen.txtEmployee_LostFocus(EmployeeBox::ExtraWithholding);
    EXPECT_EQ(box(EmployeeBox::ExtraWithholding)->text(), QStringLiteral("$0.00"));
}

// An emptied pay rate is saved as $0.00, a cleared percentage as 0, and non-numeric insurance text
// as zero money. The Yes answer is queued before GotFocus asks its question.
TEST_F(EmployeeScreen, EmptyPayRateAndClearedPercentageSaveAsZero) {
    WriteEmployees({Employee(1)});
    screen.Show();
    loadRow(0);
    box(EmployeeBox::PayRate)->clear();
    dialogs->answer(MsgAnswer::Yes);
    screen.txtEmployee_GotFocus(EmployeeBox::Percent401k);
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Would you like to Clear Percentage?"));
    EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Clear 401k Percentage"));
    EXPECT_EQ(box(EmployeeBox::Percent401k)->text(), QString());
    box(EmployeeBox::Insurance)->setText(QStringLiteral("n/a"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    const EmployeeRecord saved = ReadEmployee(1);
    EXPECT_EQ(saved.PayRate.trimmed(), QStringLiteral("$0.00"));
    EXPECT_EQ(saved.Percent401k, 0.0f);
    EXPECT_EQ(saved.InsurancePerPay, Money());
    // The only message is the Clear Percentage question; Save raised none of its own for these
    // values.
    EXPECT_EQ(dialogs->messages().size(), 1u);
}

// Answering No leaves the loaded 3.5 in the percentage box.
TEST_F(EmployeeScreen, PercentageKeptWhenTheClearQuestionIsAnsweredNo) {
    WriteEmployees({Employee(1)});
    screen.Show();
    loadRow(0);
    dialogs->answer(MsgAnswer::No);
    screen.txtEmployee_GotFocus(EmployeeBox::Percent401k);
    EXPECT_EQ(box(EmployeeBox::Percent401k)->text(), QStringLiteral("3.5"));
}

// Add and then Cancel Add empties the employee number and disables Save. When Save is clicked
// after fillNewEmployee, it shows a Save Employee message about the number, leaves the file
// byte-identical and keeps the frame open.
TEST_F(EmployeeScreen, SaveWithoutAValidEmployeeNumberIsRefused) {
    WriteEmployees({Employee(1)});
    const QByteArray before = employeeFile();
    screen.Show();
    screen.mnuAdd->trigger();
    fillNewEmployee(QStringLiteral("Never Saved"));
    screen.cmdEmployee[EmployeeButton::CancelAdd]->click(); // Cancel Add New empties the number
    EXPECT_EQ(box(EmployeeBox::EmployeeNo)->text(), QString());
    EXPECT_FALSE(screen.cmdEmployee[EmployeeButton::Save]->isEnabled());
    fillNewEmployee(QStringLiteral("Never Saved"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Save Employee"));
    EXPECT_TRUE(dialogs->shown.back().text.contains(QStringLiteral("no valid Employee No.")));
    EXPECT_EQ(employeeFile(), before);
    EXPECT_FALSE(screen.fraEmployee->isHidden());
}

// A new record missing its marital status, pay status and frequency is refused with one message
// naming all three. The file either does not exist or is still empty.
TEST_F(EmployeeScreen, NewEmployeeWithoutThePayRunChoicesIsRefused) {
    screen.Show();
    Type(box(0), QStringLiteral("Half Done"));
    screen.cboDependents->setCurrentIndex(0);
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(
        dialogs->shown.back().text,
        QStringLiteral("Please choose the Marital Status, Pay Status and Pay Frequency before saving."));
    EXPECT_FALSE(exists(QStringLiteral("/Employees.txt")) && !employeeFile().isEmpty());
}

// A loaded record is saved even when its stored pay status, dependents and marital status match no
// list entry. The lists show no choice, and Save writes the stored values back unchanged along
// with the edited city, with no message.
TEST_F(EmployeeScreen, LoadedEmployeeSavesWhatItHoldsWithoutThePayRunChoices) {
    EmployeeRecord e = Employee(1);
    e.PayStatus = QStringLiteral("Commission"); // not a word of the list; the pay run takes it
    e.Dependents = QString();
    e.MaritalStatus = 7;
    WriteEmployees({e});
    screen.Show();
    loadRow(0);
    EXPECT_EQ(screen.cboPayStatus->currentIndex(), -1);
    EXPECT_EQ(screen.cboStatus->currentIndex(), -1);
    box(EmployeeBox::City)->setText(QStringLiteral("Peoria"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_TRUE(dialogs->shown.empty());
    const EmployeeRecord saved = ReadEmployee(1);
    EXPECT_EQ(saved.City.trimmed(), QStringLiteral("Peoria"));
    EXPECT_EQ(saved.PayStatus.trimmed(), QStringLiteral("Commission"));
    EXPECT_EQ(saved.Dependents.trimmed(), QString());
    EXPECT_EQ(saved.MaritalStatus, 7);
    EXPECT_TRUE(screen.fraEmployee->isHidden());
}

// Worked: 123456.78 shows as $123,456.78, which is 11 characters, but is stored as the plain 9
// characters 123456.78. MoneyOf reads those as 12345678 cents. Loading and saving the record again
// leaves the bytes unchanged.
TEST_F(EmployeeScreen, PayRateOfAHundredThousandOrMoreKeepsItsCents) {
    screen.Show();
    fillNewEmployee(QStringLiteral("Top Earner"));
    box(EmployeeBox::PayRate)->setText(QStringLiteral("123456.78"));
    screen.txtEmployee_LostFocus(EmployeeBox::PayRate);
    EXPECT_EQ(box(EmployeeBox::PayRate)->text(), QStringLiteral("$123,456.78"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(ReadEmployee(1).PayRate.trimmed(), QStringLiteral("123456.78"));
    EXPECT_EQ(MoneyOf(ReadEmployee(1).PayRate), Money::fromCents(12345678));
    // Loaded and saved again, the record stays as it is.
    const QByteArray before = employeeFile();
    loadRow(0);
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(employeeFile(), before);
    EXPECT_EQ(dialogs->messages().size(), 1u); // "Create your 1st Employee Now" only
}

// Worked: $12,345,678.91 without its dollar sign and commas is still 11 characters, 12345678.91,
// one more than the 10 a Pay Rate holds. Save shows the message and writes nothing; the frame
// stays open with Save still enabled.
TEST_F(EmployeeScreen, PayRateTooLargeEvenAsPlainDigitsIsRefused) {
    WriteEmployees({Employee(1)});
    const QByteArray before = employeeFile();
    screen.Show();
    loadRow(0);
    box(EmployeeBox::PayRate)->setText(QStringLiteral("$12,345,678.91"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("The Pay Rate is too large to be saved.\r\n"
                                                         "A Pay Rate holds at most 10 characters, such as "
                                                         "1234567.89."));
    EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Save Employee"));
    EXPECT_EQ(employeeFile(), before);
    EXPECT_FALSE(screen.fraEmployee->isHidden());
    EXPECT_TRUE(screen.cmdEmployee[EmployeeButton::Save]->isEnabled());
}

// The full name chosen in the list is stored as its two-letter code.
TEST_F(EmployeeScreen, StateIsSavedAsItsPostalCode) {
    screen.Show();
    fillNewEmployee(QStringLiteral("Ny Person"));
    screen.cboStates->setCurrentText(QStringLiteral("New York"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(ReadEmployee(1).State, QStringLiteral("NY"));
}

// No termination date is stored as ten blanks, the width of the field. The eight typed digits fill
// the box, which adds the slashes.
TEST_F(EmployeeScreen, TerminationDateIsSavedAsTypedOrBlank) {
    screen.Show();
    fillNewEmployee(QStringLiteral("Still Here"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(ReadEmployee(1).TerminationDate, QString(10, u' '));
    loadRow(0);
    // The cursor is put at the start so the digits fill the box from its first position.
    screen.txtTermination->setCursorPosition(0);
    Type(screen.txtTermination, QStringLiteral("06302026"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    EXPECT_EQ(ReadEmployee(1).TerminationDate, QStringLiteral("06/30/2026"));
}

// Only one frame shows at a time: Taxes hides Personal and the employee frame. The shade hides
// Taxes but leaves the employee frame showing beneath it. Triggering the same menu a second time
// closes its frame. Clicking the shade picture shows the shade, and clicking the hide picture
// removes it.
TEST_F(EmployeeScreen, FrameTogglesAndThePrivacyShade) {
    WriteEmployees({Employee(1)});
    screen.Show();
    loadRow(0);
    screen.cmdEmployee[EmployeeButton::TogglePersonal]->click();
    EXPECT_FALSE(screen.fraPersonal->isHidden());
    screen.mnuTaxes->trigger();
    EXPECT_FALSE(screen.fraTaxes->isHidden());
    EXPECT_TRUE(screen.fraPersonal->isHidden());
    EXPECT_TRUE(screen.fraEmployee->isHidden());
    screen.mnuShade->trigger();
    EXPECT_FALSE(screen.fraHide->isHidden());
    EXPECT_TRUE(screen.fraTaxes->isHidden());
    EXPECT_FALSE(screen.fraEmployee->isHidden()); // under the shade
    screen.mnuPersonal->trigger();
    EXPECT_TRUE(screen.fraHide->isHidden());
    EXPECT_FALSE(screen.fraPersonal->isHidden());
    screen.mnuPersonal->trigger();
    EXPECT_TRUE(screen.fraPersonal->isHidden());
    screen.mnuTaxes->trigger();
    screen.mnuTaxes->trigger();
    EXPECT_TRUE(screen.fraTaxes->isHidden());
    EXPECT_FALSE(screen.fraEmployee->isHidden());

    // Only a button-release event is sent; the pictures act on release.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(screen.imgShade, &click);
    EXPECT_FALSE(screen.fraHide->isHidden());
    QApplication::sendEvent(screen.imgHide, &click);
    EXPECT_TRUE(screen.fraHide->isHidden());
}

// Up with nothing selected loads nothing, and each Down selects and loads the next row. Down on
// the last row stays on row 1. Up goes back and loads First, leaving Save enabled.
TEST_F(EmployeeScreen, SpinnerMovesTheSelectionAndLoadsEachEmployee) {
    WriteEmployees({Employee(1, QStringLiteral("First")), Employee(2, QStringLiteral("Second"))});
    screen.Show();
    screen.UpDown1Up->click();
    EXPECT_TRUE(screen.fraEmployee->isHidden());
    screen.UpDown1Down->click();
    EXPECT_EQ(box(0)->text(), QStringLiteral("First"));
    screen.UpDown1Down->click();
    EXPECT_EQ(box(0)->text(), QStringLiteral("Second"));
    EXPECT_EQ(box(EmployeeBox::EmployeeNo)->text(), QStringLiteral("1002"));
    screen.UpDown1Down->click();
    EXPECT_EQ(screen.lstEmployees->currentRow(), 1);
    screen.UpDown1Up->click();
    EXPECT_EQ(box(0)->text(), QStringLiteral("First"));
    EXPECT_TRUE(screen.cmdEmployee[EmployeeButton::Save]->isEnabled());
}

// The photo is taken from Pictures/<employee number>/Picture.jpg. When an employee has none, the
// pixmap is cleared and "No Picture Found" is shown, so the previous employee's photo does not
// linger.
TEST_F(EmployeeScreen, PhotoFromThePicturesFolderOrNoPictureFound) {
    WriteEmployees({Employee(1), Employee(2, QStringLiteral("No Photo"))});
    makeFolder(QStringLiteral("/Pictures/1001"));
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    // The JPEG has to be written for the first load to find a photo, hence the ASSERT.
    ASSERT_TRUE(photo.save(path(QStringLiteral("/Pictures/1001/Picture.jpg")), "JPG"));
    screen.Show();
    loadRow(0);
    EXPECT_FALSE(screen.picEmployee->pixmap().isNull());
    EXPECT_TRUE(screen.lblNoPicture->isHidden());
    loadRow(1);
    EXPECT_TRUE(screen.picEmployee->pixmap().isNull());
    EXPECT_FALSE(screen.lblNoPicture->isHidden());
    EXPECT_EQ(screen.lblNoPicture->text(), QStringLiteral("No Picture Found"));
}

// SetUrlOpener swaps the function that opens web addresses and returns the previous one. The
// lambda records the address instead of opening it. The W4 menu opens Pages::IrsW4, and Menu hides
// this screen and makes the startup screen active.
TEST_F(EmployeeScreen, W4MenuOpensTheFormAndMenuButtonReturnsToTheMainMenu) {
    LinkScreens();
    QString opened;
    const UrlOpener previous = SetUrlOpener([&opened](const QString& address) { opened = address; });
    WriteEmployees({Employee(1)});
    screen.Show();
    screen.mnuW4->trigger();
    EXPECT_EQ(opened, Pages::IrsW4);
    screen.cmdEmployee[EmployeeButton::Menu]->click();
    EXPECT_TRUE(screen.isHidden());
    EXPECT_TRUE(Form<frmStartup>().isActiveScreen());
    // Puts back the previous opener so that later tests do not record into this test's local
    // string.
    SetUrlOpener(previous);
}

// The pay-run grid holds one header row plus one row per employee, so one employee gives 2 rows.
// The grid is refreshed only when Menu leaves this screen, not on Save.
TEST_F(EmployeeScreen, MenuButtonRefreshesThePayRunEmployeeList) {
    LinkScreens();
    WriteEmployees({Employee(1)});
    FlexGrid& grid = *Form<frmPayroll>().fgEmployees;
    ASSERT_TRUE(Form<frmPayroll>().LoadEmployees());
    ASSERT_EQ(grid.rows(), 2);
    screen.Show();
    screen.cmdEmployee[EmployeeButton::CreateNew]->click();
    fillNewEmployee(QStringLiteral("New Hire"));
    screen.cmdEmployee[EmployeeButton::Save]->click();
    ASSERT_EQ(ReadEmployee(2).Name.trimmed(), QStringLiteral("New Hire"));
    EXPECT_EQ(grid.rows(), 2); // not yet: the pay-run screen is refreshed on leaving
    screen.cmdEmployee[EmployeeButton::Menu]->click();
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(1, PayCol::Name), QStringLiteral("Pat Doe"));
    EXPECT_EQ(grid.textMatrix(2, PayCol::Name), QStringLiteral("New Hire"));
    EXPECT_EQ(grid.textMatrix(2, PayCol::Number), QStringLiteral("1002"));
}

} // namespace
