#pragma once

#include <QObject>
#include <QString>

namespace korva::ui {

// What a data-aware control reads: the display text of a field of the current record. The data
// layer implements it over its data sources.
class FieldSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldSource)

public:
    using QObject::QObject;
    ~FieldSource() override;

    // Empty when the data set is closed, has no current record or no such field.
    virtual QString displayText(const QString &fieldName) const = 0;

Q_SIGNALS:
    // The current record, its values or the data set's state changed.
    void recordChanged();
};

} // namespace korva::ui
