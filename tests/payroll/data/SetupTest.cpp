// The setup screen: its settings files, the state choice, the bank options, saving,
// navigation, the money boxes and the supplier menus.

#include "Main.h"
#include "SetupSupport.h"

#include <QMouseEvent>

#include "Checking.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "StateTaxes.h"
#include "Suppliers.h"
#include "frmEmployees.h"
#include "frmStartup.h"
#include "frmTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Counts the checked bank-option radio buttons. The tests expect exactly one to be checked after a
// choice is made.
int SelectedOptions(const frmSetup& s) {
    int set = 0;
    for (const QRadioButton* option : s.optAccount)
        set += option->isChecked() ? 1 : 0;
    return set;
}

} // namespace

// ---- First run --------------------------------------------------------------------------------

TEST_F(SetupTest, FirstRunHasPromptsAndAlarmsOnNoMatchingAndBlankIdentityBoxes) {
    // The globals are switched off first, so the asserts show that building the form sets them.
    // With no settings files, prompts and alarms come on and matching is off with no percent.
    // Identity boxes hold a single space, while Tel and FEIN stay empty.
    PromptsOn = AlarmsOn = false;
    frmSetup& s = setup();
    EXPECT_TRUE(PromptsOn);
    EXPECT_TRUE(AlarmsOn);
    EXPECT_TRUE(s.ckPrompts->isChecked());
    EXPECT_TRUE(s.ckAlarms->isChecked());
    EXPECT_FALSE(s.ck401->isChecked());
    EXPECT_FALSE(Offer401kMatch);
    EXPECT_EQ(MatchPercent, QString());
    EXPECT_EQ(s.cboMatching->currentIndex(), -1);
    for (QLineEdit* box : {s.txtName, s.txtAddress, s.txtPOBox, s.txtCity, s.txtZip, s.txtFax})
        EXPECT_EQ(box->text(), QStringLiteral(" ")) << box->objectName().toStdString();
    EXPECT_EQ(s.txtTel->text(), QString());
    EXPECT_EQ(s.txtFein->text(), QString());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Payroll Setup Screen"));
    // With no general checkbook file, the Ambleton tab is disabled and the transfer frame hidden.
    EXPECT_FALSE(s.tabInfo->isTabEnabled(frmSetup::AmbletonTab));
    EXPECT_TRUE(s.fraTransfer->isHidden());
    EXPECT_TRUE(dialogs->shown.empty());
}

// BankOption returns the index of the checked option and -1 when none is checked. On a first run
// it reads 0 after LoadPayrollInfo and 1 once LoadCheckbookInfo has run, with exactly one radio
// button checked.
TEST_F(SetupTest, FirstRunBankOptionIsZeroUntilTheCheckbookLoadersSelectOne) {
    frmSetup& s = setup();
    s.LoadPayrollInfo();
    EXPECT_EQ(s.BankOption(), 0);
    LoadCheckbookInfo();
    EXPECT_EQ(s.BankOption(), 1);
    EXPECT_EQ(SelectedOptions(s), 1);
}

// On a first run, cmdQuit_Click writes all four files. The business fields are Name, Address, PO
// Box, City, State, Zip, Tel, Fax and FEIN. An untouched box writes a quoted single space, while
// State, Tel and FEIN write empty quotes. Flags are the words #TRUE# and #FALSE#, and every line
// ends in CRLF.
TEST_F(SetupTest, FirstRunSaveWritesASingleBlankForEachUntouchedBox) {
    setup().cmdQuit_Click();
    EXPECT_EQ(readFile("MyBusinessData.txt"),
              QByteArray("\" \",\" \",\" \",\" \",\"\",\" \",\"\",\" \",\"\"\r\n"));
    EXPECT_EQ(readFile("PayrollInfo.txt"), QByteArray("#FALSE#,#TRUE#,#FALSE#\r\n"));
    EXPECT_EQ(readFile("Prompts.txt"), QByteArray("#TRUE#,#TRUE#\r\n"));
    EXPECT_EQ(readFile("MatchingInfo.txt"), QByteArray("#FALSE#,\"\"\r\n"));
}

// ---- Settings files ------------------------------------------------------------------------------

