/*
 * Tests the guarded writes of the data files, covering each path that can write one: whole-file
 * replacement, sequential output, restore from Backup, backup-set copy, record writes in place and
 * appended, append batches, rewrites and the handling of damaged files. Most tests inject a fault
 * at one step (write, sync, rename or lock) of a named file, or cut a run at every step with
 * KillAtEveryStep. They then check the live file, its Backup copy, and that no .partial- leftover
 * remains. Other tests check the modes of created and replaced files, the start-up removal of old
 * leftovers, and ReadsWhole, which judges whether a file holds only whole records or all its
 * items.
 */
#include "SafeWrite.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Globals.h"
#include "Records.h"
#include "RewriteFile.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>

namespace {

class SafeWriteTest : public ProgramFolderTest {
protected:
    // Returns the permission and special bits of a file or folder, or 0 when stat fails, as for a
    // missing name.
    unsigned mode(const QString& relativeName) const {
        struct stat info {};
        return ::stat(QFile::encodeName(path(relativeName)).constData(), &info) == 0 ? info.st_mode & 07777
                                                                                     : 0;
    }
    // Lists the *.partial-* files in a folder, hidden ones included; an empty list shows a failed
    // write removed its partial file.
    QStringList leftovers(const QString& folder) const {
        return QDir(path(folder)).entryList({QStringLiteral("*.partial-*")}, QDir::Files | QDir::Hidden);
    }
    // The write fails with a FileError that names the file and says the old file was kept.
    void expectRefused(const std::function<void()>& write, const QString& relativeName) const {
        // Reaching ADD_FAILURE means the write returned as if it had succeeded.
        try {
            write();
            ADD_FAILURE() << "reported as written";
        } catch (const FileError& error) {
            EXPECT_EQ(error.fileName(), path(relativeName));
            EXPECT_TRUE(error.userMessage().contains(QStringLiteral("the old file was kept")))
                << error.userMessage().toStdString();
        }
    }
    // One CRLF-ended line of count quoted "1" items joined by commas; for example, items(3) is
    // "1","1","1" with each 1 in quotes.
    static QByteArray items(int count) { return "\"1\"" + QByteArray(",\"1\"").repeated(count - 1) + "\r\n"; }
};

} // namespace

TEST_F(SafeWriteTest, AWholeFileWriteThatFailsAtAnyStepKeepsTheOldFileAndNamesIt) {
    // target is the relative name whose fault is injected and whose bytes are checked; write
    // performs one way of writing it.
    struct Writer {
        const char* label;
        QString target;
        std::function<void()> write;
    };
    // Backup must exist for the restore and the backup-set copy.
    makeFolder(QStringLiteral("Backup"));
    const Writer writers[] = {
        {"sequential output", QStringLiteral("Prompts.txt"),
         [] {
             TextOutput out = OpenOutput(u"/Prompts.txt");
             out.write({Item::flag(true), Item::flag(false)});
             out.close();
         }},
        {"whole file", QStringLiteral("Layout.txt"),
         [] { WriteWholeFile(u"/Layout.txt", "new layout\r\n"); }},
        {"restore from Backup", QStringLiteral("TaxTable.txt"), [] { RestoreFromBackup(u"/TaxTable.txt"); }},
        {"backup-set copy", QStringLiteral("Backup/Deductions.txt"),
         [this] {
             // CopyPayrollFiles copies from SourceFolder to TargetFolder, here from the test
             // folder into Backup. It reports failures in outcome.failed rather than throwing, so
             // the first one is rethrown for expectRefused.
             SourceFolder = dir.path() + u'/';
             TargetFolder = dir.path() + QStringLiteral("/Backup/");
             const SetCopyOutcome outcome = CopyPayrollFiles();
             if (!outcome.failed.empty()) throw outcome.failed.front();
         }},
        {"record in place", QStringLiteral("Summary.txt"),
         [] { OpenRandomFile(u"/Summary.txt", 4).write(1, "new!"); }},
    };
    // The restore needs a Backup/TaxTable.txt to copy from, and the backup-set copy needs a live
    // Deductions.txt.
    writeFile(QStringLiteral("Backup/TaxTable.txt"), items(224));
    writeFile(QStringLiteral("Deductions.txt"), items(8));
    for (const Writer& writer : writers) {
        for (const WriteFault& fault : FaultsAtEveryStep(writer.target)) {
            SCOPED_TRACE(std::string(writer.label) + ": " + Described(fault));
            // The old bytes carry the writer's label, so the check shows that this exact file
            // survived.
            const QByteArray old = QByteArray("old ") + writer.label + "\r\n";
            writeFile(writer.target, old);
            InjectWriteFault(fault);
            expectRefused(writer.write, writer.target);
            EXPECT_EQ(readFile(writer.target), old);
            EXPECT_TRUE(leftovers({}).isEmpty() && leftovers(QStringLiteral("Backup")).isEmpty());
            InjectWriteFault(std::nullopt);
        }
        // With the fault cleared, the same write goes through and the file no longer starts with
        // "old ".
        writer.write();
        EXPECT_NE(readFile(writer.target).left(4), QByteArray("old ")) << writer.label;
    }
}

