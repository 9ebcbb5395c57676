#include "labels/gs1/IdentificadoresGs1.h"

#include <QHash>

#include <stdexcept>

namespace korva::gs1 {

namespace {

// One row: the AIs `primeiro` to `ultimo` (the same for a single AI), the parts of the data field
// ('+' between parts, [..] an optional part, N/X/Y/Z and a length "6", "..20" or "1..6", a
// check after a comma), whether FNC1 must end the field, the data title, and whether the AI's
// last digit gives the decimals.
struct Linha
{
    const char *primeiro;
    const char *ultimo;
    const char *formato;
    bool separador;
    const char *titulo;
    bool decimal = false;
};

constexpr bool fnc1 = true;
constexpr bool semFnc1 = false;
constexpr bool decimal = true;

// The GS1 General Specifications' table of application identifiers.
const Linha tabela[] = {
    {"00", "00", "N18,csum", semFnc1, "SSCC"},
    {"01", "01", "N14,csum", semFnc1, "GTIN"},
    {"02", "02", "N14,csum", semFnc1, "CONTENT"},
    {"03", "03", "N14,csum", semFnc1, "MTO GTIN"},
    {"10", "10", "X..20", fnc1, "BATCH/LOT"},
    {"11", "11", "N6,yymmd0", semFnc1, "PROD DATE"},
    {"12", "12", "N6,yymmd0", semFnc1, "DUE DATE"},
    {"13", "13", "N6,yymmd0", semFnc1, "PACK DATE"},
    {"15", "15", "N6,yymmd0", semFnc1, "BEST BEFORE or BEST BY"},
    {"16", "16", "N6,yymmd0", semFnc1, "SELL BY"},
    {"17", "17", "N6,yymmd0", semFnc1, "USE BY OR EXPIRY"},
    {"20", "20", "N2", semFnc1, "VARIANT"},
    {"21", "21", "X..20", fnc1, "SERIAL"},
    {"22", "22", "X..20", fnc1, "CPV"},
    {"235", "235", "X..28", fnc1, "TPX"},
    {"240", "240", "X..30", fnc1, "ADDITIONAL ID"},
    {"241", "241", "X..30", fnc1, "CUST. PART No."},
    {"242", "242", "N..6", fnc1, "MTO VARIANT"},
    {"243", "243", "X..20", fnc1, "PCN"},
    {"250", "250", "X..30", fnc1, "SECONDARY SERIAL"},
    {"251", "251", "X..30", fnc1, "REF. TO SOURCE"},
    {"253", "253", "N13,csum+[X..17]", fnc1, "GDTI"},
    {"254", "254", "X..20", fnc1, "GLN EXTENSION COMPONENT"},
    {"255", "255", "N13,csum+[N..12]", fnc1, "GCN"},
    {"30", "30", "N..8", fnc1, "VAR. COUNT"},
    {"3100", "3105", "N6", semFnc1, "NET WEIGHT (kg)", decimal},
    {"3110", "3115", "N6", semFnc1, "LENGTH (m)", decimal},
    {"3120", "3125", "N6", semFnc1, "WIDTH (m)", decimal},
    {"3130", "3135", "N6", semFnc1, "HEIGHT (m)", decimal},
    {"3140", "3145", "N6", semFnc1, "AREA (m2)", decimal},
    {"3150", "3155", "N6", semFnc1, "NET VOLUME (l)", decimal},
    {"3160", "3165", "N6", semFnc1, "NET VOLUME (m3)", decimal},
    {"3200", "3205", "N6", semFnc1, "NET WEIGHT (lb)", decimal},
    {"3210", "3215", "N6", semFnc1, "LENGTH (in)", decimal},
    {"3220", "3225", "N6", semFnc1, "LENGTH (ft)", decimal},
    {"3230", "3235", "N6", semFnc1, "LENGTH (yd)", decimal},
    {"3240", "3245", "N6", semFnc1, "WIDTH (in)", decimal},
    {"3250", "3255", "N6", semFnc1, "WIDTH (ft)", decimal},
    {"3260", "3265", "N6", semFnc1, "WIDTH (yd)", decimal},
    {"3270", "3275", "N6", semFnc1, "HEIGHT (in)", decimal},
    {"3280", "3285", "N6", semFnc1, "HEIGHT (ft)", decimal},
    {"3290", "3295", "N6", semFnc1, "HEIGHT (yd)", decimal},
    {"3300", "3305", "N6", semFnc1, "GROSS WEIGHT (kg)", decimal},
    {"3310", "3315", "N6", semFnc1, "LENGTH (m), log", decimal},
    {"3320", "3325", "N6", semFnc1, "WIDTH (m), log", decimal},
    {"3330", "3335", "N6", semFnc1, "HEIGHT (m), log", decimal},
    {"3340", "3345", "N6", semFnc1, "AREA (m2), log", decimal},
    {"3350", "3355", "N6", semFnc1, "VOLUME (l), log", decimal},
    {"3360", "3365", "N6", semFnc1, "VOLUME (m3), log", decimal},
    {"3370", "3375", "N6", semFnc1, "KG PER m2", decimal},
    {"3400", "3405", "N6", semFnc1, "GROSS WEIGHT (lb)", decimal},
    {"3410", "3415", "N6", semFnc1, "LENGTH (in), log", decimal},
    {"3420", "3425", "N6", semFnc1, "LENGTH (ft), log", decimal},
    {"3430", "3435", "N6", semFnc1, "LENGTH (yd), log", decimal},
    {"3440", "3445", "N6", semFnc1, "WIDTH (in), log", decimal},
    {"3450", "3455", "N6", semFnc1, "WIDTH (ft), log", decimal},
    {"3460", "3465", "N6", semFnc1, "WIDTH (yd), log", decimal},
    {"3470", "3475", "N6", semFnc1, "HEIGHT (in), log", decimal},
    {"3480", "3485", "N6", semFnc1, "HEIGHT (ft), log", decimal},
    {"3490", "3495", "N6", semFnc1, "HEIGHT (yd), log", decimal},
    {"3500", "3505", "N6", semFnc1, "AREA (in2)", decimal},
    {"3510", "3515", "N6", semFnc1, "AREA (ft2)", decimal},
    {"3520", "3525", "N6", semFnc1, "AREA (yd2)", decimal},
    {"3530", "3535", "N6", semFnc1, "AREA (in2), log", decimal},
    {"3540", "3545", "N6", semFnc1, "AREA (ft2), log", decimal},
    {"3550", "3555", "N6", semFnc1, "AREA (yd2), log", decimal},
    {"3560", "3565", "N6", semFnc1, "NET WEIGHT (t oz)", decimal},
    {"3570", "3575", "N6", semFnc1, "NET VOLUME (oz)", decimal},
    {"3600", "3605", "N6", semFnc1, "NET VOLUME (qt)", decimal},
    {"3610", "3615", "N6", semFnc1, "NET VOLUME (gal.)", decimal},
    {"3620", "3625", "N6", semFnc1, "VOLUME (qt), log", decimal},
    {"3630", "3635", "N6", semFnc1, "VOLUME (gal.), log", decimal},
    {"3640", "3645", "N6", semFnc1, "VOLUME (in3)", decimal},
    {"3650", "3655", "N6", semFnc1, "VOLUME (ft3)", decimal},
    {"3660", "3665", "N6", semFnc1, "VOLUME (yd3)", decimal},
    {"3670", "3675", "N6", semFnc1, "VOLUME (in3), log", decimal},
    {"3680", "3685", "N6", semFnc1, "VOLUME (ft3), log", decimal},
    {"3690", "3695", "N6", semFnc1, "VOLUME (yd3), log", decimal},
    {"37", "37", "N..8", fnc1, "COUNT"},
    {"3900", "3909", "N..15", fnc1, "AMOUNT", decimal},
    {"3910", "3919", "N3+N..15", fnc1, "AMOUNT", decimal},
    {"3920", "3929", "N..15", fnc1, "PRICE", decimal},
    {"3930", "3939", "N3+N..15", fnc1, "PRICE", decimal},
    {"3940", "3943", "N4", fnc1, "PRCNT OFF", decimal},
    {"3950", "3955", "N6", fnc1, "PRICE/UoM", decimal},
    {"400", "400", "X..30", fnc1, "ORDER NUMBER"},
    {"401", "401", "X..30", fnc1, "GINC"},
    {"402", "402", "N17,csum", fnc1, "GSIN"},
    {"403", "403", "X..30", fnc1, "ROUTE"},
    {"410", "410", "N13,csum", semFnc1, "SHIP TO LOC"},
    {"411", "411", "N13,csum", semFnc1, "BILL TO"},
    {"412", "412", "N13,csum", semFnc1, "PURCHASE FROM"},
    {"413", "413", "N13,csum", semFnc1, "SHIP FOR LOC"},
    {"414", "414", "N13,csum", semFnc1, "LOC No."},
    {"415", "415", "N13,csum", semFnc1, "PAY TO"},
    {"416", "416", "N13,csum", semFnc1, "PROD/SERV LOC"},
    {"417", "417", "N13,csum", semFnc1, "PARTY"},
    {"420", "420", "X..20", fnc1, "SHIP TO POST"},
    {"421", "421", "N3+X..9", fnc1, "SHIP TO POST"},
    {"422", "422", "N3", fnc1, "ORIGIN"},
    {"423", "423", "N3+[N3]+[N3]+[N3]+[N3]", fnc1, "COUNTRY - INITIAL PROCESS."},
    {"424", "424", "N3", fnc1, "COUNTRY - PROCESS."},
    {"425", "425", "N3+[N3]+[N3]+[N3]+[N3]", fnc1, "COUNTRY - DISASSEMBLY"},
    {"426", "426", "N3", fnc1, "COUNTRY - FULL PROCESS"},
    {"427", "427", "X..3", fnc1, "ORIGIN SUBDIVISION"},
    {"4300", "4300", "X..35", fnc1, "SHIP TO COMP"},
    {"4301", "4301", "X..35", fnc1, "SHIP TO NAME"},
    {"4302", "4302", "X..70", fnc1, "SHIP TO ADD1"},
    {"4303", "4303", "X..70", fnc1, "SHIP TO ADD2"},
    {"4304", "4304", "X..70", fnc1, "SHIP TO SUB"},
    {"4305", "4305", "X..70", fnc1, "SHIP TO LOC"},
    {"4306", "4306", "X..70", fnc1, "SHIP TO REG"},
    {"4307", "4307", "X2", fnc1, "SHIP TO COUNTRY"},
    {"4308", "4308", "X..30", fnc1, "SHIP TO PHONE"},
    {"4309", "4309", "N20", fnc1, "SHIP TO GEO"},
    {"4310", "4310", "X..35", fnc1, "RTN TO COMP"},
    {"4311", "4311", "X..35", fnc1, "RTN TO NAME"},
    {"4312", "4312", "X..70", fnc1, "RTN TO ADD1"},
    {"4313", "4313", "X..70", fnc1, "RTN TO ADD2"},
    {"4314", "4314", "X..70", fnc1, "RTN TO SUB"},
    {"4315", "4315", "X..70", fnc1, "RTN TO LOC"},
    {"4316", "4316", "X..70", fnc1, "RTN TO REG"},
    {"4317", "4317", "X2", fnc1, "RTN TO COUNTRY"},
    {"4318", "4318", "X..20", fnc1, "RTN TO POST"},
    {"4319", "4319", "X..30", fnc1, "RTN TO PHONE"},
    {"4320", "4320", "X..35", fnc1, "SRV DESCRIPTION"},
    {"4321", "4321", "N1", fnc1, "DANGEROUS GOODS"},
    {"4322", "4322", "N1", fnc1, "AUTH LEAVE"},
    {"4323", "4323", "N1", fnc1, "SIG REQUIRED"},
    {"4324", "4324", "N10", fnc1, "NBEF DEL DT."},
    {"4325", "4325", "N10", fnc1, "NAFT DEL DT."},
    {"4326", "4326", "N6,yymmdd", fnc1, "REL DATE"},
    {"4330", "4330", "N6+[X1,hyphen]", fnc1, "MAX TEMP F"},
    {"4331", "4331", "N6+[X1,hyphen]", fnc1, "MAX TEMP C"},
    {"4332", "4332", "N6+[X1,hyphen]", fnc1, "MIN TEMP F"},
    {"4333", "4333", "N6+[X1,hyphen]", fnc1, "MIN TEMP C"},
    {"7001", "7001", "N13", fnc1, "NSN"},
    {"7002", "7002", "X..30", fnc1, "MEAT CUT"},
    {"7003", "7003", "N6,yymmdd+N4,hhmm", fnc1, "EXPIRY TIME"},
    {"7004", "7004", "N..4", fnc1, "ACTIVE POTENCY"},
    {"7005", "7005", "X..12", fnc1, "CATCH AREA"},
    {"7006", "7006", "N6,yymmdd", fnc1, "FIRST FREEZE DATE"},
    {"7007", "7007", "N6,yymmdd+[N6,yymmdd]", fnc1, "HARVEST DATE"},
    {"7008", "7008", "X..3", fnc1, "AQUATIC SPECIES"},
    {"7009", "7009", "X..10", fnc1, "FISHING GEAR TYPE"},
    {"7010", "7010", "X..2", fnc1, "PROD METHOD"},
    {"7011", "7011", "N6,yymmdd+[N4,hhmm]", fnc1, "TEST BY DATE"},
    {"7020", "7020", "X..20", fnc1, "REFURB LOT"},
    {"7021", "7021", "X..20", fnc1, "FUNC STAT"},
    {"7022", "7022", "X..20", fnc1, "REV STAT"},
    {"7023", "7023", "X..30", fnc1, "GIAI - ASSEMBLY"},
    {"7030", "7039", "N3+X..27", fnc1, "PROCESSOR # s"},
    {"7040", "7040", "N1+X3", fnc1, "UIC+EXT"},
    {"7041", "7041", "X..4", fnc1, "UFRGT UNIT TYPE"},
    {"710", "710", "X..20", fnc1, "NHRN PZN"},
    {"711", "711", "X..20", fnc1, "NHRN CIP"},
    {"712", "712", "X..20", fnc1, "NHRN CN"},
    {"713", "713", "X..20", fnc1, "NHRN DRN"},
    {"714", "714", "X..20", fnc1, "NHRN AIM"},
    {"715", "715", "X..20", fnc1, "NHRN NDC"},
    {"716", "716", "X..20", fnc1, "NHRN AIC"},
    {"7230", "7239", "X2+X..28", fnc1, "CERT # s"},
    {"7240", "7240", "X..20", fnc1, "PROTOCOL"},
    {"7241", "7241", "N2", fnc1, "AIDC MEDIA TYPE"},
    {"7242", "7242", "X..25", fnc1, "VCN"},
    {"7250", "7250", "N8,yyyymmdd", fnc1, "DOB"},
    {"7251", "7251", "N8,yyyymmdd+N4,hhmm", fnc1, "DOB TIME"},
    {"7252", "7252", "N1", fnc1, "BIO SEX"},
    {"7253", "7253", "X..40", fnc1, "FAMILY NAME"},
    {"7254", "7254", "X..40", fnc1, "GIVEN NAME"},
    {"7255", "7255", "X..10", fnc1, "SUFFIX"},
    {"7256", "7256", "X..90", fnc1, "FULL NAME"},
    {"7257", "7257", "X..70", fnc1, "PERSON ADDR"},
    {"7258", "7258", "N1+X1,slash+N1", fnc1, "BIRTH SEQUENCE"},
    {"7259", "7259", "X..40", fnc1, "BABY"},
    {"8001", "8001", "N14", fnc1, "DIMENSIONS"},
    {"8002", "8002", "X..20", fnc1, "CMT No."},
    {"8003", "8003", "N1,zero+N13,csum+[X..16]", fnc1, "GRAI"},
    {"8004", "8004", "X..30", fnc1, "GIAI"},
    {"8005", "8005", "N6", fnc1, "PRICE PER UNIT"},
    {"8006", "8006", "N14,csum+N2+N2", fnc1, "ITIP"},
    {"8007", "8007", "X..34", fnc1, "IBAN"},
    {"8008", "8008", "N8,yymmddhh+[N..4,mmss]", fnc1, "PROD TIME"},
    {"8009", "8009", "X..50", fnc1, "OPTSEN"},
    {"8010", "8010", "Y..30", fnc1, "CPID"},
    {"8011", "8011", "N..12", fnc1, "CPID SERIAL"},
    {"8012", "8012", "X..20", fnc1, "VERSION"},
    {"8013", "8013", "X..25", fnc1, "GMN"},
    {"8014", "8014", "X..25", fnc1, "MUDI"},
    {"8017", "8017", "N18,csum", fnc1, "GSRN - PROVIDER"},
    {"8018", "8018", "N18,csum", fnc1, "GSRN - RECIPIENT"},
    {"8019", "8019", "N..10", fnc1, "SRIN"},
    {"8020", "8020", "X..25", fnc1, "REF No."},
    {"8026", "8026", "N14,csum+N2+N2", fnc1, "ITIP CONTENT"},
    {"8030", "8030", "Z..90", fnc1, "DIGSIG"},
    {"8110", "8110", "X..70", fnc1, "-"},
    {"8111", "8111", "N4", fnc1, "POINTS"},
    {"8112", "8112", "X..70", fnc1, "-"},
    {"8200", "8200", "X..70", fnc1, "PRODUCT URL"},
    {"90", "90", "X..30", fnc1, "INTERNAL"},
    {"91", "99", "X..90", fnc1, "INTERNAL"},
};

Verificacao verificacaoDe(QStringView nome)
{
    static const QHash<QString, Verificacao> nomes{
        {QStringLiteral("csum"), Verificacao::DigitoGs1},
        {QStringLiteral("yymmdd"), Verificacao::Data},
        {QStringLiteral("yymmd0"), Verificacao::DataDiaZero},
        {QStringLiteral("yymmddhh"), Verificacao::DataHora},
        {QStringLiteral("yyyymmdd"), Verificacao::DataCompleta},
        {QStringLiteral("hhmm"), Verificacao::HoraMinuto},
        {QStringLiteral("mmss"), Verificacao::MinutoSegundo},
        {QStringLiteral("zero"), Verificacao::Zero},
        {QStringLiteral("hyphen"), Verificacao::Hifen},
        {QStringLiteral("slash"), Verificacao::Barra},
    };
    const auto encontrada = nomes.constFind(nome.toString());
    if (encontrada == nomes.constEnd())
        throw std::logic_error("GS1 table: unknown check " + nome.toString().toStdString());
    return *encontrada;
}

Conjunto conjuntoDe(QChar letra)
{
    switch (letra.unicode()) {
    case 'N':
        return Conjunto::N;
    case 'X':
        return Conjunto::X;
    case 'Y':
        return Conjunto::Y;
    case 'Z':
        return Conjunto::Z;
    default:
        throw std::logic_error("GS1 table: unknown character set");
    }
}

// "N6", "X..20", "[N..12]", "N13,csum".
Componente componenteDe(QStringView texto)
{
    Componente parte;
    if (texto.startsWith(u'[') && texto.endsWith(u']')) {
        parte.opcional = true;
        texto = texto.sliced(1, texto.size() - 2);
    }
    const qsizetype virgula = texto.indexOf(u',');
    if (virgula >= 0) {
        parte.verificacao = verificacaoDe(texto.sliced(virgula + 1));
        texto = texto.first(virgula);
    }
    if (texto.isEmpty())
        throw std::logic_error("GS1 table: empty part");
    parte.conjunto = conjuntoDe(texto.front());
    const QStringView comprimento = texto.sliced(1);
    const qsizetype pontos = comprimento.indexOf(u"..");
    bool ok = true;
    bool okMinimo = true;
    if (pontos < 0) {
        parte.maximo = comprimento.toInt(&ok);
        parte.minimo = parte.maximo;
    } else {
        parte.minimo = pontos == 0 ? 1 : comprimento.first(pontos).toInt(&okMinimo);
        parte.maximo = comprimento.sliced(pontos + 2).toInt(&ok);
    }
    if (!ok || !okMinimo || parte.minimo < 1 || parte.maximo < parte.minimo)
        throw std::logic_error("GS1 table: bad length");
    return parte;
}

IdentificadorGs1 identificadorDe(const Linha &linha, const QString &ai)
{
    IdentificadorGs1 identificador;
    identificador.ai = ai;
    identificador.titulo = QString::fromLatin1(linha.titulo);
    identificador.formato = QString::fromLatin1(linha.formato);
    for (const QStringView parte : QStringView(identificador.formato).split(u'+'))
        identificador.componentes.append(componenteDe(parte));
    identificador.exigeSeparador = linha.separador;
    if (linha.decimal)
        identificador.casasDecimais = ai.back().digitValue();
    return identificador;
}

QList<IdentificadorGs1> montarTabela()
{
    QList<IdentificadorGs1> todos;
    for (const Linha &linha : tabela) {
        const QString primeiro = QString::fromLatin1(linha.primeiro);
        const QString ultimo = QString::fromLatin1(linha.ultimo);
        const int inicio = primeiro.toInt();
        const int fim = ultimo.toInt();
        for (int numero = inicio; numero <= fim; ++numero)
            todos.append(identificadorDe(
                linha, QString::number(numero).rightJustified(primeiro.size(), u'0')));
    }
    return todos;
}

const QHash<QString, const IdentificadorGs1 *> &porDigitos()
{
    static const QHash<QString, const IdentificadorGs1 *> indice = [] {
        QHash<QString, const IdentificadorGs1 *> mapa;
        for (const IdentificadorGs1 &identificador : IdentificadoresGs1())
            mapa.insert(identificador.ai, &identificador);
        return mapa;
    }();
    return indice;
}

} // namespace

int IdentificadorGs1::comprimentoMaximo() const
{
    int total = 0;
    for (const Componente &parte : componentes)
        total += parte.maximo;
    return total;
}

const QList<IdentificadorGs1> &IdentificadoresGs1()
{
    static const QList<IdentificadorGs1> todos = montarTabela();
    return todos;
}

const IdentificadorGs1 *IdentificadorGs1De(QStringView ai)
{
    return porDigitos().value(ai.toString(), nullptr);
}

const IdentificadorGs1 *IdentificadorNoInicio(QStringView dados)
{
    // AIs are prefix-free: at most one of the three lengths names one.
    for (qsizetype digitos = 2; digitos <= 4 && digitos <= dados.size(); ++digitos) {
        if (const IdentificadorGs1 *encontrado = IdentificadorGs1De(dados.first(digitos)))
            return encontrado;
    }
    return nullptr;
}

} // namespace korva::gs1
