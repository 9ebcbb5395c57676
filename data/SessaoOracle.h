#pragma once

#include "platform/db/Forward.h"

#include <QString>

// The statements that prepare a session the module opened itself, on a query bound to `alias`:
// the role KORVA_USER with the password of the setting role/password, the session's national
// language settings, and the connection's DEFAULT COMPANY (1 when missing or not a number) as the
// current company, bound through the statement file `empresaStatement`.
void PrepararSessaoOracle(korva::db::Database &connection, const QString &alias,
                          const QString &empresaStatement);

// The company code of a DEFAULT COMPANY text read with the module's decimal separator.
double EmpresaPadrao(const QString &texto);
// SET ROLE KORVA_USER IDENTIFIED BY the quoted password; throws std::runtime_error when the
// password is missing or holds a double quote or a control character.
QString ComandoHabilitarPapel(const QString &senha);
