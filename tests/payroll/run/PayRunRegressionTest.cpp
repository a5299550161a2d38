// Ten thousand random employees, in forty runs of random tax settings, each calculated
// twice with changes in between: every figure of every row and every total is written to
// a dump whose hash is pinned here. Any change in a figure changes the hash.
//
// To find the first differing cell: on the commit that gives the pinned hash, run
//   KESTROVA_PAYRUN_DUMP=/tmp/before.txt test_payroll_run --gtest_filter='PayRunRegression*'
// then on the changed code
//   KESTROVA_PAYRUN_BASELINE=/tmp/before.txt test_payroll_run --gtest_filter='PayRunRegression*'
#include "DataFiles.h"
#include "Globals.h"
#include "PayEngine.h"
#include "Posting.h"
#include "Register.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Forty runs of 250 employees make the ten thousand cases, since 40 × 250 = 10000; changing either
// count changes the dump and therefore the pinned hash.
constexpr int Runs = 40;
constexpr int RunSize = 250;
// SHA-256 of the whole dump, in lowercase hex, with its lines joined by newlines; it has to be
// replaced whenever a change to a figure is intended.
const char* const PinnedHash = "0a4e8db1fe1f0e179d8fdaa0e2f517ec33e2dac31445ee35c44731e0f66e6c43";

// Raw generator outputs only, so that the cases are the same with every standard library.
class Draw {
public:
    // Every member draws from rng_ in call order, so adding, removing or moving any draw shifts
    // every later case and changes the hash.
    explicit Draw(std::uint32_t seed) : rng_(seed) {}
    // A draw of 2^31 or more wraps round to a negative number (a negative year-to-date
    // gross among the cases).
    int below(std::int64_t n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    // For a bound of 100, below gives 0..99, so chance(30) is true for 30 of the 100 values;
    // chance(0) is never true and chance(100) always is.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(std::initializer_list<T> items) {
        // std::initializer_list has no subscript operator, so the element is reached through
        // begin(); the index is always in 0..size-1.
        return items.begin()[below(static_cast<int>(items.size()))];
    }
    // The bound is inclusive: cents(200) draws 0..20000 cents, that is $0.00 to $200.00.
    Money cents(int maxDollars) { return Money::fromCents(below(maxDollars * 100 + 1)); }
    // The product is formed in 64 bits so that raw(250000), bound 2500000001, does not overflow
    // int before below reduces it.
    Money raw(int maxDollars) { return Money::fromRaw(below(std::int64_t{maxDollars} * 10000 + 1)); }
    QString amountText(int maxDollars) { return CurrencyText(cents(maxDollars)); }

private:
    std::mt19937 rng_;
};

// One employee and what the user enters for it in the run.
struct Case {
    // Written to the employee file, then encoded and decoded again to build the row the run shows.
    EmployeeRecord record;
    bool marked = true;
    QString numberCell;  // the number the row shows (may name no record)
    QString hours;       // the Hours cell of an hourly row
    Money bonus;         // hourly and salaried rows
    // Consumed front first by Answers, one per prompt; a nullopt is passed back to the engine as
    // no answer.
    std::vector<std::optional<QString>> answers; // days or flat amount, asked in turn
    std::map<int, Money> typedTaxes;            // employee-grid column -> amount typed
    std::map<int, Money> typedDeductions;       // deduction-grid column -> amount typed
    // Between the two calculations.
    bool toggleMark = false;
    QString newHours;
};

