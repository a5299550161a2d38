// Timings of the record-file layer and the year-to-date rebuild on a large folder:
// 255 employees with ten years of weekly paychecks each (about 130,000 pay records).

#include "BenchSupport.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Posting.h"
#include "Records.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using bench::Employees;
// Each item counted below is one pay record: employees times weeks.
constexpr int WeeksPerEmployee = bench::TenYearsOfWeeks;

void BM_MakeYTDs(benchmark::State& state) {
    // Points the program folder at the ten-year data before timing, because another benchmark may
    // have switched it.
    bench::UseTenYearFolder();
    for (auto _ : state)
        MakeYTDs(QDate(2026, 6, 15));
    state.SetItemsProcessed(state.iterations() * Employees * WeeksPerEmployee);
}
BENCHMARK(BM_MakeYTDs)->Unit(benchmark::kMillisecond);

// What the rebuild cannot do without: every pay history read whole, once, into one buffer.
void BM_ReadEveryPayHistory(benchmark::State& state) {
    bench::UseTenYearFolder();
    QByteArray bytes;
    for (auto _ : state)
        for (int n = 1; n <= Employees; ++n) {
            // Employee numbers run from 1001 to 1255. Every file is read into the same buffer, and
            // DoNotOptimize keeps each read from being dropped.
            OpenRandomFile(PayRecordsFile(QString::number(1000 + n)), PayRecord::Length).readAll(bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
    state.SetItemsProcessed(state.iterations() * Employees * WeeksPerEmployee);
}
BENCHMARK(BM_ReadEveryPayHistory)->Unit(benchmark::kMillisecond);

void BM_RecordCount(benchmark::State& state) {
    bench::UseTenYearFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordCount(u"/Employees/1128/PayRecords.txt", PayRecord::Length));
}
BENCHMARK(BM_RecordCount)->Unit(benchmark::kMicrosecond);

void BM_ReadPayRecordsOneByOne(benchmark::State& state) {
    bench::UseTenYearFolder();
    for (auto _ : state) {
        // The file is opened inside the loop, so the cost of opening it is part of each timing.
        RandomFile file = OpenRandomFile(u"/Employees/1128/PayRecords.txt", PayRecord::Length);
        const int count = file.count();
        // Records are numbered from 1 to count.
        for (int n = 1; n <= count; ++n)
            benchmark::DoNotOptimize(file.get<PayRecord>(n));
    }
    // Counts one employee's weeks, on the assumption that the file holds exactly that many
    // records.
    state.SetItemsProcessed(state.iterations() * WeeksPerEmployee);
}
BENCHMARK(BM_ReadPayRecordsOneByOne)->Unit(benchmark::kMicrosecond);

void BM_LoadAndSaveEmployee(benchmark::State& state) {
    bench::UseTenYearFolder();
    int r = 0;
    for (auto _ : state) {
        // Cycles r through 1..Employees: 0 gives 1, and 255 gives 255 % 255 + 1 = 1 again.
        r = r % Employees + 1;
        LoadEmployee(r);
        SaveEmployee(r);
    }
}
BENCHMARK(BM_LoadAndSaveEmployee)->Unit(benchmark::kMicrosecond);

} // namespace
