#include "platform/report/BandLayout.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/FieldText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace korva::report {

namespace {

// Absorbs rounding when a line ends exactly at the bottom of the room left.
constexpr qreal kFitTolerance = 0.01;

int linesInside(const WrappedText &text, qreal boxHeight)
{
    qreal bottom = 0;
    int count = 0;
    while (count < text.lineCount() && bottom + text.lineHeight(count) <= boxHeight + kFitTolerance)
        bottom += text.lineHeight(count++);
    return std::max(count, std::min(1, text.lineCount()));
}

} // namespace

BandLayout::BandLayout(const ReportBand &band, const DataPipeline *row, const QString &dateFormat,
                       const DeviceScale &scale)
    : m_band(band), m_row(row), m_dateFormat(dateFormat), m_scale(scale)
{
    for (const ReportElement &element : band.elements()) {
        if (element.kind() != ElementKind::Memo)
            continue;
        Memo memo;
        memo.element = &element;
        const QString text = element.fieldName().isEmpty() ? element.text() : fieldValue(element);
        memo.text = std::make_unique<WrappedText>(
            text, deviceFont(element), m_scale.width(element.geometry().width()), m_scale.device);
        memo.lastLine = band.stretches()
                            ? memo.text->lineCount()
                            : linesInside(*memo.text, m_scale.height(element.geometry().height()));
        m_memos.push_back(std::move(memo));
    }
}

BandLayout::~BandLayout() = default;

qreal BandLayout::designHeight() const
{
    return m_scale.height(m_band.height());
}

qreal BandLayout::naturalHeight() const
{
    qreal height = designHeight();
    if (!m_band.stretches())
        return height;
    for (const Memo &memo : m_memos) {
        const qreal bottom = m_scale.height(memo.element->geometry().top()) + memo.text->height() +
                             gapBelow(*memo.element);
        height = std::max(height, bottom);
    }
    return height;
}

qreal BandLayout::paintPiece(QPainter &painter, qreal top, qreal available, bool freshPage,
                             const PageContext &page)
{
    qreal used = 0;
    if (m_firstPiece) {
        paintFixedElements(painter, top, page);
        used = designHeight();
    }
    m_finished = true;
    for (Memo &memo : m_memos) {
        if (memo.nextLine >= memo.lastLine && !m_firstPiece)
            continue;
        qreal bottom = paintMemo(painter, memo, top, available, freshPage);
        if (memo.nextLine < memo.lastLine)
            m_finished = false;
        else
            bottom += gapBelow(*memo.element);
        used = std::max(used, bottom);
    }
    m_firstPiece = false;
    return used;
}

void BandLayout::paintFixedElements(QPainter &painter, qreal top, const PageContext &page) const
{
    for (const ReportElement &element : m_band.elements()) {
        switch (element.kind()) {
        case ElementKind::Text:
            paintText(painter, element, element.text(), top, false);
            break;
        case ElementKind::Field:
            paintText(painter, element, fieldValue(element), top, true);
            break;
        case ElementKind::SystemVariable:
            paintText(painter, element,
                      element.variable() == SystemVariable::PageNumber
                          ? QString::number(page.pageNumber)
                          : page.printDate,
                      top, false);
            break;
        case ElementKind::Line:
            paintLine(painter, element, top);
            break;
        case ElementKind::Memo:
            break;
        }
    }
}

void BandLayout::paintText(QPainter &painter, const ReportElement &element, const QString &text,
                           qreal top, bool clip) const
{
    const QFont font = deviceFont(element);
    QRectF box = m_scale.box(element.geometry(), top);
    box.setHeight(std::max(box.height(), QFontMetricsF(font, m_scale.device).height()));
    int flags = int(element.alignment()) | Qt::TextSingleLine;
    if (!(element.alignment() & Qt::AlignVertical_Mask))
        flags |= Qt::AlignTop;
    if (!clip)
        flags |= Qt::TextDontClip;
    painter.setFont(font);
    painter.drawText(box, flags, text);
}

void BandLayout::paintLine(QPainter &painter, const ReportElement &element, qreal top) const
{
    const QRectF box = m_scale.box(element.geometry(), top);
    painter.setPen(QPen(Qt::black, m_scale.points(element.lineWeight())));
    if (element.geometry().height() <= 0)
        painter.drawLine(QLineF(box.left(), box.top(), box.right(), box.top()));
    else
        painter.drawLine(QLineF(box.left(), box.top(), box.left(), box.bottom()));
    painter.setPen(QPen(Qt::black));
}

qreal BandLayout::paintMemo(QPainter &painter, Memo &memo, qreal top, qreal available,
                            bool forceLine)
{
    const QRectF &geometry = memo.element->geometry();
    const qreal memoTop = m_firstPiece ? m_scale.height(geometry.top()) : 0;
    const int from = memo.nextLine;
    qreal bottom = memoTop;
    while (memo.nextLine < memo.lastLine) {
        const qreal lineHeight = memo.text->lineHeight(memo.nextLine);
        const bool fits = bottom + lineHeight <= available + kFitTolerance;
        if (!fits && !(forceLine && memo.nextLine == from))
            break;
        bottom += lineHeight;
        ++memo.nextLine;
    }
    painter.setFont(deviceFont(*memo.element));
    memo.text->draw(painter, QPointF(m_scale.x(geometry.left()), top + memoTop), from,
                    memo.nextLine);
    return bottom;
}

qreal BandLayout::gapBelow(const ReportElement &memo) const
{
    const QRectF &geometry = memo.geometry();
    return std::max(0.0, m_scale.height(m_band.height() - geometry.bottom()));
}

QString BandLayout::fieldValue(const ReportElement &element) const
{
    return m_row ? fieldText(m_row->value(element.fieldName()), m_dateFormat) : QString();
}

QFont BandLayout::deviceFont(const ReportElement &element) const
{
    return QFont(element.font(), m_scale.device);
}

} // namespace korva::report
