#pragma once

// What a file of the sets must hold to count as whole: what a power cut or a stray write
// leaves behind is damaged, and never takes the place of a good copy.

#include <QByteArray>
#include <QString>

#include <optional>

// Whether a file of the sets reads whole (by its name): a record file holds whole
// records, no more than a count can hold; a table or settings file holds every item
// its loader reads. An empty one does not. Files the sets do not know always do.
// A record file is judged by its structure alone: each record whole (not the zeros a
// power cut leaves, text in its text fields), never by what its texts say. An item file
// holds each item of its kind (see DelimitedReader::holdsLayout): what a power cut or a
// stray write leaves behind is damaged, not whole. Pay histories (PayRecords.txt) are
// judged as record files of the sets are. Throws FileError when the file is there but
// cannot be read: that is told as it is, never as damage.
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
// The whole records of the file at the path that its older copy does not hold: the
// records added since the copy was made. Throws FileError.
int RecordsAddedSince(const QString& path, const QString& olderCopy);
// The kinds of the items the loader of the file at the path reads, one letter an item
// ("TTTTTTTTTTTTFF": twelve texts, then two check boxes; see DelimitedReader::holdsLayout);
// empty for record files and files the sets do not know.
QString WholeLayout(const QString& path);