TEST_F(SetupTest, NamesWithCommasAreWrittenInQuotesAndReadBackWhole) {
    // Every business field is written inside double quotes, so the commas in the name, the address
    // and the fax survive. The state field is empty because no state was chosen.
    frmSetup& s = setup();
    s.txtName->setText(QStringLiteral("Harlan, Feed & Seed, Inc."));
    s.txtAddress->setText(QStringLiteral("14 Mill Road, Unit 2"));
    s.txtPOBox->setText(QStringLiteral("PO Box 7"));
    s.txtCity->setText(QStringLiteral("Macon"));
    s.txtZip->setText(QStringLiteral("31201-4410"));
    s.txtTel->setText(QStringLiteral("478-555-0142"));
    s.txtFax->setText(QStringLiteral("orders@harlan.example, fax 478-555-0143"));
    s.txtFein->setText(QStringLiteral("58-1234567"));
    s.SaveBusiness();
    EXPECT_EQ(readFile("MyBusinessData.txt"),
              QByteArray("\"Harlan, Feed & Seed, Inc.\",\"14 Mill Road, Unit 2\",\"PO Box 7\",\"Macon\",\"\","
                         "\"31201-4410\",\"478-555-0142\",\"orders@harlan.example, fax 478-555-0143\","
                         "\"58-1234567\"\r\n"));

    // The globals and two of the boxes are cleared before LoadBusiness, so the asserts show that
    // all of them are filled from the file rather than kept from before.
    ResetGlobals();
    s.txtName->clear();
    s.txtAddress->clear();
    s.LoadBusiness();
    EXPECT_EQ(BusinessName, QStringLiteral("Harlan, Feed & Seed, Inc."));
    EXPECT_EQ(BusinessAddress, QStringLiteral("14 Mill Road, Unit 2"));
    EXPECT_EQ(BusinessFax, QStringLiteral("orders@harlan.example, fax 478-555-0143"));
    EXPECT_EQ(BusinessFein, QStringLiteral("58-1234567"));
    EXPECT_EQ(s.txtName->text(), QStringLiteral("Harlan, Feed & Seed, Inc."));
    EXPECT_EQ(s.txtAddress->text(), QStringLiteral("14 Mill Road, Unit 2"));
    EXPECT_EQ(s.txtZip->text(), QStringLiteral("31201-4410"));
}

// PayrollInfo holds one flag per bank option, and only the chosen one is true. Prompts holds
// prompts and then alarms. MatchingInfo holds the 401k flag and then the quoted percent.
// SavePrompts also updates PromptsOn straight away.
TEST_F(SetupTest, FlagFilesRoundTripAsTrueAndFalseWords) {
    frmSetup& s = setup();
    s.optAccount[BankChoice::OtherProgram]->click();
    s.ckPrompts->setChecked(false);
    s.ckAlarms->setChecked(true);
    s.ck401->click();
    s.cboMatching->setCurrentIndex(s.cboMatching->findText(QStringLiteral("2.5")));
    s.SavePayrollInfo();
    s.SavePrompts();
    s.SaveMatching();
    EXPECT_EQ(readFile("PayrollInfo.txt"), QByteArray("#FALSE#,#FALSE#,#TRUE#\r\n"));
    EXPECT_EQ(readFile("Prompts.txt"), QByteArray("#FALSE#,#TRUE#\r\n"));
    EXPECT_EQ(readFile("MatchingInfo.txt"), QByteArray("#TRUE#,\"2.5\"\r\n"));
    EXPECT_FALSE(PromptsOn);

    // After Unload and ResetGlobals, the new form has to read every value back from the files.
    s.Unload();
    ResetGlobals();
    frmSetup& again = setup();
    EXPECT_EQ(again.BankOption(), 2);
    EXPECT_FALSE(again.ckPrompts->isChecked());
    EXPECT_TRUE(again.ckAlarms->isChecked());
    EXPECT_FALSE(PromptsOn);
    EXPECT_TRUE(AlarmsOn);
    EXPECT_TRUE(again.ck401->isChecked());
    EXPECT_TRUE(Offer401kMatch);
    EXPECT_EQ(again.cboMatching->currentText(), QStringLiteral("2.5"));
    EXPECT_EQ(MatchPercent, QStringLiteral("2.5"));
}

// The ten entries run from 1 to 5.5 in steps of 0.5, whatever the file holds. Fields after the
// percent are ignored and are not written back.
TEST_F(SetupTest, MatchingListHoldsTheTenEntriesWhateverTheFileHolds) {
    writeFile("MatchingInfo.txt", "#TRUE#,\"7\",\"1\",\"9\"\r\n");
    frmSetup& s = setup();
    s.LoadMatching();
    QStringList entries;
    for (int i = 0; i < s.cboMatching->count(); ++i)
        entries << s.cboMatching->itemText(i);
    EXPECT_EQ(entries, QStringList({"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5", "5.5"}));
    EXPECT_EQ(s.cboMatching->currentText(), QStringLiteral("7"));
    // A stored percent that is no entry is kept as it was and saved back unchanged.
    EXPECT_EQ(MatchPercent, QStringLiteral("7"));
    s.SaveMatching();
    EXPECT_EQ(readFile("MatchingInfo.txt"), QByteArray("#TRUE#,\"7\"\r\n"));
}

