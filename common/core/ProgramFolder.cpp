/*
 * Locates the program folder the programs share, turns relative data-file names into full paths,
 * and reads, copies, deletes, renames and creates files and folders in it, reporting each failure
 * as a FileError whose message names the file. ProgramFolder works out the folder path on first
 * use and keeps it in a function-local static, which SetProgramFolder can replace. DataPath joins
 * that folder with a name given forward slashes and one leading slash. A list of names set by
 * InjectReadFault makes readWholeFile fail as an unreadable file would. MakeFolders builds the
 * fixed tree, then the folders of each employee record whose number parses.
 */
#include "ProgramFolder.h"

#include "DataFileNames.h"
#include "FileRestore.h"
#include "Globals.h"
#include "RecordFile.h"
#include "Records.h"
#include "SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

using datafiles::normalisedName;
using datafiles::PrivateFolder;
using datafiles::problemText;

namespace {

// Empty means not yet worked out: ProgramFolder fills it on the next call, so SetProgramFolder
// with an empty text brings back the default.
QString& folderSlot() {
    static QString folder;
    return folder;
}

QString withForwardSlashes(QStringView text) {
    QString s = text.toString();
    s.replace(u'\\', u'/');
    return s;
}

// The names set by InjectReadFault; an empty list injects no faults.
QStringList& readFaultSlot() {
    static QStringList faults;
    return faults;
}

// FileError builds both what() and userMessage from this, so the two texts match.
QString composeMessage(const QString& fileName, const QString& problem) {
    return QStringLiteral("There is a problem with the file %1\r\n%2").arg(fileName, problem);
}

} // namespace

namespace datafiles {

QString normalisedName(QStringView name) {
    QString n = withForwardSlashes(name);
    // "Employees\1001\PayRecords.txt" becomes "/Employees/1001/PayRecords.txt".
    if (!n.startsWith(u'/')) n.prepend(u'/');
    return n;
}

QString folderPath(const QString& folder) {
    QString f = withForwardSlashes(folder);
    if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
    return f;
}

QString problemText(const QString& what, const QString& detail) {
    // ("It could not be read", "") gives "It could not be read."; with the detail "Permission
    // denied" it gives "It could not be read (Permission denied).".
    return detail.isEmpty() ? what + u'.' : QStringLiteral("%1 (%2).").arg(what, detail);
}

bool readFaultAt(const QString& path) {
    const QStringList& faults = readFaultSlot();
    // The '/' before the name means "Employees.txt" matches ".../Employees.txt" but not
    // ".../OldEmployees.txt".
    return std::ranges::any_of(faults, [&path](const QString& name) { return path.endsWith(u'/' + name); });
}

QString readFaultReason() {
    // In the words of Qt's file layer, as a file that really cannot be opened gives them.
    return qt_error_string(EACCES);
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    // The injected fault is checked before open, so the read fails even when the process could
    // read the file.
    if (readFaultAt(path))
        throw FileError(path,
                        problemText(QStringLiteral("It could not be opened for reading"), readFaultReason()));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            path, problemText(QStringLiteral("It could not be opened for reading"), file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got, so the error is checked separately to keep a partial read
    // from passing as the whole file.
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, problemText(QStringLiteral("It could not be read"), file.errorString()));
    return bytes;
}

void copyWhole(const QString& source, const QString& target) {
    // The source is read inside the callback, after ReplaceLocked has taken the target's lock when
    // the target is a record file.
    ReplaceLocked(target, [&source](RewriteLock*) { return readWholeFile(source); });
}

} // namespace datafiles

void InjectReadFault(const QStringList& fileNames) {
    readFaultSlot() = fileNames;
}

// ---- The program folder ------------------------------------------------------------

QString ProgramFolder() {
    // Worked out once: KESTROVA_FOLDER first, then the executable's folder, and the current folder
    // when no QCoreApplication exists.
    QString& folder = folderSlot();
    if (folder.isEmpty()) {
        const QString named = qEnvironmentVariable("KESTROVA_FOLDER");
        if (!named.isEmpty())
            folder = QDir::cleanPath(QDir(withForwardSlashes(named)).absolutePath());
        else if (QCoreApplication::instance())
            folder = QCoreApplication::applicationDirPath();
        else
            folder = QDir::currentPath();
    }
    return folder;
}

void SetProgramFolder(const QString& folder) {
    folderSlot() = folder.isEmpty() ? QString() : QDir::cleanPath(withForwardSlashes(folder));
}

