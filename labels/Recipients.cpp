/*
 * Turns the program's data files into the lists the label screen shows, and applies the screen's
 * search rules to them. Fixed-length record files go through ReadRecords, which slices the bytes
 * into whole records and decodes each one; delimited files go through ReadItems. Contract and
 * cycle records are joined to customers by position only, so AddContractAddresses and AddCycles
 * work on the vector that ReadCustomers returned. ReadSenderData fills the business globals that
 * SenderLabel reads, so it has to run first.
 */
#include "Recipients.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "DelimitedFile.h"
#include "Globals.h"
#include "Records.h"
#include "SiblingRecords.h"

#include <QSet>

#include <algorithm>

namespace {

// The whole file, or nullopt when it is missing. Opened read-only: this program never
// changes a file it reads.
std::optional<QByteArray> ReadBytes(const QString& name) {
    if (!FileExists(name)) return std::nullopt;
    return datafiles::readWholeFile(DataPath(name));
}

template <class R> std::optional<std::vector<R>> ReadRecords(const QString& name) {
    const std::optional<QByteArray> bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    std::vector<R> records;
    // Integer division drops a tail shorter than one record: with R::Length 100, a 250-byte file
    // gives 2 records and the last 50 bytes are ignored.
    const qsizetype whole = bytes->size() / R::Length;
    records.reserve(static_cast<size_t>(whole));
    for (qsizetype n = 0; n < whole; ++n)
        records.push_back(R::decode(QByteArrayView(*bytes).sliced(n * R::Length, R::Length)));
    return records;
}

template <class R> std::optional<std::vector<NamedAddress>> ReadAddresses(const QString& name) {
    const auto records = ReadRecords<R>(name);
    if (!records) return std::nullopt;
    std::vector<NamedAddress> addresses;
    for (const R& r : *records) {
        QString address2;
        if constexpr (requires { r.Address2; }) address2 = TrimmedField(r.Address2);
        addresses.push_back({TrimmedField(r.Name), TrimmedField(r.Address), address2, TrimmedField(r.City),
                             TrimmedField(r.State), TrimmedField(r.Zip)});
    }
    return addresses;
}

std::optional<QStringList> ReadItems(const QString& name, qsizetype most) {
    const std::optional<QByteArray> bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    DelimitedReader in(*bytes, name);
    QStringList items;
    // Stops at the end of the data or once most items are read, whichever comes first.
    while (!in.atEnd() && items.size() < most)
        items.append(in.readText());
    return items;
}

const QString& Field(const CustomerEntry& c, SearchField field) {
    switch (field) {
    case SearchField::Name: return c.displayName;
    case SearchField::Address: return c.address;
    case SearchField::City: return c.city;
    case SearchField::State: return c.state;
    case SearchField::Zip: return c.zip;
    // ContractService, and any value outside the enum, fall out of the switch to the service name
    // below.
    case SearchField::ContractService: break;
    }
    return c.serviceName;
}

} // namespace

QString CustomerDisplayName(const CustomerRecord& record) {
    // The comparison is exact and case-sensitive after trimming, so a type of "business" takes the
    // personal-name path.
    if (TrimmedField(record.Type) == QLatin1String("Business")) return TrimmedField(record.CompanyName);
    QStringList parts;
    for (const QString* part : {&record.Title, &record.FirstName, &record.MiddleInitial, &record.LastName})
        if (const QString trimmed = TrimmedField(*part); !trimmed.isEmpty()) parts.append(trimmed);
    return parts.join(u' ');
}

std::optional<std::vector<NamedAddress>> ReadEmployeeAddresses() {
    return ReadAddresses<EmployeeRecord>(EmployeeFile);
}

std::optional<std::vector<NamedAddress>> ReadVendorAddresses() {
    return ReadAddresses<VendorRecord>(VendorDataFile);
}

std::optional<std::vector<CustomerEntry>> ReadCustomers() {
    const auto records = ReadRecords<CustomerRecord>(CustomerDataFile);
    if (!records) return std::nullopt;
    std::vector<CustomerEntry> customers;
    for (const CustomerRecord& r : *records) {
        CustomerEntry c;
        c.displayName = CustomerDisplayName(r);
        c.address = TrimmedField(r.Address);
        c.address2 = TrimmedField(r.Address2);
        c.city = TrimmedField(r.City);
        c.state = TrimmedField(r.State);
        c.zip = TrimmedField(r.Zip);
        customers.push_back(std::move(c));
    }
    return customers;
}

