#include "WholeRules.h"

#include "DelimitedFile.h"
#include "Dates.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "Records.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <limits>

using datafiles::readWholeFile;

namespace {

// A record of the summary: a power cut can leave zeros or junk where it was, and no
// payroll is dated outside these years.
bool plausibleSummary(QByteArrayView record) {
    const double date = StoredDate(record, 0);
    return date >= OleDateOf(QDate(1900, 1, 1)) && date < OleDateOf(QDate(2200, 1, 1));
}

// A register entry holds texts only (blank-padded) and its check date as date text.
bool plausibleEntry(QByteArrayView record) {
    if (std::ranges::any_of(record, [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return false;
    return ParseShortDate(RegisterEntry::decode(record).CheckDate.trimmed()).has_value();
}

// What a file of the sets must hold to read whole: whole records of a length, each one
// plausible, or the items its loader reads, each of its kind ("T12F2": twelve texts,
// then two check boxes; see DelimitedReader::holdsLayout). Files the sets do not know
// always read whole.
struct WholeRule {
    const char* name;
    int recordLength;
    bool (*plausible)(QByteArrayView record);
    const char* layout;
};
constexpr WholeRule WholeRules[] = {
    {"MyBusinessData.txt", 0, nullptr, "T9"},
    {"Deductions.txt", 0, nullptr, "T8"},
    {"PayrollInfo.txt", 0, nullptr, "F3"},
    {"TaxTable.txt", 0, nullptr, "T224"},
    {"TaxVariables.txt", 0, nullptr, "T12F2"},
    {"PercentageTable.txt", 0, nullptr, "T224"},
    {"SummaryRecords.txt", SummaryRecord::Length, plausibleSummary, nullptr},
    {"PayrollCheckRegister.txt", RegisterEntry::Length, plausibleEntry, nullptr},
    {"CheckRegister.txt", RegisterEntry::Length, plausibleEntry, nullptr},
    {"StateTaxes.txt", 0, nullptr, "T153"},
    {"NonResidentTaxTable.txt", 0, nullptr, "T8"},
    // Not of the sets, but a copy of one of their files that the tax settings load.
    {"MasterTaxVariables.txt", 0, nullptr, "T12F2"},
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

bool recordsPlausible(const QString& path, const WholeRule& rule) {
    const QByteArray bytes = readWholeFile(path);
    for (qsizetype at = 0; at + rule.recordLength <= bytes.size(); at += rule.recordLength)
        if (!rule.plausible(QByteArrayView(bytes).sliced(at, rule.recordLength))) return false;
    return true;
}

const WholeRule* wholeRuleOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const auto rule = std::ranges::find_if(WholeRules, [&name](const WholeRule& r) {
        return name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0;
    });
    return rule == std::end(WholeRules) ? nullptr : rule;
}

} // namespace

bool ReadsWhole(const QString& path) {
    const WholeRule* rule = wholeRuleOf(path);
    if (!rule) return true;
    const std::int64_t size = QFileInfo(path).size();
    // No writer of the sets leaves an empty file behind: it is what a failed write left.
    if (size == 0) return false;
    // A file that cannot be read is not damaged: its FileError goes to the caller.
    if (rule->recordLength > 0)
        return size % rule->recordLength == 0 &&
               size / rule->recordLength <= std::numeric_limits<std::int16_t>::max() &&
               recordsPlausible(path, *rule);
    DelimitedReader in(readWholeFile(path));
    return in.holdsLayout(layoutKinds(rule->layout));
}

QString WholeLayout(const QString& path) {
    const WholeRule* rule = wholeRuleOf(path);
    return rule && rule->layout ? layoutKinds(rule->layout) : QString();
}
