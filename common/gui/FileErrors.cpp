/*
 * Reports file problems to the user as OK-only message boxes through MsgBox, so they go through
 * the replaceable dialog handler and, when raised off the screen thread, are shown later by the
 * screen thread.
 */
#include "FileErrors.h"

#include "Dialogs.h"

void ReportFileError(const FileError& error) {
    MsgBox(error.userMessage(), MsgButtons::OK, QStringLiteral("File Error"));
}

void ReportShortFile(const QString& relativeName) {
    // No box is shown when DamageTold reports the file.
    if (DamageTold(relativeName)) return;
    MsgBox(QStringLiteral("The file %1 is damaged: it ends before all of its information could be read.")
               .arg(ShownFileName(relativeName)),
           MsgButtons::OK, QStringLiteral("Damaged File"));
}

QString DamagedFileText(QStringView shownName) {
    return QStringLiteral("The file %1 is damaged: it does not hold all of its information.").arg(shownName);
}

void TellDamagedFile(QStringView name, const QString& leftAlone) {
    MsgBox(DamagedFileText(ShownFileName(name)) + QStringLiteral("\r\n") + leftAlone, MsgButtons::OK,
           QStringLiteral("Damaged File"));
}

void TellRestoredFromBackup(QStringView name) {
    // Names containing "Invoice" (case-sensitive) also beep, but only when alarms are on.
    if (name.contains(QLatin1String("Invoice"))) AlarmBeep();
    MsgBox(QStringLiteral("The %1 was missing\r\na recent copy has been restored\r\nData may be missing from this "
                          "file\r\nThis is normal when Deleting old Invoices etc")
               .arg(name),
           MsgButtons::OK, QStringLiteral("File Restored from Backup Folder"));
}
