#include "DataFileNames.h"
#include "DataFiles.h"
#include "Globals.h"
#include "PayFiles.h"
#include "RecordSupport.h"
#include "Register.h"
#include "RewriteFile.h"
#include "TestSupport.h"
#include "YearOffload.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <thread>

#include <csignal>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Saves = 150;
const QDate PayDay(2026, 6, 12);
const QDate PurgeDay(2026, 6, 5);

// The amount that tells which program saved which record: 1,000.00 × program + save.
Money Tag(int program, int save) {
    return Money::fromCents(program * 100000 + save);
}

// One program saving a payroll: a pay record, a summary record and a register entry.
// The first posts its register entry through the staging file, as a pay run does; the
// second appends it directly, as the checkbook program sharing the register does.
void SavePayroll(int program, int save) {
    PayRecord pay = testrecords::Paycheck(PayDay, Tag(program, save));
    pay.EmployeeNo = QStringLiteral("1001");
    std::vector<bool> written;
    SavePayRecords({pay}, written);
    SummaryRecord summary;
    summary.PayDate = OleDateOf(PayDay);
    summary.TotalWages = Tag(program, save);
    AppendSummaryRecord(summary);
    const RegisterEntry entry = PaycheckEntry(save, PayDay, QStringLiteral("Pat Doe"), Tag(program, save));
    if (program == 1) {
        BuildRegisterRecords({entry});
        int appended = 0;
        AppendRegister(GeneralRegisterFile, appended);
    } else {
        OpenRandomFile(GeneralRegisterFile, RegisterEntry::Length).add(entry);
    }
}

// The same payroll's pay record and summary record saved as one (the records creator's
// save), its register entry as the checkbook program appends it.
void SaveRunTogether(int program, int save) {
    PayRecord pay = testrecords::Paycheck(PayDay, Tag(program, save));
    pay.EmployeeNo = QStringLiteral("1001");
    SummaryRecord summary;
    summary.PayDate = OleDateOf(PayDay);
    summary.TotalWages = Tag(program, save);
    SaveRunRecords({pay}, summary);
    OpenRandomFile(GeneralRegisterFile, RegisterEntry::Length)
        .add(PaycheckEntry(save, PayDay, QStringLiteral("Pat Doe"), Tag(program, save)));
}

// A rewrite of a record another program may be appending after, as the void and the
// settings screens make them: the first register entry's status flipped through a whole
// image of the file, the first summary record written again in place.
void RewriteFirstRecords() {
    RecordFileImage entries(GeneralRegisterFile, RegisterEntry::Length);
    RegisterEntry entry = entries.get<RegisterEntry>(1).value();
    entry.Status = entry.Status.isEmpty() ? QStringLiteral("Void") : QString();
    entries.put(1, entry);
    entries.save();
    RandomFile summaries = OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length);
    summaries.write(1, summaries.read(1).value());
}

// The dated purge of a payroll the first program saved in error: its summary and pay
// records written, then the live files rewritten through update files without them.
void PurgeErrorPayroll(int save) {
    SummaryRecord summary;
    summary.PayDate = OleDateOf(PurgeDay);
    OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(summary);
    OpenRandomFile(PayRecordsFile(QStringLiteral("1001")), PayRecord::Length)
        .add(testrecords::Paycheck(PurgeDay, Tag(1, save)));
    const RecordRule otherDays = [](QByteArrayView record) { return StoredDate(record, 0) != OleDateOf(PurgeDay); };
    RewriteFiles({{SummaryRecordsFile, SummaryUpdateFile, SummaryRecord::Length, otherDays, Emptied::RemoveFile, {}},
                  {PayRecordsFile(QStringLiteral("1001")), EmployeeUpdateFile(QStringLiteral("1001")),
                   PayRecord::Length, otherDays, Emptied::KeepEmptyFile, {}}});
}

// The year-end program moving the year out to its folder under Backup and back again.
void OffloadAndRestore() {
    const QString year = QString::number(PayDay.year());
    yearend::OffloadYear(year, 1);
    yearend::RestoreYear(year, 1);
}

