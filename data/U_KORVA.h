#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Shared database routines on Data_Base. Each runs its statements on a query of its own and
// raises the data-access layer's exception on a database failure.

// The company's registered name in upper case (letters a to z only); "<Todas>" for codes of 0 or
// less, without a query; empty when the company does not exist.
QString GetNomeEmpresa(double codigoEmpresa);
// The session's current company code as a 32-bit integer (0 when the session has none).
QVariant GetEmpresa();
// The database server's clock.
QDateTime GetDataHoraServidor();
// The workstation's name in upper case: the remote desktop client's name when usable, else the
// computer's own name. Never fails.
QString GetNomeEstacao();
// The host's connection parameters from the session table, one "NAME=value" line each ending in
// CR LF; their rows are deleted. Nothing is deleted when reading fails.
QString GetParametrosBDE();

// The station name of GetNomeEstacao for a value of "ClientName" and the computer's name.
QString NomeEstacao(const QString &clientName, const QString &computerName);
// Upper case of the letters a to z only; accented letters stay as they are.
QString MaiusculasAscii(const QString &texto);
