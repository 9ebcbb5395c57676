#include "hostdb/generator/ReferenceData.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/PlantCalendar.h"
#include "hostdb/generator/TableWriter.h"

namespace hostdb {

namespace {

QStringList columns(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const char *const customerNames[] = {"Supermercados Bom Preço Ltda",
                                     "Casa de Carnes Boi Gordo",
                                     "Atacadão Central S.A.",
                                     "Restaurante Fogo de Chão",
                                     "Distribuidora Sul Carnes",
                                     "Mercado São Jorge",
                                     "Churrascaria Gaúcha Ltda",
                                     "Hipermercado Estrela",
                                     "Açougue Real",
                                     "Rede Econômica"};
const char *const supplierNames[] = {"Frigorífico Vale Verde", "Agropecuária Três Irmãos",
                                     "Frigorífico Bom Retiro", "Cooperativa Rural Alvorada",
                                     "Frigorífico Pantanal",   "Carnes Santa Fé Ltda"};

struct ProductLists
{
    QList<ReferenceData::Product> boneless, quarters, offal;
};

const ProductLists &productLists()
{
    static const ProductLists lists = [] {
        ProductLists l;
        const auto add = [](QList<ReferenceData::Product> &list, qint64 sequencial,
                            const char *descricao, const char *classe, qint64 almoxarifado) {
            list.append(ReferenceData::Product{sequencial, 10000 + sequencial, text(descricao),
                                               text(classe), almoxarifado});
        };
        add(l.boneless, 101, "PICANHA BOVINA RESFRIADA", "CSO", 101);
        add(l.boneless, 102, "CONTRA FILÉ BOVINO RESFRIADO", "CSO", 101);
        add(l.boneless, 103, "ALCATRA COMPLETA BOVINA", "CSO", 101);
        add(l.boneless, 104, "FRALDINHA BOVINA RESFRIADA", "CSO", 101);
        add(l.boneless, 105, "MAMINHA BOVINA RESFRIADA", "CSO", 101);
        add(l.boneless, 106, "COXÃO MOLE BOVINO CONGELADO", "CSO", 102);
        add(l.boneless, 107, "PATINHO BOVINO CONGELADO", "CSO", 102);
        add(l.boneless, 108, "ACÉM BOVINO CONGELADO", "CSO", 102);
        add(l.boneless, 109, "CUPIM BOVINO RESFRIADO", "CSO", 101);
        add(l.boneless, 110, "MÚSCULO TRASEIRO BOVINO", "CSO", 102);
        add(l.quarters, 201, "QUARTO TRASEIRO BOVINO", "CCO", 101);
        add(l.quarters, 202, "QUARTO DIANTEIRO BOVINO", "CCO", 101);
        add(l.quarters, 203, "PONTA DE AGULHA BOVINA", "CCO", 101);
        add(l.offal, 301, "FÍGADO BOVINO CONGELADO", "MIU", 104);
        add(l.offal, 302, "CORAÇÃO BOVINO CONGELADO", "MIU", 104);
        add(l.offal, 303, "LÍNGUA BOVINA CONGELADA", "MIU", 104);
        add(l.offal, 304, "RABO BOVINO CONGELADO", "MIU", 104);
        return l;
    }();
    return lists;
}

} // namespace

ReferenceData::ReferenceData(DatabaseWriter &writer, const PlantCalendar &calendar)
    : m_writer(writer), m_calendar(calendar)
{
}

const QList<ReferenceData::Product> &ReferenceData::products(const QString &classificacao)
{
    if (classificacao == QLatin1String("CCO"))
        return productLists().quarters;
    if (classificacao == QLatin1String("MIU"))
        return productLists().offal;
    return productLists().boneless;
}

void ReferenceData::write()
{
    writeCompanies();
    writeWarehouses();
    writeProducts();
    writeProductionTables();
    writeSlaughter();
    writePartners();
    writeReasons();
    writeLayouts();
    writeWorkstations();
    writeErrorTranslations();
    writePendingPostings();
}

void ReferenceData::writeCompanies()
{
    TableWriter empresa(m_writer.handle(), QStringLiteral("KORVA_FIS.EMPRESA"),
                        columns("CODIGO_EMPRESA RAZAO_SOCIAL"));
    empresa.row({1, text("Frigorífico Korva S.A.")});
    empresa.row({2, text("Korva Alimentos Ltda - Filial Sul")});
    empresa.row({3, text("Korva Logística e Armazéns Ltda")});
    // Company 2 prints its factory code as part of the box number; company 3 has no numbering.
    TableWriter numbering(m_writer.handle(), QStringLiteral("KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA"),
                          columns("CODIGO_EMPRESA IMPRIME_EMPRESA"));
    numbering.row({1, 0});
    numbering.row({2, 1});
}

void ReferenceData::writeWarehouses()
{
    TableWriter almoxarifado(m_writer.handle(), QStringLiteral("KORVA_MAT.ALMOXARIFADO"),
                             columns("CODIGO_ALMOXARIFADO NOME"));
    almoxarifado.row({101, text("Câmara de Resfriados")});
    almoxarifado.row({102, text("Túnel de Congelamento")});
    almoxarifado.row({103, text("Expedição")});
    almoxarifado.row({104, text("Miúdos Congelados")});
    almoxarifado.row({105, text("Produtos de Terceiros")});
    almoxarifado.row({106, text("Armazém Geral Externo")});
    TableWriter camara(m_writer.handle(), QStringLiteral("KORVA_MAT.CAMARA"),
                       columns("ID_CAMARA DESCRICAO"));
    const char *const roomNames[] = {"Resfriados 0°C",   "Resfriados 2°C", "Congelados -18°C",
                                     "Congelados -25°C", "Miúdos -18°C",   "Expedição 4°C"};
    for (int room = 1; room <= rooms; ++room)
        camara.row({room, QStringLiteral("Câmara %1 - %2")
                              .arg(room, 2, 10, QLatin1Char('0'))
                              .arg(text(roomNames[room - 1]))});
    TableWriter endereco(m_writer.handle(), QStringLiteral("KORVA_MAT.ENDERECO_ALMOXARIFADO"),
                         columns("ID_ENDERECO_ALMOXARIFADO ID_CAMARA DESCRICAO"));
    for (int index = 0; index < rooms * addressesPerRoom; ++index) {
        const qint64 id = address(index);
        const int slot = index % addressesPerRoom;
        endereco.row({id, roomOfAddress(id),
                      QStringLiteral("C%1-R%2-N%3")
                          .arg(roomOfAddress(id), 2, 10, QLatin1Char('0'))
                          .arg(slot / 4 + 1, 2, 10, QLatin1Char('0'))
                          .arg(slot % 4 + 1)});
    }
}

void ReferenceData::writeProducts()
{
    TableWriter material(m_writer.handle(), QStringLiteral("KORVA_MAT.MATERIAL"),
                         columns("CODIGO_MATERIAL CODIGO_ALMOXARIFADO"));
    TableWriter produto(
        m_writer.handle(), QStringLiteral("KORVA_VEN.PRODUTO"),
        columns("SEQUENCIAL_PRODUTO CODIGO_PRODUTO DESCRICAO CODIGO_MATERIAL TIPO_CLASSIFICACAO"));
    const ProductLists &lists = productLists();
    for (const QList<Product> *list : {&lists.boneless, &lists.quarters, &lists.offal}) {
        for (const Product &p : *list) {
            material.row({5000 + p.sequencial, p.almoxarifado});
            produto.row(
                {p.sequencial, p.codigo, p.descricao, 5000 + p.sequencial, p.classificacao});
        }
    }
}

void ReferenceData::writeProductionTables()
{
    TableWriter familia(m_writer.handle(), QStringLiteral("KORVA_PCP.FAMILIA"),
                        columns("ID_FAMILIA CODIGO_FAMILIA DESCRICAO"));
    familia.row({1, 10, text("Cortes Nobres")});
    familia.row({2, 20, text("Cortes do Dianteiro")});
    familia.row({3, 30, text("Miúdos")});
    TableWriter linha(m_writer.handle(), QStringLiteral("KORVA_PCP.LINHA_PRODUCAO"),
                      columns("ID_LINHA_PRODUCAO DESCRICAO"));
    linha.row({BoningOne, text("Desossa 1")});
    linha.row({BoningTwo, text("Desossa 2")});
    linha.row({Offal, text("Miúdos")});
    linha.row({Quartering, text("Quarteio")});
    TableWriter tabela(m_writer.handle(), QStringLiteral("KORVA_PCP.TABELA_PCP"),
                       columns("ID_TABELA_PCP CODIGO_EMPRESA DATA_PROGRAMACAO DESCRICAO "
                               "ID_FAMILIA ID_LINHA_PRODUCAO"));
    TableWriter item(m_writer.handle(), QStringLiteral("KORVA_PCP.ITEM_TABELA_PCP"),
                     columns("ID_ITEM_TABELA_PCP ID_TABELA_PCP DATA_ETIQUETA"));
    TableWriter ordem(m_writer.handle(), QStringLiteral("KORVA_PCP.ORDEM_PRODUCAO"),
                      columns("ID_ORDEM_PRODUCAO ID_TABELA_PCP"));
    TableWriter lote(m_writer.handle(), QStringLiteral("KORVA_PCP.PARAMETRO_LOTE"),
                     columns("ID_PARAMETRO_LOTE NUMERO_LOTE DESCRICAO"));
    const char *const lineNames[] = {"", "Desossa 1", "Desossa 2", "Miúdos", "Quarteio"};
    const QVariant families[] = {{}, 1, 2, 3, {}};
    for (int day = 0; day < m_calendar.days(); ++day) {
        const QString date = m_calendar.dayStart(day);
        for (Line l : {BoningOne, BoningTwo, Offal, Quartering}) {
            const qint64 id = tabelaPcp(day, l);
            tabela.row({id, 1, date,
                        QString(text(lineNames[l]) + QStringLiteral(" - ") + date.left(10)),
                        families[l], int(l)});
            item.row({id, id, m_calendar.at(day, 6 * 3600)});
            ordem.row({id, id});
        }
        lote.row({parametroLote(day), numeroLote(day),
                  QString(QStringLiteral("Lote de produção de ") + date.left(10))});
    }
}

void ReferenceData::writeSlaughter()
{
    TableWriter destino(m_writer.handle(), QStringLiteral("KORVA_PEC.DESTINO_ABATE"),
                        columns("ID_DESTINO_ABATE SIGLA"));
    for (const auto &[id, sigla] : {std::pair{1, "UE"}, {2, "MI"}, {3, "CHN"}, {4, "EUA"}})
        destino.row({id, QLatin1String(sigla)});
    TableWriter propriedade(m_writer.handle(), QStringLiteral("KORVA_PEC.PROPRIEDADE_RURAL"),
                            columns("ID_PROPRIEDADE_RURAL NOME CIDADE UF"));
    const char *const farms[][3] = {
        {"Fazenda Santa Luzia", "Barretos", "SP"},    {"Fazenda Boa Vista", "Araçatuba", "SP"},
        {"Fazenda São João", "Campo Grande", "MS"},   {"Fazenda Três Lagoas", "Três Lagoas", "MS"},
        {"Fazenda Água Limpa", "Rondonópolis", "MT"}, {"Fazenda Esperança", "Goiânia", "GO"},
        {"Sítio Bela Vista", "Uberaba", "MG"},        {"Fazenda Primavera", "Cáceres", "MT"}};
    for (int i = 0; i < 8; ++i)
        propriedade.row({i + 1, text(farms[i][0]), text(farms[i][1]), text(farms[i][2])});
    TableWriter ordem(m_writer.handle(), QStringLiteral("KORVA_PEC.ORDEM_COMPRA_GADO"),
                      columns("ID_ORDEM_COMPRA_GADO CODIGO_EMPRESA"));
    TableWriter lote(m_writer.handle(), QStringLiteral("KORVA_PEC.LOTE_ABATE"),
                     columns("ID_LOTE_ABATE DATA SEQUENCIA ID_DESTINO_ABATE "
                             "ID_ORDEM_COMPRA_GADO ID_PROPRIEDADE_RURAL"));
    TableWriter registro(m_writer.handle(), QStringLiteral("KORVA_PEC.REGISTRO_ABATE"),
                         columns("ID_REGISTRO_ABATE ID_LOTE_ABATE PROCEDENCIA_FINAL "
                                 "PROCEDENCIA_FINAL_B"));
    TableWriter carcaca(m_writer.handle(), QStringLiteral("KORVA_PEC.CARCACA_PESAGEM"),
                        columns("ID_CARCACA_PESAGEM ID_LOTE_ABATE"));
    for (int day = 0; day < m_calendar.days(); ++day) {
        for (int sequence = 1; sequence <= lotsPerDay; ++sequence) {
            const qint64 id = loteAbate(day, sequence);
            // Every fifth day the second lot is bought for company 2.
            ordem.row({id, (sequence == 2 && day % 5 == 4) ? 2 : 1});
            lote.row({id, m_calendar.dayStart(day), sequence, (day + sequence) % 4 + 1, id,
                      (day * lotsPerDay + sequence) % 8 + 1});
            for (int animal = 1; animal <= animalsPerLot; ++animal)
                registro.row({registroAbate(day, sequence, animal), id, 1 + animal % 4,
                              animal % 2 == 0 ? QVariant() : QVariant((animal + 1) % 4 + 1)});
            // The second lot of odd days has no carcass weighed yet.
            if (sequence == 1 || day % 2 == 0)
                carcaca.row({id, id});
        }
    }
}

void ReferenceData::writePartners()
{
    TableWriter cliente(m_writer.handle(), QStringLiteral("KORVA_FIN.CLIENTE"),
                        columns("CODIGO_CLIENTE RAZAO_SOCIAL"));
    TableWriter entidade(m_writer.handle(), QStringLiteral("KORVA_VEN.ENTIDADE"),
                         columns("ID_ENTIDADE CODIGO_ENTIDADE NOME"));
    for (int i = 0; i < customers; ++i) {
        const QString name = text(customerNames[i % 10]) +
                             (i >= 10 ? QStringLiteral(" - Loja %1").arg(i / 10 + 1) : QString());
        cliente.row({customer(i), name});
        entidade.row({customerEntity(i), 3101 + i, name});
    }
    TableWriter fornecedor(m_writer.handle(), QStringLiteral("KORVA_MAT.FORNECEDOR"),
                           columns("CODIGO_FORNECEDOR ID_ENTIDADE RAZAO_SOCIAL"));
    for (int i = 0; i < suppliers; ++i) {
        const QString name =
            text(supplierNames[i % 6]) + (i >= 6 ? QStringLiteral(" - Unidade 2") : QString());
        entidade.row({supplierEntity(i), 3001 + i, name});
        fornecedor.row({supplier(i), supplierEntity(i), name});
    }
    TableWriter categoriaPedido(m_writer.handle(), QStringLiteral("KORVA_VEN.CATEGORIA_PEDIDO"),
                                columns("SEQUENCIAL_CATEGORIA_PEDIDO DESCRICAO"));
    categoriaPedido.row({1, text("Venda Mercado Interno")});
    categoriaPedido.row({2, text("Exportação")});
    categoriaPedido.row({3, text("Remessa para Armazenagem")});
    categoriaPedido.row({4, text("Venda Cancelada")});
    TableWriter categoriaEntrada(m_writer.handle(),
                                 QStringLiteral("KORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                 columns("SEQUENCIAL_CATEGORIA_ENTRADA DESCRICAO"));
    categoriaEntrada.row({1, text("Compra de Matéria-Prima")});
    categoriaEntrada.row({2, text("Devolução de Venda")});
}

void ReferenceData::writeReasons()
{
    TableWriter setor(m_writer.handle(), QStringLiteral("KORVA_PCP.SETOR_INDUSTRIA"),
                      columns("ID_SETOR_INDUSTRIA CODIGO_SETOR DESCRICAO"));
    setor.row({1, 10, text("Garantia da Qualidade")});
    setor.row({2, 20, text("SIF - Inspeção Federal")});
    setor.row({3, 30, text("Expedição")});
    TableWriter bloqueio(m_writer.handle(), QStringLiteral("KORVA_PCP.MOTIVO_BLOQUEIO"),
                         columns("ID_MOTIVO_BLOQUEIO CODIGO_MOTIVO_BLOQUEIO DESCRICAO"));
    bloqueio.row({1, 101, text("Temperatura acima do limite")});
    bloqueio.row({2, 102, text("Análise microbiológica pendente")});
    bloqueio.row({3, 103, text("Embalagem violada")});
    bloqueio.row({4, 104, text("Liberado pela qualidade")});
    TableWriter estorno(m_writer.handle(), QStringLiteral("KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO"),
                        columns("ID_MOTIVO_ESTORNO DESCRICAO"));
    estorno.row({1, text("Etiqueta impressa com peso errado")});
    estorno.row({2, text("Produto trocado na embalagem")});
    estorno.row({3, text("Caixa danificada")});
    estorno.row({4, text("Erro de apontamento")});
    TableWriter desclassificacao(m_writer.handle(),
                                 QStringLiteral("KORVA_PEC.MOTIVO_DESCLASSIFICACAO"),
                                 columns("SIGLA DESCRICAO"));
    for (const auto &[sigla, descricao] : {std::pair{"HEM", "Hematoma"},
                                           {"CON", "Contusão"},
                                           {"ABS", "Abscesso"},
                                           {"FRA", "Fratura"},
                                           {"CIS", "Cisticercose"},
                                           {"GOR", "Excesso de gordura"},
                                           {"PH", "pH fora do padrão"}})
        desclassificacao.row({QLatin1String(sigla), text(descricao)});
}

void ReferenceData::writeLayouts()
{
    TableWriter layout(m_writer.handle(), QStringLiteral("KORVA_PCP.PARAMETRO_CODIGO_BARRAS"),
                       columns("ID_PARAMETRO_CODIGO_BARRAS CAMPO_CHAVE"));
    TableWriter item(m_writer.handle(), QStringLiteral("KORVA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS"),
                     columns("ID_ITEM_PARAMETRO_CODIGO_BARRAS ID_PARAMETRO_CODIGO_BARRAS "
                             "COLUNA_RELACIONADA POSICAO QTD_DIGITOS"));
    qint64 itemId = 0;
    for (const LabelLayout &l : layouts()) {
        layout.row({l.id, l.length});
        for (const LabelLayout::Item &entry : l.items)
            item.row({++itemId, l.id, entry.name, entry.position, entry.digits});
    }
}

void ReferenceData::writeWorkstations()
{
    TableWriter balanca(m_writer.handle(), QStringLiteral("KORVA_PCP.BALANCA"),
                        columns("ID_BALANCA NOME_MODELO_BALANCA ROTINA FORMA_ENVIO_PESO "
                                "POSICAO_INICIO_SEQ_PESAGEM TAMANHO_SEQ_PESAGEM"));
    balanca.row({1, QStringLiteral("Toledo 9091"), QStringLiteral("t"), 1, 2, 6});
    balanca.row({2, QStringLiteral("Filizola ID-U"), QVariant(), 2, 1, 7});
    const auto header = [this](qint64 id, const char *station, const char *reader,
                               const QVariant &readerPort) {
        m_writer.insert(QStringLiteral("KORVA_PCP.PARAMETRO_BALANCA"),
                        {{QStringLiteral("ID_PARAMETRO_BALANCA"), id},
                         {QStringLiteral("ESTACAO"), QLatin1String(station)},
                         {QStringLiteral("CODIGO_EMPRESA"), 1},
                         {QStringLiteral("BALANCA"), QStringLiteral("generica")},
                         {QStringLiteral("PORTA"), QStringLiteral("com2")},
                         {QStringLiteral("BITS_DADOS"), 8},
                         {QStringLiteral("BITS_PARADA"), 1},
                         {QStringLiteral("BITS_SEGUNDOS"), 9600},
                         {QStringLiteral("PARIDADE"), QStringLiteral("Nenhum")},
                         {QStringLiteral("CONTROLE_FLUXO"), QStringLiteral("Nenhum")},
                         {QStringLiteral("TIPO_LEITOR"), QLatin1String(reader)},
                         {QStringLiteral("PORTA_LEITOR"), readerPort},
                         {QStringLiteral("BITS_DADOS_LEITOR"), 8},
                         {QStringLiteral("BITS_PARADA_LEITOR"), 1},
                         {QStringLiteral("BITS_SEGUNDOS_LEITOR"), 9600},
                         {QStringLiteral("PARIDADE_LEITOR"), text("Ímpar")},
                         {QStringLiteral("CONTROLE_FLUXO_LEITOR"), QStringLiteral("Hardware")},
                         {QStringLiteral("STRING_FIM_LEITOR"), QStringLiteral("#13#10")},
                         {QStringLiteral("CARACTER_ESTAB"), QStringLiteral("E")},
                         {QStringLiteral("CARACTER_ZERADA"), QStringLiteral("Z")},
                         {QStringLiteral("INICIO_STRING"), 2},
                         {QStringLiteral("FIM_STRING"), 13},
                         {QStringLiteral("TAMANHO_STRING"), 16},
                         {QStringLiteral("POSICOES_PESO"), 4},
                         {QStringLiteral("NUMERO_DECIMAIS"), 3},
                         {QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"), 1},
                         {QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO"), 1},
                         {QStringLiteral("VARIACAO_VERIFICACAO_PESO"), 0.5},
                         {QStringLiteral("USA_SPOOL_IMPRESSAO_ETIQUETA"), 1},
                         {QStringLiteral("PORTA_IMPRESSORA_1"), QStringLiteral("LPT1")}});
    };
    const auto item = [this](qint64 id, qint64 headerId, const QVariant &padrao,
                             const QVariant &balancaId, const char *port) {
        m_writer.insert(QStringLiteral("KORVA_PCP.PARAMETRO_BALANCA_ITEM"),
                        {{QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), id},
                         {QStringLiteral("ID_PARAMETRO_BALANCA"), headerId},
                         {QStringLiteral("ID_BALANCA"), balancaId},
                         {QStringLiteral("PADRAO"), padrao},
                         {QStringLiteral("PORTA"), QLatin1String(port)},
                         {QStringLiteral("BITS_SEGUNDOS"), 4800},
                         {QStringLiteral("PARIDADE"), QStringLiteral("Par")},
                         {QStringLiteral("TAMANHO_BUFFER"), 64},
                         {QStringLiteral("COMUNICACAO"), QStringLiteral("SERIAL")}});
    };
    // A serial reader with a default scale item and a second one.
    header(1, "EXPEDICAO01", "S", QStringLiteral("COM1"));
    item(11, 1, 1, 1, "com3");
    item(12, 1, 0, 2, "com4");
    // Typing only, no scale item at all.
    header(2, "EXPEDICAO02", "N", QVariant());
    // A serial reader whose items are none of them the default.
    header(3, "CAMARA01", "S", QStringLiteral("COM2"));
    item(31, 3, 0, 1, "com5");
    // A default item without a scale model.
    header(4, "DESOSSA01", "S", QStringLiteral("COM1"));
    item(41, 4, QVariant(), QVariant(), "com6");
}

void ReferenceData::writeErrorTranslations()
{
    TableWriter traducao(m_writer.handle(), QStringLiteral("KORVA.ERRO_TRADUCAO"),
                         columns("ID_ERRO_TRADUCAO ORDEM TRECHO MENSAGEM"));
    const char *const connectionLost =
        "A conexão com o banco de dados foi perdida. Feche a tela e abra-a novamente.";
    const char *const readerSettings = "Não foi possível ler as configurações do leitor "
                                       "(PORT.INI). Verifique o arquivo; a leitura pode ser "
                                       "informada manualmente.";
    const char *const diskFull = "Não há espaço em disco para gravar no banco de dados. Libere "
                                 "espaço no disco do servidor do banco de dados (ou avise o "
                                 "suporte) e tente novamente; nada do que falhou foi gravado.";
    const char *const rules[][2] = {
        {"ORA-00001", "Registro já cadastrado. Verifique os dados informados."},
        {"ORA-00054", "Registro em uso por outro usuário. Tente novamente em instantes."},
        {"ORA-00904", "Campo inexistente no banco de dados. Contate o suporte."},
        {"ORA-00942", "Tabela ou visão inexistente no banco de dados. Contate o suporte."},
        {"ORA-01008", "Parâmetro da consulta não informado. Contate o suporte."},
        {"ORA-01017", "Usuário ou senha inválidos."},
        {"ORA-01400", "Campo obrigatório não informado."},
        {"ORA-01979", "Senha do papel de acesso inválida. Contate o suporte."},
        {"ORA-02291", "Registro relacionado não encontrado."},
        {"ORA-12154", "Banco de dados não encontrado. Verifique a configuração."},
        // The module's own failures that a plant's operators meet.
        {"ORA-01034", "Banco de dados indisponível ou danificado. Contate o suporte."},
        {"ORA-01652", diskFull},
        {"ORA-01653", diskFull},
        {"ORA-01654", diskFull},
        {"ORA-03113", connectionLost},
        {"ORA-03114", connectionLost},
        {"has lost its connection", connectionLost},
        {"No printer is installed", "Nenhuma impressora está instalada neste computador. "
                                    "Instale uma ou informe outra na configuração report/printer."},
        {"is not installed",
         "A impressora da configuração report/printer não está instalada neste computador."},
        {"The folder of the PDF file",
         "A pasta do arquivo PDF da configuração report/pdf não existe ou não pode ser gravada."},
        {"ORA-01741", "A pesquisa pediu um campo que a consulta não tem. Contate o suporte."},
        // A search whose query lacks what the screen asks of it.
        {"Parameter '", "A consulta da pesquisa não tem o parâmetro que a tela informa. Contate o "
                        "suporte."},
        {"Field ", "A consulta não tem o campo que a tela pede. Contate o suporte."},
        // The file's name as found, in either case.
        {"PORT.INI", readerSettings},
        {"port.ini", readerSettings},
    };
    int id = 0;
    for (const auto &rule : rules) {
        ++id;
        traducao.row({id, id * 10, QLatin1String(rule[0]), text(rule[1])});
    }
}

void ReferenceData::writePendingPostings()
{
    TableWriter pendente(m_writer.handle(), QStringLiteral("KORVA_FIS.CONTABILIZACAO_PENDENTE"),
                         columns("ID_CONTABILIZACAO CODIGO_EMPRESA DATA CHAVE ESPECIE DOCUMENTO "
                                 "DESCRICAO_ERRO"));
    pendente.row(
        {1, 1, m_calendar.at(2, 9 * 3600), QStringLiteral("NS-104522"), QStringLiteral("NFS"),
         QStringLiteral("104522"),
         text("Conta contábil não cadastrada para o produto 10101 na operação de venda.")});
    pendente.row({2, 1, m_calendar.at(2, 9 * 3600), QStringLiteral("NS-104523"),
                  QStringLiteral("NFS"), QStringLiteral("104523"), QVariant()});
    pendente.row({3, 1, m_calendar.at(1, 15 * 3600), QStringLiteral("NE-88120"),
                  QStringLiteral("NFE"), QStringLiteral("88120"),
                  QString(text("Centro de custo inativo: 4.01.002 - Desossa. ") +
                          QString(300, QLatin1Char('.')))});
    pendente.row({4, 2, m_calendar.at(3, 10 * 3600), QStringLiteral("NS-20011"),
                  QStringLiteral("NFS"), QStringLiteral("20011"),
                  text("Período contábil 01/2026 fechado para a empresa 2.")});
}

} // namespace hostdb