TEST_F(SafeWriteTest, ANewFileThatCannotBeWrittenIsNotLeftBehindHalfWritten) {
    // A fault at any step of creating New.txt leaves no file, and no partial file either (checked
    // after the loop).
    for (const WriteFault& fault : FaultsAtEveryStep(QStringLiteral("New.txt"))) {
        InjectWriteFault(fault);
        EXPECT_THROW(WriteWholeFile(u"/New.txt", "0123456789"), FileError) << Described(fault);
        EXPECT_FALSE(exists(QStringLiteral("New.txt"))) << Described(fault);
    }
    EXPECT_TRUE(leftovers({}).isEmpty());
}

TEST_F(SafeWriteTest, ARestoreThatFailsLeavesNoLiveFileAndTellsTheUser) {
    writeFile(QStringLiteral("Backup/SummaryRecords.txt"), QByteArray(240, 'S'));
    // The restore copies 240 bytes from Backup, and the third field lets only 5 of them be written
    // before the fault.
    InjectWriteFault(WriteFault{QStringLiteral("SummaryRecords.txt"), WriteStep::Write, 5});
    // The failed restore reports the file as missing, leaves no live file, and shows one dialog
    // naming the full path.
    EXPECT_FALSE(FileExists(u"/SummaryRecords.txt"));
    EXPECT_FALSE(exists(QStringLiteral("SummaryRecords.txt")));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains(path(QStringLiteral("SummaryRecords.txt"))));
}

TEST_F(SafeWriteTest, ARecordWriteLandsWholeOrLeavesTheFileAsItWas) {
    struct Case {
        const char* label;
        std::int32_t record;
        WriteStep step;
        std::int64_t afterBytes;
    };
    // The file holds records 1 and 2, so records 1 and 2 are written in place and record 3, one
    // past the end, is appended. afterBytes is how many bytes land before the fault; a write in
    // place has a rename step that can fail.
    const Case cases[] = {
        {"in place, cut short", 1, WriteStep::Write, 6}, {"in place, sync", 2, WriteStep::Sync, 0},
        {"in place, rename", 2, WriteStep::Rename, 0},   {"append, cut short", 3, WriteStep::Write, 3},
        {"append, sync", 3, WriteStep::Sync, 0},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("R.txt"), "aaaabbbb");
        InjectWriteFault(WriteFault{QStringLiteral("R.txt"), c.step, c.afterBytes});
        RandomFile file = OpenRandomFile(u"/R.txt", 4);
        EXPECT_THROW(file.write(c.record, "cccc"), FileError) << c.label;
        // Neither the file on disk nor the RandomFile already open shows the failed write; record
        // 2 still reads "bbbb".
        EXPECT_EQ(readFile(QStringLiteral("R.txt")), QByteArray("aaaabbbb")) << c.label;
        // The open file still reads what is on file.
        EXPECT_EQ(*file.read(2), QByteArray("bbbb")) << c.label;
    }
}

