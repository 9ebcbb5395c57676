#include "labels/gs1/LeituraGs1.h"

#include "labels/gs1/IdentificadoresGs1.h"

#include <QDate>

#include <array>
#include <cmath>

namespace korva::gs1 {

namespace {

constexpr std::array<QStringView, 5> simbologiasGs1{u"]C1", u"]d2", u"]Q3", u"]e0", u"]J1"};

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool noConjunto(QChar c, Conjunto conjunto)
{
    const char16_t u = c.unicode();
    const bool letra = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    switch (conjunto) {
    case Conjunto::N:
        return ehDigito(c);
    case Conjunto::X:
        // CSET 82: ! " % & ' ( ) * + , - . / 0-9 : ; < = > ? A-Z _ a-z
        return letra || u == '!' || u == '"' || (u >= '%' && u <= '?') || u == '_';
    case Conjunto::Y:
        return (u >= 'A' && u <= 'Z') || ehDigito(c) || u == '#' || u == '-' || u == '/';
    case Conjunto::Z:
        return letra || ehDigito(c) || u == '-' || u == '_';
    }
    return false;
}

int digitos(QStringView texto)
{
    int valor = 0;
    for (const QChar c : texto)
        valor = valor * 10 + c.digitValue();
    return valor;
}

bool digitoVerificadorCorreto(QStringView numero)
{
    int soma = 0;
    int peso = 3;
    for (qsizetype i = numero.size() - 2; i >= 0; --i) {
        soma += numero.at(i).digitValue() * peso;
        peso = 4 - peso;
    }
    return (10 - soma % 10) % 10 == numero.back().digitValue();
}

bool dataValida(int ano, int mes, int dia, bool diaZero)
{
    if (mes < 1 || mes > 12)
        return false;
    if (dia == 0)
        return diaZero;
    return dia <= QDate(ano, mes, 1).daysInMonth();
}

bool horaValida(QStringView hhmm)
{
    return digitos(hhmm.first(2)) <= 23 && digitos(hhmm.sliced(2, 2)) <= 59;
}

bool verificacaoAtendida(QStringView valor, Verificacao verificacao, int anoReferencia)
{
    switch (verificacao) {
    case Verificacao::Nenhuma:
        return true;
    case Verificacao::DigitoGs1:
        return digitoVerificadorCorreto(valor);
    case Verificacao::Data:
    case Verificacao::DataDiaZero:
        return dataValida(AnoGs1(digitos(valor.first(2)), anoReferencia),
                          digitos(valor.sliced(2, 2)), digitos(valor.sliced(4, 2)),
                          verificacao == Verificacao::DataDiaZero);
    case Verificacao::DataHora:
        return verificacaoAtendida(valor.first(6), Verificacao::Data, anoReferencia) &&
               digitos(valor.sliced(6, 2)) <= 23;
    case Verificacao::DataCompleta:
        return digitos(valor.first(4)) >= 1 &&
               dataValida(digitos(valor.first(4)), digitos(valor.sliced(4, 2)),
                          digitos(valor.sliced(6, 2)), false);
    case Verificacao::HoraMinuto:
        return horaValida(valor);
    case Verificacao::MinutoSegundo:
        return (valor.size() == 2 || valor.size() == 4) && digitos(valor.first(2)) <= 59 &&
               (valor.size() == 2 || digitos(valor.sliced(2)) <= 59);
    case Verificacao::Zero:
        return valor == u"0";
    case Verificacao::Hifen:
        return valor == u"-";
    case Verificacao::Barra:
        return valor == u"/";
    }
    return false;
}

// Reads the parts of one data field; empty on success, else why not.
QString lerCampo(QStringView campo, const IdentificadorGs1 &identificador, int anoReferencia)
{
    qsizetype posicao = 0;
    for (const Componente &parte : identificador.componentes) {
        const qsizetype resta = campo.size() - posicao;
        if (resta == 0 && parte.opcional)
            break;
        const qsizetype tamanho =
            parte.fixo() ? parte.maximo : qMin<qsizetype>(resta, parte.maximo);
        if (resta < parte.minimo || tamanho > resta)
            return QStringLiteral("AI (%1): field too short").arg(identificador.ai);
        const QStringView valor = campo.sliced(posicao, tamanho);
        for (const QChar c : valor) {
            if (!noConjunto(c, parte.conjunto))
                return QStringLiteral("AI (%1): character not allowed").arg(identificador.ai);
        }
        if (!verificacaoAtendida(valor, parte.verificacao, anoReferencia))
            return QStringLiteral("AI (%1): check failed").arg(identificador.ai);
        posicao += tamanho;
    }
    if (posicao != campo.size())
        return QStringLiteral("AI (%1): field too long").arg(identificador.ai);
    return {};
}

// The end of the field that starts at `inicio`: its fixed length for an AI of predefined length,
// else the next GS or the end.
qsizetype fimDoCampo(QStringView dados, qsizetype inicio, const IdentificadorGs1 &identificador)
{
    if (!identificador.exigeSeparador)
        return qMin(dados.size(), inicio + identificador.comprimentoMaximo());
    const qsizetype separador = dados.indexOf(QChar(separadorGs), inicio);
    return separador < 0 ? dados.size() : separador;
}

} // namespace

bool TemIdentificadorSimbologiaGs1(QStringView leitura)
{
    for (const QStringView simbologia : simbologiasGs1) {
        if (leitura.startsWith(simbologia))
            return true;
    }
    return false;
}

bool PareceLeituraGs1(QStringView leitura)
{
    return TemIdentificadorSimbologiaGs1(leitura) || leitura.contains(QChar(separadorGs));
}

QStringView SemIdentificadorSimbologia(QStringView leitura)
{
    return TemIdentificadorSimbologiaGs1(leitura) ? leitura.sliced(3) : leitura;
}

int AnoGs1(int doisDigitos, int anoReferencia)
{
    const int seculo = anoReferencia - anoReferencia % 100;
    const int diferenca = doisDigitos - anoReferencia % 100;
    if (diferenca >= 51)
        return seculo - 100 + doisDigitos;
    if (diferenca <= -50)
        return seculo + 100 + doisDigitos;
    return seculo + doisDigitos;
}

std::optional<double> ElementoGs1::numero() const
{
    if (!identificador || identificador->casasDecimais < 0)
        return std::nullopt;
    // The amount follows the currency code where the AI carries one.
    const QStringView digitosValor =
        identificador->componentes.size() > 1 ? QStringView(valor).sliced(3) : QStringView(valor);
    return digitosValor.toDouble() / std::pow(10.0, identificador->casasDecimais);
}

std::optional<DataGs1> ElementoGs1::data(int anoReferencia) const
{
    if (!identificador || identificador->componentes.isEmpty())
        return std::nullopt;
    const Verificacao primeira = identificador->componentes.front().verificacao;
    if (primeira != Verificacao::Data && primeira != Verificacao::DataDiaZero &&
        primeira != Verificacao::DataHora)
        return std::nullopt;
    const QStringView texto(valor);
    return DataGs1{AnoGs1(digitos(texto.first(2)), anoReferencia), digitos(texto.sliced(2, 2)),
                   digitos(texto.sliced(4, 2))};
}

LeituraGs1 LeituraGs1::ler(QStringView dados, int anoReferencia)
{
    LeituraGs1 leitura;
    const auto falha = [&leitura](const QString &erro) {
        leitura.m_elementos.clear();
        leitura.m_erro = erro;
        return leitura;
    };
    if (dados.isEmpty())
        return falha(QStringLiteral("no element"));
    qsizetype posicao = 0;
    while (posicao < dados.size()) {
        const IdentificadorGs1 *identificador = IdentificadorNoInicio(dados.sliced(posicao));
        if (!identificador)
            return falha(QStringLiteral("unknown application identifier at %1").arg(posicao + 1));
        const qsizetype inicio = posicao + identificador->ai.size();
        const qsizetype fim = fimDoCampo(dados, inicio, *identificador);
        const QStringView campo = dados.sliced(inicio, fim - inicio);
        const QString erro = lerCampo(campo, *identificador, anoReferencia);
        if (!erro.isEmpty())
            return falha(erro);
        if (const ElementoGs1 *anterior = leitura.elemento(identificador->ai)) {
            if (anterior->valor != campo)
                return falha(
                    QStringLiteral("AI (%1) twice with different values").arg(identificador->ai));
        } else {
            leitura.m_elementos.append({identificador, identificador->ai, campo.toString()});
        }
        posicao = fim;
        // One GS ends a field; after the last one it may end the reading too.
        if (posicao < dados.size() && dados.at(posicao) == QChar(separadorGs))
            ++posicao;
        if (posicao < dados.size() && dados.at(posicao) == QChar(separadorGs))
            return falha(QStringLiteral("empty element at %1").arg(posicao + 1));
    }
    return leitura;
}

const ElementoGs1 *LeituraGs1::elemento(QStringView ai) const
{
    for (const ElementoGs1 &candidato : m_elementos) {
        if (candidato.ai == ai)
            return &candidato;
    }
    return nullptr;
}

const ElementoGs1 *LeituraGs1::primeiro(std::initializer_list<QStringView> ais) const
{
    for (const QStringView ai : ais) {
        if (const ElementoGs1 *encontrado = elemento(ai))
            return encontrado;
    }
    return nullptr;
}

} // namespace korva::gs1
