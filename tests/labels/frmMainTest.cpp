/*
 * Drives the main screen of the label program (labels::frmMain) end to end through the TessalyTest
 * fixture. Each test writes the data files, then calls StartTessaly, which loads them and shows
 * the screen. It then presses numbered Command1 buttons or sets widgets directly before checking
 * lists, tabs, messages, print jobs and opened pages. Answers to message boxes and print dialogs
 * are queued on dialogs before the click that asks for them and are used in order. The printer
 * member records the jobs, except where SheetsRenderToPdf sets a PrinterScope with a PDF painting
 * backend for each of its two prints.
 */
#include "../payroll/shell/ShellFixture.h"
#include "LabelFiles.h"
#include "PaintingPrinter.h"
#include "PrinterSupport.h"
#include "RecordSupport.h"
#include "Suppliers.h"
#include "Tessaly.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace labelfiles;

namespace {

// The label program's folder, with the process end, the web pages and the printed pages recorded.
class TessalyTest : public ShellTest {
protected:
    // Four customers, a statement list naming one of them and nobody, contracts, cycles,
    // services, two vendors, two employees and the business.
    void writeAllFiles() const {
        // Chosen so the searches below have answers: "12 MAIN ST" and "3 Maintenance Way" both
        // hold "main", and Okafor has no first name, so it shows as "Okafor".
        writeFile(CustomerDataFile,
                  Bytes<CustomerRecord>({Person(QStringLiteral("Ada"), QStringLiteral("Byrne"), QStringLiteral("12 MAIN ST")),
                                         Business(QStringLiteral("Coral Mill"), QStringLiteral("3 Maintenance Way")),
                                         Person(QStringLiteral("Cy"), QStringLiteral("Dunn"), QStringLiteral("8 Elm Court")),
                                         Person(QString(), QStringLiteral("Okafor"), QStringLiteral("2 Ridge Road"))}));
        // Three contracts for four customers, joined by position, so Okafor has none; "LAWN CARE
        // PLUS" holds "Lawn Care" in other case.
        writeFile(ContractInfoFile, Bytes<ContractRecord>({Contract(QStringLiteral("Lawn Care"), QStringLiteral("5 Pier Road")),
                                                           Contract(QStringLiteral("Snow Removal")),
                                                           Contract(QStringLiteral("LAWN CARE PLUS"))}));
        // By position: Ada has code 0 from 0, Coral Mill quarterly from 2, Cy quarterly from 11,
        // and Okafor code 3 from 5.
        writeFile(CycleInfoFile, Bytes<CycleRecord>({Cycle(0, 0), Cycle(1, 2), Cycle(1, 11), Cycle(3, 5)}));
        writeFile(ServicesFile, Bytes<ServiceRecord>({Service(QStringLiteral("Lawn Care")), Service(QStringLiteral("Snow Removal"))}));
        // Only "Coral Mill" names a customer.
        writeFile(StatementFile, "\"Coral Mill\"\r\n\"Nobody Here\"\r\n");
        writeFile(VendorDataFile, Bytes<VendorRecord>({Vendor(QStringLiteral("Bolt Supply")), Vendor(QStringLiteral("Paper Co"))}));
        testrecords::WriteEmployees({testrecords::Employee(1, QStringLiteral("Pat Doe")),
                                     testrecords::Employee(2, QStringLiteral("Lee Park"))});
        writeFile(QStringLiteral("/MyBusinessData.txt"), BusinessData);
    }

    // The frmMain instance the program has loaded.
    static labels::frmMain& screen() { return Form<labels::frmMain>(); }
    // Texts of the selected items in row order, the order the expected lists are written in.
    static QStringList selected(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) texts.append(list->item(i)->text());
        return texts;
    }
    static QStringList texts(const QListWidget* list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all.append(list->item(i)->text());
        return all;
    }
    // Adds to the current selection; rows already selected stay selected.
    static void select(QListWidget* list, std::initializer_list<int> rows) {
        for (int row : rows)
            list->item(row)->setSelected(true);
    }
    // One flag per tab in index order, so a whole row of flags can be compared at once.
    static std::vector<bool> enabledTabs() {
        std::vector<bool> enabled;
        for (int tab = 0; tab < labels::frmMain::TabCount; ++tab)
            enabled.push_back(screen().SSTab1->isTabEnabled(tab));
        return enabled;
    }