TEST_F(SafeWriteTest, ABatchWhoseSyncFailsTakesItsAppendsOutAgain) {
    writeFile(QStringLiteral("A.txt"), "aaaa");
    writeFile(QStringLiteral("B.txt"), "bbbb");
    InjectWriteFault(WriteFault{QStringLiteral("B.txt"), WriteStep::Sync});
    // The batch is made before the writes, so their syncs wait for commit, and a sync fault shows
    // up only when commit is called.
    AppendBatch batch;
    OpenRandomFile(u"/A.txt", 4).write(2, "cccc");
    OpenRandomFile(u"/B.txt", 4).write(2, "dddd");
    OpenRandomFile(u"/B.txt", 4).write(3, "eeee");
    EXPECT_THROW(batch.commit(), FileError);
    // Only the file whose sync failed has its appends taken out: B goes back to "bbbb", while A
    // keeps "cccc".
    EXPECT_EQ(batch.undone(), QStringList{path(QStringLiteral("B.txt"))});
    EXPECT_EQ(readFile(QStringLiteral("A.txt")), QByteArray("aaaacccc"));
    EXPECT_EQ(readFile(QStringLiteral("B.txt")), QByteArray("bbbb"));
}

TEST_F(SafeWriteTest, ABatchWhoseSyncFailsLeavesWhatAnotherProgramAppendedSince) {
    writeFile(QStringLiteral("B.txt"), "bbbb");
    InjectWriteFault(WriteFault{QStringLiteral("B.txt"), WriteStep::Sync});
    AppendBatch batch;
    // After the batch appends "dddd", another handle appends "zzzz" behind it.
    OpenRandomFile(u"/B.txt", 4).append("dddd");
    QFile other(path(QStringLiteral("B.txt")));
    ASSERT_TRUE(other.open(QIODevice::Append));
    ASSERT_EQ(other.write("zzzz"), 4);
    other.close();
    EXPECT_THROW(batch.commit(), FileError);
    // The batch takes nothing out, since cutting back to "bbbb" would also remove "zzzz", so all
    // 12 bytes stay.
    EXPECT_TRUE(batch.undone().isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("B.txt")), QByteArray("bbbbddddzzzz"));
}

TEST_F(SafeWriteTest, WhatTheProgramsCreateIsPrivateAndAReplacedFileKeepsItsModeAndPlace) {
    // Folders made by MakeFolders and files created by the writers get 0700 and 0600.
    MakeFolders();
    WriteWholeFile(u"/New.txt", "x");
    TextOutput(u"/Out.txt").close();
    OpenRandomFile(u"/Backup/R.txt", 4);
    for (const char* folder : {"Backup", "Employees", "Pictures", "Backup/Employees"})
        EXPECT_EQ(mode(QLatin1String(folder)), 0700u) << folder;
    for (const char* file : {"New.txt", "Out.txt", "Backup/R.txt"})
        EXPECT_EQ(mode(QLatin1String(file)), 0600u) << file;
    writeFile(QStringLiteral("Shared.txt"), "old");
    // A replaced file keeps the mode it had, 0640 here, through both a whole-file write and a
    // record write.
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("Shared.txt"))).constData(), 0640), 0);
    WriteWholeFile(u"/Shared.txt", "new");
    OpenRandomFile(u"/Shared.txt", 3).write(1, "rec");
    EXPECT_EQ(mode(QStringLiteral("Shared.txt")), 0640u);
    // A file kept elsewhere through a link is replaced there.
    writeFile(QStringLiteral("Elsewhere/Real.txt"), "old");
    // Writing through the link replaces Real.txt where it lives and leaves Linked.txt a link.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Elsewhere/Real.txt")), path(QStringLiteral("Linked.txt"))));
    WriteWholeFile(u"/Linked.txt", "new");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Linked.txt"))).isSymLink());
    EXPECT_EQ(readFile(QStringLiteral("Elsewhere/Real.txt")), QByteArray("new"));
}