// Builds one run's tax settings entirely from draws, in statement order, so the settings depend on
// every draw made before them.
TaxSettings RandomSettings(Draw& d) {
    TaxSettings s;
    // below(1000) / 10000.0 gives a fraction from 0 to 0.0999; for example a draw of 725 gives
    // 0.0725.
    const auto rate = [&] { return PercentText2(d.below(1000) / 10000.0); };
    const auto maximum = [&] { return d.chance(30) ? QStringLiteral("None") : d.amountText(200000); };
    // The elements of a braced list are evaluated left to right, so the six rates are drawn first,
    // then the maxima; the eighth entry may be "Table" instead of an amount.
    s.Tables = {rate(),    rate(),    rate(),    rate(),    rate(),   rate(),
                maximum(), d.chance(50) ? QStringLiteral("Table") : maximum(),
                maximum(), maximum(), maximum()};
    s.StateFlat = d.chance(30);
    s.LocalFlat = d.chance(50);
    // 17 × 15 cells; row 0 and column 0 stay empty, and rows 1..16 hold seven brackets each in
    // columns 1..14.
    s.TaxTable.assign(17, std::vector<QString>(15));
    s.Percentage.assign(17, std::vector<QString>(15));
    for (std::size_t row = 1; row <= 16; ++row) {
        Money over = d.cents(200);
        Money base;
        // Bracket b fills columns 2b+1 and 2b+2: b = 0 gives 1 and 2, b = 6 gives 13 and 14.
        for (std::size_t b = 0; b < 7; ++b) {
            // next is at least $1 above over, and each bracket starts where the previous one
            // ended, so the limits rise strictly.
            const Money next = over + d.cents(3000) + Money::fromDollars(1);
            s.TaxTable[row][2 * b + 1] = CurrencyText(over);
            s.TaxTable[row][2 * b + 2] = CurrencyText(next);
            s.Percentage[row][2 * b + 1] = CurrencyText(base);
            // Whole part 5..39 and one decimal 0..9, so the texts run from "5.0%" to "39.9%".
            s.Percentage[row][2 * b + 2] = QStringLiteral("%1.%2%").arg(5 + d.below(35)).arg(d.below(10));
            // The base starts at $0.00 and grows by up to $9.00 per bracket.
            base += d.cents(900);
            over = next;
        }
    }
    // Only indices 1..8 are set.
    for (std::size_t k = 1; k <= 8; ++k)
        s.Allowance[k] = d.cents(400);
    // In the other 20% of runs NonResident stays empty.
    if (d.chance(80))
        for (int i = 0; i < 8; ++i)
            s.NonResident << d.amountText(300);
    s.Match401k = d.chance(60);
    s.MatchingPercent = d.pick({QStringLiteral("3"), QStringLiteral("4.5"), QStringLiteral("6"), QString()});
    s.StateIndex = d.pick({1, 5, 13, 14, 22, 30});
    // In 20% of runs StateTable stays empty; otherwise row 0 stays empty and rows 1 and 2 each
    // hold "Status" and then four (rate, over) pairs, nine cells in all.
    if (d.chance(80)) {
        s.StateTable.assign(3, {});
        for (std::size_t row = 1; row <= 2; ++row) {
            s.StateTable[row] = {QStringLiteral("Status")};
            Money over;
            for (int b = 0; b < 4; ++b) {
                s.StateTable[row].push_back(rate());
                s.StateTable[row].push_back(CurrencyText(over));
                // The over amounts start at $0.00 and rise by up to $20,000.00 per pair.
                over += d.cents(20000);
            }
        }
    }
    return s;
}

// Six entries, one of them empty, matching below(6) in RandomCase.
const QString Statuses[] = {QStringLiteral("Hourly"), QStringLiteral("Salary"), QStringLiteral("Daily"),
                            QStringLiteral("Flat Rate"), QString(), QStringLiteral("Weekly")};

