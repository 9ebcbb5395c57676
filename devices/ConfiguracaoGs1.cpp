#include "devices/ConfiguracaoGs1.h"

#include "platform/settings/Settings.h"

#include <QRegularExpression>

namespace {

const QString chaveModo = QStringLiteral("barcode/gs1");
const QString chaveCaixa = QStringLiteral("barcode/gs1BoxNumber");
const QString chaveFabrica = QStringLiteral("barcode/gs1FactoryCode");
const QString chaveTolerancia = QStringLiteral("barcode/gs1WeightTolerance");

bool ehAi(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{2,4}$"));
    return digitos.match(texto).hasMatch();
}

void anotar(ConfiguracaoGs1 &configuracao, const QString &problema)
{
    if (!configuracao.erro.isEmpty())
        configuracao.erro += QStringLiteral("; ");
    configuracao.erro += problema;
}

void lerModo(ConfiguracaoGs1 &configuracao)
{
    const QString modo = korva::Settings::text(chaveModo, QStringLiteral("auto")).trimmed();
    if (modo.compare(QLatin1StringView("always"), Qt::CaseInsensitive) == 0)
        configuracao.modo = ConfiguracaoGs1::Modo::Sempre;
    else if (modo.compare(QLatin1StringView("never"), Qt::CaseInsensitive) == 0)
        configuracao.modo = ConfiguracaoGs1::Modo::Nunca;
    else if (modo.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) != 0)
        anotar(configuracao, chaveModo + QStringLiteral(" is \"") + modo +
                                 QStringLiteral("\"; it must be auto, always or never"));
}

void lerAi(ConfiguracaoGs1 &configuracao, const QString &chave, QString &ai, bool opcional)
{
    const QString valor = korva::Settings::text(chave, ai).trimmed();
    if ((opcional && valor.isEmpty()) || ehAi(valor))
        ai = valor;
    else
        anotar(configuracao, chave + QStringLiteral(" is \"") + valor +
                                 QStringLiteral("\"; it must be an application identifier of 2 "
                                                "to 4 digits"));
}

void lerTolerancia(ConfiguracaoGs1 &configuracao)
{
    const QString valor =
        korva::Settings::text(chaveTolerancia, QString::number(configuracao.toleranciaPeso))
            .trimmed();
    bool ok = false;
    const double tolerancia = valor.toDouble(&ok);
    if (ok && tolerancia >= 0 && tolerancia < 1000)
        configuracao.toleranciaPeso = tolerancia;
    else
        anotar(configuracao, chaveTolerancia + QStringLiteral(" is \"") + valor +
                                 QStringLiteral("\"; it must be kilograms, 0 or more, with a "
                                                "decimal point"));
}

} // namespace

ConfiguracaoGs1 CarregarConfiguracaoGs1()
{
    ConfiguracaoGs1 configuracao;
    lerModo(configuracao);
    lerAi(configuracao, chaveCaixa, configuracao.aiNumeroCaixa, false);
    lerAi(configuracao, chaveFabrica, configuracao.aiCodigoFabrica, true);
    lerTolerancia(configuracao);
    return configuracao;
}