std::optional<std::vector<CycleRecord>> ReadCycles() {
    return ReadRecords<CycleRecord>(CycleInfoFile);
}

std::optional<QStringList> ReadServiceNames() {
    const auto records = ReadRecords<ServiceRecord>(ServicesFile);
    if (!records) return std::nullopt;
    QStringList names;
    for (const ServiceRecord& r : *records) {
        // Checked before appending, so at most MaxServices names are kept and any later records
        // are ignored.
        if (names.size() == MaxServices) break;
        names.append(TrimmedField(r.Description));
    }
    return names;
}

std::optional<QStringList> ReadStatementNames() {
    // With the largest qsizetype as the limit, only the end of the file stops the reading.
    return ReadItems(StatementFile, std::numeric_limits<qsizetype>::max());
}

bool AddContractAddresses(std::vector<CustomerEntry>& customers) {
    const auto records = ReadRecords<ContractRecord>(ContractInfoFile);
    if (!records) return false;
    // Records pair with customers by index. With 5 customers and 3 records, customers 3 and 4 keep
    // their existing fields; with more records than customers, the extras are ignored. An empty
    // file still returns true.
    const size_t shared = std::min(customers.size(), records->size());
    for (size_t i = 0; i < shared; ++i) {
        const ContractRecord& r = (*records)[i];
        CustomerEntry& c = customers[i];
        c.serviceName = TrimmedField(r.ServiceName);
        c.secondAddress = TrimmedField(r.SecondAddress);
        c.secondAddress2 = TrimmedField(r.SecondAddress2);
        c.secondCity = TrimmedField(r.SecondCity);
        c.secondState = TrimmedField(r.SecondState);
        c.secondZip = TrimmedField(r.SecondZip);
    }
    return true;
}

bool AddCycles(std::vector<CustomerEntry>& customers) {
    const auto records = ReadCycles();
    if (!records) return false;
    // Uses the same pairing by index as AddContractAddresses.
    const size_t shared = std::min(customers.size(), records->size());
    for (size_t i = 0; i < shared; ++i) {
        customers[i].billingCode = (*records)[i].BillingCode;
        customers[i].startMonth = (*records)[i].StartMonth;
    }
    return true;
}

bool ReadSenderData() {
    const auto items = ReadItems(BusinessDataFile, 8);
    if (!items) return false;
    const std::array<QString*, 8> sender = {&BusinessName, &BusinessAddress, &BusinessAddress2, &BusinessCity,
                                            &BusinessState, &BusinessZip, &BusinessPhone, &BusinessFax};
    for (size_t i = 0; i < sender.size(); ++i)
        *sender[i] = i < size_t(items->size()) ? items->at(qsizetype(i)).trimmed() : QString();
    return true;
}

LabelLines SenderLabel() {
    return {BusinessName, BusinessAddress, BusinessAddress2, BusinessCity, BusinessState, BusinessZip};
}

bool SearchMatches(const CustomerEntry& customer, SearchField field, const QString& text) {
    // An empty or all-blank search text is contained in every string, so it matches every
    // customer.
    return Field(customer, field).trimmed().toUpper().contains(text.trimmed().toUpper());
}

bool BillingCycleMatches(const CycleRecord& cycle, int frequency, int month) {
    // All matches without looking at the record. For any other frequency, the record's billing
    // code must equal it before the start month is compared.
    if (frequency == AllFrequencies) return true;
    if (cycle.BillingCode != frequency) return false;
    const int start = cycle.StartMonth;
    switch (frequency) {
    case Monthly: return true;
    case Quarterly:
        // The start month must be the chosen month or 3 or 6 months either side: for month 6 the
        // values compared are 0, 3, 6, 9 and 12.
        return start == month - 6 || start == month - 3 || start == month || start == month + 3 ||
               start == month + 6;
    // For month 6, the start months compared are 0, 6 and 12.
    case SemiAnnually: return start == month - 6 || start == month || start == month + 6;
    case Annually: return start == month;
    default: return false;
    }
}

std::vector<int> StatementMatches(const std::vector<CustomerEntry>& customers, const QStringList& names) {
    // Lookups are exact and case-sensitive. Repeated names count once, and every customer that
    // shares a listed name matches, in index order.
    const QSet<QString> wanted(names.begin(), names.end());
    std::vector<int> matches;
    for (size_t i = 0; i < customers.size(); ++i)
        if (wanted.contains(customers[i].displayName)) matches.push_back(int(i));
    return matches;
}
