#pragma once

// The program folder that the four programs share: where it is, the full path of a
// data file in it, its folders, and the deletes and renames of its files. Its failures
// are FileErrors, which every data-file routine throws.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <stdexcept>

// ---- The program folder ------------------------------------------------------------
// The folder named by KESTROVA_FOLDER when set, else the folder of the executable;
// without a trailing separator.
QString ProgramFolder();
// Puts the program folder elsewhere (tests); an empty text goes back to the default.
void SetProgramFolder(const QString& folder);
// Full path of a relative data-file name ("/Employees.txt", "\TempRegister.txt",
// "/Employees/1001/PayRecords.txt"): both separators mean the same.
QString DataPath(QStringView relativeName);

// A failure of the file system outside the two set copies. Its text says which
// file and what went wrong, in words for the user; screens show it (ReportFileError in the GUI library).
class FileError : public std::runtime_error {
public:
    FileError(const QString& fileName, const QString& problem);
    const QString& fileName() const { return fileName_; }
    const QString& userMessage() const { return message_; }
    // What went wrong, without the file's name.
    const QString& problem() const { return problem_; }

private:
    QString fileName_;
    QString problem_;
    QString message_;
};
// The name of a data file as messages show it: "Employees/1001/PayRecords.txt".
QString ShownFileName(QStringView relativeName);

// ---- Files and folders ------------------------------------------------------------------------
void DeleteDataFile(QStringView name);
// Deletes "/Backup" & name, then name.
void DeleteFileAndBackup(QStringView name);
// Creates one folder level, private to the user, when nothing of that name exists.
void MakeFolder(QStringView relativeFolder);
// Gives the file the new name (replacing a file of that name), then deletes the old name.
void RenameDataFile(QStringView oldName, QStringView newName);
// Writes a whole file safely (temporary file, synced, then renamed). Throws FileError.
void WriteWholeFile(QStringView name, const QByteArray& bytes);

// ---- The folder tree ----------------------------------------------------------------------------
// Backup, Employees, Pictures, Backup/Employees, Backup/Pictures, and the folders
// of every employee in Employees.txt; sets EmployeeCount.
void MakeFolders();
// Removes what writes cut off by the end of the process left in the program folder,
// its Backup folder and the employees' folders.
void RemoveLeftovers();

// ---- A read that fails on purpose (tests) ------------------------------------------------
// Every read of a whole file whose path ends with "/" + one of the names then fails to
// open, as a file the user may not read does (a test run as root may read any file). No
// names end it.
void InjectReadFault(const QStringList& fileNames);

// What the data-file routines share among themselves; callers use the routines above.
namespace datafiles {
inline constexpr QFileDevice::Permissions PrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions PrivateFolder = PrivateFile | QFileDevice::ExeOwner;
// "/Employees.txt", "\TempRegister.txt" and "Employees.txt" all name the same file.
QString normalisedName(QStringView name);
// A full folder path as the set copies use it, ending with one '/'; empty stays empty.
QString folderPath(const QString& folder);
// "What." or "What (detail).": the problem of a FileError.
QString problemText(const QString& what, const QString& detail);
// The whole file at the full path. Throws FileError, also when the file is there but
// cannot be opened: such a file is unreadable, never missing, empty or damaged.
QByteArray readWholeFile(const QString& path);
// Whether a read fault (InjectReadFault) is set for the file at the full path, and the
// system's words it fails with.
bool readFaultAt(const QString& path);
QString readFaultReason();
// Replaces target with a complete copy of source, read under the lock of a record file of
// the program folder (ReplaceLocked); a failure leaves the old target as it was. Throws
// FileError.
void copyWhole(const QString& source, const QString& target);
} // namespace datafiles
