#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace korva::report {

enum class ElementKind
{
    Text,
    Field,
    Memo,
    Line,
    SystemVariable
};
enum class SystemVariable
{
    PageNumber,
    PrintDate
};

// One printable item of a band, placed in millimetres from the left margin and the band's top.
class ReportElement
{
public:
    static ReportElement text(const QString &name, const QString &text, const QRectF &geometry,
                              const QFont &font, Qt::Alignment alignment = Qt::AlignLeft);
    // A single line showing a field of the current row, cut at its box.
    static ReportElement field(const QString &name, const QString &fieldName,
                               const QRectF &geometry, const QFont &font,
                               Qt::Alignment alignment = Qt::AlignLeft);
    // Text wrapped at word boundaries over as many lines as it needs; from a field of the current
    // row, or from its own text when fieldName is empty.
    static ReportElement memo(const QString &name, const QString &fieldName, const QRectF &geometry,
                              const QFont &font);
    // Horizontal when the geometry has no height, vertical when it has no width.
    static ReportElement line(const QString &name, const QRectF &geometry,
                              double weightPoints = 0.75);
    static ReportElement systemVariable(const QString &name, SystemVariable variable,
                                        const QRectF &geometry, const QFont &font,
                                        Qt::Alignment alignment = Qt::AlignLeft);

    ElementKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    const QRectF &geometry() const { return m_geometry; }
    const QFont &font() const { return m_font; }
    Qt::Alignment alignment() const { return m_alignment; }
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const QString &fieldName() const { return m_fieldName; }
    SystemVariable variable() const { return m_variable; }
    double lineWeight() const { return m_lineWeight; }

private:
    ReportElement(ElementKind kind, const QString &name, const QRectF &geometry);

    ElementKind m_kind;
    QString m_name;
    QRectF m_geometry;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QString m_text;
    QString m_fieldName;
    SystemVariable m_variable = SystemVariable::PageNumber;
    double m_lineWeight = 0.75;
};

} // namespace korva::report
