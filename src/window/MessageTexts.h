#pragma once

// The texts the main window's helps show: the two tips and the report of a
// calculator that could not be started. Lines are separated by carriage returns.

#include <QString>

namespace voltaro {

QString PowerTip();
QString DaysPerYearTip();
QString CalculatorNotStarted();

} // namespace voltaro