// Name and number follow from n: n = 7 gives "E7" and "1007"; the name is also the key Answers
// uses to find the case's answers.
Case RandomCase(Draw& d, int n) {
    Case c;
    EmployeeRecord& e = c.record;
    e.Name = QStringLiteral("E%1").arg(n);
    e.EmployeeNo = QString::number(1000 + n);
    e.PayStatus = Statuses[d.below(6)];
    // PayFrequency takes 0..8 and MaritalStatus 0..2.
    e.PayFrequency = d.below(9);
    e.MaritalStatus = d.below(3);
    // The flag is -1 for about 20% of employees and 0 otherwise.
    e.NonResident = static_cast<std::int16_t>(d.chance(20) ? -1 : 0);
    e.Dependents = d.pick({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2.5"),
                           QString(), QStringLiteral("x")});
    // Every element is evaluated before pick draws its index, so the CurrencyText and number draws
    // happen even when another text is chosen.
    e.PayRate = d.pick({QStringLiteral("$18.75"), QStringLiteral("1,250.00"), QStringLiteral("10.005"),
                        QString(), QStringLiteral("abc"), CurrencyText(d.cents(4000)),
                        QString::number(d.below(90000) / 1000.0)});
    // Quarters from 0 to 40, giving 0% to 10% in steps of 0.25.
    e.Percent401k = static_cast<float>(d.below(41)) / 4.0f;
    e.ChildSupportPerPay = d.chance(30) ? d.raw(200) : Money();
    e.SupportFeePerPay = d.chance(20) ? d.raw(20) : Money();
    e.InsurancePerPay = d.chance(50) ? d.raw(150) : Money();
    // Draws -100000..499999 raw units, so the extra withholding can be negative.
    e.ExtraWithholding = d.chance(30) ? Money::fromRaw(d.below(600000) - 100000) : Money();
    e.YTDGross = d.pick({Money(), d.raw(10000), d.raw(250000), Money::fromDollars(6900) + d.cents(300),
                         Money::fromDollars(128300) + d.cents(300), Money::fromDollars(199500) + d.cents(1000)});
    c.marked = d.chance(85);
    // In 2% of rows the shown number is 99999, 12 or empty; none of these equals any EmployeeNo,
    // which run 1001..1250.
    c.numberCell = d.chance(2) ? d.pick({QStringLiteral("99999"), QStringLiteral("12"), QString()}) : e.EmployeeNo;
    c.hours = d.pick({QStringLiteral("40"), QStringLiteral("37.33"), QStringLiteral("45.5"), QStringLiteral("0"),
                      QStringLiteral("60"), QString::number(d.below(8000) / 100.0)});
    c.bonus = d.chance(20) ? d.cents(500) : Money();
    // Usually one prompt; in 20% of cases one to three.
    const int asks = 1 + (d.chance(20) ? d.below(3) : 0);
    // Every answer before the last is unusable text; the last is nullopt when kind is 0 (a tenth
    // of the time) and a number otherwise. kind is drawn on every pass, even when it is not used.
    for (int i = 0; i < asks; ++i) {
        const int kind = d.below(10);
        if (i + 1 < asks)
            c.answers.push_back(d.pick({QString(), QStringLiteral("three"), QStringLiteral("-1")}));
        else if (kind == 0)
            c.answers.push_back(std::nullopt);
        else
            c.answers.push_back(d.pick({QStringLiteral("3"), QStringLiteral("2.5"), QStringLiteral(" 1.25 "),
                                        QStringLiteral("0"), QString::number(d.below(200000) / 100.0)}));
    }
    // At most one typed tax, in one of the six columns from FirstTax on, up to $0.90.
    if (d.chance(10)) c.typedTaxes[PayCol::FirstTax + d.below(6)] = d.cents(90);
    if (d.chance(10))
        c.typedDeductions[d.pick({AuxCol::ChildSupport, AuxCol::SupportFee, AuxCol::Insurance})] = d.cents(60);
    c.toggleMark = d.chance(10);
    if (d.chance(15)) c.newHours = QString::number(d.below(6000) / 100.0);
    return c;
}

// Answers the days and flat amounts from each employee's list and logs every message.
struct Answers {
    // Keyed by record Name; an input prompt is matched through the text after "Period for ".
    std::map<QString, std::vector<std::optional<QString>>> byName;
    QStringList log;

