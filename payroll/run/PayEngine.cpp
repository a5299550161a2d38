/*
 * Works out each pay-run row's gross pay, withholdings, 401k, net pay and the employer's
 * unemployment share, writing the results into the run's rows and totals. CalculatePayroll walks
 * the grid rows, looks up each marked employee in the employee file and hands the record to
 * CalculateRow. That method runs the steps in a fixed order, each reading what the previous one
 * wrote into the row. Day and flat-pay rows ask the user for their entry through questions_ once,
 * then reuse it when calculated again. A row that cannot be paid is unmarked and cleared, so later
 * passes over marked rows skip it.
 */
#include "PayEngine.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Globals.h"
#include "Records.h"

#include <algorithm>

namespace {

const QString DailyTitle = QStringLiteral("Daily Employee");

} // namespace


// ---- The engine ----------------------------------------------------------------------------

PayEngine::PayEngine(PayRun& run, const TaxSettings& settings, PayQuestions questions, PayRules rules)
    : run_(run), settings_(settings), questions_(std::move(questions)), rules_(rules) {
    // Runs in the constructor, so every calculation method sees the prepared settings.
    PrepareSettings();
}

void PayEngine::CalculatePayroll() {
    RandomFile employees = OpenRandomFile(EmployeeFile, EmployeeRecord::Length);
    const int rows = static_cast<int>(run_.Rows.size());
    // Row 0 is never calculated; rows run from 1 to the last index. LoopCounter is not a local, so
    // its value stays readable outside this loop.
    for (LoopCounter = 1; LoopCounter < rows; ++LoopCounter) {
        const int row = LoopCounter;
        // A row not paid in this run keeps nothing of an earlier calculation.
        if (!Row(row).Marked) {
            ClearFigures(row);
            continue;
        }
        const QString number = Row(row).Number.trimmed();
        // The employee number is the record number plus 1000: "1007" reads record 7. A number of
        // 1000 or less, text that is not a number, or a record not found leaves record empty.
        const auto recordNumber = ParseNumber(number);
        std::optional<EmployeeRecord> record;
        if (recordNumber && RoundToWhole(*recordNumber) > 1000)
            record =
                employees.get<EmployeeRecord>(static_cast<std::int32_t>(RoundToWhole(*recordNumber) - 1000));
        if (!record) {
            questions_.Tell(QStringLiteral("Employee No ") + number +
                                QStringLiteral(" is not in the Employee file") +
                                QStringLiteral("\r\nEmployee will not be paid"),
                            QString());
            MarkUnpaid(row);
            continue;
        }
        CurrentEmployee = *record;
        // When the rules supply YearToDateGross, its result replaces the stored YTD gross before
        // any tax is worked out.
        if (rules_.YearToDateGross) CurrentEmployee.YTDGross = rules_.YearToDateGross(CurrentEmployee);
        CalculateRow(row, CurrentEmployee);
    }
}

void PayEngine::CalculateRow(int row, const EmployeeRecord& e) {
    // ComputeGrossPay returns false only after marking the row unpaid, so nothing more is done for
    // it.
    if (!ComputeGrossPay(row, e)) return;
    const Money gross = Row(row).Gross;
    // Nothing to pay: no check, no pay record, no deductions for this row.
    if (gross <= Money()) {
        run_.Totals.Gross -= gross.roundedToCents();
        MarkUnpaid(row);
        Row(row).GrossShown = gross.roundedToCents(); // shows what the entries came to
        return;
    }
    // DaysOf passes the days worked for day-paid rows and 1 for every other row.
    const TaxableWage taxable = ComputeTaxableWage(gross, e, DaysOf(row));
    ComputeWithholdings(row, taxable, gross, e);
    Compute401k(row);
    ComputeNetPay(row);
    // The unemployment share uses this pay's gross and the year-to-date gross from the record or
    // from the YearToDateGross rule.
    ComputeEmployerUnemployment(gross, e.YTDGross);
}

