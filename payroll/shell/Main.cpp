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

// What putting the Backup copy of a damaged record file in its place would lose: the
// whole records the file holds that the copy does not.
QString DroppedRecords(const QString& name) {
    const int added =
        RecordsAddedSince(DataPath(u'/' + name), ProgramFolder() + QStringLiteral("/Backup/") + name);
    if (added == 0) return QStringLiteral("Restoring the Backup copy would drop none of its records.");
    if (added == 1)
        return QStringLiteral("Restoring the Backup copy would drop the record added since it was made.");
    return QStringLiteral("Restoring the Backup copy would drop the %1 records added since it was made.")
        .arg(added);
}

// A record file the user keeps keeps its whole records; what is damaged is set aside
// beside it, where the user is told to find it.
void KeepWholeRecords(const QString& name) {
    ReportFileErrors([&name] {
        const QString aside = SetAsideDamage(u'/' + name);
        if (aside.isEmpty()) return;
        MsgBox(QStringLiteral("The whole records of %1 were kept.\r\nIts damaged part was set aside in %2.")
                   .arg(name, aside),
               MsgButtons::OK, QStringLiteral("Damaged File"));
    });
}

// A damaged file kept its backup copy: when that copy is good the user may put it back
// in its place, told what a record file would lose by it; otherwise the user is told,
// once, before any loader reads the file.
void OfferRestore(const QString& name) {
    const QString damaged = DamagedFileText(name);
    if (!ReadsWhole(ProgramFolder() + QStringLiteral("/Backup/") + name)) {
        // An empty file reads as holding nothing, which is what it holds.
        if (QFileInfo(DataPath(u'/' + name)).size() == 0) return;
        MsgBox(damaged, MsgButtons::OK, QStringLiteral("Damaged File"));
        NoteDamageTold(u'/' + name);
        return;
    }
    bool records = false;
    QString dropped;
    ReportFileErrors([&] {
        records = SplitRecords(DataPath(u'/' + name)).has_value();
        if (records) dropped = QStringLiteral("\r\n") + DroppedRecords(name);
    });
    const QString text = damaged + QStringLiteral("\r\nIts copy in the Backup folder was kept.") + dropped +
                         QStringLiteral("\r\n\r\nRestore %1 from the Backup folder?").arg(name);
    // Putting the copy back throws away what the damaged file still holds.
    if (AskToDiscard(text, QStringLiteral("Damaged File")) != MsgAnswer::Yes) {
        // Its loaders need not tell the user again.
        NoteDamageTold(u'/' + name);
        if (records) KeepWholeRecords(name);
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