    RecordingPrinterScope printer;
};

} // namespace

TEST_F(TessalyTest, TabsFollowTheFilesThatCanBeRead) {
    // With no files, tabs 0, 1 and 6 are on. Tab 2 follows the business file and tab 3 the
    // customer file, which still reads one whole record when a byte short. told counts only the
    // messages the row adds.
    struct Row {
        const char* what;
        std::function<void()> files;
        std::vector<bool> enabled;
        std::size_t told = 0; // messages shown
        std::vector<const char*> unreadable = {}; // the files the first of them name as unreadable
    } rows[] = {
        {"no files", [] {}, {true, true, false, false, false, false, true, false}, 0},
        {"every file", [this] { writeAllFiles(); }, {true, true, true, true, true, true, true, true}, 0},
        {"a customer file a byte short, vendors a folder",
         [this] {
             writeFile(CustomerDataFile, Bytes<CustomerRecord>({Person(QStringLiteral("Ada"), QStringLiteral("Byrne")),
                                                                  Person(QStringLiteral("Bo"), QStringLiteral("Li"))})
                                               .chopped(1));
             makeFolder(VendorDataFile);
         },
         {true, true, false, true, false, false, true, false}, 0},
        // Junk where the business file was: told, and no label gets it as the sender.
        {"a damaged business file",
         [this] {
             writeAllFiles();
             writeFile(QStringLiteral("/MyBusinessData.txt"), "\x8f\x13\xa0 \"Harlan\x01\r\n");
         },
         {true, true, false, true, true, true, true, true}, 1},
        // Files there that cannot be opened: each told as it is, none as damaged or empty.
        {"customer and business files that cannot be read",
         [this] {
             writeAllFiles();
             InjectReadFault({QStringLiteral("CustomerData.txt"), QStringLiteral("MyBusinessData.txt")});
         },
         {true, true, false, false, true, true, true, true}, 2, {"CustomerData.txt", "MyBusinessData.txt"}},
    };
    for (const Row& row : rows) {
        // A fresh empty folder for each row, so one row's files never reach the next.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        row.files();
        // Messages pile up across rows, so each row counts only those after this point.
        const std::size_t toldBefore = dialogs->messages().size();
        StartTessaly();
        // The fault is cleared once loading is done, so later reads in the row open normally.
        InjectReadFault({});
        ASSERT_TRUE(ended.empty()) << row.what;
        EXPECT_EQ(enabledTabs(), row.enabled) << row.what;
        EXPECT_EQ(dialogs->messages().size() - toldBefore, row.told) << row.what;
        for (std::size_t i = 0; i < row.unreadable.size(); ++i) {
            const auto& shown = dialogs->shown[toldBefore + i];
            EXPECT_EQ(shown.title, QStringLiteral("File Error")) << row.what;
            // Each unreadable file gets its own "File Error" message with its full path and the
            // access-denied system text, in the listed order.
            EXPECT_EQ(shown.text,
                      QStringLiteral("There is a problem with the file %1\r\nIt could not be opened for "
                                     "reading (%2).")
                          .arg(path(QLatin1String(row.unreadable[i])), qt_error_string(EACCES)));
        }
        // Whatever the files, the screen opens on the instructions tab with every copies list on
        // "1".
        EXPECT_EQ(screen().SSTab1->currentIndex(), int(labels::frmMain::InstructionsTab));
        EXPECT_EQ(screen().windowTitle(), QStringLiteral("Marrowby Main Screen"));
        for (QListWidget* copies : screen().lstLabelsNeeded)
            EXPECT_EQ(copies->currentItem()->text(), QStringLiteral("1"));
        // Unloading, running the deferred deletes and releasing the lock let the next row's
        // StartTessaly begin with no screen loaded and a free lock.
        UnloadAllScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReleaseProgramLock();
    }
}