void PayEngine::ClearFigures(int row) {
    PayRow& r = Row(row);
    r.ClearFigures();
    r.Gross = Money();
    r.NetPay = Money();
}

void PayEngine::MarkUnpaid(int row) {
    Row(row).Marked = false;
    ClearFigures(row);
    // Manual taxes are cleared too, so a row marked again later starts without them.
    run_.ClearManualTaxes(row);
}

// ---- Gross pay -------------------------------------------------------------------------------

std::optional<QString> PayEngine::AskEntry(int row, const QString& prompt, const QString& refusal) const {
    const QString fullPrompt = prompt + QStringLiteral("\r\nPeriod for ") + Row(row).Name;
    // Asks until the answer is a non-negative number or the user cancels: " 2.5 " returns "2.5",
    // while "-1" or "abc" shows the refusal and asks again. With CancelledDaysPayOne set, an empty
    // answer also counts as a cancel, for flat amounts as well as days.
    for (;;) {
        const std::optional<QString> answer = questions_.Ask(fullPrompt, DailyTitle);
        if (!answer) return std::nullopt;
        // Where a cancel has an answer of its own, an empty answer is one too.
        if (rules_.CancelledDaysPayOne && answer->trimmed().isEmpty()) return std::nullopt;
        const auto value = ParseNumber(*answer);
        if (value && !value->isNegative()) return answer->trimmed();
        questions_.Tell(refusal, DailyTitle);
    }
}

bool PayEngine::AskDays(int row) {
    QString& entry = Row(row).Entry;
    // Calculated before: the same days again, without asking.
    if (Row(row).Tax(PayCol::Federal) && !entry.isEmpty()) {
        run_.DaysWorked = entry;
        return true;
    }
    const auto days = AskEntry(row, QStringLiteral("Enter the Days Worked This Pay"),
                               QStringLiteral("Enter the Days Worked as a number\r\n(for example 3 or 2.5)"));
    // With CancelledDaysPayOne, a cancel pays one day instead of leaving the employee unpaid.
    if (!days && rules_.CancelledDaysPayOne) {
        questions_.Tell(QStringLiteral("You have cancelled the Days input\r\nDays have been set to one"), QString());
        entry = run_.DaysWorked = QStringLiteral("1");
        return true;
    }
    if (!days) {
        questions_.Tell(QStringLiteral("You have cancelled the Days input\r\nEmployee will not be paid"), QString());
        MarkUnpaid(row);
        return false;
    }
    entry = run_.DaysWorked = *days;
    return true;
}

std::optional<Money> PayEngine::FlatGross(int row) {
    QString& entry = Row(row).Entry;
    // Same reuse rule as AskDays: once a row is calculated, its stored amount is paid again,
    // rounded to cents.
    if (Row(row).Tax(PayCol::Federal) && !entry.isEmpty()) return MoneyOf(entry).roundedToCents();
    const auto amount =
        AskEntry(row, QStringLiteral("Enter the Flat Pay Amount for this Pay"),
                 QStringLiteral("Enter the Flat Pay Amount as an amount\r\n(for example 250.00)"));
    if (!amount) {
        questions_.Tell(QStringLiteral("You have cancelled the flatpay  amount input\r\nEmployee will not be paid"),
                        QString());
        MarkUnpaid(row);
        Row(row).GrossShown = Money();
        return std::nullopt;
    }
    entry = *amount;
    return MoneyOf(entry).roundedToCents();
}

Money PayEngine::Bonus(int row) const {
    const PayRow& r = Row(row);
    // Salaried rows take the bonus only when it was entered on the salaried list, and all other
    // rows only from the hourly list; day and flat rows never call this.
    const BonusList list = r.Hours == SalaryWord ? BonusList::Salaried : BonusList::Hourly;
    return r.BonusIn == list ? r.Bonus : Money();
}

