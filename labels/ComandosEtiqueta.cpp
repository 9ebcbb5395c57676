#include "labels/ComandosEtiqueta.h"

#include <QFile>

#include <stdexcept>

static void registrarComandosEtiqueta()
{
    // The statements live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(sql_labels);
}

QString TextoComandoEtiqueta(const QString &nome)
{
    registrarComandosEtiqueta();
    QFile arquivo(QStringLiteral(":/sql/labels/") + nome + QStringLiteral(".sql"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement " + nome.toStdString());
    return QString::fromUtf8(arquivo.readAll());
}