TEST_F(TessalyTest, LoadingFillsEveryListAndSelectsTheStatementNames) {
    writeAllFiles();
    // Kept to show that loading leaves the customer file byte for byte as it was.
    const QByteArray before = readFile(CustomerDataFile);
    StartTessaly();
    labels::frmMain& s = screen();
    EXPECT_EQ(texts(s.lstAccounts), (QStringList{QStringLiteral("Ada Byrne"), QStringLiteral("Coral Mill"),
                                                 QStringLiteral("Cy Dunn"), QStringLiteral("Okafor")}));
    // Both statement names start selected, even "Nobody Here", which matches no customer.
    EXPECT_EQ(selected(s.lstStatementNames), (QStringList{QStringLiteral("Coral Mill"), QStringLiteral("Nobody Here")}));
    EXPECT_EQ(texts(s.lstEmployees), (QStringList{QStringLiteral("Pat Doe"), QStringLiteral("Lee Park")}));
    EXPECT_EQ(texts(s.lstVendors), (QStringList{QStringLiteral("Bolt Supply"), QStringLiteral("Paper Co")}));
    EXPECT_EQ(texts(s.lstServices), (QStringList{QStringLiteral("Lawn Care"), QStringLiteral("Snow Removal")}));
    // Frequency starts at Monthly and month at June; PO Box 7 comes from the business file.
    EXPECT_EQ(s.lstFrequency->currentItem()->text(), QStringLiteral("Monthly"));
    EXPECT_EQ(s.lstMonth->currentItem()->text(), QStringLiteral("June"));
    EXPECT_EQ(s.txtPOBox->text(), QStringLiteral("PO Box 7"));
    EXPECT_TRUE(s.txtName->isReadOnly());
    EXPECT_FALSE(s.Command1[12]->isHidden());
    EXPECT_FALSE(s.ck2ndAddress->isHidden());
    EXPECT_EQ(readFile(CustomerDataFile), before);
}

TEST_F(TessalyTest, EachSearchReplacesThePreviousResult) {
    writeAllFiles();
    StartTessaly();
    labels::frmMain& s = screen();
    struct Row {
        const char* what;
        std::function<void(labels::frmMain&)> search;
        QStringList found;
    } rows[] = {
        {"address holds main",
         [](labels::frmMain& f) {
             f.optSearch[1]->setChecked(true);
             f.txtSearchfor->setText(QStringLiteral("main"));
             f.Command1_Click(6);
         },
         {QStringLiteral("Ada Byrne"), QStringLiteral("Coral Mill")}},
        {"contract service chosen",
         [](labels::frmMain& f) {
             // Button 10 searches by the chosen service, "Lawn Care". Ada's contract holds it, and
             // so does Cy's "LAWN CARE PLUS" in upper case. Coral Mill's "Snow Removal" and
             // Okafor's missing contract do not.
             f.lstServices->setCurrentRow(0);
             f.Command1_Click(10);
         },
         {QStringLiteral("Ada Byrne"), QStringLiteral("Cy Dunn")}},
        {"quarterly in June",
         [](labels::frmMain& f) {
             // Button 14 searches cycles, and month row 5 is June. Coral Mill (quarterly from 2)
             // and Cy (quarterly from 11) are due; Okafor's code 3 is not quarterly.
             f.lstFrequency->setCurrentRow(Quarterly);
             f.lstMonth->setCurrentRow(5);
             f.Command1_Click(14);
         },
         {QStringLiteral("Coral Mill"), QStringLiteral("Cy Dunn")}},
        {"every cycle",
         [](labels::frmMain& f) {
             // With AllFrequencies every customer is found, Ada's code 0 cycle included; the month
             // stays June from the row before.
             f.lstFrequency->setCurrentRow(AllFrequencies);
             f.Command1_Click(14);
         },
         {QStringLiteral("Ada Byrne"), QStringLiteral("Coral Mill"), QStringLiteral("Cy Dunn"), QStringLiteral("Okafor")}},
    };
    // Before each row Okafor alone is selected and button 2 opens the search frame. The search
    // must replace that selection with its result and close the frame.
    for (const Row& row : rows) {
        s.lstAccounts->clearSelection();
        select(s.lstAccounts, {3});
        s.Command1_Click(2);
        EXPECT_FALSE(s.fraSearch->isHidden());
        row.search(s);
        EXPECT_EQ(selected(s.lstAccounts), row.found) << row.what;
        EXPECT_TRUE(s.fraSearch->isHidden()) << row.what;
    }
    // Without search text or a chosen service nothing is searched.
    s.txtSearchfor->clear();
    s.Command1_Click(6);
    s.lstServices->clearSelection();
    s.Command1_Click(10);
    EXPECT_EQ(dialogs->messages(),
              (std::vector<QString>{QStringLiteral("Enter some search Criteria"), QStringLiteral("Enter some search Criteria")}));
    // After the searches, no search option stays checked.
    for (QRadioButton* option : s.optSearch)
        EXPECT_FALSE(option->isChecked());
}

