#pragma once

// The copies of the payroll and standard sets between SourceFolder and TargetFolder
// (the Backup folder, an archive folder), file by file or all or none.

#include "ProgramFolder.h"

#include <QStringList>

#include <vector>

// How a set copy takes the set: file by file (a failed copy keeps its old target and the
// others go on), or as one: every present source is read and checked first, and a
// damaged or unreadable source or a failed write leaves every target as it was.
enum class SetCopy { EachFile, Together };
// What a set copy did: the files it replaced; the files whose source does not read whole
// (ReadsWhole), so that the target's copy was kept ("TaxTable.txt"); the copies that
// failed (their old target kept); the record files whose target holds more whole records
// than the source (a file copy, file by file, never takes their place).
struct SetCopyOutcome {
    QStringList copied;
    QStringList damaged;
    std::vector<FileError> failed;
    QStringList kept;
};
// The set copies copy from SourceFolder to TargetFolder, skip missing sources and
// sources that do not read whole; a target is replaced only by a complete copy, a
// record file of the program folder under its lock. The
// payroll set copy then turns the program folder's Backup/TaxVariables.txt into
// Backup/MasterTaxVariables.txt, which works only while no master exists.
SetCopyOutcome CopyPayrollFiles(SetCopy mode = SetCopy::EachFile);
// The names of the payroll set, in the order the copy takes them ("MyBusinessData.txt" ...).
const QStringList& PayrollFileSet();
SetCopyOutcome CopyStandardFiles();
// The standard set from the program folder to its Backup folder; a failed copy is shown.
void BackupOnExit();
