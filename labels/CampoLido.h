#pragma once

#include <QMetaObject>
#include <QString>

class QLineEdit;

// What the last reading left in the code field, so that leaving the field does not read it again;
// an edit by the operator makes the field's text new again.
class CampoLido final
{
public:
    explicit CampoLido(QLineEdit *campo);
    ~CampoLido();
    Q_DISABLE_COPY_MOVE(CampoLido)

    // The field's text as it stands is the one read.
    void lembrar();
    bool jaLido() const;

private:
    QLineEdit *m_campo;
    QMetaObject::Connection m_edicao;
    QString m_texto;
    bool m_lido = false;
};
