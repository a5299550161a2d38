#pragma once

// What a file of the sets must hold to count as whole: what a power cut or a stray write
// leaves behind is damaged, and never takes the place of a good copy.

#include <QString>

// Whether a file of the sets reads whole (by its name): a record file holds whole
// records, no more than a count can hold; a table or settings file holds every item
// its loader reads. An empty one does not. Files the sets do not know always do.
// Each record must be plausible too (not zeros, a date where a date belongs), and each
// item of its kind (see DelimitedReader::holdsLayout): what a power cut or a stray
// write leaves behind is damaged, not whole. Throws FileError when the file is there but
// cannot be read: that is told as it is, never as damage.
bool ReadsWhole(const QString& path);
// The kinds of the items the loader of the file at the path reads, one letter an item
// ("TTTTTTTTTTTTFF": twelve texts, then two check boxes; see DelimitedReader::holdsLayout);
// empty for record files and files the sets do not know.
QString WholeLayout(const QString& path);
