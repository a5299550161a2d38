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

// A text field holds no control byte; a field that was never written may end in the
// zero bytes that readers drop (TrimmedField). What the text says (a date another
// program wrote its own way) is the business of the program that reads it.
// Every record of every pay history passes here at each totals rebuild: the loops run
// without an early exit so that they stay cheap.
bool holdsText(QByteArrayView bytes) {
    const char* const end = bytes.data() + bytes.size();
    const void* const zero = std::memchr(bytes.data(), '\0', std::size_t(bytes.size()));
    const char* const textEnd = zero ? static_cast<const char*>(zero) : end;
    bool stray = false;
    for (const char* c = bytes.data(); c != textEnd; ++c)
        stray |= static_cast<unsigned char>(*c) < 0x20;
    for (const char* c = textEnd; c != end; ++c)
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

// What a file of the sets must hold to read whole: whole records of a length, each one
// whole (wholeRecord), or the items its loader reads, each of its kind ("T12F2": twelve texts,
// then two check boxes; see DelimitedReader::holdsLayout). Files the sets do not know
// always read whole.
struct WholeRule {
    const char* name;
    int recordLength;
    bool (*whole)(QByteArrayView record);
    const char* layout;
};
constexpr WholeRule WholeRules[] = {
    {"MyBusinessData.txt", 0, nullptr, "T9"},
    {"Deductions.txt", 0, nullptr, "T8"},
    {"PayrollInfo.txt", 0, nullptr, "F3"},
    {"TaxTable.txt", 0, nullptr, "T224"},
    {"TaxVariables.txt", 0, nullptr, "T12F2"},
    {"PercentageTable.txt", 0, nullptr, "T224"},
    {"SummaryRecords.txt", SummaryRecord::Length, wholeRecord<SummaryRecord>, nullptr},
    {"PayrollCheckRegister.txt", RegisterEntry::Length, wholeRecord<RegisterEntry>, nullptr},
    {"CheckRegister.txt", RegisterEntry::Length, wholeRecord<RegisterEntry>, nullptr},
    {"StateTaxes.txt", 0, nullptr, "T153"},
    {"NonResidentTaxTable.txt", 0, nullptr, "T8"},
    // Not of the sets, but a copy of one of their files that the tax settings load.
    {"MasterTaxVariables.txt", 0, nullptr, "T12F2"},
    // Not of the sets either: an employee's pay history, which the totals are rebuilt from.
    {"PayRecords.txt", PayRecord::Length, wholeRecord<PayRecord>, nullptr},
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

const WholeRule* wholeRuleOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const auto rule = std::ranges::find_if(WholeRules, [&name](const WholeRule& r) {
        return name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0;
    });
    return rule == std::end(WholeRules) ? nullptr : rule;
}

} // namespace

std::optional<RecordParts> SplitRecords(const QString& path) {
    const WholeRule* rule = wholeRuleOf(path);
    if (!rule || rule->recordLength == 0) return std::nullopt;
    const QByteArray bytes = readWholeFile(path);
    RecordParts parts;
    parts.recordLength = rule->recordLength;
    qsizetype at = 0;
    for (; at + rule->recordLength <= bytes.size(); at += rule->recordLength) {
        const QByteArrayView record = QByteArrayView(bytes).sliced(at, rule->recordLength);
        (rule->whole(record) ? parts.whole : parts.damaged) += record;
    }
    parts.damaged += QByteArrayView(bytes).sliced(at);
    return parts;
}

bool RecordsWhole(const QString& path, QByteArrayView bytes) {
    const WholeRule* rule = wholeRuleOf(path);
    if (!rule || rule->recordLength == 0) return true;
    if (bytes.size() % rule->recordLength != 0) return false;
    for (qsizetype at = 0; at < bytes.size(); at += rule->recordLength)
        if (!rule->whole(bytes.sliced(at, rule->recordLength))) return false;
    return true;
}

int RecordsAddedSince(const QString& path, const QString& olderCopy) {
    const std::optional<RecordParts> live = SplitRecords(path);
    const std::optional<RecordParts> older = SplitRecords(olderCopy);
    if (!live || !older) return 0;
    const qsizetype length = live->recordLength;
    QHash<QByteArray, int> kept;
    for (qsizetype at = 0; at < older->whole.size(); at += length)
        ++kept[older->whole.mid(at, length)];
    int added = 0;
    for (qsizetype at = 0; at < live->whole.size(); at += length) {
        int& copies = kept[live->whole.mid(at, length)];
        if (copies > 0)
            --copies;
        else
            ++added;
    }
    return added;
}

bool ReadsWhole(const QString& path) {
    const WholeRule* rule = wholeRuleOf(path);
    if (!rule) return true;
    const std::int64_t size = QFileInfo(path).size();
    // No writer of the sets leaves an empty file behind: it is what a failed write left.
    if (size == 0) return false;
    // A file that cannot be read is not damaged: its FileError goes to the caller.
    if (rule->recordLength > 0)
        return size / rule->recordLength <= std::numeric_limits<std::int16_t>::max() &&
               RecordsWhole(path, readWholeFile(path));
    DelimitedReader in(readWholeFile(path));
    return in.holdsLayout(layoutKinds(rule->layout));
}

QString WholeLayout(const QString& path) {
    const WholeRule* rule = wholeRuleOf(path);
    return rule && rule->layout ? layoutKinds(rule->layout) : QString();
}
