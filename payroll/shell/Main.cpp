#include "Main.h"

#include "DataFiles.h"
#include "Dates.h"
#include "Dialogs.h"
#include "ExitProgram.h"
#include "FileErrors.h"
#include "Globals.h"
#include "MainMenu.h"
#include "Posting.h"
#include "Screen.h"
#include "SingleInstance.h"
#include "StateTaxTable.h"
#include "StateTaxes.h"
#include "frmEmployees.h"
#include "frmPayroll.h"
#include "frmSetup.h"
#include "frmSplash.h"
#include "frmStartup.h"
#include "frmTables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QEventLoop>

namespace {

// What putting the Backup copy of a damaged record file in its place would take out of
// it: the whole records the file holds that the copy does not.
QString DroppedRecords(const QString& name) {
    const int added =
        RecordsAddedSince(DataPath(u'/' + name), ProgramFolder() + QStringLiteral("/Backup/") + name);
    if (added == 1)
        return QStringLiteral(
            "Restoring the Backup copy would set aside the record added since it was made.");
    return QStringLiteral("Restoring the Backup copy would set aside the %1 records added since it was made.")
        .arg(added);
}

// What keeping the whole records of a damaged record file did, for the user.
QString KeptText(const QString& name, const DamageKept& kept) {
    QString text = QStringLiteral("The whole records of %1 were kept.").arg(name);
    if (kept.fromBackup == 1)
        text += QStringLiteral("\r\nThe record its damage stood in for was taken from its Backup copy.");
    else if (kept.fromBackup > 1)
        text += QStringLiteral("\r\nThe %1 records its damage stood in for were taken from its Backup copy.")
                    .arg(kept.fromBackup);
    if (!kept.aside.isEmpty())
        text += QStringLiteral("\r\nIts damaged part was set aside in %1.").arg(kept.aside);
    return text;
}

// A damaged record file loses no whole record, whatever the user answers: what its Backup
// copy holds of it is put back without asking; what the copy lacks is kept by default,
// with the copy's records filling in for the damage; putting the copy back over records
// it lacks sets them aside first.
void OfferRecordRestore(const QString& name, const QString& damaged) {
    const QString backup = ProgramFolder() + QStringLiteral("/Backup/") + name;
    const auto tell = [](const QString& text) {
        MsgBox(text, MsgButtons::OK, QStringLiteral("Damaged File"));
    };
    // Its loaders need not tell the user again.
    NoteDamageTold(u'/' + name);
    ReportFileErrors([&] {
        if (!QFileInfo(backup).isFile() || !ReadsWhole(backup)) {
            // An empty file reads as holding nothing, which is what it holds.
            if (QFileInfo(DataPath(u'/' + name)).size() == 0) return;
            tell(damaged + QStringLiteral("\r\n") + KeptText(name, SetAsideDamage(u'/' + name)));
            return;
        }
        if (RecordsAddedSince(DataPath(u'/' + name), backup) == 0) {
            const QString aside = RestoreFromBackup(u'/' + name);
            QString text =
                damaged + QStringLiteral("\r\nIts copy in the Backup folder holds every whole record "
                                         "it held and was put back in its place.");
            if (!aside.isEmpty())
                text += QStringLiteral("\r\nIts damaged part was set aside in %1.").arg(aside);
            tell(text);
            return;
        }
        const QString text = damaged + QStringLiteral("\r\nIts copy in the Backup folder was kept.\r\n") +
                             DroppedRecords(name) +
                             QStringLiteral("\r\n\r\nRestore %1 from the Backup folder?").arg(name);
        if (AskToDiscard(text, QStringLiteral("Damaged File")) != MsgAnswer::Yes) {
            tell(KeptText(name, SetAsideDamage(u'/' + name)));
            return;
        }
        const QString aside = RestoreFromBackup(u'/' + name);
        tell(QStringLiteral("%1 was put back from the Backup folder.\r\nThe records it held that its copy "
                            "lacks, and its damaged part, were set aside in %2.")
                 .arg(name, aside));
    });
}

// A damaged file kept its backup copy: when that copy is good the user may put it back
// in its place; otherwise the user is told, once, before any loader reads the file.
void OfferRestore(const QString& name) {
    const QString damaged = DamagedFileText(name);
    bool records = false;
    ReportFileErrors([&] { records = SplitRecords(DataPath(u'/' + name)).has_value(); });
    if (records) {
        OfferRecordRestore(name, damaged);
        return;
    }
    if (!ReadsWhole(ProgramFolder() + QStringLiteral("/Backup/") + name)) {
        MsgBox(damaged, MsgButtons::OK, QStringLiteral("Damaged File"));
        NoteDamageTold(u'/' + name);
        return;
    }
    const QString text = damaged + QStringLiteral("\r\nIts copy in the Backup folder was kept.") +
                         QStringLiteral("\r\n\r\nRestore %1 from the Backup folder?").arg(name);
    // Putting the copy back throws away what the damaged file still holds.
    if (AskToDiscard(text, QStringLiteral("Damaged File")) != MsgAnswer::Yes) {
        NoteDamageTold(u'/' + name);
        return;
    }
    ReportFileErrors([&name] { RestoreFromBackup(u'/' + name); });
}

void BackupPayrollFiles() {
    SourceFolder = ProgramFolder() + u'/';
    TargetFolder = ProgramFolder() + QStringLiteral("/Backup/");
    const SetCopyOutcome outcome = CopyPayrollFiles();
    for (const FileError& error : outcome.failed)
        ReportFileError(error);
    for (const QString& name : outcome.damaged)
        OfferRestore(name);
    // What was made whole again is backed up now, not at the next start.
    if (!outcome.damaged.isEmpty())
        for (const FileError& error : CopyPayrollFiles().failed)
            ReportFileError(error);
}

} // namespace

void LinkScreens() {
    ShowMainMenu.set([] { ShowScreen<frmStartup>(); });
    EmployeesChanged.set([] { Form<frmPayroll>().LoadEmployees(); });
    SetupSaved.set(LoadStateTaxTable);
}

void Main() {
    if (!CheckPrevInstance(ProductName)) {
        EndProcess(0);
        return;
    }
    SetExitProgramHandler(ExitProgram);
    LinkScreens();
    SetFileErrorReporter(ReportFileError);
    SetDamageNotice(TellDamagedFile);
    // A file-system failure in one start-up step is told to the user and the start-up
    // goes on: the screens still load what they can, and the user can see what is wrong.
    const auto StartupStep = [](auto step) { ReportFileErrors(step); };

    StartupStep([] { MakeFolders(); });
    StartupStep(RemoveLeftovers);
    StartupStep([] { MakeYTDs(Today()); });
    StartupStep(BackupPayrollFiles);
    // From here on the tax-table screen holds the tax data of the whole run.
    StartupStep([] { Form<frmTables>(); });
    StartupStep(LoadStateTaxes);
    StartupStep([] { Form<frmSetup>(); });

    // The splash is up while the remaining screens load.
    StartupStep([] { ShowScreen<frmSplash>(); });
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Closed with its close box meanwhile: the program is ending.
    if (!IsLoaded<frmSplash>()) return;

    StartupStep([] { Form<frmStartup>(); });
    StartupStep([] { Form<frmPayroll>(); });
    StartupStep([] { Form<frmEmployees>(); });
    StartupStep(LoadStateTaxTable);
}
