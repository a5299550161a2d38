#pragma once

// The wages Brindlemark's entries count towards the yearly wage bases. The creator never
// writes year-to-date totals into Employees.txt; each entry's bases follow the pay records
// instead, so that the months entered one after another are taxed as the reports tax them.

#include "Money.h"

#include <QString>

namespace creator {

// The year's wages before an entry of the employee dated date: the pay records on file
// dated in that calendar year on an earlier day, or on the same day (saved before it).
// Wages dated after the entry never count. Every entry saved is on file, so an entry is
// taxed alike whether or not the program was restarted since the entries before it.
// Throws FileError.
Money WagesOnFileBefore(const QString& employeeNo, double date);

} // namespace creator
