/*
 * Tests the data-file layer, working in the fixture's temporary program folder. The tests cover:
 * paths written with either separator; taking the program folder from the environment; existence
 * checks that put a missing file back from Backup; record counts that round; text output that
 * reaches disk only on close or scope exit; how FileError is reported; random-access record files;
 * deleting, renaming and making folders; the employee folder tree; and the start-up copy of the
 * payroll set into Backup. Message boxes are recorded in dialogs->shown instead of being
 * displayed, so a test can check that the user was or was not told something.
 */
#include "DataFiles.h"
#include "FileErrors.h"
#include "Globals.h"
#include "PayFiles.h"
#include "RecordSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DataFilesTest : public ProgramFolderTest {
protected:
    // Runs the start-up backup as the program does, but with backslash separators: it makes the
    // folders, sets the source and target, and copies the payroll set. The outcome of the copy is
    // ignored here.
    void startUpCopy() {
        MakeFolders();
        SourceFolder = dir.path() + u'\\';
        TargetFolder = dir.path() + QStringLiteral("\\Backup\\");
        CopyPayrollFiles();
    }
    // Content that reads whole as the set file of that name, told apart by its tag.
    static QByteArray whole(const QString& name, const QByteArray& tag) { return WholeSetFile(name, tag); }
};

} // namespace

// ---- Names and the program folder -------------------------------------------------------

TEST_F(DataFilesTest, BothSeparatorsNameTheSameFile) {
    // DataPath maps both forward and backward slashes to the fixture's path, and FileExists
    // accepts backslashes too.
    EXPECT_EQ(DataPath(u"/Employees.txt"), path(QStringLiteral("Employees.txt")));
    EXPECT_EQ(DataPath(u"\\Employees\\1001\\PayRecords.txt"),
              path(QStringLiteral("Employees/1001/PayRecords.txt")));
    writeFile(QStringLiteral("TempRegister.txt"), "x");
    EXPECT_TRUE(FileExists(u"\\TempRegister.txt"));
}

TEST_F(DataFilesTest, ProgramFolderComesFromTheEnvironmentWhenSet) {
    const QString named = dir.path() + QStringLiteral("/elsewhere");
    qputenv("KESTROVA_FOLDER", named.toLocal8Bit() + "/");
    // Once SetProgramFolder({}) has run, the folder follows the variable, with its trailing slash
    // dropped: named + "/" comes back as named. The program folder is then set back to the
    // fixture's folder.
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), named);
    qunsetenv("KESTROVA_FOLDER");
    SetProgramFolder(dir.path());
    EXPECT_EQ(ProgramFolder(), dir.path());
}

// ---- Existence and counts ---------------------------------------------------------------------

TEST_F(DataFilesTest, MissingFileIsRestoredSilentlyFromBackup) {
    // Only the Backup copy exists. FileExists puts it back byte for byte and shows no dialog.
    writeFile(QStringLiteral("Backup/SummaryRecords.txt"), QByteArray(240, 'S'));
    EXPECT_TRUE(FileExists(u"/SummaryRecords.txt"));
    EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), QByteArray(240, 'S'));
    EXPECT_TRUE(dialogs->shown.empty());
}

// A record file left empty (a crash of an older put-back, a power cut) stands in for
// nothing: its Backup copy's whole records come back before anything is added, so that the
// start-up copy never takes the added record alone for the file.
TEST_F(DataFilesTest, AnEmptyRecordFileTakesBackItsBackupCopyBeforeItGrows) {
    const auto record = [this](const char* tag) { return whole(QStringLiteral("SummaryRecords"), tag); };
    const QByteArray a = record("a"), b = record("b"), added = record("c");
    // In "copy whole", the Backup's a+b come back and the added c follows, giving a+b+c. In "copy
    // damaged", the Backup's first record is all zero bytes and is not kept, so the result is b+c.
    const struct {
        const char* label;
        QByteArray backup;
        QByteArray kept;
    } cases[] = {
        {"copy whole", a + b, a + b + added},
        {"copy damaged", QByteArray(SummaryRecord::Length, '\0') + b, b + added},
    };
    for (const auto& c : cases) {
        // The live file starts empty in each round. The Backup copy sets the case.
        writeFile(QStringLiteral("SummaryRecords.txt"), {});
        writeFile(QStringLiteral("Backup/SummaryRecords.txt"), c.backup);
        AppendSummaryRecord(SummaryRecord::decode(added));
        startUpCopy();
        EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), c.kept) << c.label;
        // The start-up copy then backs up exactly what the live file holds.
        EXPECT_EQ(readFile(QStringLiteral("Backup/SummaryRecords.txt")), c.kept) << c.label;
    }
}