TEST_F(SetupTest, StoredMatchingTextIsShownAsTheListsText) {
    writeFile("MatchingInfo.txt", "#TRUE#,\"7\"\r\n");
    frmSetup& s = setup();
    // The pay run reads the list's text: it must be what the file holds.
    EXPECT_EQ(s.cboMatching->currentText(), QStringLiteral("7"));
    EXPECT_EQ(s.cboMatching->count(), 10);
    // The text cannot be typed over, and Enter adds nothing to the list.
    type(s.cboMatching->lineEdit(), Qt::Key_9, QStringLiteral("9"));
    type(s.cboMatching->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(s.cboMatching->currentText(), QStringLiteral("7"));
    EXPECT_EQ(s.cboMatching->count(), 10);
    EXPECT_EQ(MatchPercent, QStringLiteral("7"));

    // Picking an entry replaces it, in the list and in the live setting.
    s.cboMatching->setCurrentIndex(s.cboMatching->findText(QStringLiteral("4.5")));
    EXPECT_EQ(s.cboMatching->currentText(), QStringLiteral("4.5"));
    EXPECT_EQ(MatchPercent, QStringLiteral("4.5"));

    // Loading again without the file shows no percent, not the one shown before.
    writeFile("MatchingInfo.txt", "#TRUE#,\"7\"\r\n");
    s.LoadMatching();
    EXPECT_EQ(s.cboMatching->currentText(), QStringLiteral("7"));
    // Removing the file and loading again has to clear both the list text and MatchPercent, so the
    // earlier 7 is not left behind.
    ASSERT_TRUE(QFile::remove(path("MatchingInfo.txt")));
    s.LoadMatching();
    EXPECT_EQ(s.cboMatching->currentText(), QString());
    EXPECT_EQ(s.cboMatching->currentIndex(), -1);
    EXPECT_EQ(MatchPercent, QString());
}

// A business file holding only two of its nine fields brings up one Damaged File message. The two
// fields that were read are shown, and the rest stay empty.
TEST_F(SetupTest, DamagedSettingsFileIsReportedAndWhatItHeldIsKept) {
    writeFile("MyBusinessData.txt", "\"Harlan Feed\",\"14 Mill Road\"\r\n");
    setup().LoadBusiness();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("Damaged File"));
    EXPECT_EQ(setup().txtName->text(), QStringLiteral("Harlan Feed"));
    EXPECT_EQ(setup().txtCity->text(), QString());
}

// ---- State choice ----------------------------------------------------------------------------------

class SetupStateTest : public SetupTest {
protected:
    // Copies the shipped state tax file and loads it into the state arrays before each state test.
    SetupStateTest() {
        copyShipped("StateTaxes.txt");
        LoadStateTaxes();
    }
};

// LoadStateTaxes also loads the business file and selects its state by name. StateIndex counts
// from 1 while the list counts from 0, so Arizona is StateIndex 3 here and list index 2 in the
// save test.
TEST_F(SetupStateTest, StateListLoaderLoadsTheBusinessAndSelectsItsState) {
    writeFile("MyBusinessData.txt", "\"Harlan Feed\",\"14 Mill Road\",\" "
                                    "\",\"Phoenix\",\"Arizona\",\"85001\",\"602-555-0100\",\" \",\"\"\r\n");
    LoadStateTaxes();
    frmSetup& s = setup();
    ASSERT_EQ(s.cboStates->count(), 51);
    EXPECT_EQ(s.cboStates->currentText(), QStringLiteral("Arizona"));
    EXPECT_EQ(StateIndex, 3);
    EXPECT_EQ(s.txtCity->text(), QStringLiteral("Phoenix"));
    // Selecting the state copies its rate and maximum into the tax-table boxes.
    EXPECT_EQ(Form<frmTables>().TxtTables[TaxBox::StateRate]->text(), QStringLiteral("2.50%"));
    EXPECT_EQ(Form<frmTables>().TxtTables[TaxBox::StateMaximum]->text(), QStringLiteral("Table"));
}

// When no state is stored, no entry is chosen, and saving writes an empty state rather than the
// first entry in the list.
TEST_F(SetupStateTest, FilledStateListChoosesNoStateTheUserNeverPicked) {
    EXPECT_EQ(setup().cboStates->currentIndex(), -1);
    setup().SaveBusiness();
    EXPECT_EQ(BusinessState, QString());
}