Decimal PayEngine::DaysOf(int row) const {
    // Non-day rows count as one day; a day entry that does not parse counts as zero.
    if (Row(row).Hours != DayWord) return Decimal::fromInt(1);
    return ParseNumber(Row(row).Entry).value_or(Decimal{});
}

bool PayEngine::ComputeGrossPay(int row, const EmployeeRecord& e) {
    const QString kind = Row(row).Hours;
    // The rate as its currency text shows it: at cents.
    const Money rate = MoneyOf(TrimmedField(e.PayRate)).roundedToCents();
    Money gross;
    if (kind == SalaryWord) {
        gross = rate + Bonus(row);
    } else if (kind == DayWord) {
        if (!AskDays(row)) return false;
        gross = rate.times(DaysOf(row));
    } else if (kind == FlatWord || Row(row).FlatPay) {
        const auto flat = FlatGross(row);
        if (!flat) return false;
        gross = *flat;
    } else {
        // Text that is not a number gives zero hours, so the gross is only the bonus.
        const Decimal hours = ParseNumber(kind).value_or(Decimal{});
        gross = rate.times(hours) + Bonus(row);
        // Every hour is paid at the rate; each hour above forty earns another half rate.
        if (hours > Decimal::fromInt(40)) {
            // For example, rate 10.00 at 45 hours: 450.00 straight time plus 5 × 10.00 / 2 =
            // 25.00, so 475.00 before any bonus.
            const auto overtime = static_cast<float>(hours.toDouble() - 40.0);
            gross += rate.times(static_cast<double>(overtime) / 2.0);
        }
    }
    // A manual gross replaces everything worked out above, bonus included.
    if (Row(row).ManualGross) gross = *Row(row).ManualGross;
    Row(row).Gross = gross;
    Row(row).GrossShown = gross.roundedToCents();
    // The taxes are figured on the gross to four decimals; the check pays it at cents, and
    // the run's wages are what the checks pay.
    run_.Totals.Gross += gross.roundedToCents();
    return true;
}

// ---- Deductions and net pay -------------------------------------------------------------------

void PayEngine::Compute401k(int row) {
    PayRow& r = Row(row);
    Decimal percent = r.Percent401k;
    // Raising the scale by two divides by 100: a Percent401k of 5 becomes 0.05, so a 1,000.00
    // gross deducts 50.00 unless a manual amount is set.
    percent.scale += 2;
    const Money deduction = r.Manual401k ? *r.Manual401k : r.Gross.times(percent).roundedToCents();
    r.Deduction401k = deduction;
    // Without matching, Match401k is left as it was.
    if (!settings_.Match401k) return;
    Decimal match = matchPercent_;
    match.scale += 2;
    const Money cap = r.Gross.times(match).roundedToCents();
    // The match is the smaller of the matched percent of gross and the deduction: at 3% of
    // 1,000.00 the cap is 30.00, so a 50.00 deduction is matched with 30.00 and a 20.00 one with
    // 20.00.
    r.Match401k = std::min(cap, deduction);
}

void PayEngine::ComputeNetPay(int row) {
    Row(row).ComputeNet();
}

void PayEngine::TotalDeductions() {
    RunTotals& t = run_.Totals;
    const int rows = static_cast<int>(run_.Rows.size());
    // Each marked row's 401k is recomputed before it is added, so the totals follow the current
    // gross and percentages; unset amounts add zero, and nothing here sets the totals to zero
    // first.
    for (int row = 1; row < rows; ++row) {
        if (!Row(row).Marked) continue;
        Compute401k(row);
        const PayRow& r = Row(row);
        t.ChildSupport += r.ChildSupport.value_or(Money());
        t.SupportFee += r.SupportFee.value_or(Money());
        t.Deduction401k += r.Deduction401k.value_or(Money());
        t.Match401k += r.Match401k.value_or(Money());
        t.Insurance += r.Insurance.value_or(Money());
    }
}
