/*
 * Answers WagesOnFileBefore by passing straight through to YearGrossUpTo.
 */
#include "WagesOnFile.h"

#include "PayFiles.h"

namespace creator {

Money WagesOnFileBefore(const QString& employeeNo, double date) {
    return YearGrossUpTo(employeeNo, date);
}

} // namespace creator