// Worked: list index 3 is StateIndex 4, Arkansas, whose rate is emptied below. Choosing it changes
// StateIndex and unchecks the state flat-rate box. The rate box keeps 9.99%, while the maximum box
// takes Arkansas's maximum.
TEST_F(SetupStateTest, EmptyRateOrMaximumLeavesThatTaxBoxButSetsStateAndClearsFlatRate) {
    frmTables& tables = Form<frmTables>();
    tables.TxtTables[TaxBox::StateRate]->setText(QStringLiteral("9.99%"));
    tables.TxtTables[TaxBox::StateMaximum]->setText(QStringLiteral("$1,000.00"));
    tables.ckState->setChecked(true);
    StateTaxRate[4].clear(); // Arkansas

    frmSetup& s = setup();
    s.cboStates->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the handler
    // a user's pick would trigger.
    Q_EMIT s.cboStates->activated(3);
    EXPECT_EQ(StateIndex, 4);
    EXPECT_EQ(tables.TxtTables[TaxBox::StateRate]->text(), QStringLiteral("9.99%"));
    EXPECT_EQ(tables.TxtTables[TaxBox::StateMaximum]->text(), StateTaxMaximum[4]);
    EXPECT_FALSE(tables.ckState->isChecked());

    // Alaska, with an emptied maximum, is chosen through SelectState. The rate box shows 0.00%,
    // and the maximum box keeps the Arkansas value.
    StateTaxMaximum[2].clear(); // Alaska
    s.cboStates->setCurrentIndex(1);
    s.SelectState();
    EXPECT_EQ(StateIndex, 2);
    EXPECT_EQ(tables.TxtTables[TaxBox::StateRate]->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(tables.TxtTables[TaxBox::StateMaximum]->text(), StateTaxMaximum[4]);
}

// A stored state name that is not in the list selects nothing. It leaves StateIndex, the rate box
// and the flat-rate check as they were, appears as placeholder text, and is saved back unchanged.
TEST_F(SetupStateTest, StoredStateMatchingNoEntryChangesNothingAndIsKeptBySave) {
    frmTables& tables = Form<frmTables>();
    tables.TxtTables[TaxBox::StateRate]->setText(QStringLiteral("3.00%"));
    tables.ckState->setChecked(true);
    StateIndex = 7;
    writeFile("MyBusinessData.txt",
              "\"Harlan Feed\",\" \",\" \",\" \",\"Atlantis\",\" \",\"\",\" \",\"\"\r\n");
    frmSetup& s = setup();
    s.LoadBusiness();
    EXPECT_EQ(StateIndex, 7);
    EXPECT_EQ(tables.TxtTables[TaxBox::StateRate]->text(), QStringLiteral("3.00%"));
    EXPECT_TRUE(tables.ckState->isChecked());
    EXPECT_EQ(s.cboStates->currentIndex(), -1);
    EXPECT_EQ(s.cboStates->placeholderText(), QStringLiteral("Atlantis"));
    s.SaveBusiness();
    EXPECT_EQ(BusinessState, QStringLiteral("Atlantis"));
}

// ---- Saving --------------------------------------------------------------------------------------

TEST_F(SetupStateTest, SaveWritesEveryFileReloadsTheStateTableAndReturnsToTheMenu) {
    // A full save from a shown form. With SeparateAccount chosen, PayrollInfo's first flag is true
    // and the payroll checkbook file starts with the bank name. Arizona's maximum box reads None
    // and its state check is set. The form hides and the startup screen becomes active, with no
    // message shown.
    LinkScreens();
    copyShipped("StateTaxesMarginal.txt"); // without bracket tables: the state's flat rate
    frmSetup& s = setup();
    s.Show();
    s.cboStates->setCurrentIndex(2); // Arizona
    s.SelectState();
    s.optAccount[BankChoice::SeparateAccount]->click();
    s.txtPayrollBank[PayrollBankBox::BankName]->setText(QStringLiteral("Macon Savings"));
    s.cmdQuit->click();

    for (const char* file : {"MyBusinessData.txt", "PayrollInfo.txt", "PayrollCheckbookInfo.txt",
                             "Prompts.txt", "MatchingInfo.txt"})
        EXPECT_TRUE(exists(file)) << file;
    // The general checkbook is Ambleton's: a save here does not make up an empty one.
    EXPECT_FALSE(exists("CheckbookInfo.txt"));
    EXPECT_EQ(readFile("PayrollInfo.txt"), QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n"));
    EXPECT_TRUE(readFile("PayrollCheckbookInfo.txt").startsWith("\"Macon Savings\""));
    // Writing the general checkbook before the payroll one does not undo the option saved.
    EXPECT_EQ(s.BankOption(), 0);
    EXPECT_EQ(Form<frmTables>().TxtTables[TaxBox::StateMaximum]->text(), QStringLiteral("None"));
    EXPECT_TRUE(Form<frmTables>().ckState->isChecked());
    EXPECT_TRUE(s.isHidden());
    EXPECT_EQ(ActiveScreen(), &Form<frmStartup>());
    EXPECT_TRUE(dialogs->shown.empty());
}

// Three false flags leave BankOption at -1. Save then shows "Select a Bank Option" with no title
// and switches to the bank tab. It writes neither the business file nor a new PayrollInfo, and the
// form stays shown.
TEST_F(SetupTest, NoBankOptionRefusesToSaveAndShowsTheBankTab) {
    writeFile("PayrollInfo.txt", "#FALSE#,#FALSE#,#FALSE#\r\n");
    writePayrollCheckbook();
    frmSetup& s = setup();
    s.Show();
    ASSERT_EQ(s.BankOption(), -1);
    s.cmdQuit_Click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Select a Bank Option"));
    EXPECT_EQ(dialogs->shown[0].title, QString());
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::BankOptionTab);
    EXPECT_FALSE(exists("MyBusinessData.txt"));
    EXPECT_EQ(readFile("PayrollInfo.txt"), QByteArray("#FALSE#,#FALSE#,#FALSE#\r\n"));
    EXPECT_FALSE(s.isHidden());
}

// One File Error message is shown and the form stays open. The business file, written before
// Prompts in the save, is still there.
TEST_F(SetupTest, SaveThatCannotWriteAFileReportsItAndStays) {
    makeFolder("Prompts.txt"); // a folder where the file belongs: the write fails
    frmSetup& s = setup();
    s.Show();
    s.cmdQuit_Click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("File Error"));
    EXPECT_FALSE(s.isHidden());
    EXPECT_TRUE(exists("MyBusinessData.txt"));
}