TEST_F(SafeWriteTest, PayDataIsSavedPrivateWhateverModeTheOldFileHad) {
    const char* const payData[] = {"Employees.txt", "Employees/1001/PayRecords.txt", "SummaryRecords.txt",
                                   "Backup/CheckRegister.txt", "PayrollCheckRegister.txt",
                                   "Backup/PayrollRecords 2025/1001/PayrollRecords 2025.txt",
                                   "Backup/PayrollRecords 2025/SummaryOffload 2025.txt"};
    for (const char* file : payData) {
        // Each name is written twice, first replaced and then appended, each time starting from
        // "rec" at 0644; both ways must leave it at 0600.
        for (const bool append : {false, true}) {
            writeFile(QLatin1String(file), "rec");
            ASSERT_EQ(::chmod(QFile::encodeName(path(QLatin1String(file))).constData(), 0644), 0);
            if (append)
                OpenRandomFile(QString::fromLatin1(file), 3).append("new");
            else
                WriteWholeFile(QString::fromLatin1(file), "new");
            EXPECT_EQ(mode(QLatin1String(file)), 0600u) << file << (append ? " appended" : " replaced");
        }
    }
}

TEST_F(SafeWriteTest, StartUpRemovesOnlySettledLeftoversOfCutOffWrites) {
    // Partial files whose suffix takes several forms, in the top folder, in Backup and in an
    // employee folder, are all removed once their time is an hour old.
    const QStringList stale{QStringLiteral("Employees.txt.partial-Ab12Cd"),
                            QStringLiteral("Backup/TaxTable.txt.partial-000000"),
                            QStringLiteral("Employees/1001/PayRecords.txt.partial-zzzzzz")};
    // A partial file with a current time, a name ending .backup and a live file must all survive.
    const QStringList kept{QStringLiteral("Fresh.txt.partial-Ab12Cd"), QStringLiteral("Notes.txt.backup"),
                           QStringLiteral("Employees.txt")};
    for (const QString& name : stale + kept)
        writeFile(name, "x");
    for (const QString& name : stale) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    RemoveLeftovers();
    for (const QString& name : stale)
        EXPECT_FALSE(exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(exists(name)) << name.toStdString();
}

TEST_F(SafeWriteTest, ASetFileReadsWholeOnlyWithWholeRecordsOrAllItsItems) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool whole;
    };
    // Single whole records of each layout, used to build the cases.
    const QByteArray summary = WholeSetFile(QStringLiteral("SummaryRecords"), "s");
    const QByteArray entry = WholeSetFile(QStringLiteral("CheckRegister"), "e");
    // The checkbook program's own ways of dating an entry are its business.
    QByteArray foreignDates;
    for (const char* date : {"13/11/2026", "11/13/26", "", "2026-11-13"}) {
        // Each foreign form replaces CheckDate in a decoded entry, which is then encoded back;
        // every such entry still reads whole.
        RegisterEntry dated = RegisterEntry::decode(entry);
        dated.CheckDate = QLatin1String(date);
        foreignDates += dated.encode();
    }
    // A tab pasted into a text box by an older version is text; text after the zeros that
    // end a field never written is what a power cut leaves.
    QByteArray controlByte = entry;
    // Byte 40 of an entry becomes a tab, which still reads whole, or a zero followed by the rest
    // of the field's text, which does not.
    controlByte[40] = '\t';
    QByteArray textAfterZero = entry;
    textAfterZero[40] = '\0';
    PayRecord paid;
    // A pay record for employee 1001, matching the Employees/1001 folder of the cases below.
    paid.PayDate = OleDateOf(QDate(2026, 1, 2));
    paid.EmployeeNo = QStringLiteral("1001");
    const QByteArray pay = paid.encode();
    // Whole-record files must hold whole records with no all-zero record; an empty summary file is
    // whole, but 32768 records or one byte short are not. Item files must hold their expected
    // items with quotes closed; TaxTable.txt reads whole with 224 items, and an empty
    // PayrollInfo.txt does not read whole.
    const Case cases[] = {
        {"SummaryRecords.txt", summary.repeated(2), true},
        {"SummaryRecords.txt", summary.repeated(2).chopped(1), false},
        {"SummaryRecords.txt", {}, true},
        {"PayrollCheckRegister.txt", entry.repeated(3), true},
        {"CheckRegister.txt", entry.repeated(3) + 'x', false},
        {"SummaryRecords.txt", summary.repeated(32768), false},
        // What a power cut leaves: zeros of the right size; junk in place of a date.
        {"SummaryRecords.txt", summary + QByteArray(SummaryRecord::Length, '\0'), false},
        {"SummaryRecords.txt", QByteArray(SummaryRecord::Length, 'x'), true},
        {"PayrollCheckRegister.txt", QByteArray(RegisterEntry::Length * 2, '\0'), false},
        {"CheckRegister.txt", entry + foreignDates, true},
        {"CheckRegister.txt", entry + controlByte, true},
        {"CheckRegister.txt", entry + textAfterZero, false},
        {"PayRecords.txt", pay.left(PayRecord::Length / 2 - 1), false},
        {"Employees/1001/PayRecords.txt", pay.repeated(2), true},
        {"Employees/1001/PayRecords.txt", QByteArray(PayRecord::Length, '\0'), false},
        {"Employees/1001/PayRecords.txt", pay + pay.left(100), false},
        {"TaxTable.txt", items(224), true},
        {"PercentageTable.txt", items(223), false},
        // A quote left open runs into the next line or the next item: every cell after it
        // would shift.
        {"TaxTable.txt", "\"$1.00\r\n" + items(224), false},
        {"TaxTable.txt", items(100) + "\"$1.00" + items(124), false},
        {"MyBusinessData.txt", "\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\"\r\n", true},
        {"MyBusinessData.txt", "\xff\xfe garbage", false},
        {"MyBusinessData.txt", "\"A\",\"B\",\"C\x01\x02\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\"\r\n", false},
        {"MyBusinessData.txt", "\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\r\n", false},
        {"PayrollInfo.txt", "#TRUE#,#FALSE#,#FALSE#\r\n", true},
        {"PayrollInfo.txt", "#TRUE#,\x9c\x07,#FALSE#\r\n", false},
        {"PayrollInfo.txt", {}, false},
        {"Deductions.txt", items(7), false},
        {"Deductions.txt", "\xb3\x11" + items(8), false},
        {"TaxVariables.txt", items(14), true},
        {"TaxVariables.txt", items(12) + "\"x\"\r\n0\r\n", false},
        {"MasterTaxVariables.txt", "\"6.20%\r\n" + items(14), false},
        {"StateTaxes.txt", items(3 * StateCount - 1), false},
        {"NonResidentTaxTable.txt", items(8), true},
        {"Notes.txt", {}, true},
    };
    for (const Case& c : cases) {
        writeFile(QLatin1String(c.name), c.bytes);
        // The message gives the size, since several cases share a name.
        EXPECT_EQ(ReadsWhole(path(QLatin1String(c.name))), c.whole) << c.name << " of " << c.bytes.size();
    }
}