TEST_F(DataFilesTest, MissingFileWithoutBackupDoesNotExist) {
    // With neither the file nor a Backup copy, the answer is false and no file is created. A
    // folder named like a file does not count as a file.
    EXPECT_FALSE(FileExists(u"/SummaryRecords.txt"));
    EXPECT_FALSE(exists(QStringLiteral("SummaryRecords.txt")));
    makeFolder(QStringLiteral("Folder.txt"));
    EXPECT_FALSE(FileExists(u"/Folder.txt"));
}

TEST_F(DataFilesTest, RecordCountRoundsLengthOverRecordLengthTiesToEven) {
    // The length is divided by the record length and rounded half to even. 302/151 = 2; 226/151 ≈
    // 1.497 → 1; 227/151 ≈ 1.503 → 2; 5/2 = 2.5 → 2; 7/2 = 3.5 → 4. A missing file counts 0.
    EXPECT_EQ(RecordCount(u"/PayRecords.txt", 151), 0);
    writeFile(QStringLiteral("PayRecords.txt"), QByteArray(302, 'x'));
    EXPECT_EQ(RecordCount(u"/PayRecords.txt", 151), 2);
    writeFile(QStringLiteral("PayRecords.txt"), QByteArray(226, 'x'));
    EXPECT_EQ(RecordCount(u"/PayRecords.txt", 151), 1);
    writeFile(QStringLiteral("PayRecords.txt"), QByteArray(227, 'x'));
    EXPECT_EQ(RecordCount(u"/PayRecords.txt", 151), 2);
    writeFile(QStringLiteral("PayRecords.txt"), QByteArray(5, 'x'));
    EXPECT_EQ(RecordCount(u"/PayRecords.txt", 2), 2);
    writeFile(QStringLiteral("PayRecords.txt"), QByteArray(7, 'x'));
    EXPECT_EQ(RecordCount(u"/PayRecords.txt", 2), 4);
}

TEST_F(DataFilesTest, RecordCountRestoresFromBackupAndStopsAt16Bits) {
    writeFile(QStringLiteral("Backup/SummaryRecords.txt"), QByteArray(360, 'x'));
    // The count first puts the file back from Backup: 360/120 gives 3 records.
    EXPECT_EQ(RecordCount(u"/SummaryRecords.txt", 120), 3);
    EXPECT_TRUE(exists(QStringLiteral("SummaryRecords.txt")));
    writeFile(QStringLiteral("Big.txt"), QByteArray(32768, 'x'));
    // 32768/2 = 16384 fits. 32768/1 would exceed 32767, so it throws FileError.
    EXPECT_EQ(RecordCount(u"/Big.txt", 2), 16384);
    EXPECT_THROW(RecordCount(u"/Big.txt", 1), FileError);
}

// ---- Sequential files -----------------------------------------------------------------------------

TEST_F(DataFilesTest, OutputReachesTheFileOnCloseOrWhenItGoesOutOfScope) {
    {
        // Nothing is on disk while the output is open. Leaving the scope writes the items as
        // #TRUE#,#FALSE# followed by CRLF.
        TextOutput out = OpenOutput(u"/Prompts.txt");
        out.write({Item::flag(true), Item::flag(false)});
        EXPECT_FALSE(exists(QStringLiteral("Prompts.txt")));
    }
    EXPECT_EQ(readFile(QStringLiteral("Prompts.txt")), QByteArray("#TRUE#,#FALSE#\r\n"));
    // Opening again replaces the content, and an explicit close writes it just as leaving the
    // scope does.
    TextOutput out = OpenOutput(u"/Prompts.txt");
    out.write(Item::flag(false));
    out.close();
    EXPECT_EQ(readFile(QStringLiteral("Prompts.txt")), QByteArray("#FALSE#\r\n"));
}