// For each fault that FaultsAtEveryStep returns, the old file is written back and the message
// record cleared before the save. The save has to leave the old bytes in place, show one File
// Error message naming the file's path, and keep the form open.
TEST_F(SetupTest, SaveThatFailsAtAnyStepKeepsTheBusinessFileNamesItAndStays) {
    const QByteArray old = "\"Old Name\",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"\r\n";
    frmSetup& s = setup();
    s.Show();
    s.txtName->setText(QStringLiteral("New Name"));
    for (const WriteFault& fault : FaultsAtEveryStep(QStringLiteral("MyBusinessData.txt"))) {
        SCOPED_TRACE(Described(fault));
        writeFile("MyBusinessData.txt", old);
        dialogs->clear();
        InjectWriteFault(fault);
        s.cmdQuit_Click();
        EXPECT_EQ(readFile("MyBusinessData.txt"), old);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("File Error"));
        EXPECT_TRUE(dialogs->shown[0].text.contains(path("MyBusinessData.txt")));
        EXPECT_FALSE(s.isHidden());
    }
}

// Saving the bank option deletes Backup/PayrollInfo.txt and rewrites PayrollInfo.txt so that only
// OtherProgram's flag is true.
TEST_F(SetupTest, BankOptionSaveDeletesOnlyTheBackupCopy) {
    writeFile("Backup/PayrollInfo.txt", "#TRUE#,#FALSE#,#FALSE#\r\n");
    writeFile("PayrollInfo.txt", "#TRUE#,#FALSE#,#FALSE#\r\n");
    frmSetup& s = setup();
    s.optAccount[BankChoice::OtherProgram]->click();
    s.SavePayrollInfo();
    EXPECT_FALSE(exists("Backup/PayrollInfo.txt"));
    EXPECT_EQ(readFile("PayrollInfo.txt"), QByteArray("#FALSE#,#FALSE#,#TRUE#\r\n"));
}

// ---- Bank options ----------------------------------------------------------------------------------

TEST_F(SetupTest, BankOptionLabelsFollowTheChoice) {
    // GeneralAccount shows the debit label and hides the funds label, while OtherProgram does the
    // reverse. Choosing one option unchecks the others.
    frmSetup& s = setup();
    s.optAccount[BankChoice::GeneralAccount]->click();
    EXPECT_FALSE(s.lblDebit->isHidden());
    EXPECT_TRUE(s.lblFunds->isHidden());
    EXPECT_EQ(s.lblDebit->palette().color(QPalette::WindowText), VbColor(16576));
    s.optAccount[BankChoice::OtherProgram]->click();
    EXPECT_TRUE(s.lblDebit->isHidden());
    EXPECT_FALSE(s.lblFunds->isHidden());
    EXPECT_EQ(SelectedOptions(s), 1);
}

// SeparateAccount without a payroll checkbook file takes the bank name from the general checkbook
// and switches to the payroll checkbook tab.
TEST_F(SetupTest, SeparatePayrollAccountWithoutItsFileGuessesTheBankAndOpensItsTab) {
    writeGeneralCheckbook();
    frmSetup& s = setup();
    s.optAccount[BankChoice::SeparateAccount]->click();
    EXPECT_FALSE(s.lblDebit->isHidden());
    EXPECT_TRUE(s.lblFunds->isHidden());
    EXPECT_EQ(s.txtPayrollBank[PayrollBankBox::BankName]->text(), QStringLiteral("First Farmers Bank"));
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::PayrollCheckbookTab);
}

