#include "host/ModuleStatements.h"

#include "data/Statements.h"
#include "devices/U_ParametrizacaoPeriferico.h"
#include "labels/Statements.h"
#include "screens/Statements.h"

namespace {

bool isQuery(const QString &text)
{
    return text.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

void addFolder(QList<ModuleStatement> &list, const QString &folder,
               const korva::db::StatementFolder &statements, const QStringList &names)
{
    for (const QString &name : names) {
        const QString text = statements.text(name);
        list.append({folder + u'/' + name, text, isQuery(text)});
    }
}

} // namespace

QList<ModuleStatement> moduleStatements()
{
    QList<ModuleStatement> list;
    addFolder(list, QStringLiteral("data"), korva::data::statements(),
              {QStringLiteral("GetDataHoraServidor"), QStringLiteral("GetEmpresa"),
               QStringLiteral("GetNomeEmpresa"), QStringLiteral("GetParametrosBDE"),
               QStringLiteral("GetParametrosBDEDelete"), QStringLiteral("SetEmpresa"),
               QStringLiteral("SetEmpresaLocal"), QStringLiteral("SetNlsParameters")});
    list.append({QStringLiteral("devices/CarregarParametrizacaoPeriferico"),
                 ComandoParametrizacaoPeriferico(0), true});
    // The item form is the default form with its filter replaced.
    list.append({QStringLiteral("devices/CarregarParametrizacaoPerifericoItem"),
                 ComandoParametrizacaoPeriferico(1), true});
    addFolder(list, QStringLiteral("labels"), korva::labels::statements(),
              {QStringLiteral("ParametroNumeroEtiqueta"), QStringLiteral("Q_Enderecamento"),
               QStringLiteral("Q_LoteEntrada"), QStringLiteral("Q_LoteEntradaDetalhe"),
               QStringLiteral("Q_Operacoes"), QStringLiteral("Q_ParametoCodigoBarras")});
    addFolder(list, QStringLiteral("screens"), korva::screens::statements(),
              {QStringLiteral("GravaInconsistencia"), QStringLiteral("MensagemErro"),
               QStringLiteral("Q_Inconsistencia"), QStringLiteral("ZeraInconsistencia")});
    return list;
}

QString compiledOnly(const QString &statement)
{
    QString body = statement.trimmed();
    if (!body.endsWith(u';'))
        body += u';';
    return QStringLiteral("BEGIN IF 1 = 0 THEN ") + body + QStringLiteral(" END IF; END;");
}
