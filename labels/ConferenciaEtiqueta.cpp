#include "labels/ConferenciaEtiqueta.h"

#include "labels/gs1/IdentificadoresGs1.h"
#include "labels/gs1/LeituraGs1.h"
#include "platform/db/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;
namespace gs1 = korva::gs1;
namespace format = korva::db::format;

namespace {

constexpr double quilosPorLibra = 0.45359237;
const QString formatoPeso = u"##,###,##0.000"_s;
const QString vazio = u"vazio"_s;

QString divergencia(const QString &item, const QString &etiqueta, const QString &sistema)
{
    return item + u' ' + etiqueta + u" na etiqueta, "_s + sistema + u" no sistema"_s;
}

QString textoData(const QDate &data, const QString &picture,
                  const korva::db::FormatSettings &formato)
{
    return format::formatDateTime(QDateTime(data, QTime(0, 0)), picture, formato);
}

void conferirPeso(QStringList &divergencias, const gs1::LeituraGs1 &etiqueta,
                  const QVariant &sistema, double tolerancia,
                  const korva::db::FormatSettings &formato)
{
    const gs1::ElementoGs1 *quilos =
        etiqueta.primeiro({u"3100", u"3101", u"3102", u"3103", u"3104", u"3105"});
    const gs1::ElementoGs1 *libras =
        quilos ? nullptr
               : etiqueta.primeiro({u"3200", u"3201", u"3202", u"3203", u"3204", u"3205"});
    if (!quilos && !libras)
        return;
    const double peso = quilos ? *quilos->numero() : *libras->numero() * quilosPorLibra;
    // Thousandths of a gram keep a difference equal to the tolerance from counting as beyond it.
    const auto miligramas = [](double quilogramas) { return std::llround(quilogramas * 1e6); };
    if (!sistema.isNull() &&
        std::llabs(miligramas(peso) - miligramas(sistema.toDouble())) <= miligramas(tolerancia))
        return;
    QString naEtiqueta = format::formatFloat(peso, formatoPeso, formato);
    if (libras) {
        const QString casas(libras->identificador->casasDecimais, u'0');
        naEtiqueta =
            format::formatFloat(*libras->numero(),
                                casas.isEmpty() ? u"#,##0"_s : u"#,##0."_s + casas, formato) +
            u" lb ("_s + naEtiqueta + u')';
    }
    divergencias << divergencia(
        u"Peso Líquido"_s, naEtiqueta,
        sistema.isNull() ? vazio : format::formatFloat(sistema.toDouble(), formatoPeso, formato));
}

void conferirData(QStringList &divergencias, const QString &item, const gs1::ElementoGs1 *elemento,
                  const QVariant &sistema, int anoReferencia,
                  const korva::db::FormatSettings &formato)
{
    if (!elemento)
        return;
    const gs1::DataGs1 data = *elemento->data(anoReferencia);
    const QDate naBase = sistema.isNull() ? QDate() : sistema.toDateTime().date();
    if (naBase.isValid() && naBase.year() == data.ano && naBase.month() == data.mes &&
        (data.dia == 0 || naBase.day() == data.dia))
        return;
    const QString naEtiqueta =
        data.dia == 0
            ? textoData(QDate(data.ano, data.mes, 1), u"mm/yyyy"_s, formato)
            : textoData(QDate(data.ano, data.mes, data.dia), formato.shortDateFormat, formato);
    divergencias << divergencia(
        item, naEtiqueta,
        naBase.isValid() ? textoData(naBase, formato.shortDateFormat, formato) : vazio);
}

void conferirLote(QStringList &divergencias, const gs1::LeituraGs1 &etiqueta,
                  const QString &sistema)
{
    const gs1::ElementoGs1 *lote = etiqueta.elemento(u"10");
    if (!lote)
        return;
    // The lookup gives the lot's number and description joined by " - ".
    const qsizetype separador = sistema.indexOf(u" - "_s);
    const QString numero = (separador < 0 ? sistema : sistema.first(separador)).trimmed();
    if (numero == lote->valor)
        return;
    divergencias << divergencia(u"Lote"_s, lote->valor, numero.isEmpty() ? vazio : numero);
}

} // namespace

QStringList DivergenciasEtiqueta(const gs1::LeituraGs1 &etiqueta, const CaixaNoSistema &caixa,
                                 double toleranciaPeso, int anoReferencia,
                                 const korva::db::FormatSettings &formato)
{
    QStringList divergencias;
    conferirPeso(divergencias, etiqueta, caixa.pesoLiquido, toleranciaPeso, formato);
    conferirData(divergencias, u"Data Produção"_s, etiqueta.elemento(u"11"), caixa.dataProducao,
                 anoReferencia, formato);
    conferirData(divergencias, u"Data Validade"_s, etiqueta.primeiro({u"17", u"15"}),
                 caixa.dataValidade, anoReferencia, formato);
    conferirLote(divergencias, etiqueta, caixa.lote);
    return divergencias;
}

QString MensagemDivergencia(const QStringList &divergencias)
{
    return u"Etiqueta diverge do sistema: "_s + divergencias.join(u"; "_s);
}
