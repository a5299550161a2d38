// Enter on a question presses its default button. A key pressed only to move on must
// never throw data away: every question whose Yes clears, purges, deletes or restores
// over keeps the data on Enter.
#include "../payroll/shell/ShellFixture.h"

#include "DataFileNames.h"
#include "EmployeeForm.h"
#include "Main.h"
#include "RecordSupport.h"
#include "frmEmployees.h"
#include "frmHistory.h"
#include "frmMain.h"
#include "frmPurge.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using DiscardingQuestions = ShellTest;

// Each row scripts the answers that reach one question, runs the action that asks it, then checks
// that the question offers Yes and No and that its default button, the one Enter presses, is the
// row's enter value.
TEST_F(DiscardingQuestions, EnterAnswersTheOneThatKeepsTheData) {
    struct Row {
        const char* what;
        std::function<void()> ask;
        // Answers are taken in order. Every answer before the last is a Yes that gets past an
        // earlier question. For example, yesYesNo answers the first two purge questions Yes and
        // the third, the one under test, No.
        std::vector<MsgAnswer> answers; // up to and including the question's own
        QString text;
        QString title;
        MsgAnswer enter;
    };
    // Returns a closure rather than calling at once, so each row clicks the purge screen's button
    // only when that row runs.
    const auto purge = [](int button) { return [button] { ShowScreen<frmPurge>().cmdPurge_Click(button); }; };
    const std::vector<MsgAnswer> no{MsgAnswer::No}, yesNo{MsgAnswer::Yes, MsgAnswer::No},
        yesYesNo{MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    const Row rows[] = {
        {"401k percent", [] { Form<frmEmployees>().txtEmployee_GotFocus(EmployeeBox::Percent401k); }, no,
         QStringLiteral("Would you like to Clear Percentage?"), QStringLiteral("Clear 401k Percentage"),
         MsgAnswer::No},
        {"complete purge", purge(PurgeButton::PurgeAll), no,
         QStringLiteral("This will Purge all Payroll Records"), QStringLiteral("Purge All Payrolls"),
         MsgAnswer::No},
        {"complete purge, second", purge(PurgeButton::PurgeAll), yesNo, QStringLiteral("Are you Sure?"),
         QStringLiteral("Confirm Purge"), MsgAnswer::No},
        {"complete purge, third", purge(PurgeButton::PurgeAll), yesYesNo,
         QStringLiteral("Are you REALLY Sure?"), QStringLiteral("Re-Confirm Purge"), MsgAnswer::No},
        {"check register",
         purge(PurgeButton::PurgeAll),
         {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No},
         QStringLiteral("Would you like to Purge your Check Register?"),
         QStringLiteral("Purge Check Register"),
         MsgAnswer::No},
        {"dated purge", purge(PurgeButton::PurgeDated), no,
         QStringLiteral("This will Purge Payroll created 6/15/2026"), QStringLiteral("Purge Payroll"),
         MsgAnswer::No},
        {"dated purge, second", purge(PurgeButton::PurgeDated), yesNo, QStringLiteral("Are you Sure?"),
         QStringLiteral("Confirm Purge"), MsgAnswer::No},
        // Yes here keeps the checks as they are.
        {"leaving the void", purge(PurgeButton::ExitWithoutVoiding), no,
         QStringLiteral("Cancel, DO NOT Void Checks"), QStringLiteral("Cancel Check Void"), MsgAnswer::Yes},
        {"creator's entries",
         [] { Form<creator::frmHistory>().cmdHistory[creator::HistoryButton::Clear]->click(); }, no,
         QStringLiteral("Click YES to DELETE ALL ENTIES and START OVER"), QStringLiteral("Delete Payroll"),
         MsgAnswer::No},
        {"every recipient", [] { Form<labels::frmMain>().Command1_Click(11); }, no,
         QStringLiteral("This will remove ALL Recipients\r\nfrom the Mailing List"),
         QStringLiteral("Delete ALL"), MsgAnswer::No},
        {"one recipient", [] { Form<labels::frmMain>().Command1_Click(13); }, no,
         QStringLiteral("This will remove the current Recipient\r\nfrom the Mailing List"),
         QStringLiteral("Delete Recipient"), MsgAnswer::No},
        {"damaged file", [] { Main(); }, no,
         QStringLiteral(
             "The file SummaryRecords.txt is damaged: it does not hold all of its information.\r\n"
             "Its copy in the Backup folder was kept.\r\nRestoring the Backup copy would set aside "
             "the record added since it was made.\r\n\r\nRestore SummaryRecords.txt from the Backup "
             "folder?"),
         QStringLiteral("Damaged File"), MsgAnswer::No},
    };
    // Business data, one employee and the two checkbook info files are written once, before any
    // row, so every screen has data to load.
    writeBusinessData();
    testrecords::WriteEmployees({testrecords::Employee(1)});
    const QByteArray summary = WholeSetFile(QStringLiteral("SummaryRecords"), "s");
    writeFile(CheckbookInfoFile, "\"Bank\",\"1\",\"$10.00\",\"101\",\"$0.00\",0,0,0\r\n");
    writeFile(PayrollCheckbookInfoFile, "\"Pay\",\"2\",\"$10.00\",\"301\",\"$0.00\",#FALSE#\r\n");
    // Any exit the program asks for during a row runs this empty handler. The loop can then go on
    // to the next row.
    SetExitProgramHandler([] {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A complete purge takes the backup copy too.
        writeFile(QStringLiteral("Backup/SummaryRecords.txt"), summary);
        // For the damaged-file row, the live file is zeros the size of the backup's record
        // followed by a new record "t". Main then finds it damaged, holding one record the copy
        // lacks, which matches the question text. Other rows get a live file equal to its backup.
        writeFile(QStringLiteral("SummaryRecords.txt"),
                  row.title == u"Damaged File"
                      ? QByteArray(summary.size(), '\0') + WholeSetFile(QStringLiteral("SummaryRecords"), "t")
                      : summary);
        // Answers are queued before the action runs, since the dialogs take them as the questions
        // come up.
        for (MsgAnswer answer : row.answers)
            dialogs->answer(answer);
        row.ask();
        // The question is found by text and title together, because other dialogs may have been
        // shown before it in the same row.
        const auto asked =
            std::find_if(dialogs->shown.begin(), dialogs->shown.end(), [&row](const auto& shown) {
                return shown.text == row.text && shown.title == row.title;
            });
        ASSERT_NE(asked, dialogs->shown.end());
        EXPECT_EQ(asked->buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked->defaultButton, row.enter);
        // An empty queue shows that every scripted answer was taken, so the row reached all the
        // questions it planned for.
        EXPECT_TRUE(dialogs->pending.empty());
        // Screens and dialog records are cleared so the next row starts with nothing loaded and no
        // answers left over.
        UnloadAllScreens();
        dialogs->clear();
    }
    SetExitProgramHandler(nullptr);
}

} // namespace