TEST_F(TessalyTest, RecipientsAreRemovedOnlyWhenTheUserSaysYes) {
    writeAllFiles();
    StartTessaly();
    labels::frmMain& s = screen();
    select(s.lstAccounts, {0, 1, 2});
    // Button 9 fills the recipient list from the selected accounts, in list order.
    s.Command1_Click(9);
    EXPECT_EQ(texts(s.lstRecipients), (QStringList{QStringLiteral("Ada Byrne"), QStringLiteral("Coral Mill"), QStringLiteral("Cy Dunn")}));
    s.lstRecipients->setCurrentRow(1);
    // Two answers queued: No for the first removal, Yes for the second.
    dialogs->answer(MsgAnswer::No).answer(MsgAnswer::Yes);
    s.Command1_Click(13);
    // After the No, all three account selections are still in place.
    EXPECT_EQ(selected(s.lstAccounts).size(), 3);
    s.Command1_Click(13);
    // The Yes removed the current row, Coral Mill.
    EXPECT_EQ(texts(s.lstRecipients), (QStringList{QStringLiteral("Ada Byrne"), QStringLiteral("Cy Dunn")}));
    dialogs->answer(MsgAnswer::Yes);
    // Button 11 asks before deleting all and, on Yes, also clears the account selection.
    s.Command1_Click(11);
    EXPECT_TRUE(selected(s.lstAccounts).isEmpty());
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("Delete Recipient"));
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("This will remove the current Recipient\r\nfrom the Mailing List"));
    // The second Delete Recipient prompt is shown[1], so the Delete ALL prompt is third.
    EXPECT_EQ(dialogs->shown[2].title, QStringLiteral("Delete ALL"));
    s.Command1_Click(16);
    EXPECT_TRUE(s.fraRecipients->isHidden());
}

TEST_F(TessalyTest, StatementNamesSelectTheirCustomersAndTheListIsDeletedOnlyWhenAsked) {
    writeAllFiles();
    StartTessaly();
    labels::frmMain& s = screen();
    s.SSTab1->setCurrentIndex(labels::frmMain::StatementTab);
    s.lstStatementNames->item(0)->setSelected(false); // only "Nobody Here"
    // Button 15 turns the selected statement names into account selections. "Nobody Here" matches
    // none, so nothing is selected and the tab does not change.
    s.Command1_Click(15);
    EXPECT_TRUE(selected(s.lstAccounts).isEmpty());
    EXPECT_EQ(s.SSTab1->currentIndex(), int(labels::frmMain::StatementTab));
    EXPECT_TRUE(exists(StatementFile));
    s.ckDeleteStatementList->setChecked(true);
    // With the delete box checked, the same transfer removes the statement file.
    s.Command1_Click(15);
    EXPECT_FALSE(exists(StatementFile));
    EXPECT_EQ(s.SSTab1->currentIndex(), int(labels::frmMain::StatementTab));
    // The names stay listed after the file is gone. Button 0 selects them all, and the transfer
    // then selects Coral Mill and switches to the customer tab.
    s.Command1_Click(0);
    s.Command1_Click(15);
    EXPECT_EQ(selected(s.lstAccounts), QStringList{QStringLiteral("Coral Mill")});
    EXPECT_EQ(s.SSTab1->currentIndex(), int(labels::frmMain::CustomerTab));
}