// A record file put back from Backup, by a save, a restore or an archive reinstalled: at
// every point a crash can cut it and at every call that can fail, the live file holds the
// copy's records afterwards (the next save adds to them), or the put-back is told failed
// with nothing written; the Backup copy stays as it was.
TEST_F(SafeWriteTest, APutBackFromBackupNeverLeavesTheLiveFileWithoutTheCopysRecords) {
    const QString name = QStringLiteral("SummaryRecords.txt");
    // The Backup copy holds two records; saved is the record a later save appends.
    const QByteArray copy = WholeSetFile(QStringLiteral("SummaryRecords"), "one") +
                            WholeSetFile(QStringLiteral("SummaryRecords"), "two");
    const QByteArray saved = WholeSetFile(QStringLiteral("SummaryRecords"), "new");
    const auto save = [&saved] { OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).append(saved); };
    // Three ways the live file can be put back from a copy; the archive one copies Archive/ into
    // the live folder with SetCopy::Together.
    const std::pair<const char*, std::function<void()>> putBacks[] = {
        {"a save", save},
        {"a restore", [] { RestoreFromBackup(SummaryRecordsFile); }},
        {"an archive reinstalled",
         [this] {
             SourceFolder = path(QStringLiteral("Archive/"));
             TargetFolder = dir.path() + u'/';
             for (const FileError& error : CopyPayrollFiles(SetCopy::Together).failed)
                 throw error;
         }},
    };
    makeFolder(QStringLiteral("Backup"));
    makeFolder(QStringLiteral("Archive"));
    // A live file left empty stands in for nothing, as a missing one.
    bool emptied = false;
    // Resets the live file and writes the same two-record copy into both Backup and Archive.
    const auto prepare = [&] {
        QFile::remove(path(name));
        if (emptied) writeFile(name, {});
        writeFile(QStringLiteral("Backup/") + name, copy);
        writeFile(QStringLiteral("Archive/") + name, copy);
    };
    for (const auto& [label, putBack] : putBacks)
        for (const bool empty : {false, true}) {
            emptied = empty;
            SCOPED_TRACE(std::string(label) + (empty ? ", live file empty" : ", live file missing"));
            // After a run cut at each step, a save must still leave the live file starting with
            // the copy's two records and ending with the saved one. The Backup copy must be
            // unchanged, and more than 4 steps must have been cut.
            const int steps = KillAtEveryStep(prepare, putBack, [&](int step) {
                save();
                const QByteArray live = readFile(name);
                EXPECT_TRUE(live.startsWith(copy) && live.endsWith(saved)) << "killed at step " << step;
                EXPECT_EQ(readFile(QStringLiteral("Backup/") + name), copy) << "killed at step " << step;
            });
            EXPECT_GT(steps, 4);
            // After a failed call, the live file is as prepare left it (present and empty only
            // when it started empty), and Backup still holds the copy.
            FailEveryCall(FaultsAtEveryStep(name), name, prepare, putBack, [&] {
                EXPECT_EQ(exists(name), empty);
                EXPECT_EQ(readFile(name), QByteArray());
                EXPECT_EQ(readFile(QStringLiteral("Backup/") + name), copy);
            });
        }
}

