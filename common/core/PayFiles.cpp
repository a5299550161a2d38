#include "PayFiles.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Globals.h"
#include "SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Totals = std::array<Money, YearToDateFields.size()>;

constexpr int PayDateOffset = FieldOffsetOf(&PayRecord::PayDate);
constexpr std::array<int, YearToDateFields.size()> AmountOffsets = [] {
    std::array<int, YearToDateFields.size()> offsets{};
    for (size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = FieldOffsetOf(YearToDateFields[i].first);
    return offsets;
}();
static_assert(PayDateOffset >= 0 &&
              std::ranges::none_of(AmountOffsets, [](int offset) { return offset < 0; }));

// The pay records the year-to-date totals are taken from: the whole records of the
// employee's pay history, in their order (every record but what a crash left); empty
// when the employee was never paid here (no history, or an empty one). A history that is
// not whole is told once.
QByteArray wholePayRecords(const QString& employeeNo) {
    const QString payRecords = PayRecordsFile(employeeNo);
    if (!FileExistsOrThrow(payRecords)) return {};
    QByteArray bytes = OpenRandomFile(payRecords, PayRecord::Length).readAll();
    const QString path = DataPath(payRecords);
    // Read once and judged on those bytes: every record of every history passes here at
    // each rebuild, and a whole history is taken as it is.
    if (RecordsWhole(path, bytes)) return bytes;
    TellDamaged(payRecords,
                QStringLiteral("The year-to-date totals of employee %1 were taken from its whole records.")
                    .arg(employeeNo));
    return SplitRecords(path, bytes)->whole;
}

// Adds up the amounts of the whole pay records that fall in the year on a day before
// beforeDay, but for those of the day left out (when it is not null). Only the date and
// the amounts of each record are taken from its bytes; CurrentPayRecord ends holding the
// last record, as if each record had been read into it in turn.
Totals yearTotals(QByteArrayView records, const QString& payRecords, int year, QDate leftOut = {},
                  double beforeDay = std::numeric_limits<double>::infinity()) {
    Totals totals{};
    // The year as a range of day numbers, so that no record's date is worked out in full:
    // a date's day is its whole part, and from 1900 on the days are positive.
    const double first = OleDateOf(QDate(year, 1, 1));
    const double next = OleDateOf(QDate(year + 1, 1, 1));
    const auto inYear = [&](double payDate) {
        return first > 0 ? payDate >= first && payDate < next : YearOfOle(payDate) == year;
    };
    const qsizetype count = records.size() / PayRecord::Length;
    for (qsizetype n = 0; n < count; ++n) {
        const QByteArrayView record = records.sliced(n * PayRecord::Length, PayRecord::Length);
        const double payDate = StoredDate(record, PayDateOffset);
        if (!inYear(payDate) || std::floor(payDate) >= beforeDay ||
            (!leftOut.isNull() && DateOfOle(payDate) == leftOut))
            continue;
        for (size_t i = 0; i < totals.size(); ++i)
            AddStoredAmount(totals[i], StoredMoney(record, AmountOffsets[i]), payRecords);
    }
    if (count > 0) CurrentPayRecord = PayRecord::decode(records.sliced((count - 1) * PayRecord::Length));
    return totals;
}

// Where an employee's totals for a year come from.
enum class TotalsSource {
    PayRecords,     // the pay history: the totals are set from its records of the year
    Typed,          // never paid here: the totals typed for the year stand
    TypedOtherYear, // never paid here, and the totals typed are of another year: none for this one
};

// Sets the employee's totals from the whole pay records of the year, when it was paid here.
TotalsSource TotalsFromPayRecords(EmployeeRecord& employee, int year, QDate leftOut = {}) {
    const QString employeeNo = TrimmedField(employee.EmployeeNo);
    const QByteArray records = wholePayRecords(employeeNo);
    if (records.isEmpty() && !PaidHere(employeeNo))
        return TypedTotalsYear(employee) == year ? TotalsSource::Typed : TotalsSource::TypedOtherYear;
    const Totals totals = yearTotals(records, PayRecordsFile(employeeNo), year, leftOut);
    for (size_t i = 0; i < totals.size(); ++i)
        employee.*(YearToDateFields[i].second) = totals[i];
    return TotalsSource::PayRecords;
}

// Rebuilds the totals of the first EmployeeCount records of the employee file in memory.
void RebuildYTDs(RecordFileImage& employees, int year, QDate leftOut = {}) {
    for (std::int32_t r = 1; r <= EmployeeCount; ++r) {
        CurrentEmployee = employees.get<EmployeeRecord>(r).value_or(EmployeeRecord{});
        // Typed totals stay on file whatever the year: they are the only record of theirs.
        if (TotalsFromPayRecords(CurrentEmployee, year, leftOut) == TotalsSource::PayRecords)
            employees.put(r, CurrentEmployee);
    }
}

} // namespace

void MakeYTDs(QDate date) {
    MakeYTDsWithout(date, QDate());
}

