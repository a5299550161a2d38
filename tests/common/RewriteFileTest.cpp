/*
 * Tests RewriteFile and RewriteFiles. These copy a fixed-length record file into an update file,
 * keeping the records a rule accepts and handing the rest to an optional leaving callback. They
 * then put the update file in place of the live one and drop its Backup copy. Each test seeds
 * files in the ProgramFolderTest folder and may inject a write fault at one step of one file. It
 * then checks what the live, Backup and update files hold. The fault is cleared with
 * InjectWriteFault(std::nullopt) before any later run, so that it does not fire again.
 */
#include "RewriteFile.h"

#include "DataFiles.h"
#include "FileErrors.h"
#include "Records.h"
#include "TestSupport.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Records of four bytes; the first byte tells the "date".
const RecordRule KeepAllButB = [](QByteArrayView record) { return record.front() != 'B'; };

class RewriteFileTest : public ProgramFolderTest {
protected:
    // Rewrites /Live.txt through /Update.txt in records of 4 bytes, keeping the records
    // KeepAllButB accepts. The leaving callback, when given, receives the records that were
    // dropped.
    RewriteCount rewrite(Emptied emptied, const LeavingRecords& leaving = {}) {
        return RewriteFile(u"/Live.txt", u"/Update.txt", 4, KeepAllButB, emptied, leaving);
    }
};

TEST_F(RewriteFileTest, KeepsTheOthersInOrderAndDropsTheBackupCopy) {
    // liveLeft says whether Live.txt must still exist, after is what it must then hold, and
    // leaving is what the callback must have received.
    struct Case {
        const char* label;
        QByteArray live;
        Emptied emptied;
        bool liveLeft;
        QByteArray after;
        QByteArray leaving;
    };
    // "short last record padded": 6 bytes in 4-byte records leave "A0" as a partial second record,
    // which is written out with two zero bytes as 8 bytes. With KeepEmptyFile, a missing live file
    // ends as an empty one; with RemoveFile, a file left with no records is deleted.
    const Case cases[] = {
        {"some stay", "A001B002A003B004C005", Emptied::RemoveFile, true, "A001A003C005", "B002B004"},
        {"none stays, removed", "B001B002", Emptied::RemoveFile, false, "", "B001B002"},
        {"none stays, kept empty", "B001B002", Emptied::KeepEmptyFile, true, "", "B001B002"},
        {"missing, kept empty", {}, Emptied::KeepEmptyFile, true, "", ""},
        {"short last record padded", QByteArray("A001A0", 6), Emptied::RemoveFile, true,
         QByteArray("A001A0\0\0", 8), ""},
        {"no record leaves", "A001C002", Emptied::RemoveFile, true, "A001C002", ""},
    };
    for (const Case& c : cases) {
        // Each case starts with no Live.txt and writes one only when the case gives bytes, so a
        // null live stands for a missing file.
        QFile::remove(path(QStringLiteral("Live.txt")));
        if (!c.live.isNull()) writeFile(QStringLiteral("Live.txt"), c.live);
        // A Backup copy and a stale Update.txt are seeded for every case, so the checks that both
        // are gone afterwards test something real; after shows that "LEFTOVER" never reaches the
        // new live file.
        writeFile(QStringLiteral("Backup/Live.txt"), "Z999");
        writeFile(QStringLiteral("Update.txt"), "LEFTOVER");
        // "unset" shows whether the callback was called at all. The "no record leaves" and
        // "missing" cases expect an empty array, so it is called even when nothing leaves.
        QByteArray left = "unset";
        // For a missing live file the Backup copy is removed as well, so the rewrite finds
        // neither.
        if (c.live.isNull()) QFile::remove(path(QStringLiteral("Backup/Live.txt")));
        rewrite(c.emptied, [&](const QByteArray& records) { left = records; });
        EXPECT_EQ(exists(QStringLiteral("Live.txt")), c.liveLeft) << c.label;
        if (c.liveLeft) {
            EXPECT_EQ(readFile(QStringLiteral("Live.txt")), c.after) << c.label;
        }
        EXPECT_EQ(left, c.leaving) << c.label;
        EXPECT_FALSE(exists(QStringLiteral("Backup/Live.txt"))) << c.label;
        EXPECT_FALSE(exists(QStringLiteral("Update.txt"))) << c.label;
    }
}

