/*
 * Builds the elements of a band through static factories. Each one calls the private constructor
 * with the kind, name and geometry, then fills in the members that its kind uses and leaves the
 * rest at the defaults set in the class. The kind has no setter, so it is fixed from then on.
 */
#include "platform/report/ReportElement.h"

namespace korva::report {

ReportElement::ReportElement(ElementKind kind, const QString &name, const QRectF &geometry)
    : m_kind(kind), m_name(name), m_geometry(geometry)
{
}

ReportElement ReportElement::text(const QString &name, const QString &text, const QRectF &geometry,
                                  const QFont &font, Qt::Alignment alignment)
{
    ReportElement element(ElementKind::Text, name, geometry);
    element.m_text = text;
    element.m_font = font;
    element.m_alignment = alignment;
    return element;
}

ReportElement ReportElement::field(const QString &name, const QString &fieldName,
                                   const QRectF &geometry, const QFont &font,
                                   Qt::Alignment alignment)
{
    ReportElement element(ElementKind::Field, name, geometry);
    element.m_fieldName = fieldName;
    element.m_font = font;
    element.m_alignment = alignment;
    return element;
}

ReportElement ReportElement::memo(const QString &name, const QString &fieldName,
                                  const QRectF &geometry, const QFont &font)
{
    // The alignment stays at its left default. A memo with an empty field name has no text yet and
    // needs setText() afterwards.
    ReportElement element(ElementKind::Memo, name, geometry);
    element.m_fieldName = fieldName;
    element.m_font = font;
    return element;
}

ReportElement ReportElement::line(const QString &name, const QRectF &geometry, double weightPoints)
{
    ReportElement element(ElementKind::Line, name, geometry);
    // Given in points, unlike the geometry, which is in millimetres.
    element.m_lineWeight = weightPoints;
    return element;
}

ReportElement ReportElement::systemVariable(const QString &name, SystemVariable variable,
                                            const QRectF &geometry, const QFont &font,
                                            Qt::Alignment alignment)
{
    ReportElement element(ElementKind::SystemVariable, name, geometry);
    // Stores which variable to show, not its value: the page number is known only during
    // rendering.
    element.m_variable = variable;
    element.m_font = font;
    element.m_alignment = alignment;
    return element;
}

void ReportElement::setText(const QString &text)
{
    // The field name is left as it is, so setting a text does not detach an element from its
    // field.
    m_text = text;
}

} // namespace korva::report