// The W-2 printout's rebuild of the employees' totals: the whole employee file read,
// every record's totals changed in memory, and the file written back.
void RebuildTotals(int save) {
    RecordFileImage employees(EmployeeFile, EmployeeRecord::Length);
    for (std::int32_t n = 1; n <= employees.count(); ++n) {
        EmployeeRecord e = employees.get<EmployeeRecord>(n).value();
        e.YTDGross = Tag(1, save);
        employees.put(n, e);
    }
    employees.save();
}

// The employee screen saving a new employee (written past the end of the file) or a new
// address and pay rate of one in place.
void AddEmployee(int save) {
    RandomFile employees = OpenRandomFile(EmployeeFile, EmployeeRecord::Length);
    employees.put(employees.count() + 1, testrecords::Employee(employees.count() + 1, QStringLiteral("New %1").arg(save)));
}
void MoveEmployee(int save) {
    RandomFile employees = OpenRandomFile(EmployeeFile, EmployeeRecord::Length);
    EmployeeRecord e = employees.get<EmployeeRecord>(save).value();
    e.Address = QStringLiteral("%1 Oak Lane").arg(save);
    e.PayRate = QStringLiteral("$%1.00").arg(save);
    employees.put(save, e);
}

// The user putting the summary's copy in Backup back in its place, while the other program
// saves each summary record to that copy, then to the live file, and finds it there at once:
// the put-back, read and renamed under the live file's lock, takes no record away.
const QString BackupSummary = QStringLiteral("/Backup/SummaryRecords.txt");
void PutBackSummary(int save) {
    // The first put-back waits for the other program's first copy.
    for (int wait = 0; save == 1 && wait < 1000 && !QFile::exists(DataPath(BackupSummary)); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    RestoreFromBackup(SummaryRecordsFile);
}
void SaveSummaryAndItsCopy(int save) {
    static QByteArray copy;
    SummaryRecord summary;
    summary.PayDate = OleDateOf(PayDay);
    summary.TotalWages = Tag(2, save);
    copy += summary.encode();
    MakeFolder(u"/Backup");
    WriteWholeFile(BackupSummary, copy);
    OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(summary);
    if (!OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).readAll().contains(summary.encode()))
        throw FileError(DataPath(SummaryRecordsFile), QStringLiteral("A saved record is gone."));
}

// What each program does at each save while the other does its own, and what the folder
// holds afterwards.
struct Row {
    const char* name;
    std::function<void(int save)> first;
    std::function<void(int save)> second;
    std::function<void()> check;
};

void CheckEverySavedPayroll();

void CheckEveryEmployee(bool added) {
    const int count = RecordCount(EmployeeFile, EmployeeRecord::Length);
    ASSERT_EQ(count, added ? 2 * Saves : Saves);
    std::map<QString, int> seen;
    for (int n = 1; n <= count; ++n) {
        const EmployeeRecord e = testrecords::ReadEmployee(n);
        ++seen[TrimmedField(e.Name)];
        if (!added) {
            EXPECT_EQ(TrimmedField(e.Address), QStringLiteral("%1 Oak Lane").arg(n)) << "employee " << n;
            EXPECT_EQ(TrimmedField(e.PayRate), QStringLiteral("$%1.00").arg(n)) << "employee " << n;
        }
    }
    for (int save = 1; added && save <= Saves; ++save)
        EXPECT_EQ(seen[QStringLiteral("New %1").arg(save)], 1) << "new employee " << save;
}