// A record file that cannot be locked for any reason but another program holding it (a
// share that keeps no locks) is not written unlocked: the write is refused with the reason.
TEST_F(SafeWriteTest, AWriteThatCannotBeLockedIsRefusedWithItsReasonAndWritesNothing) {
    const QString name = QStringLiteral("SummaryRecords.txt");
    const QByteArray before = WholeSetFile(QStringLiteral("SummaryRecords"), "one") +
                              WholeSetFile(QStringLiteral("SummaryRecords"), "two");
    const QByteArray record = WholeSetFile(QStringLiteral("SummaryRecords"), "new");
    // Four routes to writing the same file: an append, a write in place, an image of the file
    // written at record 3 and then saved, and a rewrite that keeps no record.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"append", [&] { OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).append(record); }},
        {"in place", [&] { OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).write(1, record); }},
        {"image",
         [&] {
             RecordFileImage image(SummaryRecordsFile, SummaryRecord::Length);
             image.write(3, record);
             image.save();
         }},
        {"rewrite",
         [] {
             RewriteFile(
                 SummaryRecordsFile, SummaryUpdateFile, SummaryRecord::Length,
                 [](QByteArrayView) { return false; }, Emptied::RemoveFile);
         }},
    };
    for (const auto& [label, write] : writes) {
        SCOPED_TRACE(label);
        writeFile(name, before);
        // The lock itself fails, not because another program holds the file.
        InjectWriteFault(WriteFault{name, WriteStep::Lock});
        try {
            write();
            ADD_FAILURE() << "written unlocked";
        } catch (const FileError& error) {
            // The message gives the system text for ENOLCK and says nothing was changed.
            EXPECT_EQ(error.problem(),
                      QStringLiteral("It could not be locked for writing (%1). Nothing was changed.")
                          .arg(qt_error_string(ENOLCK)));
        }
        InjectWriteFault(std::nullopt);
        // The file still holds its two records, whichever route failed.
        EXPECT_EQ(readFile(name), before);
    }
}

