#include "WholeRules.h"

#include "DelimitedFile.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "Records.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>

using datafiles::readWholeFile;

namespace {

// A text field holds what was typed into it, padded with blanks: any byte but zero, as
// older versions kept control characters a paste put in. Only a field that was never
// written holds zeros, and then from some point to its end; text after a zero is what a
// power cut or a stray write leaves (TrimmedField drops a zero tail).
// Every record of every pay history passes here at each totals rebuild: the loop runs
// without an early exit so that it stays cheap.
bool holdsText(QByteArrayView bytes) {
    const void* const zero = std::memchr(bytes.data(), '\0', std::size_t(bytes.size()));
    if (!zero) return true;
    bool stray = false;
    for (const char* c = static_cast<const char*>(zero); c != bytes.data() + bytes.size(); ++c)
        stray |= *c != '\0';
    return !stray;
}

// A record is whole by its structure: not the zeros a power cut leaves in its place, and
// text in every text field of its layout.
template <class R> bool wholeRecord(QByteArrayView record) {
    if (std::ranges::all_of(record, [](char c) { return c == '\0'; })) return false;
    bool text = true;
    int offset = 0;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    if constexpr (std::is_same_v<decltype(field.member), QString R::*>)
                        text = text && holdsText(record.sliced(offset, field.width));
                    offset += field.width;
                }(),
                ...);
        },
        RecordLayout<R>::fields);
    return text;
}

using enum DataFilePlace;

// The data files the programs know by name. A name ending in a blank begins the names of a
// kind ("SummaryOffload 2025.txt"). Item files carry the layout of the items their loader
// reads ("T12F2": twelve texts, then two check boxes; see DelimitedReader::holdsLayout);
// record files their record length and the rule of a whole record. Files named here
// nowhere always read whole and hold no pay data.
constexpr DataFileKind DataFileKinds[] = {
    {"MyBusinessData.txt", Anywhere, 0, nullptr, "T9", false},
    {"Deductions.txt", Anywhere, 0, nullptr, "T8", false},
    {"PayrollInfo.txt", Anywhere, 0, nullptr, "F3", false},
    {"TaxTable.txt", Anywhere, 0, nullptr, "T224", false},
    {"TaxVariables.txt", Anywhere, 0, nullptr, "T12F2", false},
    {"PercentageTable.txt", Anywhere, 0, nullptr, "T224", false},
    {"StateTaxes.txt", Anywhere, 0, nullptr, "T153", false},
    {"NonResidentTaxTable.txt", Anywhere, 0, nullptr, "T8", false},
    // A copy of one of the files above that the tax settings load.
    {"MasterTaxVariables.txt", Anywhere, 0, nullptr, "T12F2", false},
    {"Employees.txt", ProgramFolderItself, EmployeeRecord::Length, wholeRecord<EmployeeRecord>, nullptr,
     true},
    {"SummaryRecords.txt", ProgramFolderItself, SummaryRecord::Length, wholeRecord<SummaryRecord>, nullptr,
     true},
    {"PayrollCheckRegister.txt", ProgramFolderItself, RegisterEntry::Length, wholeRecord<RegisterEntry>,
     nullptr, true},
    {"CheckRegister.txt", ProgramFolderItself, RegisterEntry::Length, wholeRecord<RegisterEntry>, nullptr,
     true},
    {"TempRegister.txt", ProgramFolderItself, RegisterEntry::Length, wholeRecord<RegisterEntry>, nullptr,
     true},
    {"PayRecords.txt", EmployeeFolder, PayRecord::Length, wholeRecord<PayRecord>, nullptr, true},
    // The update copies of a rewrite and the copies of an offloaded year.
    {"EmployeeUpdate.txt", Anywhere, 0, nullptr, nullptr, true},
    {"SummaryUpdate.txt", Anywhere, 0, nullptr, nullptr, true},
    {"SummaryOffload ", Anywhere, 0, nullptr, nullptr, true},
    {"PayrollRecords ", Anywhere, 0, nullptr, nullptr, true},
};
static_assert(3 * StateCount == 153, "StateTaxes.txt holds three items per state");

