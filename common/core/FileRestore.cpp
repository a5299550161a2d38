#include "FileRestore.h"

#include "DataFileNames.h"
#include "RecordFile.h"
#include "SafeWrite.h"
#include "WholeRules.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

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

namespace {
// Adds the bytes to what was set aside before for the file; the name as messages show it.
QString setAside(QStringView name, const QByteArray& bytes) {
    const QString aside = normalisedName(name) + QLatin1String(".damaged");
    const QString asidePath = DataPath(aside);
    const QByteArray before =
        QFileInfo(asidePath).isFile() ? datafiles::readWholeFile(asidePath) : QByteArray();
    WriteWholeFile(aside, before + bytes);
    return ShownFileName(aside);
}

QString backupPath(QStringView name) {
    return ProgramFolder() + QLatin1String("/Backup") + normalisedName(name);
}

} // namespace

DamageKept SetAsideDamage(QStringView name) {
    const QString path = DataPath(name);
    // One rewrite under the file's lock, from its read to its rename: a record another
    // program saves meanwhile is neither set aside nor lost.
    const RewriteLock lock(path);
    const std::optional<RecordParts> parts = SplitRecords(path);
    if (!parts || parts->damaged.isEmpty()) return {};
    const qsizetype length = parts->recordLength;
    const QByteArray bytes = datafiles::readWholeFile(path);
    const QString copy = backupPath(name);
    const QByteArray backup = QFileInfo(copy).isFile() ? datafiles::readWholeFile(copy) : QByteArray();
    const auto whole = [&path](QByteArrayView record) { return RecordsWhole(path, record); };
    DamageKept kept;
    QByteArray records;
    QByteArray damaged;
    for (qsizetype at = 0; at < std::max(bytes.size(), backup.size()); at += length) {
        const QByteArray record = bytes.mid(at, length);
        if (record.size() == length && whole(record)) {
            records += record;
            continue;
        }
        damaged += record;
        // The copy's record at this place is what the damage stands in for.
        const QByteArray instead = backup.mid(at, length);
        if (instead.size() == length && whole(instead) &&
            !RecordsNotIn(instead, parts->whole, length).isEmpty()) {
            records += instead;
            ++kept.fromBackup;
        }
    }
    // The damaged bytes are safe beside the file before the file lets go of them.
    kept.aside = setAside(name, damaged);
    WriteWholeFile(name, records);
    return kept;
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

namespace {
// An empty record file stands in for nothing, as a missing one: the whole records of its
// copy go in under its lock while it is still empty, before anything is written after
// them. Whether they were put back.
bool putBackOverEmpty(const QString& live, const QString& backup) {
    const std::optional<RecordParts> copy = SplitRecords(backup);
    if (!copy || copy->whole.isEmpty()) return false;
    RewriteLock lock(live);
    if (!lock.held()) return PlaceNewFile(live, copy->whole);
    if (!lock.bytesFrom(0).isEmpty()) return false;
    ReplaceFile(live, copy->whole);
    return true;
}
} // namespace

bool FileExistsOrThrow(QStringView name) {
    const QString relative = normalisedName(name);
    const QString live = ProgramFolder() + relative;
    const QFileInfo file(live);
    const bool there = file.isFile();
    if (there && (file.size() > 0 || !IsRecordFile(live))) return true;
    const QString backup = backupPath(name);
    if (!QFileInfo(backup).isFile()) return there;
    try {
        // The copy goes in whole, in one step, and only while the name is free: the name never
        // stands for an empty file that a save could take for the file. Another program that
        // has made the file meanwhile (or put it back itself) keeps its records.
        if (there ? !putBackOverEmpty(live, backup) : !PlaceNewFile(live, datafiles::readWholeFile(backup)))
            return true;
    } catch (const FileError& error) {
        QString why = error.problem();
        if (!why.isEmpty()) why[0] = why[0].toLower();
        throw FileError(live,
                        QStringLiteral("It is %1, and its copy in the Backup folder could not be put "
                                       "back: %2\r\nNothing was changed. Put the file back in the program "
                                       "folder, or make its copy in the Backup folder readable, then try "
                                       "again.")
                            .arg(there ? QStringLiteral("empty") : QStringLiteral("missing"), why));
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

QString RestoreFromBackup(QStringView name) {
    const QString live = DataPath(name);
    QString aside;
    ReplaceLocked(live, [&](RewriteLock* lock) {
        const QByteArray copy = datafiles::readWholeFile(backupPath(name));
        const std::optional<RecordParts> parts = lock && lock->held() ? SplitRecords(live) : std::nullopt;
        if (!parts) return copy;
        // What the file holds that the copy does not is kept beside it before the copy
        // takes its place.
        const QByteArray left = RecordsNotIn(parts->whole, copy, parts->recordLength) + parts->damaged;
        if (!left.isEmpty()) aside = setAside(name, left);
        return copy;
    });
    return aside;
}

bool BusinessDataExists() {
    const bool business = FileExists(BusinessDataFile);
    const bool payrollInfo = FileExists(PayrollInfoFile);
    return business && payrollInfo;
}