TEST_F(TessalyTest, BusinessStateShowsAsStoredInEitherStyle) {
    writeAllFiles();
    // "Ohio" is longer than the two characters the state box allows in style 0.
    writeFile(QStringLiteral("/MyBusinessData.txt"), QByteArray(BusinessData).replace("\"GA\"", "\"Ohio\""));
    StartTessaly();
    labels::frmMain& s = screen();
    // Switching the style back and forth still shows the stored state unchanged.
    for (int style : {0, 1, 0}) {
        s.optStyle[style]->click();
        EXPECT_EQ(s.txtSt->text(), QStringLiteral("Ohio")) << style;
    }
}

// Lists of thousands of entries: each selection of the screen changes its list's selection
// in one step (today a Clear and a Select at most), never entry by entry, and an open
// recipient list follows a statement transfer.
TEST_F(TessalyTest, SelectionsChangeAListInOneStep) {
    std::vector<CustomerRecord> people;
    QByteArray statement;
    // Odd n get "1 Main St", so the main search finds 30. Each n divisible by 3 goes on the
    // statement list: 20 names, from Ann0 to Ann57.
    for (int n = 0; n < 60; ++n) {
        people.push_back(Person(QStringLiteral("Ann%1").arg(n), QStringLiteral("Lee"),
                                n % 2 ? QStringLiteral("1 Main St") : QStringLiteral("2 Elm St")));
        if (n % 3 == 0) statement += "\"Ann" + QByteArray::number(n) + " Lee\"\r\n";
    }
    writeFile(CustomerDataFile, Bytes(people));
    writeFile(StatementFile, statement);
    StartTessaly();
    labels::frmMain& s = screen();
    s.optSearch[1]->setChecked(true);
    s.txtSearchfor->setText(QStringLiteral("main"));
    struct Row {
        const char* what;
        // Buttons in before are pressed outside the count to set the list up for the measured
        // button.
        std::vector<int> before; // buttons pressed first
        int button;
        QListWidget* list;
        int selected;
    } rows[] = {
        {"Select All of the statement names", {1}, 0, s.lstStatementNames, 20},
        {"Select All of the customers", {4}, 3, s.lstAccounts, 60},
        {"Clear All of the customers", {3}, 4, s.lstAccounts, 0},
        {"a search", {4}, 6, s.lstAccounts, 30},
        {"the statement transfer", {4, 0}, 15, s.lstAccounts, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (int button : row.before)
            s.Command1_Click(button);
        int changes = 0;
        // Counts the selectionChanged signals of that list's model only while the measured button
        // runs.
        const QMetaObject::Connection counting = QObject::connect(
            row.list->selectionModel(), &QItemSelectionModel::selectionChanged, [&changes] { ++changes; });
        s.Command1_Click(row.button);
        QObject::disconnect(counting);
        // At most two, a clear and a select, whatever the number of entries.
        EXPECT_LE(changes, 2);
        EXPECT_EQ(selected(row.list).size(), row.selected);
    }
    // The transfer with the recipient list open: the list shows the customers added.
    s.Command1_Click(4);
    // With the accounts cleared, button 9 opens an empty recipient list.
    s.Command1_Click(9);
    ASSERT_FALSE(s.fraRecipients->isHidden());
    EXPECT_EQ(s.lstRecipients->count(), 0);
    s.Command1_Click(15);
    // The transfer's 20 customers appear in the open list, in account order.
    EXPECT_EQ(texts(s.lstRecipients), selected(s.lstAccounts));
    EXPECT_EQ(s.lstRecipients->count(), 20);
}

TEST_F(TessalyTest, OptionsOfTheScreen) {
    writeAllFiles();
    StartTessaly();
    labels::frmMain& s = screen();
    // General "Clear": copies to 0, the lines stay.
    s.txtGeneral[0]->setText(QStringLiteral("Ada"));
    // cmdGeneral puts the General copies at 0 and keeps the typed lines.
    s.cmdGeneral_Click();
    EXPECT_EQ(s.CopiesOf(labels::frmMain::GeneralCopies), 0);
    EXPECT_EQ(s.txtGeneral[0]->text(), QStringLiteral("Ada"));
    // A return label needs a mailing set; no mailing set, no return label.
    s.ckReturnLabel->setChecked(true);
    EXPECT_TRUE(s.ckMailingSet->isChecked());
    s.ckMailingSet->setChecked(false);
    EXPECT_FALSE(s.ckReturnLabel->isChecked());
    // International style relabels the sender boxes and drops the postal code.
    s.optStyle[1]->click();
    EXPECT_EQ(s.lblAddress[3]->text(), QStringLiteral("Address 3"));
    // In style 1 the postal code box is hidden and emptied.
    EXPECT_TRUE(s.txtZip->isHidden() && s.txtZip->text().isEmpty());
    s.optStyle[0]->click();
    EXPECT_EQ(s.lblAddress[4]->text(), QStringLiteral("State"));
    // Back in style 0, the state box takes two characters.
    EXPECT_EQ(s.txtSt->maxLength(), 2);
    // The sheet map: the clicked box green, the others white.
    s.txtPrintLabel_Click(4);
    // The clicked box becomes the start position.
    EXPECT_EQ(s.StartPosition(), 4);
    EXPECT_TRUE(s.txtPrintLabel[4]->styleSheet().contains(QStringLiteral("#00ff00")));
    EXPECT_TRUE(s.txtPrintLabel[0]->styleSheet().contains(QStringLiteral("#ffffff")));
    s.ckReturn->setChecked(true);
    // Checking ckReturn shows lblFullSheet.
    EXPECT_FALSE(s.lblFullSheet->isHidden());
    // The supplier's page, after a Yes.
    dialogs->answer(MsgAnswer::Yes);
    s.mnuLabels_Click();
    EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Order Paper"));
    // A Yes to "Order Paper" opens the address-label supply page, which is recorded in opened.
    EXPECT_EQ(opened, QStringList{Pages::AddressLabels});
}

TEST_F(TessalyTest, PrintingWarnsOfTooFewLabelsAndClearsTheSelections) {
    writeAllFiles();
    StartTessaly();
    labels::frmMain& s = screen();
    // Starting at position 27 leaves too few positions on the sheet for the selected labels, hence
    // the warning and a second sheet.
    s.txtPrintLabel_Click(27);
    select(s.lstAccounts, {0, 1});
    select(s.lstVendors, {0});
    select(s.lstEmployees, {1});
    s.lstLabelsNeeded[labels::frmMain::GeneralCopies]->setCurrentRow(0);
    s.ckClear->setChecked(true);
    s.ckReturn->setChecked(true);
    // One answer each for the two print dialogs, the business sheet's and the run's.
    dialogs->answerPrintDialog(true).answerPrintDialog(true);
    s.cmdContinue_Click();
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral("Additional Blank Label Forms are needed")});
    // The business sheet, then this run over two sheets.
    ASSERT_EQ(printer->jobs.size(), 3u);
    // The business sheet holds the sender 30 times, once per position.
    EXPECT_EQ(printer->textsEqual(QStringLiteral("Harlan Feed & Seed")).size(), 30u);
    // Jobs count from 1. Lee Park lands in job 2, the run's first sheet, and Bolt Supply spills
    // into job 3.
    EXPECT_EQ(printer->find(QStringLiteral("Lee Park"))->job, 2);
    EXPECT_EQ(printer->find(QStringLiteral("Bolt Supply"))->job, 3);
    // After printing, ckReturn is off and the account and vendor selections are cleared, while the
    // employee selection stays.
    EXPECT_FALSE(s.ckReturn->isChecked());
    EXPECT_TRUE(selected(s.lstAccounts).isEmpty() && selected(s.lstVendors).isEmpty());
    EXPECT_EQ(selected(s.lstEmployees), QStringList{QStringLiteral("Lee Park")});
    // A cancelled print dialog prints nothing and keeps the selections.
    select(s.lstAccounts, {0});
    dialogs->answerPrintDialog(false);
    s.cmdContinue_Click();
    // Still three jobs: the cancelled dialog added none.
    EXPECT_EQ(printer->jobs.size(), 3u);
    EXPECT_EQ(selected(s.lstAccounts).size(), 1);
}

