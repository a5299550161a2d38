/*
 * Tests the rebuilding of employees' year-to-date totals from their pay-record histories, the
 * clearing of those totals, and the saving of the payroll memo, all against files laid out in the
 * fixture's program folder. Each test first writes Employees.txt and per-employee PayRecords.txt
 * files through the record helpers, then runs MakeYTDs or ClearYTDs, then reads records back and
 * compares fields or raw bytes. Rebuilt totals come only from checks dated in the calendar year of
 * the date passed in. Employees with no history file, or an empty one, keep what was typed.
 * Damaged histories are reported through the damage notice and counted by their whole records, and
 * a failed rebuild leaves every file's bytes as they were.
 */
#include "Posting.h"

#include "DataFiles.h"
#include "EmployeeYear.h"
#include "FileErrors.h"
#include "Globals.h"
#include "RecordSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testrecords::AppendPayRecords;
using testrecords::Employee;
using testrecords::Paycheck;
using testrecords::ReadEmployee;
using testrecords::WriteEmployees;

namespace {

// Fixture over a program folder; WithTypedTotals gives an employee whose every year-to-date field
// holds $7.77, so a test can tell typed totals from rebuilt or cleared ones.
class PostingTest : public ProgramFolderTest {
protected:
    // An employee whose totals were typed in by hand.
    static EmployeeRecord WithTypedTotals(int recordNumber) {
        EmployeeRecord e = Employee(recordNumber);
        // YearToDateFields pairs each total with a pointer to its Money member, so .second reaches
        // that field on any record; the tests below read the totals back with the same loop.
        for (const auto& field : YearToDateFields)
            e.*(field.second) = Money::fromCents(777);
        return e;
    }
};

} // namespace

TEST_F(PostingTest, TotalsCoverOnlyTheCalendarYearOfTheDate) {
    WriteEmployees({Employee(1)});
    // One check falls on the last day of 2025 and one two days into 2026, so the year boundary
    // lies between them.
    AppendPayRecords(QStringLiteral("1001"), {Paycheck(QDate(2025, 12, 31), Money::fromCents(50000)),
                                              Paycheck(QDate(2026, 1, 2), Money::fromCents(61234))});
    MakeYTDs(QDate(2026, 6, 15));
    const EmployeeRecord e = ReadEmployee(1);
    // Only the 2026 check counts; each Paycheck carries $10.01 of federal tax, so one check gives
    // 1001 cents.
    EXPECT_EQ(e.YTDGross, Money::fromCents(61234));
    EXPECT_EQ(e.YTDFederal, Money::fromCents(1001));
    // After the rebuild EmployeeCount holds the file's one record.
    EXPECT_EQ(EmployeeCount, 1);

    // An OLE date number with three quarters of a day added still falls in 2025, so the time of
    // day does not move the year, and the totals now come from the 2025 check alone.
    MakeYTDs(OleDateOf(QDate(2025, 1, 1)) + 0.75);
    EXPECT_EQ(ReadEmployee(1).YTDGross, Money::fromCents(50000));
}

TEST_F(PostingTest, ElevenAmountsAddUpFieldForFieldAndTheMatchNever) {
    WriteEmployees({Employee(1)});
    // fromRaw counts ten-thousandths of a dollar, so 5000125 is $500.0125; the expected 9000125
    // keeps that last digit, so the totals are added without rounding.
    AppendPayRecords(QStringLiteral("1001"), {Paycheck(QDate(2026, 3, 6), Money::fromRaw(5000125)),
                                              Paycheck(QDate(2026, 3, 13), Money::fromRaw(4000000))});
    MakeYTDs(QDate(2026, 12, 31));
    const EmployeeRecord e = ReadEmployee(1);
    EXPECT_EQ(e.YTDGross, Money::fromRaw(9000125));
    // Every other total is twice one check's amount: 1001, 202, 303 and so on up to 1111 cents for
    // insurance.
    EXPECT_EQ(e.YTDFederal, Money::fromCents(2002));
    EXPECT_EQ(e.YTDExtraFederal, Money::fromCents(404));
    EXPECT_EQ(e.YTDFica, Money::fromCents(606));
    EXPECT_EQ(e.YTDMedicare, Money::fromCents(808));
    EXPECT_EQ(e.YTDState, Money::fromCents(1010));
    EXPECT_EQ(e.YTDLocal, Money::fromCents(1212));
    EXPECT_EQ(e.YTDChildSupport, Money::fromCents(1414));
    EXPECT_EQ(e.YTDSupportFee, Money::fromCents(1616));
    // 401k deductions only: the employer's match of $50.00 a check is not in here.
    EXPECT_EQ(e.YTD401k, Money::fromCents(1818));
    EXPECT_EQ(e.YTDInsurance, Money::fromCents(2222));
}