// When the payroll checkbook file exists, its own bank name is kept and the tab stays on Business.
TEST_F(SetupTest, SeparatePayrollAccountWithItsFileKeepsItsName) {
    writeGeneralCheckbook();
    writePayrollCheckbook();
    frmSetup& s = setup();
    s.optAccount[BankChoice::SeparateAccount]->click();
    EXPECT_EQ(s.txtPayrollBank[PayrollBankBox::BankName]->text(), QStringLiteral("Macon Savings"));
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::BusinessTab);
}

// ---- Showing and navigation ------------------------------------------------------------------------

TEST_F(SetupTest, EachShowStartsOnTheBusinessTabWithZeroToTransfer) {
    // Each Show resets the transfer amount to $0.00, goes to the Business tab and focuses the name
    // box, whatever was left when the form was hidden.
    frmSetup& s = setup();
    s.Show();
    s.txtAmount->setText(QStringLiteral("25"));
    s.tabInfo->setCurrentIndex(frmSetup::MatchingTab);
    s.Hide();
    s.Show();
    EXPECT_EQ(s.txtAmount->text(), QStringLiteral("$0.00"));
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::BusinessTab);
    EXPECT_EQ(s.focusWidget(), s.txtName);
}

// Worked: with no general checkbook, the first click goes to the bank tab and the second to the
// payroll checkbook tab, so the disabled Ambleton tab is skipped. Two more clicks reach
// Assistance. The next click wraps to Business and moves the focus to the name box, even though
// FEIN held it.
TEST_F(SetupTest, ToggleTabWalksTheTabsPassingTheDisabledOneAndWrapsToTheName) {
    frmSetup& s = setup();
    s.Show();
    s.Image1_Click();
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::BankOptionTab);
    s.Image1_Click();
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::PayrollCheckbookTab);
    s.Image1_Click();
    s.Image1_Click();
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::AssistanceTab);
    s.txtFein->setFocus();
    s.Image1_Click();
    EXPECT_EQ(s.tabInfo->currentIndex(), frmSetup::BusinessTab);
    EXPECT_EQ(s.focusWidget(), s.txtName);
}

// Saving trims the blanks around each value. A box holding only blanks is stored as the single
// space an untouched box holds, and " 555-0100" is stored as 555-0100.
TEST_F(SetupTest, BusinessTextIsStoredWithoutTheBlanksAroundIt) {
    frmSetup& s = setup();
    s.txtName->setText(QStringLiteral(" Buckeye Bakery LLC "));
    s.txtCity->setText(QStringLiteral("   "));
    s.txtTel->setText(QStringLiteral(" 555-0100"));
    s.cmdQuit_Click();
    EXPECT_EQ(BusinessName, QStringLiteral("Buckeye Bakery LLC"));
    EXPECT_EQ(
        QString::fromLatin1(readFile("MyBusinessData.txt")),
        QStringLiteral("\"Buckeye Bakery LLC\",\" \",\" \",\" \",\"\",\" \",\"555-0100\",\" \",\"\"\r\n"));
}

// The check number box starts at 101. After a click and the typed 1001, the box has to read 1001,
// so the preset is replaced rather than added to.
TEST_F(SetupTest, TypingIntoThePresetCheckNumberReplacesIt) {
    frmSetup& s = setup();
    s.Show();
    QLineEdit* box = s.txtPayrollBank[PayrollBankBox::NextCheck];
    ASSERT_EQ(box->text(), QStringLiteral("101"));
    // A click gives the focus and puts the cursor where it landed.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(box, &in);
    // The press lands 4 pixels from the right edge, past the end of the preset text.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(box->width() - 4, 4), box->mapToGlobal(QPointF(0, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &click);
    QCoreApplication::processEvents();
    for (QChar digit : QStringLiteral("1001"))
        type(box, Qt::Key(digit.unicode()), QString(digit));
    EXPECT_EQ(box->text(), QStringLiteral("1001"));
}

// Without a general checkbook, selecting the Ambleton tab is refused. Deferred deletes are
// processed so the old form is gone before setup() is called again. With the checkbook written,
// two clicks reach Ambleton, which places it between the bank tab and the payroll checkbook tab.
TEST_F(SetupTest, AmbletonTabIsReachedWhenItsCheckbookExistsAndRefusedOtherwise) {
    frmSetup& s = setup();
    s.tabInfo->setCurrentIndex(frmSetup::AmbletonTab);
    EXPECT_NE(s.tabInfo->currentIndex(), frmSetup::AmbletonTab);
    s.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    writeGeneralCheckbook();
    frmSetup& again = setup();
    again.Image1_Click();
    again.Image1_Click();
    EXPECT_EQ(again.tabInfo->currentIndex(), frmSetup::AmbletonTab);
    EXPECT_TRUE(again.fraTransfer->isHidden()); // no payroll checkbook yet
}

