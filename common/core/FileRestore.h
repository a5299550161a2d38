#pragma once

// Whether a data file is there, with its copy in Backup put back when it is missing, and
// where the file errors go that no caller can catch.

#include "ProgramFolder.h"

#include <QStringView>

#include <functional>

// Where a file error goes that a routine here reports itself instead of throwing (a
// TextOutput committing as it is destroyed, a backup copy that cannot be put back or
// made). A program with windows installs one that tells the user (ReportFileError);
// until then such an error goes to the warning log. Returns the reporter it replaces.
using FileErrorReporter = void (*)(const FileError&);
FileErrorReporter SetFileErrorReporter(FileErrorReporter reporter);
// The damaged files the user has been told about in this run: their loaders do not
// tell it again (ReportShortFile).
void NoteDamageTold(QStringView name);
bool DamageTold(QStringView name);
// Tells the user, once in this run, that the file does not read whole (ReadsWhole) and
// what was left as it was for it (a line of its own). A program with windows installs
// the notice that shows it; until then it goes to the warning log. Returns the notice
// it replaces.
using DamageNotice = void (*)(QStringView name, const QString& leftAlone);
DamageNotice SetDamageNotice(DamageNotice notice);
void TellDamaged(QStringView name, const QString& leftAlone);
// Keeps the whole records of a damaged record file (SplitRecords) in its place and sets
// its other bytes aside, after any set aside before, in the file of its name with
// ".damaged" added beside it. Where a record of the file is not whole, or the file ends
// before it, the whole record at that place in its Backup copy takes its place, unless the
// file holds it elsewhere: no whole record of either is lost. Throws FileError; what fails
// leaves the file as it was.
struct DamageKept {
    QString aside;      // the file set aside as messages show it, or empty when nothing was
    int fromBackup = 0; // the records taken from the Backup copy
};
DamageKept SetAsideDamage(QStringView name);

// ---- Existence ---------------------------------------------------------------------------
// True when the file exists; a missing file whose copy exists in Backup is first
// copied back silently, whole and in one step (PlaceNewFile): one that another program
// makes meanwhile is kept as it is. An empty record file stands in for nothing alike: the
// whole records of its copy take its place under its lock while it is still empty. A copy back that fails is
// reported (SetFileErrorReporter) and gives false.
bool FileExists(QStringView name);
// FileExists for a routine that goes on to change, move, count, add up or write the
// file's records or items: a missing file whose copy in Backup cannot be put back is not
// taken as missing (its records are in Backup) but throws FileError naming it, why and
// what to do, before the caller has changed anything: nothing is written over the file
// or its copy.
bool FileExistsOrThrow(QStringView name);
// Told by FileExists when it has put a missing file back from Backup, with the name as
// passed. Kestrova restores silently; the other programs tell the user. Returns the
// notice it replaces. While this thread holds the lock of a record file the notice waits
// until the lock is let go, so that no other program's save waits for the
// user.
using RestoreNotice = void (*)(QStringView name);
RestoreNotice SetRestoreNotice(RestoreNotice notice);
// Replaces the live file with its copy in Backup (a record file under its lock, taken
// before the copy is read). What a record file held that the copy does not (its whole
// records the copy lacks, then its damaged bytes) is first set aside as SetAsideDamage
// does; returns that file's name as messages show it, or empty. Throws FileError; the
// live file stays as it was when the copy fails.
QString RestoreFromBackup(QStringView name);
// Both MyBusinessData.txt and PayrollInfo.txt exist (both are tested, so both are
// restored from Backup when they can be).
bool BusinessDataExists();

namespace datafiles {
// Hands the error to the reporter SetFileErrorReporter installed.
void reportUncaught(const FileError& error);
// Keeps a notice for the user until this thread holds no file lock, so that no other
// program's save waits for an answer.
void holdNotice(std::function<void()> notice);
// Gives the notices held while a lock was held, once none is.
void tellHeldNotices();
} // namespace datafiles