// Keeping the whole records of a damaged record file, or putting its Backup copy back over
// it: a crash at every point and a failure at every call lose no record whole in the file
// or in its copy (each is in the file, the copy or what was set aside), and a failure
// leaves the file as it was.
TEST_F(SafeWriteTest, ADamagedRecordFileKeptOrRestoredLosesNoWholeRecordAtAnyStep) {
    const QString name = QStringLiteral("SummaryRecords.txt");
    // Records taken out of the file are set aside under this name.
    const QString aside = name + QStringLiteral(".damaged");
    const auto record = [](const char* tag) { return WholeSetFile(QStringLiteral("SummaryRecords"), tag); };
    const QByteArray zeros(SummaryRecord::Length, '\0');
    // The live file has an all-zero record between a and c; its copy holds a and b.
    const QByteArray live = record("a") + zeros + record("c");
    const QByteArray copy = record("a") + record("b");
    // Keeping joins a, b and c and sets the zeros aside, so b is taken from the Backup copy.
    // Restoring puts the copy back and sets aside c and the zeros, the records the copy lacks.
    const struct {
        const char* label;
        std::function<void()> run;
        QByteArray kept;
        QByteArray setAside;
    } routines[] = {
        {"kept", [] { SetAsideDamage(SummaryRecordsFile); }, record("a") + record("b") + record("c"), zeros},
        {"restored", [] { RestoreFromBackup(SummaryRecordsFile); }, copy, record("c") + zeros},
    };
    makeFolder(QStringLiteral("Backup"));
    const auto prepare = [&] {
        QFile::remove(path(aside));
        writeFile(name, live);
        writeFile(QStringLiteral("Backup/") + name, copy);
    };
    // True when a, b and c are each found somewhere across the live file, the Backup copy and the
    // set-aside file.
    const auto everyRecordKept = [&] {
        const QByteArray all = readFile(name) + readFile(QStringLiteral("Backup/") + name) + readFile(aside);
        for (const char* tag : {"a", "b", "c"})
            if (!all.contains(record(tag))) return false;
        return true;
    };
    for (const auto& routine : routines) {
        SCOPED_TRACE(routine.label);
        KillAtEveryStep(prepare, routine.run, [&](int step) {
            EXPECT_TRUE(everyRecordKept()) << "killed at step " << step;
            EXPECT_EQ(readFile(QStringLiteral("Backup/") + name), copy) << "killed at step " << step;
        });
        // Faults are injected at every step of both the live file and the set-aside file.
        std::vector<WriteFault> faults = FaultsAtEveryStep(name);
        for (const WriteFault& fault : FaultsAtEveryStep(aside))
            faults.push_back(fault);
        FailEveryCall(faults, name, prepare, routine.run, [&] {
            // A failure leaves the live file exactly as it was.
            EXPECT_EQ(readFile(name), live);
            EXPECT_TRUE(everyRecordKept());
        });
        // A run with no fault must end with the expected contents.
        prepare();
        routine.run();
        EXPECT_EQ(readFile(name), routine.kept);
        EXPECT_EQ(readFile(aside), routine.setAside);
    }
}

// A record file's name that is a link to a missing file is neither locked nor free: a
// replacement of it says so rather than trying for ever.
TEST_F(SafeWriteTest, AReplacementOfALinkToAMissingFileSaysSo) {
    writeFile(QStringLiteral("Backup/SummaryRecords.txt"),
              WholeSetFile(QStringLiteral("SummaryRecords"), "one"));
    // SummaryRecords.txt is made a link to Gone.txt, which does not exist.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Gone.txt")), path(QStringLiteral("SummaryRecords.txt"))));
    // The restore ends with a FileError instead of waiting for a lock that can never be taken.
    EXPECT_THROW(RestoreFromBackup(SummaryRecordsFile), FileError);
}