TEST_F(PostingTest, NeverPaidEmployeeKeepsTypedTotals) {
    WriteEmployees({WithTypedTotals(1), WithTypedTotals(2), WithTypedTotals(3)});
    // 1001 has no pay-record file, 1002 an empty one, 1003 only last year's pay.
    makeFolder(QStringLiteral("Employees/1002"));
    writeFile(QStringLiteral("Employees/1002/PayRecords.txt"), QByteArray());
    AppendPayRecords(QStringLiteral("1003"), {Paycheck(QDate(2025, 7, 4), Money::fromCents(100))});
    // Snapshot taken before any rebuild: the first two records, 1001 and 1002, must come out byte
    // for byte the same, typed totals and all.
    const QByteArray before = readFile(QStringLiteral("Employees.txt"));
    MakeYTDs(QDate(2026, 6, 15));
    // A second run shows that the first one left nothing that makes the next rebuild change those
    // records.
    MakeYTDs(QDate(2026, 6, 15));
    EXPECT_EQ(readFile(QStringLiteral("Employees.txt")).left(2 * EmployeeRecord::Length),
              before.left(2 * EmployeeRecord::Length));
    // Employee 1003 has a history, only not of 2026, so its typed totals give way to zeros.
    const EmployeeRecord paidLastYear = ReadEmployee(3);
    for (const auto& field : YearToDateFields)
        EXPECT_EQ(paidLastYear.*(field.second), Money());
    // The rewritten record pads the name with spaces to 30 characters, as ReadEmployee returns it.
    EXPECT_EQ(paidLastYear.Name, WithTypedTotals(3).Name.leftJustified(30));
}

// A rebuild over a damaged history that fails at any step of writing Employees.txt, or
// cannot read it, leaves every file as it was; the next one takes the whole records.
TEST_F(PostingTest, ARebuildOverADamagedHistoryThatFailsChangesNothing) {
    WriteEmployees({WithTypedTotals(1)});
    AppendPayRecords(QStringLiteral("1001"), {Paycheck(QDate(2026, 3, 6), Money::fromCents(100000))});
    QByteArray history = readFile(QStringLiteral("Employees/1001/PayRecords.txt"));
    // A whole record of zero bytes after the real check makes the history damaged, so a rebuild
    // must take its totals from the one whole record.
    history += QByteArray(PayRecord::Length, '\0');
    writeFile(QStringLiteral("Employees/1001/PayRecords.txt"), history);
    const QByteArray employees = readFile(QStringLiteral("Employees.txt"));
    // One read fault on Employees.txt, plus one write fault for each step FaultsAtEveryStep lists
    // for that file; each lambda arms a single fault.
    std::vector<std::function<void()>> faults{[] { InjectReadFault({QStringLiteral("Employees.txt")}); }};
    for (const WriteFault& fault : FaultsAtEveryStep(QStringLiteral("Employees.txt")))
        faults.push_back([fault] { InjectWriteFault(fault); });
    for (const auto& fault : faults) {
        fault();
        EXPECT_THROW(MakeYTDs(QDate(2026, 6, 15)), FileError);
        // Faults are disarmed before the files are read back, so the checks below see the disk
        // rather than another injected failure.
        InjectWriteFault(std::nullopt);
        InjectReadFault({});
        EXPECT_EQ(readFile(QStringLiteral("Employees.txt")), employees);
        // A failed run neither cuts nor rewrites the damaged history.
        EXPECT_EQ(readFile(QStringLiteral("Employees/1001/PayRecords.txt")), history);
    }
    // With no fault armed, the same damaged history yields the whole record's $1,000.00.
    MakeYTDs(QDate(2026, 6, 15));
    EXPECT_EQ(ReadEmployee(1).YTDGross, Money::fromCents(100000));
}

