#pragma once

// What the programs know of each data file (one table: where it lies, its record length
// or item layout, whether it holds pay data) and what it must hold to count as whole:
// what a power cut or a stray write leaves behind is damaged, and never takes the place
// of a good copy.

#include <QByteArray>
#include <QString>

#include <optional>

// Where a data file lies whose writes take the file's lock (RecordLock): in the program
// folder itself, or in an employee's folder under Employees. A file that may lie anywhere
// (a Backup copy, an update copy, a settings file) has no lock of its own.
enum class DataFilePlace { Anywhere, ProgramFolderItself, EmployeeFolder };
// What the programs know of a data file by its name: where the live file lies, its record
// length and the rule of a whole record (a record file), or the layout of the items its
// loader reads (an item file; see WholeLayout), and whether it holds pay or employee data
// (HoldsPayData).
struct DataFileKind {
    const char* name;
    DataFilePlace place;
    int recordLength;
    bool (*whole)(QByteArrayView record);
    const char* layout;
    bool payData;
};
// The kind of the file at the path, by its name; nullptr for a file the programs do not know.
const DataFileKind* DataFileKindOf(const QString& path);

// Whether a data file reads whole (by its name): a record file holds whole records, no
// more than a count can hold (an empty one holds none and is whole); a table or settings
// file holds every item its loader reads (an empty one does not). Files the programs do
// not know always do; a missing one they know does not. A record file is judged by its
// structure alone: damage is what a crash leaves (a last record cut short, records of
// zeros, text after the zeros that end a field never written), never what its texts say:
// a record the programs could have written reads whole, pay histories (PayRecords.txt)
// alike. An item file holds each item of its kind (see DelimitedReader::holdsLayout):
// what a power cut or a stray write leaves behind is damaged, not whole. Throws
// FileError when the file is there but cannot be read: that is told as it is, never as
// damage.
bool ReadsWhole(const QString& path);
// Whether bytes read from the record file at the path are whole records only, by the
// rule of its name; true for a file that has no record rule.
bool RecordsWhole(const QString& path, QByteArrayView bytes);
// A record file taken apart by its rule: its whole records, in their order, and the
// bytes that are not (records that are not whole, then a last record the end cuts short).
struct RecordParts {
    QByteArray whole;
    QByteArray damaged;
    int recordLength = 0;
};
// nullopt for a file that has no record rule. Throws FileError.
std::optional<RecordParts> SplitRecords(const QString& path);
// The same for bytes read from the file at the path.
std::optional<RecordParts> SplitRecords(const QString& path, QByteArrayView bytes);
// The records of a length in `records` that `older` does not hold, in their order, each
// counted by its copies (two alike in `records` and one in `older` leave one).
QByteArray RecordsNotIn(QByteArrayView records, QByteArrayView older, qsizetype length);
// The whole records of the file at the path that its older copy does not hold: the
// records added since the copy was made. Throws FileError.
int RecordsAddedSince(const QString& path, const QString& olderCopy);
// The kinds of the items the loader of the file at the path reads, one letter an item
// ("TTTTTTTTTTTTFF": twelve texts, then two check boxes; see DelimitedReader::holdsLayout);
// empty for record files and files the sets do not know.
QString WholeLayout(const QString& path);
