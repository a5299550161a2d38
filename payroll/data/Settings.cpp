/*
 * Reads and writes three small settings files: the bank option flags, the prompt and alarm
 * switches, and the 401k match. Each reader first checks that its file exists and falls back to
 * defaults if not. It then reads the fields in a fixed order and reports a file that ends early.
 * Each writer opens the file, writes one line of items and closes it. WriteBankOptions also
 * deletes the backup copy, but only when the old file read whole.
 */
#include "Settings.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "FileErrors.h"
#include "Globals.h"

namespace {

void ReportIfShort(const DelimitedReader& in, const QString& name) {
    if (in.isShort()) ReportShortFile(name);
}

} // namespace

std::optional<BankOptionFlags> ReadBankOptions() {
    if (!FileExists(PayrollInfoFile)) return std::nullopt;
    TextInput in = OpenInput(PayrollInfoFile);
    // The flags start all false, so a file that ends early leaves the missing options off.
    BankOptionFlags flags{};
    for (bool& flag : flags)
        flag = in.readFlag();
    ReportIfShort(in, PayrollInfoFile);
    return flags;
}

void WriteBankOptions(const BankOptionFlags& flags) {
    TextOutput out = OpenOutput(PayrollInfoFile);
    // The copy of a file that did not read whole may be the only good one left; the
    // copy of a good one is outdated once the new file is in place.
    const bool wasWhole = ReadsWhole(DataPath(PayrollInfoFile));
    out.write({Item::flag(flags[0]), Item::flag(flags[1]), Item::flag(flags[2])});
    out.close();
    if (wasWhole) DeleteDataFile(QString(QStringLiteral("/Backup") + PayrollInfoFile));
}

void ReadPrompts() {
    if (!FileExists(PromptsFile)) {
        PromptsOn = AlarmsOn = true;
        return;
    }
    TextInput in = OpenInput(PromptsFile);
    PromptsOn = in.readFlag();
    AlarmsOn = in.readFlag();
    ReportIfShort(in, PromptsFile);
}

void WritePrompts() {
    TextOutput out = OpenOutput(PromptsFile);
    out.write({Item::flag(PromptsOn), Item::flag(AlarmsOn)});
    out.close();
}

void ReadMatching() {
    // Both values are reset before the file is checked, so a missing file leaves no match and no
    // earlier percent behind.
    Offer401kMatch = false;
    MatchPercent.clear();
    if (!FileExists(MatchingInfoFile)) return;
    TextInput in = OpenInput(MatchingInfoFile);
    Offer401kMatch = in.readFlag();
    MatchPercent = in.readText();
    ReportIfShort(in, MatchingInfoFile);
}

void WriteMatching() {
    TextOutput out = OpenOutput(MatchingInfoFile);
    out.write({Item::flag(Offer401kMatch), Item::text(MatchPercent)});
    out.close();
}
