/*
 * Checks that payroll routines do not treat a file as empty when the live file is gone and its
 * copy in the Backup folder cannot be put back. Each case rebuilds the program folder from nothing
 * and writes employees, pay histories and records. It moves or plants the target file in Backup,
 * injects a fault that makes restoring it fail, then runs one routine. That routine must throw a
 * FileError whose message names the file. A snapshot of every file, taken by files() just before
 * the routine runs, must match the one taken after.
 */
#include "DataFiles.h"
#include "EmployeeHistory.h"
#include "PayFiles.h"
#include "Purge.h"
#include "RecordSupport.h"
#include "Register.h"
#include "ReportData.h"
#include "RewriteFile.h"
#include "SafeWrite.h"
#include "Settings.h"
#include "TaxTables.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>

#include <functional>
#include <map>

namespace {

// A live file that is missing and whose copy in Backup cannot be put back is never read
// as empty: every routine that rewrites, purges, reports or rebuilds totals from it stops
// with the file named, and no live or backup file changes.
class UnreadableFileTest : public ProgramFolderTest {
protected:
    // Maps each file's path relative to the program folder, Backup and other subfolders included,
    // to its bytes. Two maps compare equal only when the same names hold the same contents.
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> all;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QDir(dir.path()).relativeFilePath(it.next());
            all[name] = readFile(name);
        }
        return all;
    }
};

TEST_F(UnreadableFileTest, AFileThatCannotBePutBackFromBackupStopsTheWorkAndChangesNothing) {
    struct Case {
        const char* label;
        const char* missing; // relative to the program folder; its copy stays in Backup
        std::function<void()> work;
    };
    const QDate day(2026, 3, 6);
    const Case cases[] = {
        {"rewrite", "SummaryRecords.txt",
         [] {
             RewriteFile(u"/SummaryRecords.txt", u"/SummaryUpdate.txt", SummaryRecord::Length,
                         [](QByteArrayView) { return false; }, Emptied::RemoveFile);
         }},
        {"dated purge of the summary", "SummaryRecords.txt", [day] { PurgeDatedPayroll(day); }},
        {"dated purge of a pay history", "Employees/1001/PayRecords.txt", [day] { PurgeDatedPayroll(day); }},
        {"summary report", "SummaryRecords.txt", [] { GatherSummaryReport(QDate(2026, 1, 1), QDate(2026, 12, 31)); }},
        {"pay-history report", "Employees/1001/PayRecords.txt",
         [] { GatherPayHistory(1, QDate(2026, 1, 1), QDate(2026, 12, 31)); }},
        {"year-to-date rebuild", "Employees/1001/PayRecords.txt", [day] { MakeYTDs(day); }},
    };
    // Each case starts from an empty folder, so files rewritten or restored by one case cannot
    // carry into the next.
    for (const Case& c : cases) {
        QDir(dir.path()).removeRecursively();
        for (const char* folder : {"", "/Backup", "/Backup/Employees", "/Backup/Employees/1001", "/Employees",
                                   "/Employees/1001", "/Employees/1002"})
            QDir().mkpath(dir.path() + QLatin1String(folder));
        // Employees 1 and 2 get pay histories under 1001 and 1002, paid on the same day as the
        // summary run.
        testrecords::WriteEmployees({testrecords::Employee(1), testrecords::Employee(2)});
        testrecords::AppendPayRecords(QStringLiteral("1001"), {testrecords::Paycheck(day, Money::fromCents(61200))});
        testrecords::AppendPayRecords(QStringLiteral("1002"), {testrecords::Paycheck(day, Money::fromCents(50000))});
        {
            // The scope ends before the rename, so the summary file is closed when it is moved.
            RandomFile summary = OpenRandomFile(u"/SummaryRecords.txt", SummaryRecord::Length);
            SummaryRecord run;
            run.PayDate = OleDateOf(day);
            summary.put(1, run);
        }
        const QString missing = QString::fromLatin1(c.missing);
        // Moving the live file into Backup leaves it missing in place, with its copy where a
        // restore would look.
        ASSERT_TRUE(QDir(dir.path()).rename(missing, QStringLiteral("Backup/") + missing)) << c.label;
        // Taken after the move, so the comparison covers only what the work does.
        const auto before = files();
        // The fault hits the open step of the write that puts the copy back. The file is named by
        // its last folder and name, e.g. 1001/PayRecords.txt.
        InjectWriteFault(WriteFault{missing.section(u'/', -2), WriteStep::Open});
        try {
            c.work();
            ADD_FAILURE() << c.label << " went on as if the file were empty";
        } catch (const FileError& error) {
            // The message must contain the file's path as given relative to the program folder.
            EXPECT_TRUE(error.userMessage().contains(missing)) << c.label;
        }
        InjectReadFault({});
        EXPECT_EQ(files(), before) << c.label;
    }
}