TEST_F(DataFilesTest, OutputAbandonedByAnExceptionLeavesTheOldFile) {
    writeFile(QStringLiteral("Deductions.txt"), "old\r\n");
    try {
        TextOutput out = OpenOutput(u"/Deductions.txt");
        out.print(QStringLiteral("half"));
        // Leaving the scope by an exception throws away the partial output, so the old content
        // stays.
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readFile(QStringLiteral("Deductions.txt")), QByteArray("old\r\n"));
}

TEST_F(DataFilesTest, FailingWriteRaisesFileErrorAndKeepsTheOldFile) {
    // A missing folder fails both when opening for output and when writing a whole file.
    EXPECT_THROW(OpenOutput(u"/NoSuchFolder/Prompts.txt"), FileError);
    EXPECT_THROW(WriteWholeFile(u"/NoSuchFolder/Prompts.txt", "x"), FileError);
    // A name one short of the longest allowed leaves no room for the temporary copy.
    const QString longName = QStringLiteral("/") + QString(250, u'L') + QStringLiteral(".txt");
    writeFile(longName, "old");
    // The replacement is refused, and the original bytes are still there.
    EXPECT_THROW(WriteWholeFile(longName, "new"), FileError);
    EXPECT_EQ(readFile(longName), QByteArray("old"));
}

TEST_F(DataFilesTest, FileErrorIsShownWithItsFileName) {
    try {
        OpenInput(u"/Missing.txt");
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        // The error carries the full path. ReportFileError shows it in a "File Error" box whose
        // text starts with that path on its own line.
        EXPECT_EQ(error.fileName(), path(QStringLiteral("Missing.txt")));
        ReportFileError(error);
    }
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("File Error"));
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("There is a problem with the file ") +
                                                  path(QStringLiteral("Missing.txt")) +
                                                  QStringLiteral("\r\n")));
}

TEST_F(DataFilesTest, ShortFileIsReportedAsDamaged) {
    writeFile(QStringLiteral("TaxVariables.txt"), "\"6.20%\"\r\n");
    TextInput in = OpenInput(u"/TaxVariables.txt");
    // The second read goes past the only item, which marks the input as short. The damaged-file
    // message then names the bare file name.
    in.readText();
    in.readText();
    ASSERT_TRUE(in.isShort());
    ReportShortFile(in.fileName());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(
        dialogs->shown[0].text,
        QStringLiteral(
            "The file TaxVariables.txt is damaged: it ends before all of its information could be read."));
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("Damaged File"));
}

// A file that is there but cannot be opened is told as it is, with its name and the
// system's reason: every reader says so, and none takes it for damaged, missing or empty.
TEST_F(DataFilesTest, AFileThatCannotBeOpenedIsToldAsUnreadable) {
    struct Case {
        const char* what;
        std::function<void()> read;
    };
    // There are three readers. The set copy records its failure in the outcome and reports the
    // file as not damaged; the test rethrows that failure so all three cases pass through the same
    // catch.
    const Case cases[] = {
        {"sequential input", [] { OpenInput(u"/MyBusinessData.txt"); }},
        {"wholeness check", [this] { ReadsWhole(path(QStringLiteral("MyBusinessData.txt"))); }},
        {"backup set copy",
         [this] {
             MakeFolders();
             SourceFolder = dir.path() + u'/';
             TargetFolder = dir.path() + QStringLiteral("/Backup/");
             const SetCopyOutcome outcome = CopyPayrollFiles();
             EXPECT_TRUE(outcome.damaged.isEmpty());
             ASSERT_EQ(outcome.failed.size(), 1u);
             throw outcome.failed.front();
         }},
    };
    writeFile(QStringLiteral("MyBusinessData.txt"), whole(QStringLiteral("MyBusinessData"), "b"));
    for (const Case& c : cases) {
        // The injected fault makes opening this name fail, and the expected message carries
        // EACCES's system text. The fault is cleared after each case.
        InjectReadFault({QStringLiteral("MyBusinessData.txt")});
        try {
            c.read();
            ADD_FAILURE() << c.what << ": no FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(error.userMessage(),
                      QStringLiteral("There is a problem with the file %1\r\nIt could not be "
                                     "opened for reading (%2).")
                          .arg(path(QStringLiteral("MyBusinessData.txt")), qt_error_string(EACCES)))
                << c.what;
        }
        InjectReadFault({});
    }
    // The failed set copy left no Backup copy of the file.
    EXPECT_FALSE(exists(QStringLiteral("Backup/MyBusinessData.txt")));
}