// Totals typed for an employee never paid here stand for the year of its pay rate's
// effective date: the wage bases, the W-2 rows and the rebuilt file of another year have
// none of them, and the file keeps them for their own year.
TEST_F(PostingTest, TypedTotalsCountOnlyInTheYearTheyWereTypedFor) {
    EmployeeRecord typed = WithTypedTotals(1);
    // The pay rate's effective date places the typed totals in 2026.
    typed.RateEffectiveDate = OleDateOf(QDate(2026, 2, 2));
    WriteEmployees({typed});
    const struct {
        int year;
        Money expected;
    } cases[] = {{2026, Money::fromCents(777)}, {2027, Money()}, {2025, Money()}};
    for (const auto& c : cases) {
        EmployeeRecord year = ReadEmployee(1);
        // SetYTDsOfYear works on a copy read from the file; its result is what that year's figures
        // see, while the stored record is checked separately below.
        SetYTDsOfYear(year, QDate(c.year, 1, 5));
        MakeYTDs(QDate(c.year, 1, 5));
        // nullopt gathers every employee; the single row's gross is the typed $7.77 only for 2026.
        const std::vector<EmployeeYearRow> rows = GatherEmployeeYear(std::nullopt, c.year);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Gross, c.expected) << c.year;
        for (const auto& field : YearToDateFields) {
            EXPECT_EQ(year.*(field.second), c.expected) << c.year;
            // The file still holds $7.77 after every rebuild, so the 2026 totals survive
            // rebuilding 2027 and then 2025.
            EXPECT_EQ(ReadEmployee(1).*(field.second), Money::fromCents(777)) << c.year;
        }
    }
}

TEST_F(PostingTest, ADamagedPayHistoryIsToldOnceAndItsEmployeesTotalsComeFromItsWholeRecords) {
    WriteEmployees({WithTypedTotals(1), WithTypedTotals(2), Employee(3), WithTypedTotals(4)});
    PayRecord pay = Paycheck(QDate(2026, 3, 6), Money::fromCents(100000));
    // The record names employee 1002, the folder it is written into.
    pay.EmployeeNo = QStringLiteral("1002");
    // What a power cut leaves: zeros in place of the records, or a last record cut short.
    writeFile(QStringLiteral("Employees/1001/PayRecords.txt"), QByteArray(PayRecord::Length, '\0'));
    writeFile(QStringLiteral("Employees/1002/PayRecords.txt"), pay.encode() + pay.encode().left(60));
    // Less than half a record, which counts as none.
    writeFile(QStringLiteral("Employees/1004/PayRecords.txt"), pay.encode().left(60));
    // Employee 1003 has a sound history and must not be reported.
    AppendPayRecords(QStringLiteral("1003"), {Paycheck(QDate(2026, 3, 6), Money::fromCents(50000))});
    // Told once the employee file's lock is let go, so that no other program's save waits
    // for the user's answer.
    static bool toldUnderLock;
    // A static local can be reached from the captureless lambda; it is reset before the runs and
    // set if any notice arrives while HoldsFileLock reports a lock.
    toldUnderLock = false;
    const DamageNotice notice = SetDamageNotice([](QStringView name, const QString& leftAlone) {
        toldUnderLock = toldUnderLock || HoldsFileLock();
        // The notice still goes on to TellDamagedFile, which shows the dialogs counted below.
        TellDamagedFile(name, leftAlone);
    });
    MakeYTDs(QDate(2026, 6, 15));
    // Running twice shows that each damaged file is told once across both runs: three dialogs, not
    // six.
    MakeYTDs(QDate(2026, 6, 15));
    // The notice returned by the first SetDamageNotice is put back.
    SetDamageNotice(notice);
    EXPECT_FALSE(toldUnderLock);
    // Never the stored totals, which may be of another year.
    for (const auto& field : YearToDateFields) {
        EXPECT_EQ(ReadEmployee(1).*(field.second), Money());
        EXPECT_EQ(ReadEmployee(4).*(field.second), Money());
    }
    // Employee 2's totals come from its one whole record; the cut-short tail adds nothing.
    EXPECT_EQ(ReadEmployee(2).YTDGross, Money::fromCents(100000));
    EXPECT_EQ(ReadEmployee(2).YTDFica, Money::fromCents(303));
    EXPECT_EQ(ReadEmployee(3).YTDGross, Money::fromCents(50000));
    ASSERT_EQ(dialogs->shown.size(), 3u);
    for (int n : {1, 2, 4}) {
        // Dialogs come in employee order, so min(n, 3) - 1 maps employees 1, 2 and 4 to slots 0, 1
        // and 2.
        const auto& told = dialogs->shown[static_cast<std::size_t>(std::min(n, 3) - 1)];
        EXPECT_EQ(told.title, QStringLiteral("Damaged File"));
        EXPECT_EQ(
            told.text,
            QStringLiteral("The file Employees/100%1/PayRecords.txt is damaged: it does not hold all of its "
                           "information.\r\nThe year-to-date totals of employee 100%1 were taken from its "
                           "whole records.")
                .arg(n));
    }
}

