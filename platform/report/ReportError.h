#pragma once

#include <stdexcept>

namespace korva::report {

// A report that cannot be printed: no printer, an unwritable file, a layout that does not fit.
class ReportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace korva::report
