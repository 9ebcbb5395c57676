/*
 * Remembers the last text read. An operator's edit clears the mark through textEdited, which
 * setText does not emit; a change made by code is found by comparing texts.
 */
#include "labels/CampoLido.h"

#include <QLineEdit>

CampoLido::CampoLido(QLineEdit *campo)
    : m_campo(campo),
      m_edicao(QObject::connect(campo, &QLineEdit::textEdited, campo, [this] { m_lido = false; }))
{
}

CampoLido::~CampoLido()
{
    // The connection's context is the field, not this object, so without this the lambda could run
    // on a destroyed object.
    QObject::disconnect(m_edicao);
}

void CampoLido::lembrar()
{
    m_texto = m_campo->text();
    m_lido = true;
}

bool CampoLido::jaLido() const
{
    return m_lido && m_campo->text() == m_texto;
}
