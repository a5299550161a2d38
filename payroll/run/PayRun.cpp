/*
 * Builds and shows the rows of a pay run: PayRowOf starts a row from an employee record, the
 * calculation fills its amounts, ComputeNet derives net pay from them, and EmployeeText and
 * AuxText turn a row into the cells of the employee and deduction grids. Tax amounts are indexed
 * by employee-grid column, so Tax and ManualTax accept only Federal through Local. Row 0 is the
 * heading row and is left out of the marked count.
 */
#include "PayRun.h"

#include "Globals.h"
#include "Records.h"

#include <charconv>

#include <algorithm>

// Example: FicaBoth 124.00 and FicaEmployee 62.00 add an employer share of 62.00.
Money RunTotals::FundsRequired() const {
    // The employer's shares are what the both-shares totals hold beyond the employees'.
    return Gross + (FicaBoth - FicaEmployee) + (MedicareBoth - MedicareEmployee) + Futa + Suta + Match401k;
}

// FundsRequired is figured again on each call, so the summary always follows the current totals.
std::array<Money, 15> RunTotals::PaymentSummary() const {
    return {Gross,      Federal,       ExtraFederal, FicaBoth,        MedicareBoth,
            State,      Local,         Futa,         FundsRequired(), ChildSupport,
            SupportFee, Deduction401k, Suta,         Insurance,       Match401k};
}

QString AmountText(const std::optional<Money>& amount) {
    return amount ? CurrencyText(*amount) : QString();
}

// Federal maps to index 0 and Local to 5; any other column makes at() throw std::out_of_range.
std::optional<Money>& PayRow::Tax(int col) {
    return Taxes.at(static_cast<std::size_t>(col - PayCol::FirstTax));
}

const std::optional<Money>& PayRow::Tax(int col) const {
    return Taxes.at(static_cast<std::size_t>(col - PayCol::FirstTax));
}

std::optional<Money>& PayRow::ManualTax(int col) {
    return ManualTaxes.at(static_cast<std::size_t>(col - PayCol::FirstTax));
}

Money PayRow::TaxAmount(int col) const {
    return Tax(col).value_or(Money());
}

QString PayRow::EmployeeText(int col) const {
    switch (col) {
    case PayCol::Mark:
        return Marked ? PayMark : QString();
    case PayCol::Name:
        return Name;
    case PayCol::Number:
        return Number;
    case PayCol::Hours:
        return Hours;
    case PayCol::Gross:
        return AmountText(GrossShown);
    case PayCol::Net:
        return AmountText(NetShown);
    default:
        // Only the six tax columns reach this branch with an amount; an unknown column shows an
        // empty cell.
        return col >= PayCol::FirstTax && col <= PayCol::LastTax ? AmountText(Tax(col)) : QString();
    }
}

QString PayRow::AuxText(int col) const {
    switch (col) {
    case AuxCol::Name:
        return Name;
    case AuxCol::Number:
        return Number;
    case AuxCol::ChildSupport:
        return AmountText(ChildSupport);
    case AuxCol::SupportFee:
        return AmountText(SupportFee);
    case AuxCol::Deduction401k:
        return AmountText(Deduction401k);
    case AuxCol::Match401k:
        return AmountText(Match401k);
    case AuxCol::Insurance:
        return AmountText(Insurance);
    default:
        return {};
    }
}

void PayRow::ClearFigures() {
    Taxes = {};
    GrossShown.reset();
    NetShown.reset();
}

// The gross keeps four decimals while the deductions and taxes are taken as shown, at cents, with
// blanks counting zero. Example: gross 1000.1234, taxes 150.00 and insurance 20.00 give NetPay
// 830.1234 and NetShown 830.12.
void PayRow::ComputeNet() {
    Money net = Gross;
    for (const auto& amount : {Insurance, Deduction401k, SupportFee, ChildSupport})
        net -= amount.value_or(Money());
    for (int c = PayCol::LastTax; c >= PayCol::FirstTax; --c)
        net -= TaxAmount(c);
    NetPay = net;
    NetShown = net.roundedToCents();
}

bool IsHoursEntry(const QString& hours) {
    // The Hours field is the text field just before the gross.
    constexpr int width = FieldOffsetOf(&PayRecord::Gross) - FieldOffsetOf(&PayRecord::Hours);
    static_assert(width == HoursFieldWidth);
    // "40" passes, while an eight-character number does not fit the seven-character field and is
    // refused.
    return IsNumeric(hours) && hours.size() <= width;
}

void PayRun::ResetRows(int count) {
    // One extra row keeps row n matched to the n-th record; a negative count leaves only the
    // heading row.
    Rows.assign(static_cast<std::size_t>(std::max(count, 0) + 1), PayRow{});
}

bool PayRun::AnyMarked() const {
    return MarkedCount() > 0;
}

int PayRun::MarkedCount() const {
    // An empty run counts from begin(), so it gives zero rather than stepping past end().
    return static_cast<int>(std::count_if(Rows.begin() + (Rows.empty() ? 0 : 1), Rows.end(),
                                          [](const PayRow& r) { return r.Marked; }));
}

void PayRun::ClearManualTaxes(int row) {
    // A row outside the run is ignored.
    if (row >= 0 && static_cast<std::size_t>(row) < Rows.size()) {
        Rows[static_cast<std::size_t>(row)].ManualTaxes = {};
        Rows[static_cast<std::size_t>(row)].Manual401k.reset();
        Rows[static_cast<std::size_t>(row)].ManualGross.reset();
    }
}

void PayRun::ClearManualTaxes() {
    for (int row = 0; row < static_cast<int>(Rows.size()); ++row)
        ClearManualTaxes(row);
}

Decimal PercentOf401k(float stored) {
    char buffer[48];
    // Fixed notation without a precision gives the shortest text that reads back as the same
    // float; a failed conversion or parse gives a zero Decimal.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, stored, std::chars_format::fixed);
    if (ec != std::errc()) return {};
    return ParseNumber(QString::fromLatin1(buffer, end - buffer)).value_or(Decimal{});
}

PayRow PayRowOf(const EmployeeRecord& e) {
    PayRow row;
    row.Name = TrimmedField(e.Name);
    row.Number = TrimmedField(e.EmployeeNo);
    row.ChildSupport = e.ChildSupportPerPay.roundedToCents();
    row.SupportFee = e.SupportFeePerPay.roundedToCents();
    // The 401k deduction starts at zero and is set by the calculation.
    row.Deduction401k = Money();
    row.Insurance = e.InsurancePerPay.roundedToCents();
    row.Percent401k = PercentOf401k(e.Percent401k);
    row.YTDGross = e.YTDGross;

    const QString status = TrimmedField(e.PayStatus);
    const Money rate = MoneyOf(TrimmedField(e.PayRate));
    const auto inBonusList = [&](BonusList list, Money base) {
        row.BonusIn = list;
        row.BasePay = row.BasePayShown = base;
    };
    // Hourly rows default to 40 hours with a base pay of rate times 40, so 15.00 gives 600.00.
    // Daily and Flat Rate rows join no bonus list, and an unknown status leaves Hours empty.
    if (status == u"Hourly") {
        row.Hours = QStringLiteral("40");
        inBonusList(BonusList::Hourly, rate.mulDiv(40, 1));
    } else if (status == u"Salary") {
        row.Hours = SalaryWord;
        inBonusList(BonusList::Salaried, rate);
    } else if (status == u"Daily") {
        row.Hours = DayWord;
    } else if (status == u"Flat Rate") {
        row.Hours = FlatWord;
        row.FlatPay = true;
    }
    return row;
}