const Row Rows[] = {
    {"AppendsOnly", [](int save) { SavePayroll(1, save); }, [](int save) { SavePayroll(2, save); },
     CheckEverySavedPayroll},
    {"WithRewrites",
     [](int save) {
         SavePayroll(1, save);
         RewriteFirstRecords();
     },
     [](int save) { SavePayroll(2, save); }, CheckEverySavedPayroll},
    {"WithDatedPurges",
     [](int save) {
         SavePayroll(1, save);
         PurgeErrorPayroll(save);
     },
     [](int save) { SavePayroll(2, save); }, CheckEverySavedPayroll},
    {"WithOffloadsAndRestores",
     [](int save) {
         SavePayroll(1, save);
         OffloadAndRestore();
     },
     [](int save) { SavePayroll(2, save); }, CheckEverySavedPayroll},
    {"RunsSavedTogetherWithDatedPurges",
     [](int save) {
         SaveRunTogether(1, save);
         PurgeErrorPayroll(save);
     },
     [](int save) { SaveRunTogether(2, save); }, CheckEverySavedPayroll},
    {"SummaryPutBackFromBackup", PutBackSummary, SaveSummaryAndItsCopy, [] {}},
    {"NewEmployeesWhileTotalsRebuild", RebuildTotals, AddEmployee, [] { CheckEveryEmployee(true); }},
    {"EmployeesChangedWhileTotalsRebuild", RebuildTotals, MoveEmployee, [] { CheckEveryEmployee(false); }},
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class TwoProgramsTest : public ProgramFolderTest, public testing::WithParamInterface<Row> {
protected:
    TwoProgramsTest() {
        QByteArray employees;
        for (int n = 1; n <= Saves; ++n)
            employees += testrecords::Employee(n, QStringLiteral("Employee %1").arg(n)).encode();
        writeFile(QStringLiteral("Employees.txt"), employees);
    }
};

} // namespace