// ---- Money boxes -----------------------------------------------------------------------------------

TEST_F(SetupTest, MoneyBoxShowingZeroIsEmptiedByAKeyAndTakesOnlyMoneyKeys) {
    // Balance box: Tab leaves $0.00 alone, the first digit empties the zero and x is dropped, so
    // the box reads 5.2, which becomes $5.20 on leaving. The check number box refuses letters,
    // while the bank name box takes them.
    frmSetup& s = setup();
    QLineEdit* balance = s.txtPayrollBank[PayrollBankBox::Balance];
    ASSERT_EQ(balance->text(), QStringLiteral("$0.00"));
    type(balance, Qt::Key_Tab);
    EXPECT_EQ(balance->text(), QStringLiteral("$0.00"));
    type(balance, Qt::Key_5, QStringLiteral("5"));
    type(balance, Qt::Key_X, QStringLiteral("x"));
    type(balance, Qt::Key_Period, QStringLiteral("."));
    type(balance, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(balance->text(), QStringLiteral("5.2"));
    leave(balance);
    EXPECT_EQ(balance->text(), QStringLiteral("$5.20"));

    type(s.txtPayrollBank[PayrollBankBox::NextCheck], Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(s.txtPayrollBank[PayrollBankBox::NextCheck]->text(), QStringLiteral("101"));
    type(s.txtPayrollBank[PayrollBankBox::BankName], Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(s.txtPayrollBank[PayrollBankBox::BankName]->text(), QStringLiteral("a"));
}

TEST_F(SetupTest, EmptyOrNonNumericBalanceBoxShowsZeroOnLeaving) {
    // Leaving a balance box that is empty, or that holds text which is not a number, shows $0.00.
    frmSetup& s = setup();
    s.txtPayrollBank[PayrollBankBox::BeginningBalance]->clear();
    leave(s.txtPayrollBank[PayrollBankBox::BeginningBalance]);
    EXPECT_EQ(s.txtPayrollBank[PayrollBankBox::BeginningBalance]->text(), QStringLiteral("$0.00"));
    s.txtPayrollBank[PayrollBankBox::Balance]->setText(QStringLiteral("ten dollars"));
    s.txtPayrollBank_LostFocus(2);
    EXPECT_EQ(s.txtPayrollBank[PayrollBankBox::Balance]->text(), QStringLiteral("$0.00"));
}

// ---- Supplier menus -------------------------------------------------------------------------------

TEST_F(SetupTest, OrderChecksNamesTheItemsAndConnectsOnlyOnOK) {
    // Answering Cancel opens nothing, and answering OK opens the laser-checks page. The second
    // message, at index 1, has twelve CRLF-separated lines and OK and Cancel buttons.
    frmSetup& s = setup();
    dialogs->answer(MsgAnswer::Cancel);
    s.mnuChecks->trigger();
    EXPECT_TRUE(opened.isEmpty());
    dialogs->answer(MsgAnswer::OK);
    s.mnuChecks->trigger();
    EXPECT_EQ(opened, QStringList{Pages::LaserChecks});
    const QStringList lines = dialogs->shown.at(1).text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("You will need to know your Bank's Routing Number and your"));
    EXPECT_EQ(lines[3], QStringLiteral("You can order from ") + Pages::SupplierName +
                            QStringLiteral(" via the Internet or by telephone"));
    EXPECT_EQ(lines[6], QStringLiteral("Checks - DLM102-1"));
    EXPECT_EQ(lines[9], QStringLiteral("091500 (Double Window) or 09508 (Single Window)"));
    EXPECT_EQ(dialogs->shown.at(1).buttons, MsgButtons::OKCancel);
}

TEST_F(SetupTest, DepositTicketsAndEnvelopesNameTheirNumbersThenConnect) {
    // Each menu first shows its item number and then opens its page, in the order the menus were
    // triggered.
    frmSetup& s = setup();
    s.mnuDeposit->trigger();
    s.mnuEnvelopes->trigger();
    EXPECT_EQ(dialogs->messages(), std::vector<QString>({QStringLiteral("Deposit Tickets are # 80200"),
                                                         QStringLiteral("Deposit Envelopes are # 91500")}));
    EXPECT_EQ(opened, QStringList({Pages::DepositTickets, Pages::Envelopes}));
}

namespace {

// Selects the tab page that holds the control, on a screen with a tab control.
void ShowPageOf(QWidget* control) {
    // A QTabWidget keeps its pages inside an internal stacked widget, so a page's grandparent is
    // the tab widget. Walking up from the control selects every ancestor that is such a page, so
    // nested tab pages are opened as well.
    for (QWidget* w = control; w->parentWidget() != nullptr; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(w);
}

} // namespace

// Typing in a drop-down selects the first entry that begins with what is typed.
TEST_F(SetupStateTest, TypingInADropDownSelectsTheFirstEntryBeginningWithIt) {
    struct Case {
        const char* rule;
        std::function<QComboBox*()> list;
        int before;
        const char* typed;
        const char* after; // the entry selected
    };
    const auto matching = [] { return Form<frmSetup>().cboMatching; };
    const auto states = [] { return Form<frmSetup>().cboStates; };
    const auto frequency = [] { return Form<frmEmployees>().cboFrequency; };
    // The before value is the index set first, with -1 meaning no entry. In the Mz case, M selects
    // Maine and z matches nothing after it, so Maine stays selected.
    const std::vector<Case> cases = {
        {"a figure picks the matching percent", matching, -1, "3", "3"},
        {"figures typed together narrow the choice", matching, 0, "2.5", "2.5"},
        {"a letter picks the first state beginning with it, not the next", states, 1, "A", "Alabama"},
        {"letters typed together narrow the choice", states, -1, "Mi", "Michigan"},
        {"a letter that begins nothing after the others keeps the choice", states, -1, "Mz", "Maine"},
        {"letter case aside, on the employee screen too", frequency, 5, "m", "Monthly"},
    };
    for (const Case& c : cases) {
        QComboBox* list = c.list();
        // The list's window is taken to be the Screen holding it; the static cast depends on that.
        auto* screen = static_cast<Screen*>(list->window());
        screen->Show();
        // Keys reach only the active window, so each case waits for its screen to become active.
        ASSERT_TRUE(ActivateWindow(screen)) << c.rule;
        ShowPageOf(list);
        list->setCurrentIndex(c.before);
        list->setFocus();
        ASSERT_TRUE(list->hasFocus()) << c.rule;
        // Sends each character through PressKeyIn with key code 0 and the character as text, one
        // key per character.
        for (const char typed : std::string(c.typed))
            PressKeyIn(screen, 0, QString(QLatin1Char(typed)));
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.after)) << c.rule;
    }
}

// Tab and Shift+Tab reach every button in reading order: out of a tab page to the
// screen's own buttons, and past the pictures that do nothing.
TEST_F(SetupStateTest, TabReachesEveryButtonInReadingOrder) {
    struct Case {
        const char* rule;
        Screen* screen;
        int key;
        std::vector<QWidget*> stops; // the focus at the start, then after each press
    };
    frmSetup& s = setup();
    frmEmployees& e = Form<frmEmployees>();
    using namespace EmployeeBox;
    using namespace EmployeeButton;
    // Each stops list starts with the widget given focus and then names the widget expected after
    // each press.
    const std::vector<Case> cases = {
        {"Tab leaves the business page for the screen's buttons",
         &s,
         Qt::Key_Tab,
         {s.txtFein, s.Image1, s.cmdQuit, s.tabInfo->tabBar(), s.txtName}},
        {"Shift+Tab leaves it backwards", &s, Qt::Key_Backtab, {s.txtName, s.tabInfo->tabBar(), s.cmdQuit}},
        {"Tab leaves the 401k page for the screen's buttons",
         &s,
         Qt::Key_Tab,
         {s.ck401, s.cboMatching, s.Image1, s.cmdQuit}},
        {"State follows City on the employee screen",
         &e,
         Qt::Key_Tab,
         {e.txtEmployee[Address2], e.txtEmployee[City], e.cboStates, e.txtEmployee[Zip]}},
        {"the shade's picture follows the list's buttons",
         &e,
         Qt::Key_Tab,
         {e.cmdEmployee[Menu], e.cmdEmployee[TogglePersonal], e.imgShade, e.txtEmployee[Name]}},
    };
    // Each case shows the page holding the first stop and gives that stop the focus with
    // TabFocusReason. It then presses the key once per remaining stop. Widgets are compared by
    // objectName, so a missing focus reports an empty name instead of dereferencing null.
    for (const Case& c : cases) {
        c.screen->Show();
        ASSERT_TRUE(ActivateWindow(c.screen)) << c.rule;
        ShowPageOf(c.stops.front());
        c.stops.front()->setFocus(Qt::TabFocusReason);
        for (std::size_t i = 1; i < c.stops.size(); ++i) {
            PressKeyIn(c.screen, c.key);
            const QWidget* focus = c.screen->focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), c.stops[i]->objectName())
                << c.rule << ", stop " << i;
        }
    }
    // A picture that does nothing is never a stop.
    for (QWidget* picture : {static_cast<QWidget*>(e.picEmployee), static_cast<QWidget*>(e.lblNoPicture),
                             static_cast<QWidget*>(s.lblToggle)})
        EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus) << picture->objectName().toStdString();
}