TEST_F(TessalyTest, ReturnLabelsWithoutTheBusinessRecordAreToldAndLeftOut) {
    writeAllFiles();
    // No business record is left for the return labels.
    QFile::remove(dir.path() + QStringLiteral("/MyBusinessData.txt"));
    StartTessaly();
    labels::frmMain& s = screen();
    select(s.lstAccounts, {0, 1});
    s.ckMailingSet->setChecked(true);
    s.ckReturnLabel->setChecked(true);
    s.ckReturn->setChecked(true);
    dialogs->answerPrintDialog(true);
    // The return labels are dropped with one message titled "Return Labels", and the customers'
    // labels are still printed.
    s.cmdContinue_Click();
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral(
                                       "Return labels need your business name and address, and the business "
                                       "record could not be read. No return labels will be printed.")});
    EXPECT_EQ(dialogs->shown.front().title, QStringLiteral("Return Labels"));
    // One job: the two customers' labels, side by side, and no blank sender.
    ASSERT_EQ(printer->jobs.size(), 1u);
    // No printed text is an empty string, so no blank sender was laid out.
    EXPECT_EQ(printer->textsEqual(QString()).size(), 0u);
    EXPECT_EQ(printer->textsOnPage(1, 1).size(), 6u);
}

TEST_F(TessalyTest, ExitEndsTheProgramWithoutABackup) {
    writeAllFiles();
    StartTessaly();
    // The close box ends the program with code 0 and unloads the screen.
    closeBox(screen());
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(IsLoaded<labels::frmMain>());
    EXPECT_FALSE(exists(QStringLiteral("/Backup/MyBusinessData.txt")));
}

