#include "BackupSet.h"

#include "FileRestore.h"
#include "Globals.h"
#include "RecordFile.h"
#include "SafeWrite.h"
#include "WholeRules.h"

#include <QFile>
#include <QFileInfo>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>

using datafiles::copyWhole;
using datafiles::folderPath;
using datafiles::problemText;
using datafiles::readWholeFile;
using datafiles::reportUncaught;

namespace {

SetCopyOutcome copyEachFile(const QString& source, const QString& target, const QStringList& names) {
    SetCopyOutcome outcome;
    for (const QString& name : names) {
        if (!QFileInfo(source + name).isFile()) continue;
        try {
            // A damaged file never takes the place of the copy that could repair it.
            if (!ReadsWhole(source + name)) {
                outcome.damaged << name;
                continue;
            }
            // Nor does a copy that holds fewer whole records: a purge or an offload, the
            // only ones that take records out, take the old copy away themselves.
            if (QFileInfo(target + name).isFile()) {
                const std::optional<RecordParts> from = SplitRecords(source + name);
                const std::optional<RecordParts> to = from ? SplitRecords(target + name) : std::nullopt;
                if (to && to->whole.size() > from->whole.size()) {
                    outcome.kept << name;
                    continue;
                }
            }
            copyWhole(source + name, target + name);
            outcome.copied << name;
        } catch (const FileError& error) {
            outcome.failed.push_back(error);
        }
    }
    return outcome;
}

// Puts back the targets replaced so far, last first; what cannot be put back stays in
// copied and its failure is added.
void takeBack(const QString& target, const std::vector<std::optional<QByteArray>>& before,
              SetCopyOutcome& outcome) {
    for (qsizetype i = outcome.copied.size() - 1; i >= 0; --i) {
        const QString path = target + outcome.copied[i];
        try {
            if (before[static_cast<std::size_t>(i)])
                ReplaceFile(path, *before[static_cast<std::size_t>(i)]);
            else if (!QFile::remove(path))
                throw FileError(path, problemText(QStringLiteral("It could not be removed"), SystemReason()));
            outcome.copied.removeAt(i);
        } catch (const FileError& error) {
            outcome.failed.push_back(error);
        }
    }
}

// Every source is read and checked before any target is touched, every new copy is
// written whole before the first one is renamed into place, and a rename that fails
// puts back the targets already replaced: the target folder ends with all of the set's
// present sources or with none of them.
SetCopyOutcome copyTogether(const QString& source, const QString& target, const QStringList& names) {
    SetCopyOutcome outcome;
    std::vector<std::pair<QString, QByteArray>> sources;
    for (const QString& name : names) {
        if (!QFileInfo(source + name).isFile()) continue;
        try {
            if (!ReadsWhole(source + name))
                outcome.damaged << name;
            else
                sources.emplace_back(name, readWholeFile(source + name));
        } catch (const FileError& error) {
            outcome.failed.push_back(error);
        }
    }
    if (!outcome.damaged.isEmpty() || !outcome.failed.empty()) return outcome;
    std::vector<std::optional<QByteArray>> before;
    std::vector<StagedFile> staged;
    // The record files of the program folder are locked, in the order of their paths, from
    // before their old copies are read until the new ones are in or the old ones back.
    std::map<QString, std::unique_ptr<RewriteLock>> locks;
    try {
        for (const auto& [name, bytes] : sources)
            locks.emplace(target + name, nullptr);
        for (auto& [path, lock] : locks)
            lock = LockForReplace(path);
        std::vector<bool> unlocked;
        for (const auto& [name, bytes] : sources) {
            const QString path = target + name;
            const RewriteLock* lock = locks[path].get();
            const bool there = lock ? lock->held() : QFileInfo(path).isFile();
            before.push_back(there ? std::optional(readWholeFile(path)) : std::nullopt);
            unlocked.push_back(lock && !lock->held());
            staged.emplace_back(path, bytes);
        }
        for (std::size_t i = 0; i < staged.size(); ++i) {
            // A record file that was missing has no lock: its copy goes in only while the name
            // is still free, so that no record another program has saved since is written over.
            if (!unlocked[i])
                staged[i].commit();
            else if (!staged[i].commitIfMissing())
                throw FileError(target + sources[i].first,
                                QStringLiteral("Another program made it while it was being replaced."));
            outcome.copied << sources[i].first;
        }
    } catch (const FileError& error) {
        outcome.failed.push_back(error);
        takeBack(target, before, outcome);
    }
    return outcome;
}

QStringList setNames(std::initializer_list<const char*> entries) {
    QStringList names;
    for (const char* entry : entries)
        names << QLatin1String(entry) + QLatin1String(".txt");
    return names;
}

SetCopyOutcome copySet(const QStringList& names, SetCopy mode) {
    const QString source = folderPath(SourceFolder);
    const QString target = folderPath(TargetFolder);
    if (source.isEmpty() || target.isEmpty()) return {};
    return mode == SetCopy::Together ? copyTogether(source, target, names) : copyEachFile(source, target, names);
}

} // namespace

const QStringList& PayrollFileSet() {
    static const QStringList names =
        setNames({"MyBusinessData", "Deductions", "PayrollInfo", "TaxTable", "TaxVariables", "PercentageTable",
                  "SummaryRecords", "PayrollCheckRegister", "CheckRegister", "StateTaxes", "NonResidentTaxTable"});
    return names;
}

SetCopyOutcome CopyPayrollFiles(SetCopy mode) {
    SetCopyOutcome outcome = copySet(PayrollFileSet(), mode);
    // The first backup of the tax variables becomes the master copy; once a master
    // exists the move fails and the master is never touched again.
    const QString backup = ProgramFolder() + QLatin1String("/Backup/");
    const QString master = backup + QLatin1String("MasterTaxVariables.txt");
    if (!QFileInfo::exists(master)) QFile::rename(backup + QLatin1String("TaxVariables.txt"), master);
    return outcome;
}

SetCopyOutcome CopyStandardFiles() {
    static const QStringList names =
        setNames({"CompanyLogo", "CustomerData", "AuxHeadings", "LogoSettings", "Phone", "MyBusinessData",
                  "PrintColors", "SoldItems", "MyWebSite", "TaxRecords", "SpeedNumbers"});
    return copySet(names, SetCopy::EachFile);
}

void BackupOnExit() {
    SourceFolder = ProgramFolder() + u'/';
    TargetFolder = ProgramFolder() + QLatin1String("/Backup/");
    for (const FileError& error : CopyStandardFiles().failed)
        reportUncaught(error);
}
