#pragma once

namespace korva::report {

// Paper and margins of a report, in millimetres.
struct PageSetup
{
    double paperWidth = 210.0;
    double paperHeight = 297.0;
    double marginTop = 6.35;
    double marginLeft = 6.35;
    double marginRight = 6.35;
    double marginBottom = 6.35;

    double printableWidth() const { return paperWidth - marginLeft - marginRight; }
    double printableHeight() const { return paperHeight - marginTop - marginBottom; }
};

} // namespace korva::report