    // Turns each CRLF into a literal backslash-n, so a message never breaks a dump line; the dump
    // is later split on '\n'.
    static QString OneLine(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")); }
    PayQuestions questions() {
        return {[this](const QString& prompt, const QString& title) -> std::optional<QString> {
                    log << QStringLiteral("input|") + title + u'|' + OneLine(prompt);
                    // operator[] adds an empty list for a name it does not know, and that prompt
                    // then gets no answer.
                    auto& answers = byName[prompt.section(QStringLiteral("Period for "), 1)];
                    if (answers.empty()) return std::nullopt;
                    const auto answer = answers.front();
                    // Each answer is used once, so the second calculation gets only what the first
                    // left over.
                    answers.erase(answers.begin());
                    return answer;
                },
                [this](const QString& text, const QString& title) {
                    log << QStringLiteral("message|") + title + u'|' + OneLine(text);
                }};
    }
};

QString Join(const std::vector<QString>& items) {
    QStringList list(items.begin(), items.end());
    return list.join(u'|');
}

// The raw integer, so every figure is compared exactly rather than as formatted text.
QString Raw(Money m) {
    return QString::number(m.raw());
}

// dump_ collects the lines of every run in order; the test hashes them once all runs are done.
class PayRunRegression : public ProgramFolderTest {
protected:
    // One run of the batch: the rows as the pay-run screen loads them, two calculations.
    void Run(int batch, Draw& d) {
        const TaxSettings settings = RandomSettings(d);
        std::vector<Case> cases;
        std::vector<EmployeeRecord> records;
        for (int n = 1; n <= RunSize; ++n) {
            cases.push_back(RandomCase(d, n));
            records.push_back(cases.back().record);
        }
        // Deleted first so the records of the previous run cannot remain; record i+1 matches row n
        // = i+1.
        DeleteDataFile(u"/Employees.txt");
        RandomFile file = OpenRandomFile(u"/Employees.txt", EmployeeRecord::Length);
        for (std::size_t i = 0; i < records.size(); ++i)
            file.put(static_cast<std::int32_t>(i + 1), records[i]);

        Answers answers;
        for (const Case& c : cases)
            answers.byName[c.record.Name] = c.answers;

        PayRun run;
        run.ResetRows(RunSize);
        for (int n = 1; n <= RunSize; ++n) {
            const Case& c = cases[static_cast<std::size_t>(n - 1)];
            // The row is built from the record as it comes back from encode and decode, so it sees
            // only what the record format keeps.
            const EmployeeRecord e = EmployeeRecord::decode(c.record.encode());
            PayRow& row = run.Row(n) = PayRowOf(e);
            row.Marked = c.marked;
            row.Number = c.numberCell;
            // Hours are set only on rows in the hourly bonus list; a bonus is set on any row that
            // is in a bonus list.
            if (row.BonusIn == BonusList::Hourly) row.Hours = c.hours;
            if (row.BonusIn != BonusList::None) row.Bonus = c.bonus;
            for (const auto& [col, amount] : c.typedTaxes)
                row.Tax(col) = row.ManualTax(col) = amount;
            for (const auto& [col, amount] : c.typedDeductions)
                (col == AuxCol::ChildSupport ? row.ChildSupport
                 : col == AuxCol::SupportFee ? row.SupportFee
                                             : row.Insurance) = amount;
        }

        // Both calculations run on the same rows; the second starts from the first one's figures
        // plus the changes below.
        for (int calculation = 1; calculation <= 2; ++calculation) {
            if (calculation == 2) {
                for (int n = 1; n <= RunSize; ++n) {
                    const Case& c = cases[static_cast<std::size_t>(n - 1)];
                    PayRow& row = run.Row(n);
                    if (c.toggleMark) {
                        // As a click on the mark column does.
                        row.Marked = !row.Marked;
                        // Unmarking also empties the taxes and drops the typed ones, so marking
                        // the row again brings back nothing that was typed.
                        if (!row.Marked) {
                            row.Taxes = {};
                            run.ClearManualTaxes(n);
                        }
                    }
                    // Decided by the record's trimmed status, not by the row's bonus list.
                    if (!c.newHours.isEmpty() && TrimmedField(c.record.PayStatus) == u"Hourly")
                        row.Hours = c.newHours;
                }
            }
            // Reset before each calculation so the second one does not add onto the first one's
            // totals.
            run.Totals = RunTotals{};
            // A new engine for each calculation, asking through the same Answers, whose lists the
            // first calculation has already drawn from.
            PayEngine engine(run, settings, answers.questions());
            engine.CalculatePayroll();
            engine.TotalDeductions();

            // Prefix "batch.calculation|", for example "3.2|", so FirstDifference can say where a
            // line comes from.
            const QString head = QStringLiteral("%1.%2|").arg(batch).arg(calculation);
            for (const QString& line : answers.log)
                dump_ << head + line;
            // Cleared so each calculation dumps only its own prompts and messages.
            answers.log.clear();
            const RunTotals& t = run.Totals;
            dump_ << head + QStringLiteral("totals|") +
                         QStringList{Raw(t.Gross), Raw(t.Federal), Raw(t.ExtraFederal), Raw(t.FicaBoth),
                                     Raw(t.FicaEmployee), Raw(t.MedicareBoth), Raw(t.MedicareEmployee),
                                     Raw(t.State), Raw(t.Local), Raw(t.Futa), Raw(t.Suta),
                                     Raw(t.ChildSupport), Raw(t.SupportFee), Raw(t.Deduction401k),
                                     Raw(t.Insurance), Raw(t.Match401k), Raw(t.FundsRequired())}
                             .join(u'|');
            for (int n = 1; n <= RunSize; ++n) {
                const PayRow& row = run.Row(n);
                std::vector<QString> cells;
                // Twelve employee-grid columns, then the deduction columns, then gross, net and
                // entry.
                for (int col = 0; col < 12; ++col)
                    cells.push_back(row.EmployeeText(col));
                for (int col = AuxCol::ChildSupport; col <= AuxCol::Insurance; ++col)
                    cells.push_back(row.AuxText(col));
                cells.push_back(Raw(row.Gross));
                cells.push_back(Raw(row.NetPay));
                cells.push_back(row.Entry);
                dump_ << head + QStringLiteral("row %1|").arg(n) + Join(cells);
            }
            dump_ << head + QStringLiteral("days|") + run.DaysWorked;
            // What posting and the register take from the run.
            for (const PayRecord& p : PayRecordsOfRun(run, 46000))
                dump_ << head + QStringLiteral("pay|") + QString::fromLatin1(p.encode().toHex());
            const RegisterRun checks = RegisterEntriesOfRun(run, 100, QDate(2026, 1, 9));
            for (const RegisterEntry& entry : checks.entries)
                dump_ << head + QStringLiteral("check|") + QString::fromLatin1(entry.encode().toHex());
            dump_ << head + QStringLiteral("checks total|") + Raw(checks.runTotal);
        }
    }