// ---- Random files -----------------------------------------------------------------------------------

TEST_F(DataFilesTest, RandomFileReadsRecordsAndNothingBeyondTheEnd) {
    writeFile(QStringLiteral("R.txt"), QByteArray("aaaabbbbcc"));
    RandomFile file = OpenRandomFile(u"/R.txt", 4);
    // Ten bytes with 4-byte records count 2 (2.5 rounded to even). Records are numbered from 1.
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(*file.read(2), QByteArray("bbbb"));
    // The record the end cuts short reads with zeros for what is missing.
    EXPECT_EQ(*file.read(3), QByteArray("cc\0\0", 4));
    // A record wholly past the end is absent rather than zeros. Record 0 is not a record number
    // and throws.
    EXPECT_FALSE(file.read(4).has_value());
    EXPECT_THROW(file.read(0), FileError);
}

TEST_F(DataFilesTest, RandomFileWritesInPlaceAndAppendsAfterAGap) {
    RandomFile file = OpenRandomFile(u"/R.txt", 4);
    // Writing record 3 into a one-record file fills record 2 with zeros. Data shorter than a
    // record is padded with zeros, so "ef" becomes "ef\0\0". A record written again is overwritten
    // in place.
    file.write(1, "abcd");
    file.write(3, "ef");
    file.write(1, "wxyz");
    EXPECT_EQ(readFile(QStringLiteral("R.txt")), QByteArray("wxyz\0\0\0\0ef\0\0", 12));
    // Data longer than the record length throws, and the file is left as it was.
    EXPECT_THROW(file.write(1, "too long"), FileError);
    EXPECT_EQ(file.readAll(), QByteArray("wxyz\0\0\0\0ef\0\0", 12));
}

// A last record cut below half its length counts as none, so the next record is written
// over it: the user is told. One cut above half counts, and stays before the new one.
TEST_F(DataFilesTest, AnAppendOverARecordCutShortTellsIt) {
    // The list is static so that the lambda, which captures nothing, can add to it. The previous
    // notice is saved and put back at the end.
    static QStringList told;
    const DamageNotice notice = SetDamageNotice(
        [](QStringView name, const QString& leftAlone) { told << name.toString() + u' ' + leftAlone; });
    // With 4-byte records, A holds one whole record, and the new one follows. B's single byte is
    // 0.25 of a record, which counts 0, so the new record overwrites it and the user is told. C's
    // 3 bytes are 0.75, which counts 1, so C is padded with a zero and the new record follows.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
        QStringList told;
    } cases[] = {
        {"/A.txt", "wxyz", "wxyzabcd", {}},
        {"/B.txt", "w", "abcd", {"/B.txt Its last record, cut short, was written over by record 1."}},
        {"/C.txt", "wxy", QByteArray("wxy\0abcd", 8), {}},
    };
    for (const auto& c : cases) {
        told.clear();
        // sliced(1) drops the leading slash to give the fixture's relative name.
        writeFile(QLatin1String(c.name).sliced(1), c.before);
        OpenRandomFile(QString::fromLatin1(c.name), 4).append("abcd");
        EXPECT_EQ(readFile(QLatin1String(c.name).sliced(1)), c.after) << c.name;
        EXPECT_EQ(told, c.told) << c.name;
    }
    SetDamageNotice(notice);
}