TEST_P(TwoProgramsTest, TwoProgramsSavingAtOnceLoseNoRecordAndTearNone) {
    const Row& row = GetParam();
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        try {
            for (int save = 1; save <= Saves; ++save)
                row.second(save);
        } catch (const FileError& e) {
            std::fprintf(stderr, "The other program stopped: %s\n", qUtf8Printable(e.userMessage()));
            ::_exit(1);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    EXPECT_NO_THROW(for (int save = 1; save <= Saves; ++save) row.first(save));
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    row.check();
}

INSTANTIATE_TEST_SUITE_P(Rows, TwoProgramsTest, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

namespace {
void CheckEverySavedPayroll() {
    // Each file's records by the amount that tags them; a torn record shows no tag of a save
    // or a field that is not what was saved.
    struct Case {
        QString file;
        int length;
        std::function<std::optional<Money>(const QByteArray&)> tag;
    };
    const Case cases[] = {
        {PayRecordsFile(QStringLiteral("1001")), PayRecord::Length,
         [](const QByteArray& bytes) -> std::optional<Money> {
             const PayRecord pay = PayRecord::decode(bytes);
             if (pay.PayDate != OleDateOf(PayDay) || TrimmedField(pay.EmployeeName) != QStringLiteral("Pat Doe") ||
                 pay.Insurance != Money::fromCents(1111))
                 return std::nullopt;
             return pay.Gross;
         }},
        {SummaryRecordsFile, SummaryRecord::Length,
         [](const QByteArray& bytes) -> std::optional<Money> {
             const SummaryRecord summary = SummaryRecord::decode(bytes);
             if (summary.PayDate != OleDateOf(PayDay)) return std::nullopt;
             return summary.TotalWages;
         }},
        {GeneralRegisterFile, RegisterEntry::Length,
         [](const QByteArray& bytes) -> std::optional<Money> {
             const RegisterEntry entry = RegisterEntry::decode(bytes);
             if (TrimmedField(entry.Payee) != QStringLiteral("Pat Doe")) return std::nullopt;
             return ParseMoney(TrimmedField(entry.Amount));
         }},
    };
    for (const Case& c : cases) {
        const QByteArray all = OpenRandomFile(c.file, c.length).readAll();
        ASSERT_EQ(all.size(), qsizetype{2} * Saves * c.length) << c.file.toStdString();
        std::map<std::int64_t, int> seen;
        for (qsizetype at = 0; at < all.size(); at += c.length) {
            const std::optional<Money> tag = c.tag(all.mid(at, c.length));
            ASSERT_TRUE(tag) << c.file.toStdString() << " record " << at / c.length + 1 << " is torn";
            ++seen[tag->raw()];
        }
        for (int program = 1; program <= 2; ++program)
            for (int save = 1; save <= Saves; ++save)
                EXPECT_EQ(seen[Tag(program, save).raw()], 1)
                    << c.file.toStdString() << " program " << program << " save " << save;
    }
}
} // namespace

// A program holding a file's lock longer than the wait: a rewrite of the file, or its
// replacement by a copy, gives up, says so, and leaves the file as it was.
TEST_F(ProgramFolderTest, ARewriteOfAFileAnotherProgramHoldsSaysTheFolderIsBusyAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> rewrite;
    } rows[] = {
        {"rewrite", [] {},
         [] {
             RewriteFile(
                 SummaryRecordsFile, SummaryUpdateFile, SummaryRecord::Length,
                 [](QByteArrayView) { return false; }, Emptied::RemoveFile);
         }},
        {"put back from Backup",
         [this] { writeFile(QStringLiteral("Backup/SummaryRecords.txt"), QByteArray()); },
         [] { RestoreFromBackup(SummaryRecordsFile); }},
        {"archive restored",
         [this] {
             makeFolder(QStringLiteral("Archive"));
             writeFile(QStringLiteral("Archive/SummaryRecords.txt"),
                       readFile(QStringLiteral("SummaryRecords.txt")).repeated(2));
             SourceFolder = path(QStringLiteral("Archive/"));
             TargetFolder = ProgramFolder() + u'/';
         },
         [] {
             for (const FileError& error : CopyPayrollFiles(SetCopy::Together).failed)
                 throw error;
         }},
        {"damaged part set aside",
         [this] {
             writeFile(QStringLiteral("SummaryRecords.txt"),
                       readFile(QStringLiteral("SummaryRecords.txt")) + "x");
         },
         [] { SetAsideDamage(SummaryRecordsFile); }},
    };
    SavePayroll(1, 1);
    makeFolder(QStringLiteral("Backup"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.prepare();
        const QByteArray before = readFile(QStringLiteral("SummaryRecords.txt"));
        std::promise<void> held;
        std::promise<void> release;
        std::jthread other([&] {
            QFile file(DataPath(SummaryRecordsFile));
            if (!file.open(QIODevice::ReadOnly)) return held.set_value();
            const RecordLock lock(file.handle(), file.fileName());
            held.set_value();
            release.get_future().wait();
        });
        held.get_future().wait();
        const auto wait = SetFileLockWait(std::chrono::milliseconds(100));
        try {
            row.rewrite();
            ADD_FAILURE() << "the rewrite did not wait for the lock";
        } catch (const FileError& error) {
            EXPECT_EQ(error.problem(),
                      QStringLiteral("The program folder is busy: another program is saving to "
                                     "SummaryRecords.txt. Nothing was changed; try again in a moment."));
        }
        SetFileLockWait(wait);
        release.set_value();
        EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), before);
        EXPECT_FALSE(exists(QStringLiteral("SummaryUpdate.txt")));
        EXPECT_FALSE(exists(QStringLiteral("SummaryRecords.txt.damaged")));
    }
}