void MakeYTDsWithout(QDate date, QDate leftOut) {
    EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
    if (EmployeeCount == 0) return;
    RecordFileImage employees(EmployeeFile, EmployeeRecord::Length);
    RebuildYTDs(employees, date.year(), leftOut);
    employees.save();
}

void MakeYTDs(double oleDate) {
    MakeYTDs(DateOfOle(oleDate));
}

void SetYTDsOfYear(EmployeeRecord& employee, QDate date) {
    if (TotalsFromPayRecords(employee, date.year()) == TotalsSource::TypedOtherYear)
        for (const auto& field : YearToDateFields)
            employee.*(field.second) = Money();
}

bool PaidHere(const QString& employeeNo) {
    const QString payRecords = PayRecordsFile(employeeNo);
    return FileExistsOrThrow(payRecords) && QFileInfo(DataPath(payRecords)).size() > 0;
}

int TypedTotalsYear(const EmployeeRecord& employee) {
    return YearOfOle(employee.RateEffectiveDate);
}

Money YearGrossUpTo(const QString& employeeNo, double date) {
    static_assert(YearToDateFields[0].first == &PayRecord::Gross);
    return yearTotals(wholePayRecords(employeeNo), PayRecordsFile(employeeNo), YearOfOle(date), {},
                      std::floor(date) + 1)[0];
}

void ClearYTDs() {
    const int count = RecordCount(EmployeeFile, EmployeeRecord::Length);
    if (count == 0) return;
    RecordFileImage employees(EmployeeFile, EmployeeRecord::Length);
    for (std::int32_t r = 1; r <= count; ++r) {
        CurrentEmployee = employees.get<EmployeeRecord>(r).value_or(EmployeeRecord{});
        for (const auto& field : YearToDateFields)
            CurrentEmployee.*(field.second) = Money();
        employees.put(r, CurrentEmployee);
    }
    employees.save();
}

// ---- The run's records -----------------------------------------------------------------------

namespace {

// The employee record of a pay record: its number less 1000.
std::int32_t RecordOfEmployee(const PayRecord& pay) {
    bool ok = false;
    const int number = TrimmedField(pay.EmployeeNo).toInt(&ok);
    if (!ok || number <= 1000)
        throw FileError(DataPath(EmployeeFile),
                        QStringLiteral("The employee number \"%1\" of %2 names no employee record.")
                            .arg(TrimmedField(pay.EmployeeNo), TrimmedField(pay.EmployeeName)));
    return number - 1000;
}

Money Line(const std::array<QString, 15>& summary, int line) {
    return MoneyOf(summary[static_cast<std::size_t>(line)]);
}

} // namespace

SummaryRecord RunSummaryRecord(double checkDate, const std::array<QString, 15>& paymentSummary) {
    const auto& s = paymentSummary;
    SummaryRecord r;
    r.PayDate = checkDate;
    r.TotalWages = Line(s, PaymentLine::Wages);
    r.TotalFederal = Line(s, PaymentLine::Federal);
    r.TotalExtraFederal = Line(s, PaymentLine::ExtraFederal);
    r.TotalFica = Line(s, PaymentLine::Fica);
    r.TotalMedicare = Line(s, PaymentLine::Medicare);
    r.TotalState = Line(s, PaymentLine::State);
    r.TotalLocal = Line(s, PaymentLine::Local);
    r.TotalFuta = Line(s, PaymentLine::Futa);
    r.TotalSuta = Line(s, PaymentLine::Suta);
    r.TotalChildSupport = Line(s, PaymentLine::ChildSupport);
    r.TotalSupportFees = Line(s, PaymentLine::SupportFees);
    r.Total401k = Line(s, PaymentLine::Deductions401k);
    r.TotalInsurance = Line(s, PaymentLine::Insurance);
    r.TotalMatch401k = Line(s, PaymentLine::Match401k);
    return r;
}

void SaveSummaryRecord(double checkDate, const std::array<QString, 15>& paymentSummary) {
    AppendSummaryRecord(RunSummaryRecord(checkDate, paymentSummary));
}

void AppendSummaryRecord(const SummaryRecord& summary) {
    CurrentSummary = summary;
    // A lost file comes back from Backup before it grows; one that cannot is not begun anew.
    FileExistsOrThrow(SummaryRecordsFile);
    OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(CurrentSummary);
}

void SavePayRecords(const std::vector<PayRecord>& payRecords, std::vector<bool>& written) {
    written.resize(payRecords.size(), false);
    // The records reach the disk together, in one sync, before any is counted as written.
    std::vector<QString> files(payRecords.size());
    AppendTogether(
        [&] {
            for (std::size_t i = 0; i < payRecords.size(); ++i) {
                if (written[i]) continue;
                CurrentPayRecord = payRecords[i];
                const QString number = TrimmedField(CurrentPayRecord.EmployeeNo);
                // A row without a valid employee number writes nothing.
                static_cast<void>(RecordOfEmployee(CurrentPayRecord));
                // The folder is made at start-up and when the employee is saved; one lost
                // since must not stop the posting half-way.
                MakeFolder(u"/Employees");
                MakeFolder(QStringLiteral("/Employees/") + number);
                const QString file = PayRecordsFile(number);
                FileExistsOrThrow(file);
                OpenRandomFile(file, PayRecord::Length).add(CurrentPayRecord);
                files[i] = DataPath(file);
                written[i] = true;
            }
        },
        [&](const QStringList& undone) {
            for (std::size_t i = 0; i < files.size(); ++i)
                if (!files[i].isEmpty() && undone.contains(files[i])) written[i] = false;
        });
}