// A writer whose file is missing and whose copy in Backup cannot be read writes nothing:
// no new file begun in its place, no defaults, no backup copy dropped; the user is told
// which file and what to do.
TEST_F(UnreadableFileTest, AWriterOfAFileThatCannotBePutBackFromBackupWritesNothing) {
    struct Case {
        const char* label;
        const char* missing;
        std::function<void()> write; // throws the FileError the user is shown
    };
    // The tax settings keep what went wrong for their screen to tell.
    const auto taxSettings = [](void (TaxTables::*step)()) {
        // The TaxTables step records its failure in Problems instead of throwing. Exactly one
        // problem carrying an error is expected, and that error is thrown so this case ends in the
        // same catch as the others.
        return [step] {
            TaxTables& tables = TheTaxTables();
            tables.Problems.clear();
            (tables.*step)();
            ASSERT_EQ(tables.Problems.size(), 1u);
            ASSERT_TRUE(tables.Problems[0].error);
            throw *tables.Problems[0].error;
        };
    };
    // Pay record of employee 1001, whose folders exist live and in Backup.
    PayRecord pay = testrecords::Paycheck(QDate(2026, 3, 6), Money::fromCents(61200));
    pay.EmployeeNo = QStringLiteral("1001");
    const Case cases[] = {
        {"summary record", "SummaryRecords.txt", [] { AppendSummaryRecord(SummaryRecord{}); }},
        {"pay record", "Employees/1001/PayRecords.txt",
         [pay] {
             std::vector<bool> written;
             SavePayRecords({pay}, written);
         }},
        {"register entry", "CheckRegister.txt",
         [] {
             int appended = 0;
             AppendRegister(GeneralRegisterFile, appended);
         }},
        {"setup save", "PayrollInfo.txt",
         [] {
             WriteBankOptions({false, true, false});
         }},
        {"tax variables save", "TaxVariables.txt", taxSettings(&TaxTables::SaveTaxVariables)},
        {"start-up allowances", "Deductions.txt", taxSettings(&TaxTables::LoadAllowanceTable)},
    };
    for (const Case& c : cases) {
        QDir(dir.path()).removeRecursively();
        // Only employee 1001's folders exist, both live and in Backup.
        for (const char* folder : {"/Backup/Employees/1001", "/Employees/1001"})
            QDir().mkpath(dir.path() + QLatin1String(folder));
        testrecords::WriteEmployees({testrecords::Employee(1)});
        // One paycheck entry is written to the temporary register before the work runs.
        writeFile(TempRegisterFile.mid(1),
                  PaycheckEntry(101, QDate(2026, 3, 6), QStringLiteral("Pat Doe"), Money()).encode());
        const QString missing = QString::fromLatin1(c.missing);
        // The Backup copy is the only copy, and its bytes must survive unchanged.
        writeFile(QStringLiteral("Backup/") + missing, "the only copy");
        const auto before = files();
        // Reading the Backup copy fails, so the restore cannot happen.
        InjectReadFault({QStringLiteral("Backup/") + missing});
        try {
            c.write();
            ADD_FAILURE() << c.label << " wrote a new file";
        } catch (const FileError& error) {
            // The message names the full path and gives the read error, here the system text for
            // EACCES. It then says nothing changed and tells the user what to do.
            EXPECT_EQ(
                error.userMessage(),
                QStringLiteral("There is a problem with the file %1\r\nIt is missing, and its copy in the "
                               "Backup folder could not be put back: it could not be opened for reading "
                               "(%2).\r\nNothing was changed. Put the file back in the "
                               "program folder, or make its copy in the Backup folder readable, then try "
                               "again.")
                    .arg(path(missing), qt_error_string(EACCES)))
                << c.label;
        }
        InjectReadFault({});
        EXPECT_EQ(files(), before) << c.label;
    }
}

} // namespace
