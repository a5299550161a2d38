#include "FileRestore.h"

#include "DataFileNames.h"
#include "RecordFile.h"
#include "SafeWrite.h"
#include "WholeRules.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

using datafiles::copyWhole;
using datafiles::normalisedName;
using datafiles::reportUncaught;

namespace {
// The damaged files the user has been told about in this run, by full path.
QStringList& toldDamaged() {
    static QStringList told;
    return told;
}

FileErrorReporter& reporterSlot() {
    static FileErrorReporter reporter = nullptr;
    return reporter;
}

DamageNotice& damageNoticeSlot() {
    static DamageNotice notice = nullptr;
    return notice;
}
} // namespace

namespace datafiles {
void reportUncaught(const FileError& error) {
    if (reporterSlot())
        reporterSlot()(error);
    else
        qWarning("%s", qUtf8Printable(error.userMessage()));
}
} // namespace datafiles

FileErrorReporter SetFileErrorReporter(FileErrorReporter reporter) {
    std::swap(reporterSlot(), reporter);
    return reporter;
}

void NoteDamageTold(QStringView name) {
    toldDamaged() << DataPath(name);
}

bool DamageTold(QStringView name) {
    return toldDamaged().contains(DataPath(name));
}

DamageNotice SetDamageNotice(DamageNotice notice) {
    std::swap(damageNoticeSlot(), notice);
    return notice;
}

void TellDamaged(QStringView name, const QString& leftAlone) {
    if (DamageTold(name)) return;
    NoteDamageTold(name);
    datafiles::holdNotice([name = name.toString(), leftAlone] {
        if (damageNoticeSlot())
            damageNoticeSlot()(name, leftAlone);
        else
            qWarning("%s is damaged. %s", qUtf8Printable(ShownFileName(name)), qUtf8Printable(leftAlone));
    });
    datafiles::tellHeldNotices();
}

QString SetAsideDamage(QStringView name) {
    const QString path = DataPath(name);
    // One rewrite under the file's lock, from its read to its rename: a record another
    // program saves meanwhile is neither set aside nor lost.
    const RewriteLock lock(path);
    const std::optional<RecordParts> parts = SplitRecords(path);
    if (!parts || parts->damaged.isEmpty()) return {};
    // The damaged bytes are safe beside the file before the file lets go of them.
    const QString aside = normalisedName(name) + QLatin1String(".damaged");
    const QString asidePath = DataPath(aside);
    const QByteArray before =
        QFileInfo(asidePath).isFile() ? datafiles::readWholeFile(asidePath) : QByteArray();
    WriteWholeFile(aside, before + parts->damaged);
    WriteWholeFile(name, parts->whole);
    return ShownFileName(aside);
}

// ---- Existence ---------------------------------------------------------------------------

namespace {
RestoreNotice& restoreNoticeSlot() {
    static RestoreNotice notice = nullptr;
    return notice;
}

// The notices (files put back from Backup, damaged files left alone) that wait for this
// thread's locks to go.
std::mutex heldGuard;
std::deque<std::function<void()>>& heldNotices() {
    static std::deque<std::function<void()>> notices;
    return notices;
}
} // namespace

namespace datafiles {
void holdNotice(std::function<void()> notice) {
    const std::lock_guard<std::mutex> guard(heldGuard);
    heldNotices().push_back(std::move(notice));
}

void tellHeldNotices() {
    if (HoldsFileLock()) return;
    for (;;) {
        std::function<void()> notice;
        {
            const std::lock_guard<std::mutex> guard(heldGuard);
            if (heldNotices().empty()) return;
            notice = std::move(heldNotices().front());
            heldNotices().pop_front();
        }
        notice();
    }
}
} // namespace datafiles

RestoreNotice SetRestoreNotice(RestoreNotice notice) {
    std::swap(restoreNoticeSlot(), notice);
    return notice;
}

bool FileExistsOrThrow(QStringView name) {
    const QString relative = normalisedName(name);
    const QString live = ProgramFolder() + relative;
    if (QFileInfo(live).isFile()) return true;
    const QString backup = ProgramFolder() + QLatin1String("/Backup") + relative;
    if (!QFileInfo(backup).isFile()) return false;
    try {
        // The copy goes in under the lock of a record file, made empty to be locked, so that
        // no other program's record lands in a file that the copy then takes the place of.
        const std::unique_ptr<RewriteLock> lock = LockForReplace(live);
        // Another program has made the file meanwhile (or put it back itself): its records stay.
        if (lock && !lock->created()) return true;
        ReplaceFile(live, datafiles::readWholeFile(backup));
    } catch (const FileError& error) {
        QString why = error.problem();
        if (!why.isEmpty()) why[0] = why[0].toLower();
        throw FileError(live,
                        QStringLiteral("It is missing, and its copy in the Backup folder could not be put "
                                       "back: %1\r\nNothing was changed. Put the file back in the program "
                                       "folder, or make its copy in the Backup folder readable, then try "
                                       "again.")
                            .arg(why));
    }
    datafiles::holdNotice([name = name.toString()] {
        if (restoreNoticeSlot()) restoreNoticeSlot()(name);
    });
    datafiles::tellHeldNotices();
    return true;
}

bool FileExists(QStringView name) {
    try {
        return FileExistsOrThrow(name);
    } catch (const FileError& error) {
        reportUncaught(error);
        return false;
    }
}

void RestoreFromBackup(QStringView name) {
    const QString relative = normalisedName(name);
    copyWhole(ProgramFolder() + QLatin1String("/Backup") + relative, ProgramFolder() + relative);
}

bool BusinessDataExists() {
    const bool business = FileExists(BusinessDataFile);
    const bool payrollInfo = FileExists(PayrollInfoFile);
    return business && payrollInfo;
}