TEST_F(DataFilesTest, RandomFileInAMissingFolderFailsLoudly) {
    // Opening a random file creates no missing folders.
    EXPECT_THROW(OpenRandomFile(u"/Employees/1001/PayRecords.txt", 151), FileError);
}

TEST_F(DataFilesTest, RandomFileWriteThatFailsRaisesFileError) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    // Every write to /dev/full fails for lack of space, so this exercises a write failure. The
    // test is skipped where that device does not exist.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path(QStringLiteral("Full.txt"))));
    RandomFile file = OpenRandomFile(u"/Full.txt", 4);
    EXPECT_THROW(file.write(1, "abcd"), FileError);
}

// ---- Files and folders --------------------------------------------------------------------------------

TEST_F(DataFilesTest, DeletingRemovesTheFileAndOptionallyItsBackup) {
    // Deleting a file that is not there does not throw.
    EXPECT_NO_THROW(DeleteDataFile(u"/Nothing.txt"));
    writeFile(QStringLiteral("PayrollMemo.txt"), "a");
    writeFile(QStringLiteral("Backup/PayrollMemo.txt"), "b");
    DeleteFileAndBackup(u"\\PayrollMemo.txt");
    EXPECT_FALSE(exists(QStringLiteral("PayrollMemo.txt")));
    EXPECT_FALSE(exists(QStringLiteral("Backup/PayrollMemo.txt")));
    // With the Backup copy gone as well, FileExists has nothing to put back.
    EXPECT_FALSE(FileExists(u"/PayrollMemo.txt"));
}

TEST_F(DataFilesTest, MakeFolderMakesOneLevel) {
    MakeFolder(u"/Employees");
    // Making a folder that already exists is accepted. A folder whose parent is missing throws.
    MakeFolder(u"/Employees");
    EXPECT_TRUE(exists(QStringLiteral("Employees")));
    EXPECT_THROW(MakeFolder(u"/Pictures/1001"), FileError);
}

TEST_F(DataFilesTest, RenameReplacesTheTargetAndRemovesTheOldName) {
    writeFile(QStringLiteral("SummaryUpdate.txt"), "new");
    writeFile(QStringLiteral("SummaryRecords.txt"), "old");
    RenameDataFile(u"/SummaryUpdate.txt", u"\\SummaryRecords.txt");
    EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), QByteArray("new"));
    EXPECT_FALSE(exists(QStringLiteral("SummaryUpdate.txt")));
    // A file renamed to its own name stays.
    RenameDataFile(u"/SummaryRecords.txt", u"/SummaryRecords.txt");
    EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), QByteArray("new"));
    EXPECT_THROW(RenameDataFile(u"/Missing.txt", u"/Other.txt"), FileError);
}

// ---- The folder tree
// ---------------------------------------------------------------------------------------

TEST_F(DataFilesTest, EmptyEmployeeFileGivesOnlyTheTopLevelFolders) {
    writeFile(QStringLiteral("Employees.txt"), QByteArray());
    // With no employees, MakeFolders makes only the fixed tree: Backup, Employees and Pictures,
    // with Employees and Pictures again under Backup. EmployeeCount reads 0.
    MakeFolders();
    const QStringList top = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(top, (QStringList{QStringLiteral("Backup"), QStringLiteral("Employees"),
                                QStringLiteral("Pictures")}));
    EXPECT_EQ(QDir(path(QStringLiteral("Backup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Employees"), QStringLiteral("Pictures")}));
    EXPECT_TRUE(QDir(path(QStringLiteral("Employees"))).isEmpty());
    EXPECT_EQ(EmployeeCount, 0);
}