    QStringList dump_;
};

// The first line and cell of the dump that differ from the baseline file; empty when none.
QString FirstDifference(const QStringList& dump, const QString& baselineFile) {
    QFile file(baselineFile);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + baselineFile;
    // Split on '\n' like the join in the test; the dump file is written without a final newline,
    // so the line counts match.
    const QStringList baseline = QString::fromUtf8(file.readAll()).split(u'\n');
    // Only as many lines as the dump has are compared, so extra lines at the end of the baseline
    // are not reported.
    for (qsizetype i = 0; i < dump.size(); ++i) {
        if (i >= baseline.size()) return QStringLiteral("the baseline ends before line %1").arg(i + 1);
        if (dump[i] == baseline[i]) continue;
        const QStringList now = dump[i].split(u'|');
        const QStringList before = baseline[i].split(u'|');
        // value() returns an empty string past the end, so a line with fewer cells shows an empty
        // cell where the other has one.
        for (qsizetype c = 0; c < std::max(now.size(), before.size()); ++c)
            if (now.value(c) != before.value(c))
                return QStringLiteral("line %1 (%2) cell %3: was \"%4\", now \"%5\"")
                    .arg(i + 1)
                    .arg(now.value(0) + u'|' + now.value(1), QString::number(c), before.value(c), now.value(c));
    }
    return {};
}

} // namespace

TEST_F(PayRunRegression, TenThousandRandomEmployeesKeepEveryFigure) {
    // One Draw serves all forty runs, so each run's cases depend on every draw made before it.
    Draw d(20260101u);
    for (int batch = 1; batch <= Runs; ++batch)
        Run(batch, d);
    const QString text = dump_.join(u'\n');
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    // The dump is written before any comparison, so it is saved even when the test fails.
    if (const QByteArray out = qgetenv("KESTROVA_PAYRUN_DUMP"); !out.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // A difference from the baseline is reported as a failure, and the hash is still checked after
    // it.
    if (const QByteArray baseline = qgetenv("KESTROVA_PAYRUN_BASELINE"); !baseline.isEmpty())
        if (const QString difference = FirstDifference(dump_, QString::fromLocal8Bit(baseline));
            !difference.isEmpty())
            ADD_FAILURE() << difference.toStdString();
    // The line count is printed with a mismatch, to help tell a missing line from a changed
    // figure.
    EXPECT_EQ(hash.toStdString(), PinnedHash) << dump_.size() << " lines";
}
