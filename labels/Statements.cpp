#include "labels/ComandosEtiqueta.h"

#include "platform/db/StatementResource.h"

static void registrarComandosEtiqueta()
{
    // The statements live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(sql_labels);
}

QString TextoComandoEtiqueta(const QString &nome)
{
    registrarComandosEtiqueta();
    return korva::db::statementResource(QStringLiteral(":/sql/labels/") + nome +
                                        QStringLiteral(".sql"));
}