TEST_F(DataFilesTest, EveryEmployeeGetsItsFolders) {
    EmployeeRecord unnumbered = testrecords::Employee(3);
    unnumbered.EmployeeNo = QStringLiteral("   ");
    // Employee records 1 and 2 are expected to carry the numbers 1001 and 1002. The third has a
    // blank number.
    testrecords::WriteEmployees({testrecords::Employee(1), testrecords::Employee(2), unnumbered});
    MakeFolders();
    // The blank-numbered employee is counted, but no folder is made for it, so Employees holds two
    // subfolders.
    EXPECT_EQ(EmployeeCount, 3);
    for (const char* number : {"1001", "1002"}) {
        const QString n = QLatin1String(number);
        for (const QString& folder :
             {QStringLiteral("Employees/") + n, QStringLiteral("Employees/") + n + QStringLiteral("/W-4"),
              QStringLiteral("Pictures/") + n, QStringLiteral("Backup/Employees/") + n,
              QStringLiteral("Backup/Pictures/") + n})
            EXPECT_TRUE(exists(folder)) << folder.toStdString();
    }
    EXPECT_EQ(QDir(path(QStringLiteral("Employees"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(DataFilesTest, BusinessDataExistsTestsBothFiles) {
    writeFile(QStringLiteral("Backup/PayrollInfo.txt"), "0\r\n");
    // PayrollInfo is put back from Backup, but the answer is still false because MyBusinessData is
    // missing. Once both exist it is true, and no dialog has been shown.
    EXPECT_FALSE(BusinessDataExists());
    EXPECT_TRUE(exists(QStringLiteral("PayrollInfo.txt")));
    writeFile(QStringLiteral("MyBusinessData.txt"), "\"Acme\"\r\n");
    EXPECT_TRUE(BusinessDataExists());
    EXPECT_TRUE(dialogs->shown.empty());
}

// ---- The set copies --------------------------------------------------------------------------------------

TEST_F(DataFilesTest, FirstStartMakesTheMasterTaxVariablesAndLaterStartsKeepIt) {
    const QString name = QStringLiteral("TaxVariables.txt");
    writeFile(name, whole(name, "first"));
    // The first start copies TaxVariables only to the master copy in Backup.
    startUpCopy();
    EXPECT_EQ(readFile(QStringLiteral("Backup/MasterTaxVariables.txt")), whole(name, "first"));
    EXPECT_FALSE(exists(QStringLiteral("Backup/TaxVariables.txt")));

    writeFile(name, whole(name, "second"));
    // Later starts leave the master untouched and back up TaxVariables under its own name.
    startUpCopy();
    EXPECT_EQ(readFile(QStringLiteral("Backup/MasterTaxVariables.txt")), whole(name, "first"));
    EXPECT_EQ(readFile(QStringLiteral("Backup/TaxVariables.txt")), whole(name, "second"));
}

TEST_F(DataFilesTest, PayrollSetCopiesItsElevenFilesOnly) {
    const QStringList set{QStringLiteral("MyBusinessData"),       QStringLiteral("Deductions"),
                          QStringLiteral("PayrollInfo"),          QStringLiteral("TaxTable"),
                          QStringLiteral("PercentageTable"),      QStringLiteral("SummaryRecords"),
                          QStringLiteral("PayrollCheckRegister"), QStringLiteral("CheckRegister"),
                          QStringLiteral("StateTaxes"),           QStringLiteral("NonResidentTaxTable")};
    // Each set file holds whole content tagged with its own name, so every Backup copy can be
    // matched to its source. The four other files are written only as plain bytes.
    for (const QString& name : set)
        writeFile(name + QStringLiteral(".txt"), whole(name, name.toLatin1()));
    for (const char* other : {"Employees.txt", "Prompts.txt", "PayrollMemo.txt", "StateTaxTables.txt"})
        writeFile(QLatin1String(other), "x");
    startUpCopy();
    for (const QString& name : set)
        EXPECT_EQ(readFile(QStringLiteral("Backup/") + name + QStringLiteral(".txt")),
                  whole(name, name.toLatin1()));
    for (const char* other : {"Employees.txt", "Prompts.txt", "PayrollMemo.txt", "StateTaxTables.txt"})
        EXPECT_FALSE(exists(QStringLiteral("Backup/") + QLatin1String(other))) << other;
}

TEST_F(DataFilesTest, SetCopyWithMissingSourceKeepsTheOldTarget) {
    writeFile(QStringLiteral("Backup/SummaryRecords.txt"), "old backup");
    writeFile(QStringLiteral("Deductions.txt"), whole(QStringLiteral("Deductions"), "new"));
    writeFile(QStringLiteral("Backup/Deductions.txt"),
              whole(QStringLiteral("Deductions"), "older and longer"));
    startUpCopy();
    // A source that is missing leaves its old Backup copy alone. A source that is present replaces
    // its copy, even when the older copy was longer.
    EXPECT_EQ(readFile(QStringLiteral("Backup/SummaryRecords.txt")), QByteArray("old backup"));
    EXPECT_EQ(readFile(QStringLiteral("Backup/Deductions.txt")), whole(QStringLiteral("Deductions"), "new"));
}

// The start-up copy never replaces a record file's Backup copy by one holding fewer whole
// records (a purge or an offload takes the copy away itself); a record changed in place,
// or records added, are backed up.
TEST_F(DataFilesTest, ABackupCopyIsNeverReplacedByFewerWholeRecords) {
    const auto entry = [](const char* payee, const char* status = "Printed") {
        RegisterEntry e = RegisterEntry::decode(WholeSetFile(QStringLiteral("CheckRegister"), payee));
        e.Status = QLatin1String(status);
        return e.encode();
    };
    // "fewer" keeps the two-record copy. "one voided" has the same count with one record changed,
    // so it is copied. "more" and "no copy yet" are copied too.
    const struct {
        const char* label;
        QByteArray live;
        QByteArray backup;
        bool copied;
    } cases[] = {
        {"fewer", entry("A"), entry("A") + entry("B"), false},
        {"one voided", entry("A", "Void") + entry("B"), entry("A") + entry("B"), true},
        {"more", entry("A") + entry("B") + entry("C"), entry("A") + entry("B"), true},
        {"no copy yet", entry("A"), {}, true},
    };
    for (const auto& c : cases) {
        // The Backup copy is removed first so that each case starts from its own state.
        QFile::remove(path(QStringLiteral("Backup/CheckRegister.txt")));
        writeFile(QStringLiteral("CheckRegister.txt"), c.live);
        if (!c.backup.isEmpty()) writeFile(QStringLiteral("Backup/CheckRegister.txt"), c.backup);
        startUpCopy();
        EXPECT_EQ(readFile(QStringLiteral("Backup/CheckRegister.txt")), c.copied ? c.live : c.backup)
            << c.label;
    }
}

TEST_F(DataFilesTest, SetCopyIgnoresErrorsAndMastersOnlyTheProgramFoldersBackup) {
    writeFile(QStringLiteral("TaxVariables.txt"), "tax");
    writeFile(QStringLiteral("Backup/TaxVariables.txt"), "backup tax");
    // An archive to a drive that is not there copies nothing and says nothing.
    SourceFolder = dir.path() + u'/';
    // A target folder that does not exist copies nothing, throws nothing and shows no dialog. The
    // master is still made, from the program folder's Backup TaxVariables and not from the live
    // file.
    TargetFolder = dir.path() + QStringLiteral("/NoDrive/Archive/");
    EXPECT_NO_THROW(CopyPayrollFiles());
    EXPECT_EQ(readFile(QStringLiteral("Backup/MasterTaxVariables.txt")), QByteArray("backup tax"));
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(DataFilesTest, BackupOnExitCopiesTheStandardSet) {
    makeFolder(QStringLiteral("Backup"));
    const QByteArray business = whole(QStringLiteral("MyBusinessData"), "Acme");
    writeFile(QStringLiteral("MyBusinessData.txt"), business);
    writeFile(QStringLiteral("CustomerData.txt"), "c");
    writeFile(QStringLiteral("TaxTable.txt"), "t");
    // BackupOnExit copies MyBusinessData and CustomerData but not TaxTable, and it leaves
    // TargetFolder pointing at the program folder's Backup.
    BackupOnExit();
    EXPECT_EQ(readFile(QStringLiteral("Backup/MyBusinessData.txt")), business);
    EXPECT_EQ(readFile(QStringLiteral("Backup/CustomerData.txt")), QByteArray("c"));
    EXPECT_FALSE(exists(QStringLiteral("Backup/TaxTable.txt")));
    EXPECT_EQ(TargetFolder, dir.path() + QStringLiteral("/Backup/"));
}