void SaveRunRecords(const std::vector<PayRecord>& payRecords, const SummaryRecord& summary) {
    QStringList files;
    for (const PayRecord& pay : payRecords) {
        // A row without a valid employee number writes nothing.
        static_cast<void>(RecordOfEmployee(pay));
        const QString number = TrimmedField(pay.EmployeeNo);
        MakeFolder(u"/Employees");
        MakeFolder(QStringLiteral("/Employees/") + number);
        files << PayRecordsFile(number);
    }
    files << SummaryRecordsFile;
    // A lost file comes back from Backup before it grows; one that cannot is not begun anew.
    // A file with no copy to come back from is begun empty, so that it can be locked with the
    // others: it stands in for nothing.
    for (const QString& file : files) {
        if (FileExistsOrThrow(file)) continue;
        QFile begun(DataPath(file));
        if (!begun.open(QIODevice::ReadWrite | QIODevice::NewOnly, datafiles::PrivateFile) &&
            !QFileInfo::exists(begun.fileName()))
            throw FileError(begun.fileName(), datafiles::problemText(QStringLiteral("It could not be made"),
                                                                     begun.errorString()));
    }
    // Every file is locked first, in the order of the paths as every writer of many files
    // locks them: a busy folder refuses the save before anything is written, and no other
    // program's record can follow this save's and keep it from being taken out again.
    QStringList paths;
    for (const QString& file : files)
        paths << DataPath(file);
    paths.sort();
    paths.removeDuplicates();
    std::vector<std::unique_ptr<RewriteLock>> locks;
    for (const QString& path : paths) {
        locks.push_back(std::make_unique<RewriteLock>(path));
        locks.back()->keepWithoutHandle();
    }
    AppendBatch batch;
    try {
        for (const PayRecord& pay : payRecords) {
            CurrentPayRecord = pay;
            OpenRandomFile(PayRecordsFile(TrimmedField(pay.EmployeeNo)), PayRecord::Length).add(pay);
        }
        CurrentSummary = summary;
        OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(summary);
        batch.commit();
    } catch (const FileError& error) {
        try {
            batch.takeOutAll();
        } catch (const FileError& stuck) {
            throw FileError(stuck.fileName(), error.problem() + QStringLiteral(" ") + stuck.problem());
        }
        if (batch.undone().isEmpty()) throw;
        throw FileError(error.fileName(),
                        error.problem() +
                            QStringLiteral(" The records this save had added to the other files "
                                           "were taken out again: nothing of it was kept."));
    }
}

namespace {

// Adds the pay records not yet added to their employees' totals in memory, flagging each.
void AddPayToTotals(RecordFileImage& employees, const std::vector<PayRecord>& payRecords,
                    std::vector<bool>& added) {
    added.resize(payRecords.size(), false);
    for (std::size_t i = 0; i < payRecords.size(); ++i) {
        if (added[i]) continue;
        const PayRecord& pay = payRecords[i];
        const std::int32_t record = RecordOfEmployee(pay);
        const std::optional<EmployeeRecord> stored = employees.get<EmployeeRecord>(record);
        if (!stored)
            throw FileError(
                DataPath(EmployeeFile),
                QStringLiteral("The record of employee %1 is missing.").arg(TrimmedField(pay.EmployeeNo)));
        CurrentEmployee = *stored;
        for (const auto& [amount, total] : YearToDateFields)
            AddStoredAmount(CurrentEmployee.*total, pay.*amount, EmployeeFile);
        employees.put(record, CurrentEmployee);
        added[i] = true;
    }
}

} // namespace

void AddToYTDs(const std::vector<PayRecord>& payRecords, std::vector<bool>& added) {
    RecordFileImage employees(EmployeeFile, EmployeeRecord::Length);
    // The flags change only once the file holds what they say.
    std::vector<bool> adding = added;
    AddPayToTotals(employees, payRecords, adding);
    employees.save();
    added = std::move(adding);
}

void AddToYTDsAndRebuild(const std::vector<PayRecord>& payRecords, std::vector<bool>& added, QDate date) {
    EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
    RecordFileImage employees(EmployeeFile, EmployeeRecord::Length);
    std::vector<bool> adding = added;
    AddPayToTotals(employees, payRecords, adding);
    RebuildYTDs(employees, date.year());
    employees.save();
    added = std::move(adding);
}