TEST_F(RewriteFileTest, AFailureAtAnyStepLeavesTheLiveFileAndItsBackupAsTheyWere) {
    // Every failure point in writing Update.txt, plus a failure of the rename step for Live.txt.
    std::vector<WriteFault> faults = FaultsAtEveryStep(QStringLiteral("Update.txt"));
    faults.push_back(WriteFault{QStringLiteral("Live.txt"), WriteStep::Rename});
    for (const WriteFault& fault : faults) {
        writeFile(QStringLiteral("Live.txt"), "A001B002A003");
        writeFile(QStringLiteral("Backup/Live.txt"), "A001B002A003");
        InjectWriteFault(fault);
        // Whichever step fails, the error reaches the caller as a FileError, and both the live
        // file and its Backup copy keep all three records.
        EXPECT_THROW(rewrite(Emptied::RemoveFile), FileError) << Described(fault);
        InjectWriteFault(std::nullopt);
        EXPECT_EQ(readFile(QStringLiteral("Live.txt")), QByteArray("A001B002A003")) << Described(fault);
        EXPECT_EQ(readFile(QStringLiteral("Backup/Live.txt")), QByteArray("A001B002A003")) << Described(fault);
        // Run again, the rewrite ends as one that never failed.
        rewrite(Emptied::RemoveFile);
        // The retry drops B002, so "A001B002A003" becomes "A001A003".
        EXPECT_EQ(readFile(QStringLiteral("Live.txt")), QByteArray("A001A003")) << Described(fault);
    }
    // The records that leave could not be kept elsewhere: nothing is replaced.
    writeFile(QStringLiteral("Live.txt"), "A001B002A003");
    // The leaving callback throws, as if the dropped records could not be stored. The rewrite
    // passes the FileError on, keeps Live.txt whole and leaves no Update.txt.
    EXPECT_THROW(rewrite(Emptied::RemoveFile, [](const QByteArray&) { throw FileError("x", "full"); }), FileError);
    EXPECT_EQ(readFile(QStringLiteral("Live.txt")), QByteArray("A001B002A003"));
    EXPECT_FALSE(exists(QStringLiteral("Update.txt")));
}

// A record file left empty takes back its Backup copy (FileExistsOrThrow): a rewrite that
// empties one and stops after its rename (the folder not synced) has let go of the copy
// first, so that no record it took out comes back.
TEST_F(RewriteFileTest, AnEmptiedRecordFileStoppedAfterItsRenameHasNoBackupCopyLeft) {
    // One whole SummaryRecords record tagged "a", used as both the live file and its Backup copy.
    const QByteArray records = WholeSetFile(QStringLiteral("SummaryRecords"), "a");
    writeFile(QStringLiteral("SummaryRecords.txt"), records);
    writeFile(QStringLiteral("Backup/SummaryRecords.txt"), records);
    // The fault is keyed by the test folder's own name, so it hits the sync of the folder rather
    // than of a file.
    InjectWriteFault(WriteFault{QFileInfo(dir.path()).fileName(), WriteStep::Sync});
    // The rule rejects every record, so the file is emptied and, with KeepEmptyFile, kept as an
    // empty file.
    EXPECT_THROW(RewriteFile(
                     u"/SummaryRecords.txt", u"/SummaryUpdate.txt", SummaryRecord::Length,
                     [](QByteArrayView) { return false; }, Emptied::KeepEmptyFile),
                 FileError);
    InjectWriteFault(std::nullopt);
    // The empty file is found and stays empty, so the record was not brought back from Backup.
    EXPECT_TRUE(FileExistsOrThrow(u"/SummaryRecords.txt"));
    EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), QByteArray());
}

TEST_F(RewriteFileTest, FilesRewrittenTogetherAreReplacedOnlyOnceEveryUpdateFileIsWritten) {
    // Every failure point in writing the second update file, plus a failed rename of the second
    // live file.
    std::vector<WriteFault> faults = FaultsAtEveryStep(QStringLiteral("Update2.txt"));
    faults.push_back(WriteFault{QStringLiteral("Live2.txt"), WriteStep::Rename});
    for (const WriteFault& fault : faults) {
        // Both live files and both Backup copies start as "A001A002B003".
        for (const char* name : {"Live1.txt", "Live2.txt", "Backup/Live1.txt", "Backup/Live2.txt"})
            writeFile(QString::fromLatin1(name), "A001A002B003");
        InjectWriteFault(fault);
        // Each job gives the live and update names, a record length of 4, the rule, what to do
        // when emptied, and no leaving callback.
        std::vector<RewriteJob> jobs;
        for (const char* n : {"1", "2"})
            jobs.push_back({QStringLiteral("/Live%1.txt").arg(QLatin1String(n)),
                            QStringLiteral("/Update%1.txt").arg(QLatin1String(n)), 4, KeepAllButB,
                            Emptied::RemoveFile, {}});
        EXPECT_THROW(RewriteFiles(jobs), FileError) << Described(fault);
        InjectWriteFault(std::nullopt);
        // Only a failed replacement of the second leaves the first replaced, its backup dropped.
        const bool firstDone = fault.step == WriteStep::Rename && fault.fileName == u"Live2.txt";
        // Dropping B003 turns "A001A002B003" into "A001A002" for the first file only when its
        // replacement went through.
        EXPECT_EQ(readFile(QStringLiteral("Live1.txt")), firstDone ? "A001A002" : "A001A002B003") << Described(fault);
        EXPECT_EQ(exists(QStringLiteral("Backup/Live1.txt")), !firstDone) << Described(fault);
        EXPECT_EQ(readFile(QStringLiteral("Live2.txt")), "A001A002B003") << Described(fault);
        EXPECT_EQ(readFile(QStringLiteral("Backup/Live2.txt")), "A001A002B003") << Described(fault);
        // No update file is left behind, whichever step failed.
        EXPECT_FALSE(exists(QStringLiteral("Update1.txt")) || exists(QStringLiteral("Update2.txt")));
    }
}

