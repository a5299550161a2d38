/*
 * Gives an employee's year gross up to a date through YearGrossUpTo.
 */
#include "SessionWages.h"

#include "PayFiles.h"

namespace creator {

Money YearToDateGross(const QString& employeeNo, double date) {
    return YearGrossUpTo(employeeNo, date);
}

} // namespace creator
