#pragma once

#include <QString>

namespace datalinks {

// A property left out of a reading or a writing: its value could not reach the driver intact, or
// the driver manager would not use it. The reason describes the problem and never contains the
// value.
struct QuotingWarning
{
    QString keyword;
    QString reason;
    friend bool operator==(const QuotingWarning &, const QuotingWarning &) = default;
};

} // namespace datalinks