// Thousands of files rewritten together, as a dated purge rewrites every pay history, under
// the usual desktop limit of 1,024 open files: each file stays locked from its read to its
// rename, so that another program finds it busy, and a kill -9 with every file locked leaves
// each as it was and none locked.
TEST_F(RewriteFileTest, ThousandsOfFilesAreRewrittenTogetherWithinTheOpenFilesLimit) {
    // 5000 jobs, almost five times the 1024 limit the child sets for itself below.
    constexpr int Files = 5000;
    makeFolder(QStringLiteral("Many"));
    std::vector<RewriteJob> jobs;
    for (int n = 1; n <= Files; ++n) {
        QFile file(path(QStringLiteral("Many/%1.txt").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds "A001B002"; a finished rewrite leaves "A001".
        file.write("A001B002");
        jobs.push_back({QStringLiteral("/Many/%1.txt").arg(n),
                        QStringLiteral("/Many/%1.upd").arg(n),
                        4,
                        KeepAllButB,
                        Emptied::KeepEmptyFile,
                        {}});
    }
    // Whether another program finds the file busy.
    const auto busy = [](const QString& name) {
        // Opens the file on its own descriptor in a separate thread and tries a RecordLock. Only a
        // FileError from the lock counts as busy; a file that cannot be opened counts as free.
        bool refused = false;
        std::thread([&] {
            QFile file(DataPath(name));
            if (!file.open(QIODevice::ReadOnly)) return;
            try {
                const RecordLock lock(file.handle(), file.fileName());
            } catch (const FileError&) {
                refused = true;
            }
        }).join();
        return refused;
    };
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed with every file locked" : "rewritten");
        // The rewrite runs in a forked child, so it can lower its own open-file limit and be
        // killed with SIGKILL without touching the test process.
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit limit{1024, 1024};
            // The exit code tells the parent what went wrong: 2 if the limit could not be set, 3
            // if the first or last file was not busy during the callback, and 4 if the rewrite
            // threw.
            int code = ::setrlimit(RLIMIT_NOFILE, &limit) == 0 ? 0 : 2;
            try {
                // In the callback, the 10 ms lock wait makes busy() answer quickly. When killed is
                // set, the child ends there, with no unwinding or cleanup.
                RewriteFiles(jobs, [&] {
                    SetFileLockWait(std::chrono::milliseconds(10));
                    if (!busy(jobs.front().liveName) || !busy(jobs.back().liveName)) code = 3;
                    if (killed) ::kill(::getpid(), SIGKILL);
                });
            } catch (const FileError&) {
                code = 4;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (killed) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        // The parent shortens the lock wait too and keeps the old value, which it puts back
        // afterwards.
        const auto wait = SetFileLockWait(std::chrono::milliseconds(10));
        for (const char* n : {"1", "2500", "5000"}) {
            const QString name = QStringLiteral("Many/%1.txt").arg(QLatin1String(n));
            // A run killed with every file locked leaves each file as "A001B002"; a finished run
            // leaves "A001".
            EXPECT_EQ(readFile(name), killed ? QByteArray("A001B002") : QByteArray("A001")) << n;
            // Once the child is gone, no sampled file is left locked.
            EXPECT_FALSE(busy(u'/' + name)) << n;
        }
        SetFileLockWait(wait);
    }
}

TEST_F(RewriteFileTest, ARestoreFromBackupIsToldThroughTheNotice) {
    writeFile(QStringLiteral("Backup/Employees.txt"), "A001");
    // SetRestoreNotice returns the notice it replaces, which is put back right after the call so
    // later tests are not affected.
    const RestoreNotice before = SetRestoreNotice(TellRestoredFromBackup);
    // Only a Backup copy exists; FileExists puts it back and reports the file as present.
    EXPECT_TRUE(FileExists(u"/Employees.txt"));
    SetRestoreNotice(before);
    // The restore shows exactly one dialog, with the fixed text and title below.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("The /Employees.txt was missing\r\na recent copy has been "
                                                     "restored\r\nData may be missing from this file\r\nThis is "
                                                     "normal when Deleting old Invoices etc"));
    EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("File Restored from Backup Folder"));
}
} // namespace
