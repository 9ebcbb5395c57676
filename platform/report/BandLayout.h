#pragma once

#include "platform/report/DeviceScale.h"
#include "platform/report/ReportBand.h"
#include "platform/report/WrappedText.h"

#include <memory>
#include <vector>

class QPainter;

namespace korva::report {

class DataPipeline;

// What changes from page to page in a band's texts.
struct PageContext
{
    int pageNumber = 1;
    QString printDate;
};

// One band laid out for the current row, printed whole or in pieces across pages.
class BandLayout
{
public:
    // row may be null when there is no current row: fields then print empty.
    BandLayout(const ReportBand &band, const DataPipeline *row, const QString &dateFormat,
               const DeviceScale &scale);
    ~BandLayout();

    // Height in pixels with every memo line, for a band that stretches; its design height
    // otherwise.
    qreal naturalHeight() const;
    qreal designHeight() const;
    bool finished() const { return m_finished; }
    // Paints what fits into `available` pixels below `top` and returns the height used. On a fresh
    // page at least one memo line is printed, so that a band always makes progress.
    qreal paintPiece(QPainter &painter, qreal top, qreal available, bool freshPage,
                     const PageContext &page);

private:
    struct Memo
    {
        const ReportElement *element = nullptr;
        std::unique_ptr<WrappedText> text;
        int nextLine = 0;
        int lastLine = 0;
    };

    void paintFixedElements(QPainter &painter, qreal top, const PageContext &page) const;
    void paintText(QPainter &painter, const ReportElement &element, const QString &text, qreal top,
                   bool clip) const;
    void paintLine(QPainter &painter, const ReportElement &element, qreal top) const;
    qreal paintMemo(QPainter &painter, Memo &memo, qreal top, qreal available, bool forceLine);
    qreal gapBelow(const ReportElement &memo) const;
    QString fieldValue(const ReportElement &element) const;
    QFont deviceFont(const ReportElement &element) const;

    const ReportBand &m_band;
    const DataPipeline *m_row;
    QString m_dateFormat;
    DeviceScale m_scale;
    std::vector<Memo> m_memos;
    bool m_firstPiece = true;
    bool m_finished = false;
};

} // namespace korva::report