TEST_F(PostingTest, RebuildLeavesEverythingButTheTotalsAlone) {
    // Encoding and then decoding gives the record as the file holds it, padding included, so the
    // final comparison does not trip on that.
    EmployeeRecord e = EmployeeRecord::decode(Employee(1).encode());
    WriteEmployees({e});
    AppendPayRecords(QStringLiteral("1001"), {Paycheck(QDate(2026, 2, 6), Money::fromCents(90000))});
    MakeYTDs(QDate(2026, 2, 6));
    EmployeeRecord after = ReadEmployee(1);
    EXPECT_EQ(after.YTDGross, Money::fromCents(90000));
    for (const auto& field : YearToDateFields)
        after.*(field.second) = Money();
    EXPECT_EQ(after, e);
}

TEST_F(PostingTest, NoEmployeeFileIsNothingToRebuild) {
    MakeYTDs(QDate(2026, 6, 15));
    ClearYTDs();
    // Neither call creates Employees.txt when it is missing.
    EXPECT_FALSE(exists(QStringLiteral("Employees.txt")));
    EXPECT_EQ(EmployeeCount, 0);
}

TEST_F(PostingTest, ClearYTDsZeroesEveryEmployeesTotalsOnly) {
    WriteEmployees({WithTypedTotals(1), WithTypedTotals(2)});
    ClearYTDs();
    for (int n = 1; n <= 2; ++n) {
        const EmployeeRecord e = ReadEmployee(n);
        for (const auto& field : YearToDateFields)
            EXPECT_EQ(e.*(field.second), Money());
        // Employee numbers are 1000 plus the record number; they and the 401k percent of 3.5 that
        // the Employee helper sets stay as they were.
        EXPECT_EQ(TrimmedField(e.EmployeeNo), QString::number(1000 + n));
        EXPECT_EQ(e.Percent401k, 3.5f);
    }
}

TEST_F(PostingTest, MemoIsWrittenAsItStandsAndReadsBackSplitAtItsComma) {
    // A leftover copy in Backup must be gone once the save succeeds.
    writeFile(QStringLiteral("Backup/PayrollMemo.txt"), "stale\r\n");
    SaveMemoText(QStringLiteral("/PayrollMemo.txt"), QStringLiteral("Thanks, team"));
    // The text is written unchanged with a CR LF line end, and the leading slash of the name is
    // taken from the program folder.
    EXPECT_EQ(readFile(QStringLiteral("PayrollMemo.txt")), QByteArray("Thanks, team\r\n"));
    EXPECT_FALSE(exists(QStringLiteral("Backup/PayrollMemo.txt")));
    TextInput memo = OpenInput(u"/PayrollMemo.txt");
    // Reading the text back splits it at the comma and drops the space after it.
    EXPECT_EQ(memo.readText(), QStringLiteral("Thanks"));
    EXPECT_EQ(memo.readText(), QStringLiteral("team"));
    EXPECT_TRUE(memo.atEnd());
    EXPECT_FALSE(memo.isShort());
}

TEST_F(PostingTest, MemoThatCannotBeWrittenKeepsTheOldOne) {
    // With its slash and extension the name is 255 characters long; writeFile can create it, yet
    // SaveMemoText throws and the old bytes remain.
    const QString longName = QStringLiteral("/") + QString(250, u'M') + QStringLiteral(".txt");
    writeFile(longName, "old memo\r\n");
    EXPECT_THROW(SaveMemoText(longName, QStringLiteral("new")), FileError);
    EXPECT_EQ(readFile(longName), QByteArray("old memo\r\n"));
}