QString DataPath(QStringView relativeName) {
    // With the folder "/srv/pay", "\Employees.txt" gives "/srv/pay/Employees.txt".
    return ProgramFolder() + normalisedName(relativeName);
}

FileError::FileError(const QString& fileName, const QString& problem)
    : std::runtime_error(composeMessage(fileName, problem).toStdString()), fileName_(fileName), problem_(problem),
      message_(composeMessage(fileName, problem)) {}

QString ShownFileName(QStringView relativeName) {
    // mid(1) drops the leading slash: "\Employees\1001\PayRecords.txt" shows as
    // "Employees/1001/PayRecords.txt".
    return normalisedName(relativeName).mid(1);
}

// ---- Files and folders ------------------------------------------------------------------------

void WriteWholeFile(QStringView name, const QByteArray& bytes) {
    ReplaceFile(DataPath(name), bytes);
}

void DeleteDataFile(QStringView name) {
    const QString path = DataPath(name);
    const QFileInfo info(path);
    // A link that leads nowhere reports that it does not exist, yet it still has to be removed; a
    // name with nothing behind it is no error.
    if (!info.exists() && !info.isSymLink()) return;
    QFile file(path);
    if (!file.remove())
        throw FileError(path, problemText(QStringLiteral("It could not be deleted"), file.errorString()));
}

void DeleteFileAndBackup(QStringView name) {
    // The backup goes first, so a failure there throws before the data file is touched.
    DeleteDataFile(QString(QLatin1String("/Backup") + normalisedName(name)));
    DeleteDataFile(name);
}

void MakeFolder(QStringView relativeFolder) {
    const QString path = DataPath(relativeFolder);
    if (QFileInfo::exists(path)) return;
    // Another program of the suite may make the same folder at the same moment.
    if (!QDir().mkdir(path, PrivateFolder) && !QFileInfo(path).isDir())
        throw FileError(path, QStringLiteral("The folder could not be created."));
}

void RenameDataFile(QStringView oldName, QStringView newName) {
    const QString oldPath = DataPath(oldName);
    const QString newPath = DataPath(newName);
    // Renaming a file to its own name must not end by deleting it.
    if (oldPath == newPath) return;
    // The error_code overload turns a failed rename into a FileError instead of a filesystem
    // exception.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(oldPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(newPath).toStdString()), error);
    if (error)
        throw FileError(oldPath, problemText(QStringLiteral("It could not be renamed to %1").arg(newPath),
                                             QString::fromStdString(error.message())));
    // After a successful rename nothing usually has the old name, and DeleteDataFile then returns
    // at its existence check.
    DeleteDataFile(oldName);
}

// ---- The folder tree ----------------------------------------------------------------------------

namespace {
void makeEmployeeFolders(const QString& number) {
    // The W-4 folder comes after its parent because MakeFolder creates one level only.
    for (const QString& folder :
         {QStringLiteral("/Employees/") + number, QStringLiteral("/Pictures/") + number,
          QStringLiteral("/Employees/") + number + QStringLiteral("/W-4"),
          QStringLiteral("/Backup/Employees/") + number, QStringLiteral("/Backup/Pictures/") + number})
        MakeFolder(folder);
}
} // namespace

void MakeFolders() {
    for (const char16_t* folder :
         {u"/Backup", u"/Employees", u"/Pictures", u"/Backup/Employees", u"/Backup/Pictures"})
        MakeFolder(folder);
    if (!FileExists(EmployeeFile)) return;
    EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
    if (EmployeeCount < 1) return;
    RandomFile employees = OpenRandomFile(EmployeeFile, EmployeeRecord::Length);
    // LoopCounter and CurrentEmployee are globals and are left holding the last record read; a
    // missing record stops the loop.
    for (LoopCounter = 1; LoopCounter <= EmployeeCount; ++LoopCounter) {
        const auto record = employees.get<EmployeeRecord>(LoopCounter);
        if (!record) break;
        CurrentEmployee = *record;
        // A record whose number is not a number has no folders to make.
        const auto number = ToInt16(CurrentEmployee.EmployeeNo.trimmed());
        if (number) makeEmployeeFolders(QString::number(*number));
    }
}

void RemoveLeftovers() {
    const QString folder = ProgramFolder();
    // Only the program folder, Backup and each folder directly under Employees are cleared;
    // Pictures is not.
    RemoveLeftoverTemporaries(folder);
    RemoveLeftoverTemporaries(folder + QLatin1String("/Backup"));
    const QDir employees(folder + QLatin1String("/Employees"));
    for (const QString& number : employees.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        RemoveLeftoverTemporaries(employees.filePath(number));
}