// A run's pay records and summary record saved as one: refused by a file another program
// holds, or stopped by a file that fails at any step, the save leaves every file as it was,
// says so when it had added to some, and the same save again writes each record once.
TEST_F(ProgramFolderTest, RunRecordsSavedTogetherAreAllOnFileOrNoneIs) {
    const QString middle = QStringLiteral("1002/PayRecords.txt");
    struct Stop {
        const char* name;
        std::function<std::shared_ptr<void>()> start;
        bool toldTakenOut = true; // what it had added elsewhere
    };
    const auto fault = [](const QString& file, WriteStep step, std::int64_t after = 0) {
        return [=]() -> std::shared_ptr<void> {
            InjectWriteFault(WriteFault{file, step, after});
            return std::shared_ptr<void>(nullptr, [](void*) { InjectWriteFault(std::nullopt); });
        };
    };
    const auto held = [](const QString& file) {
        return [=]() -> std::shared_ptr<void> { return std::make_shared<LockHeldElsewhere>(DataPath(file)); };
    };
    const Stop stops[] = {
        {"the summary busy", held(SummaryRecordsFile), false},
        {"a pay history busy", held(PayRecordsFile(QStringLiteral("1002"))), false},
        {"a pay history unreadable",
         [=]() -> std::shared_ptr<void> {
             InjectReadFault({middle});
             return std::shared_ptr<void>(nullptr, [](void*) { InjectReadFault({}); });
         },
         false},
        {"a pay history full at once", fault(middle, WriteStep::Write)},
        {"a pay history full part-way", fault(middle, WriteStep::Write, 40)},
        {"a pay history failing its sync", fault(middle, WriteStep::Sync)},
        {"the summary full", fault(QStringLiteral("SummaryRecords.txt"), WriteStep::Write)},
        {"the summary failing its sync", fault(QStringLiteral("SummaryRecords.txt"), WriteStep::Sync)},
    };
    std::vector<PayRecord> pays;
    QStringList files{SummaryRecordsFile};
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(1000 + n);
        pays.push_back(testrecords::Paycheck(PayDay, Tag(1, n)));
        pays.back().EmployeeNo = number;
        files << PayRecordsFile(number);
    }
    SummaryRecord summary;
    summary.PayDate = OleDateOf(PayDay);
    summary.TotalWages = Tag(1, 9);
    const auto wait = SetFileLockWait(std::chrono::milliseconds(100));
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        // Each file holds a record of an earlier save.
        SaveRunRecords(pays, summary);
        std::map<QString, QByteArray> before;
        for (const QString& file : files)
            before[file] = readFile(file);
        {
            const std::shared_ptr<void> stopped = stop.start();
            try {
                SaveRunRecords(pays, summary);
                ADD_FAILURE() << "saved";
            } catch (const FileError& error) {
                EXPECT_EQ(error.problem().endsWith(QStringLiteral("nothing of it was kept.")),
                          stop.toldTakenOut);
            }
        }
        for (const QString& file : files)
            EXPECT_EQ(readFile(file), before[file]) << file.toStdString();
        SaveRunRecords(pays, summary);
        for (const QString& file : files)
            EXPECT_EQ(readFile(file).size() - before[file].size(),
                      file == SummaryRecordsFile ? SummaryRecord::Length : PayRecord::Length)
                << file.toStdString();
    }
    SetFileLockWait(wait);
}

// A program killed at any moment of its saves of run records leaves every record whole, every
// earlier save on file and no file locked: the next save takes each lock at once.
TEST_F(ProgramFolderTest, RunRecordsSavesKilledAtAnyMomentLeaveEveryRecordWholeAndNoLock) {
    for (const int afterMs : {5, 40, 150}) {
        SCOPED_TRACE(afterMs);
        for (const QString& file :
             {SummaryRecordsFile, PayRecordsFile(QStringLiteral("1001")), GeneralRegisterFile})
            QFile::remove(DataPath(file));
        const pid_t child = ::fork();
        if (child == 0) {
            for (int save = 1;; ++save)
                SaveRunTogether(1, save);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const auto wait = SetFileLockWait(std::chrono::milliseconds(10));
        SaveRunTogether(2, 1);
        SetFileLockWait(wait);
        // Each record is one a save wrote, whole; the saves follow each other in order.
        const QByteArray pays =
            OpenRandomFile(PayRecordsFile(QStringLiteral("1001")), PayRecord::Length).readAll();
        const QByteArray runs = OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).readAll();
        ASSERT_EQ(pays.size() % PayRecord::Length, 0);
        ASSERT_EQ(runs.size() % SummaryRecord::Length, 0);
        const qsizetype saved = runs.size() / SummaryRecord::Length - 1;
        ASSERT_GE(pays.size() / PayRecord::Length - 1, saved);
        for (qsizetype n = 0; n < saved; ++n) {
            EXPECT_EQ(PayRecord::decode(pays.mid(n * PayRecord::Length, PayRecord::Length)).Gross,
                      Tag(1, int(n) + 1));
            EXPECT_EQ(
                SummaryRecord::decode(runs.mid(n * SummaryRecord::Length, SummaryRecord::Length)).TotalWages,
                Tag(1, int(n) + 1));
        }
        EXPECT_EQ(SummaryRecord::decode(runs.right(SummaryRecord::Length)).TotalWages, Tag(2, 1));
        EXPECT_EQ(PayRecord::decode(pays.right(PayRecord::Length)).Gross, Tag(2, 1));
    }
}