// "T12F2" written out: "TTTTTTTTTTTTFF".
QString layoutKinds(const char* layout) {
    QString kinds;
    for (const char* at = layout; *at;) {
        const char kind = *at++;
        int times = 0;
        while (*at >= '0' && *at <= '9')
            times = times * 10 + (*at++ - '0');
        kinds += QString(times, QLatin1Char(kind));
    }
    return kinds;
}

// The record rule of the file at the path; nullptr for a file that has none.
const DataFileKind* recordRuleOf(const QString& path) {
    const DataFileKind* kind = DataFileKindOf(path);
    return kind && kind->whole ? kind : nullptr;
}

} // namespace

const DataFileKind* DataFileKindOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const auto kind = std::ranges::find_if(DataFileKinds, [&name](const DataFileKind& k) {
        const QLatin1String known(k.name);
        return known.endsWith(QLatin1Char(' ')) ? name.startsWith(known, Qt::CaseInsensitive)
                                                : name.compare(known, Qt::CaseInsensitive) == 0;
    });
    return kind == std::end(DataFileKinds) ? nullptr : kind;
}

std::optional<RecordParts> SplitRecords(const QString& path) {
    if (!recordRuleOf(path)) return std::nullopt;
    return SplitRecords(path, readWholeFile(path));
}

std::optional<RecordParts> SplitRecords(const QString& path, QByteArrayView bytes) {
    const DataFileKind* rule = recordRuleOf(path);
    if (!rule) return std::nullopt;
    RecordParts parts;
    parts.recordLength = rule->recordLength;
    qsizetype at = 0;
    for (; at + rule->recordLength <= bytes.size(); at += rule->recordLength) {
        const QByteArrayView record = bytes.sliced(at, rule->recordLength);
        (rule->whole(record) ? parts.whole : parts.damaged) += record;
    }
    parts.damaged += bytes.sliced(at);
    return parts;
}

bool RecordsWhole(const QString& path, QByteArrayView bytes) {
    const DataFileKind* rule = recordRuleOf(path);
    if (!rule) return true;
    if (bytes.size() % rule->recordLength != 0) return false;
    for (qsizetype at = 0; at < bytes.size(); at += rule->recordLength)
        if (!rule->whole(bytes.sliced(at, rule->recordLength))) return false;
    return true;
}

QByteArray RecordsNotIn(QByteArrayView records, QByteArrayView older, qsizetype length) {
    QHash<QByteArrayView, int> kept;
    for (qsizetype at = 0; at + length <= older.size(); at += length)
        ++kept[older.sliced(at, length)];
    QByteArray left;
    for (qsizetype at = 0; at + length <= records.size(); at += length) {
        const QByteArrayView record = records.sliced(at, length);
        if (int& copies = kept[record]; copies > 0)
            --copies;
        else
            left += record;
    }
    return left;
}

int RecordsAddedSince(const QString& path, const QString& olderCopy) {
    const std::optional<RecordParts> live = SplitRecords(path);
    const std::optional<RecordParts> older = SplitRecords(olderCopy);
    if (!live || !older) return 0;
    return static_cast<int>(RecordsNotIn(live->whole, older->whole, live->recordLength).size() /
                            live->recordLength);
}

bool ReadsWhole(const QString& path) {
    const DataFileKind* rule = DataFileKindOf(path);
    if (!rule || (!rule->whole && !rule->layout)) return true;
    const QFileInfo file(path);
    // A missing file holds nothing that could stand in for a copy.
    if (!file.exists()) return false;
    const std::int64_t size = file.size();
    // A file that cannot be read is not damaged: its FileError goes to the caller.
    if (rule->whole)
        // An empty record file holds no record yet; it is whole.
        return size / rule->recordLength <= std::numeric_limits<std::int16_t>::max() &&
               RecordsWhole(path, readWholeFile(path));
    // No writer of an item file leaves it empty: it is what a failed write left.
    if (size == 0) return false;
    DelimitedReader in(readWholeFile(path));
    return in.holdsLayout(layoutKinds(rule->layout));
}

QString WholeLayout(const QString& path) {
    const DataFileKind* rule = DataFileKindOf(path);
    return rule && rule->layout ? layoutKinds(rule->layout) : QString();
}