// The sheets through the real printer path; KESTROVA_LABEL_PDF names a folder to keep them.
TEST_F(TessalyTest, SheetsRenderToPdf) {
    writeAllFiles();
    StartTessaly();
    labels::frmMain& s = screen();
    // Without the variable the PDFs go into the test's own folder.
    const QString folder = qEnvironmentVariable("KESTROVA_LABEL_PDF", dir.path());
    dialogs->answerPrintDialog(true).answerPrintDialog(true);
    {
        // Each block has its own PrinterScope, so each print goes to its own PDF file.
        PrinterScope painting(std::make_unique<PaintingBackend>(MakePdfPrinter(folder + QStringLiteral("/FullSheet.pdf"))));
        EXPECT_EQ(s.PrintBusinessLabelSheet(), PrintOutcome::Printed);
    }
    {
        PrinterScope painting(std::make_unique<PaintingBackend>(MakePdfPrinter(folder + QStringLiteral("/MailingSet.pdf"))));
        select(s.lstAccounts, {0, 1, 2});
        s.ckReturnLabel->setChecked(true);
        // A General label whose last line is too wide for a label at 10 points.
        const QStringList general = {QStringLiteral("Rancho Feed"), QStringLiteral("12 Main Street"), QString(),
                                     QStringLiteral("Rancho Santa Margarita"), QStringLiteral("CA"),
                                     QStringLiteral("92688-1234")};
        // The six General lines fill txtGeneral 0 to 5, the blank third line included.
        for (int i = 0; i < general.size(); ++i)
            s.txtGeneral[size_t(i)]->setText(general[i]);
        // Position 1 as the start of the run.
        s.txtPrintLabel_Click(1);
        EXPECT_EQ(s.PrintLabelRun(), PrintOutcome::Printed);
    }
    for (const char* name : {"/FullSheet.pdf", "/MailingSet.pdf"}) {
        QFile pdf(folder + QString::fromLatin1(name));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
        // Only the %PDF header is checked, not what was drawn.
        EXPECT_EQ(pdf.read(4), "%PDF");
    }
}