// A file missing when an image read it has no lock to hold: what another program appended
// to it meanwhile follows the image's records; when that file cannot be read, the save says
// so and the file keeps the other program's record.
TEST_F(ProgramFolderTest, AnImageOfAMissingFileKeepsTheRecordsAppendedBeforeItsSave) {
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "readable" : "unreadable");
        DeleteDataFile(SummaryRecordsFile);
        RecordFileImage summaries(SummaryRecordsFile, SummaryRecord::Length);
        SavePayroll(2, 1);
        SummaryRecord mine;
        mine.PayDate = OleDateOf(PayDay);
        mine.TotalWages = Tag(1, 1);
        summaries.put(1, mine);
        if (!readable) InjectReadFault({QStringLiteral("SummaryRecords.txt")});
        try {
            summaries.save();
            EXPECT_TRUE(readable) << "an unreadable file was taken as missing";
        } catch (const FileError& error) {
            EXPECT_FALSE(readable) << error.userMessage().toStdString();
            EXPECT_EQ(
                error.problem(),
                QStringLiteral("It could not be opened for reading (%1).").arg(qt_error_string(EACCES)));
        }
        InjectReadFault({});
        RandomFile file = OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length);
        ASSERT_EQ(file.count(), readable ? 2 : 1);
        EXPECT_EQ(file.get<SummaryRecord>(file.count())->TotalWages, Tag(2, 1));
        EXPECT_EQ(file.get<SummaryRecord>(1)->TotalWages, readable ? Tag(1, 1) : Tag(2, 1));
    }
}

// Nor does a rewrite of a file missing when it read it take away what another program saved
// to it before the rename.
TEST_F(ProgramFolderTest, ARewriteOfAMissingFileKeepsTheRecordsSavedBeforeItsRename) {
    for (const Emptied emptied : {Emptied::RemoveFile, Emptied::KeepEmptyFile}) {
        DeleteDataFile(SummaryRecordsFile);
        RewriteFile(SummaryRecordsFile, SummaryUpdateFile, SummaryRecord::Length,
                    [](QByteArrayView) { return false; }, emptied, [](const QByteArray&) { SavePayroll(2, 1); });
        EXPECT_EQ(RecordCount(SummaryRecordsFile, SummaryRecord::Length), 1);
    }
}

namespace {
std::vector<std::pair<QString, bool>> told;
void NoteRestored(QStringView name) {
    told.emplace_back(name.toString(), HoldsFileLock());
}
} // namespace

// A file put back from Backup while this program holds another file's lock is told only once
// the lock is let go, so that no other program's save waits for the user to answer.
TEST_F(ProgramFolderTest, AFilePutBackWhileALockIsHeldIsToldOnceTheLockIsLetGo) {
    SavePayroll(1, 1);
    makeFolder(QStringLiteral("Backup"));
    writeFile(QStringLiteral("Backup/CheckRegister.txt"), readFile(QStringLiteral("CheckRegister.txt")));
    DeleteDataFile(GeneralRegisterFile);
    told.clear();
    const RestoreNotice notice = SetRestoreNotice(NoteRestored);
    RecordFileImage summaries(SummaryRecordsFile, SummaryRecord::Length);
    EXPECT_TRUE(FileExists(GeneralRegisterFile));
    EXPECT_TRUE(told.empty());
    summaries.save();
    SetRestoreNotice(notice);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].first, GeneralRegisterFile);
    EXPECT_FALSE(told[0].second);
}
