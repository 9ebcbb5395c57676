/*
 * Fills a test database with a small fixed set of meat-plant records: master data, slaughter lots,
 * trading partners, labelled boxes, events on those boxes, and screen and device settings. A
 * function for each group hands table name, column list and values to a shared helper, which
 * passes the writer one name-to-value map per row. The groups are tied together by literal ids
 * alone, so a number changed in one function must also change wherever another repeats it. Many
 * rows differ from a neighbour in one detail, such as a null, an absent partner row or a reused
 * key, which gives queries both the ordinary and the edge case.
 */
#include "CorpusFixture.h"

#include "hostdb/generator/DatabaseWriter.h"

#include <QStringList>

namespace standin::test {

namespace {

// Holds a reference to the writer, which must therefore outlive this object. Nothing is buffered:
// each row reaches the writer during the add call, so call order is insert order.
class Rows
{
public:
    explicit Rows(hostdb::DatabaseWriter &writer) : m_writer(writer) {}

    // Columns as "A B C", values in that order.
    void add(const char *table, const char *columns, std::initializer_list<QVariant> values)
    {
        // Names must be parted by exactly one space, because a double space yields an empty name
        // and shifts the values after it. This is why column lists built from several adjacent
        // literals end each piece but the last with a space.
        const QStringList names = QString::fromLatin1(columns).split(QLatin1Char(' '));
        QVariantMap row;
        int i = 0;
        // Pairing is by position: "CODIGO_EMPRESA RAZAO_SOCIAL" with {2, "Filial Sul"} gives
        // CODIGO_EMPRESA = 2 and RAZAO_SOCIAL = "Filial Sul". A null value still gets its key, so
        // the column is present in the map. One value too many would index past the last name.
        for (const QVariant &value : values)
            row.insert(names.at(i++), value);
        // Catches a row with fewer values than columns, but just in builds where Q_ASSERT is
        // active. It compares counts, so two swapped values pass unnoticed.
        Q_ASSERT(i == names.size());
        m_writer.insert(QString::fromLatin1(table), row);
    }

private:
    // Not owned; the caller of the fixture keeps the writer alive.
    hostdb::DatabaseWriter &m_writer;
};

// Names and descriptions contain accented letters, so they must be decoded as UTF-8. Read as
// Latin-1, the "â" of "Câmara" would become two characters. Table and column names are plain
// ASCII, which is why Latin-1 is enough for them.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A default-constructed, invalid QVariant that stands for a null column in the value lists.
const QVariant null;

// Writes the master data that later groups point to by id: companies, warehouses, rooms,
// addresses, products, production tables and pallets. It has to agree with the numbers used for
// the boxes, for example warehouse 105 and production table 14.
void registers(Rows &r)
{
    r.add("KORVA_FIS.EMPRESA", "CODIGO_EMPRESA RAZAO_SOCIAL", {1, u("Frigorífico Korva S.A.")});
    r.add("KORVA_FIS.EMPRESA", "CODIGO_EMPRESA RAZAO_SOCIAL", {2, u("Filial Sul")});
    // The two companies carry opposite settings, 0 for company 1 and 1 for company 2, so reading
    // the wrong company's row gives a visibly different result.
    r.add("KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA", "CODIGO_EMPRESA IMPRIME_EMPRESA", {1, 0});
    r.add("KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA", "CODIGO_EMPRESA IMPRIME_EMPRESA", {2, 1});
    r.add("KORVA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO NOME", {101, u("Resfriados")});
    r.add("KORVA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO NOME", {105, u("Terceiros")});
    r.add("KORVA_MAT.CAMARA", "ID_CAMARA DESCRICAO", {1, u("Câmara 01")});
    r.add("KORVA_MAT.CAMARA", "ID_CAMARA DESCRICAO", {2, u("Câmara 02")});
    const char *address = "KORVA_MAT.ENDERECO_ALMOXARIFADO";
    const char *addressColumns = "ID_ENDERECO_ALMOXARIFADO ID_CAMARA DESCRICAO";
    r.add(address, addressColumns, {1, 1, u("C01-R01-N1")});
    r.add(address, addressColumns, {2, 2, u("C02-R01-N1")});
    // This address has a description but no room, so a join from address to room finds nothing for
    // it, while addresses 1 and 2 lead to rooms 1 and 2.
    r.add(address, addressColumns, {7, null, u("C01-R02-N3")});
    // The first element spells out std::tuple and fixes the type; the braces after it are
    // converted to that type. The material code is derived from the product's sequence number, so
    // 101 gives material 5101 and product code 10101, and both rows stay linked when a product is
    // added.
    for (const auto &[sequencial, descricao, classe] : {std::tuple{101, "PICANHA BOVINA", "CSO"},
                                                        {201, "QUARTO TRASEIRO", "CCO"},
                                                        {301, "FÍGADO BOVINO", "MIU"}}) {
        r.add("KORVA_MAT.MATERIAL", "CODIGO_MATERIAL CODIGO_ALMOXARIFADO",
              {5000 + sequencial, 101});
        r.add("KORVA_VEN.PRODUTO",
              "SEQUENCIAL_PRODUTO CODIGO_PRODUTO DESCRICAO CODIGO_MATERIAL TIPO_CLASSIFICACAO",
              {sequencial, 10000 + sequencial, u(descricao), 5000 + sequencial, u(classe)});
    }
    r.add("KORVA_PCP.FAMILIA", "ID_FAMILIA CODIGO_FAMILIA DESCRICAO", {1, 10, u("Cortes Nobres")});
    r.add("KORVA_PCP.LINHA_PRODUCAO", "ID_LINHA_PRODUCAO DESCRICAO", {1, u("Desossa 1")});
    r.add("KORVA_PCP.LINHA_PRODUCAO", "ID_LINHA_PRODUCAO DESCRICAO", {4, u("Quarteio")});
    const char *tabela = "KORVA_PCP.TABELA_PCP";
    const char *tabelaColumns =
        "ID_TABELA_PCP CODIGO_EMPRESA DATA_PROGRAMACAO DESCRICAO ID_FAMILIA ID_LINHA_PRODUCAO";
    // Dates are written as fixed-width text, year first, so text order is also time order. Days
    // without a time use midnight.
    r.add(tabela, tabelaColumns, {11, 1, u("2026-02-10 00:00:00"), u("Desossa 1 - 10/02"), 1, 1});
    // Table 13 has no family, and below it gets neither an item nor a production order. Box 9
    // belongs to it, so inner joins through those tables drop that box.
    r.add(tabela, tabelaColumns, {13, 1, u("2026-02-10 00:00:00"), u("Miúdos 10/02"), null, 1});
    r.add(tabela, tabelaColumns, {14, 1, u("2026-02-09 00:00:00"), u("Quarteio 09/02"), null, 4});
    const char *item = "KORVA_PCP.ITEM_TABELA_PCP";
    const char *itemColumns = "ID_ITEM_TABELA_PCP ID_TABELA_PCP DATA_ETIQUETA";
    r.add(item, itemColumns, {1, 11, u("2026-02-10 06:00:00")});
    // Table 14 has two items with label dates an hour apart, while table 11 has one. A plain join
    // from table 14 to its items therefore doubles the rows.
    r.add(item, itemColumns, {2, 14, u("2026-02-09 06:00:00")});
    r.add(item, itemColumns, {3, 14, u("2026-02-09 07:00:00")});
    // The order ids repeat the table ids, 11 and 14, so mixing up the two keys would not show in
    // these rows.
    r.add("KORVA_PCP.ORDEM_PRODUCAO", "ID_ORDEM_PRODUCAO ID_TABELA_PCP", {11, 11});
    r.add("KORVA_PCP.ORDEM_PRODUCAO", "ID_ORDEM_PRODUCAO ID_TABELA_PCP", {14, 14});
    r.add("KORVA_PCP.PARAMETRO_LOTE", "ID_PARAMETRO_LOTE NUMERO_LOTE DESCRICAO",
          {1, u("L0001"), u("Lote 1")});
    r.add("KORVA_PCP.PALLET", "ID_PALLET SITUACAO", {1, u("E")});
    // A pallet without a status, used by box 3; pallet 1, used by box 1, has one.
    r.add("KORVA_PCP.PALLET", "ID_PALLET SITUACAO", {2, null});
    r.add("KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO", "ID_MOTIVO_ESTORNO DESCRICAO",
          {3, u("Caixa danificada")});
}

// Writes slaughter lots with the destinations, farms and purchase orders they refer to. A lot has
// no company column of its own; the company is reached through its purchase order.
void slaughter(Rows &r)
{
    r.add("KORVA_PEC.DESTINO_ABATE", "ID_DESTINO_ABATE SIGLA", {1, u("UE")});
    r.add("KORVA_PEC.DESTINO_ABATE", "ID_DESTINO_ABATE SIGLA", {2, u("MI")});
    r.add("KORVA_PEC.PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL NOME CIDADE UF",
          {1, u("Fazenda Santa Luzia"), u("Barretos"), u("SP")});
    r.add("KORVA_PEC.PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL NOME CIDADE UF",
          {2, u("Fazenda Boa Vista"), u("Araçatuba"), u("SP")});
    r.add("KORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO CODIGO_EMPRESA", {1, 1});
    r.add("KORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO CODIGO_EMPRESA", {2, 2});
    const char *lote = "KORVA_PEC.LOTE_ABATE";
    const char *loteColumns =
        "ID_LOTE_ABATE DATA SEQUENCIA ID_DESTINO_ABATE ID_ORDEM_COMPRA_GADO ID_PROPRIEDADE_RURAL";
    r.add(lote, loteColumns, {10, u("2026-02-09 00:00:00"), 1, 2, 1, 1});
    r.add(lote, loteColumns, {11, u("2026-02-10 00:00:00"), 2, 1, 1, 2});
    // Lot 12 shares its date and destination with lot 11, but its purchase order 2 belongs to
    // company 2. A filter on company 1 must keep lot 11 and drop this one.
    r.add(lote, loteColumns, {12, u("2026-02-10 00:00:00"), 3, 1, 2, 1});
    const char *registro = "KORVA_PEC.REGISTRO_ABATE";
    const char *registroColumns =
        "ID_REGISTRO_ABATE ID_LOTE_ABATE PROCEDENCIA_FINAL PROCEDENCIA_FINAL_B";
    // The two origin columns differ here, 1 and 2, and the second is null in the next row, so
    // reading one in place of the other changes the result.
    r.add(registro, registroColumns, {1001, 10, 1, 2});
    r.add(registro, registroColumns, {1002, 11, 3, null});
    // Lot 11 gets two carcasses, lot 12 one and lot 10 none, which gives counts of 2, 1 and 0.
    for (const auto &[id, lot] : {std::pair{1, 11}, {2, 11}, {3, 12}})
        r.add("KORVA_PEC.CARCACA_PESAGEM", "ID_CARCACA_PESAGEM ID_LOTE_ABATE", {id, lot});
}

// Writes customers, suppliers, goods receipts and one complete sales chain, together with the
// block and downgrade reasons that the event rows refer to.
void partners(Rows &r)
{
    r.add("KORVA_FIN.CLIENTE", "CODIGO_CLIENTE RAZAO_SOCIAL", {2001, u("Supermercado Bom Preço")});
    r.add("KORVA_FIN.CLIENTE", "CODIGO_CLIENTE RAZAO_SOCIAL", {2002, u("Atacadão Central")});
    r.add("KORVA_VEN.ENTIDADE", "ID_ENTIDADE CODIGO_ENTIDADE NOME",
          {1, 3001, u("Frigorífico Vale Verde")});
    r.add("KORVA_VEN.ENTIDADE", "ID_ENTIDADE CODIGO_ENTIDADE NOME",
          {2, 3002, u("Agropecuária Três Irmãos")});
    // Entity 1 alone has a supplier row; entity 2 is known just by its own record, so a supplier
    // lookup for the second receipt comes back empty.
    r.add("KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR ID_ENTIDADE RAZAO_SOCIAL",
          {4001, 1, u("Frigorífico Vale Verde")});
    r.add("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA DESCRICAO",
          {1, u("Compra de Matéria-Prima")});
    r.add("KORVA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO DESCRICAO",
          {3, u("Remessa para Armazenagem")});
    const char *recepcao = "KORVA_VEN.RECEPCAO_PRODUTO";
    const char *recepcaoColumns =
        "ID_RECEPCAO_PRODUTO ID_ENTIDADE DATA_RECEPCAO NUMERO_NOTA_ENTRADA SERIE "
        "SEQUENCIAL_NOTA_SAIDA";
    r.add(recepcao, recepcaoColumns, {1, 1, u("2026-02-08 05:00:00"), 50001, u("1"), null});
    r.add(recepcao, recepcaoColumns, {2, 2, u("2026-02-08 05:30:00"), 50002, u("1"), null});
    // Matches receipt 1 by number 50001 and series "1". Receipt 2, with number 50002, has no such
    // incoming invoice.
    r.add("KORVA_MAT.NOTA_ENTRADA",
          "SEQUENCIAL_NOTA_ENTRADA NOTA_ENTRADA SERIE ESPECIE CODIGO_FORNECEDOR CODIGO_CLIENTE "
          "SEQUENCIAL_CATEGORIA_ENTRADA",
          {1, 50001, u("1"), u("NFE"), 4001, null, 1});
    r.add("KORVA_PCP.RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_ITEM_RASTREADO SIF", {1, u("1234")});
    r.add("KORVA_PCP.RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_ITEM_RASTREADO SIF", {2, u("9876")});
    const char *item = "KORVA_VEN.ITEM_RECEPCAO_PRODUTO";
    const char *itemColumns =
        "ID_ITEM_RECEPCAO_PRODUTO ID_RECEPCAO_PRODUTO ID_RECEPCAO_ITEM_RASTREADO";
    // Items 1 and 4 share receipt 1 and tracked item 1, item 2 has no tracked item, and item 3
    // leads to receipt 2 and SIF "9876". Boxes 4 to 7 refer to these items in order, so box 5 ends
    // up without a SIF.
    r.add(item, itemColumns, {1, 1, 1});
    r.add(item, itemColumns, {2, 1, null});
    r.add(item, itemColumns, {3, 2, 2});
    r.add(item, itemColumns, {4, 1, 1});
    // Box 000000101 is sent for storage; the invoice is billed to another customer.
    r.add("KORVA_VEN.PEDIDO",
          "SEQUENCIAL_PEDIDO CODIGO_CLIENTE DATA_FATURAMENTO SEQUENCIAL_CATEGORIA_PEDIDO",
          {1, 2001, u("2026-03-03 14:00:00"), 3});
    // A link in the chain from box to invoice: box 1 names lot item 1, which leads to order item
    // 1, order 1, outgoing invoice 1 and fiscal note 1.
    r.add("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO SEQUENCIAL_PEDIDO", {1, 1});
    r.add("KORVA_VEN.ITEM_PEDIDO_LOTE",
          "ID_ITEM_PEDIDO_LOTE SEQUENCIAL_ITEM_PEDIDO DATA_MOVIMENTACAO PESO USUARIO_CRIACAO",
          {1, 1, u("2026-03-02 10:00:00"), 18.5, u("EXPEDICAO01")});
    r.add("KORVA_MAT.NOTA_SAIDA",
          "SEQUENCIAL_NOTA_SAIDA NOTA_SAIDA SERIE ESPECIE CODIGO_CLIENTE SEQUENCIAL_PEDIDO "
          "SEQUENCIAL_CATEGORIA_PEDIDO ID_NOTA_FISCAL DATA_CANCELAMENTO",
          {1, 100001, u("1"), u("NFE"), 2002, 1, 3, 1, null});
    r.add("KORVA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL DATA_CRIACAO", {1, u("2026-03-03 14:05:00")});
    r.add("KORVA_PCP.SETOR_INDUSTRIA", "ID_SETOR_INDUSTRIA CODIGO_SETOR DESCRICAO",
          {1, 10, u("Garantia da Qualidade")});
    r.add("KORVA_PCP.MOTIVO_BLOQUEIO", "ID_MOTIVO_BLOQUEIO CODIGO_MOTIVO_BLOQUEIO DESCRICAO",
          {1, 101, u("Temperatura acima do limite")});
    r.add("KORVA_PCP.MOTIVO_BLOQUEIO", "ID_MOTIVO_BLOQUEIO CODIGO_MOTIVO_BLOQUEIO DESCRICAO",
          {2, 102, u("Análise pendente")});
    r.add("KORVA_PEC.MOTIVO_DESCLASSIFICACAO", "SIGLA DESCRICAO", {u("HEM"), u("Hematoma")});
    r.add("KORVA_PEC.MOTIVO_DESCLASSIFICACAO", "SIGLA DESCRICAO", {u("CON"), u("Contusão")});
}

// A row of KORVA_PCP.LOTE_ENTRADA; a column the box leaves out is null.
struct Box
{
    // Fields stand in the order of the column list in addBox. Designated initializers must follow
    // the declaration order, so moving a field can stop the boxes below from compiling. The empty
    // initializers leave unnamed fields as invalid variants.
    QVariant id{};
    QVariant numero{};
    QVariant produto{};
    QVariant almoxarifado{};
    QVariant producao{};
    QVariant abate{};
    QVariant etiqueta{};
    QVariant impressa{};
    QVariant quantidade{};
    QVariant peso{};
    QVariant tara{};
    QVariant segundaVia{};
    QVariant pallet{};
    QVariant endereco{};
    QVariant camara{};
    QVariant tabelaPcp{};
    QVariant parametroLote{};
    QVariant procedencia{};
    QVariant cancelado{};
    QVariant saida{};
    QVariant itemRecepcao{};
    QVariant itemPedidoLote{};
    QVariant armazenagem{};
    QVariant usuario{};
};

// Writes one row with all 24 columns, including those the box leaves null. A new field needs a
// matching entry at the same position in both the column list and the value list.
void addBox(Rows &r, const Box &b)
{
    r.add(
        "KORVA_PCP.LOTE_ENTRADA",
        "ID_LOTE_ENTRADA NUMERO_CAIXA SEQUENCIAL_PRODUTO CODIGO_ALMOXARIFADO DATA_PRODUCAO "
        "DATA_ABATE DATA_ETIQUETA DATA_IMPRESSA QUANTIDADE PESO TARA_TOTAL SEGUNDA_VIA ID_PALLET "
        "ID_ENDERECO_ALMOXARIFADO ID_CAMARA ID_TABELA_PCP ID_PARAMETRO_LOTE PROCEDENCIA CANCELADO "
        "DATA_MOVIMENTACAO_SAIDA ID_ITEM_RECEPCAO_PRODUTO ID_ITEM_PEDIDO_LOTE "
        "ITEM_PEDIDO_LOTE_ARMAZENAGEM USUARIO_CRIACAO",
        {b.id,        b.numero,   b.produto,      b.almoxarifado,   b.producao,      b.abate,
         b.etiqueta,  b.impressa, b.quantidade,   b.peso,           b.tara,          b.segundaVia,
         b.pallet,    b.endereco, b.camara,       b.tabelaPcp,      b.parametroLote, b.procedencia,
         b.cancelado, b.saida,    b.itemRecepcao, b.itemPedidoLote, b.armazenagem,   b.usuario});
}

// Writes the boxes, plus the reversal, quartering and deboning rows that hang on them. Box ids are
// the keys the events use later, and id 2 is absent from the box table because it belongs to the
// reversed box.
void boxes(Rows &r)
{
    // The fullest box, with pallet, address, room, lot parameter and sales link. Its label date, 1
    // March, is well after its production on 10 February, so the two columns cannot be swapped
    // without a visible change.
    addBox(r, {.id = 1,
               .numero = u("000000101"),
               .produto = 101,
               .almoxarifado = 101,
               .producao = u("2026-02-10 08:00:00"),
               .etiqueta = u("2026-03-01 10:00:00"),
               .impressa = u("2026-02-10 08:00:00"),
               .quantidade = 6,
               .peso = 18.5,
               .tara = 0.75,
               .segundaVia = 0,
               .pallet = 1,
               .endereco = 1,
               .camara = 1,
               .tabelaPcp = 11,
               .parametroLote = 1,
               .procedencia = 2,
               .cancelado = 0,
               .itemPedidoLote = 1,
               .armazenagem = 1,
               .usuario = u("PRODUCAO01")});
    // A reversed box that carries the same number as box 1, with its own id 2. It was produced at
    // 07:00 and reversed at 07:30, before box 1 was produced at 08:00, so a search by number
    // across both tables finds two records.
    r.add("KORVA_PCP.LOTE_ENTRADA_ESTORNO",
          "ID_LOTE_ENTRADA NUMERO_CAIXA SEQUENCIAL_PRODUTO CODIGO_ALMOXARIFADO DATA_PRODUCAO "
          "DATA_ETIQUETA QUANTIDADE PESO TARA_TOTAL SEGUNDA_VIA ID_TABELA_PCP DATA_ESTORNO "
          "USUARIO_ESTORNO ID_MOTIVO_ESTORNO CODIGO_SIF",
          {2, u("000000101"), 101, 101, u("2026-02-10 07:00:00"), u("2026-02-15 09:00:00"), 6, 18.5,
           0.75, 0, 11, u("2026-02-10 07:30:00"), u("PRODUCAO01"), 3, u("2345")});
    // The label date is left out and therefore null, while production and print dates are set. It
    // is also the one box here with the second-copy flag at 1.
    addBox(r, {.id = 3,
               .numero = u("000000102"),
               .produto = 201,
               .almoxarifado = 101,
               .producao = u("2026-02-09 09:00:00"),
               .abate = u("2026-02-09 00:00:00"),
               .impressa = u("2026-02-09 09:00:00"),
               .quantidade = 1,
               .peso = 60,
               .tara = 1,
               .segundaVia = 1,
               .pallet = 2,
               .tabelaPcp = 14,
               .cancelado = 0,
               .usuario = u("QUARTEIO")});
    const char *quarter = "KORVA_PCP.QUARTEIO";
    const char *quarterColumns =
        "ID_QUARTEIO BANDA DATA_ESTORNO ID_LOTE_ENTRADA ID_REGISTRO_ABATE ID_TABELA_PCP PESO";
    // Two quartering rows point to box 3, but the second has a reversal date. The live row leads
    // to slaughter record 1001 and lot 10 of 9 February, which agrees with the box's slaughter
    // date; the reversed one leads to lot 11.
    r.add(quarter, quarterColumns, {1, 2, null, 3, 1001, 14, 60});
    r.add(quarter, quarterColumns, {2, 1, u("2026-02-09 10:00:00"), 3, 1002, 14, 60});
    // Columns are box id, box number, receipt item, box weight, slaughter date and deboning
    // weight. All are text because the array holds one type, and a mistyped number would silently
    // convert to 0.
    const char *received[][6] = {{"4", "000000103", "1", "55.5", "2026-02-07", "54"},
                                 {"5", "000000104", "2", "50", "2026-02-07", "49.5"},
                                 {"6", "000000105", "3", "40.5", "2026-02-06", "40.25"},
                                 {"7", "000000106", "4", "31", "2026-02-07", "30"}};
    for (const auto &entry : received) {
        const int id = QString::fromLatin1(entry[0]).toInt();
        // For the first entry this gives box 4 with weight 55.5, slaughter date "2026-02-07
        // 00:00:00" and receipt item 1. Box 4 alone has an exit date, so the other three have none
        // even though they are weighed below. Both branches of that choice must be QVariant to
        // share a type.
        addBox(r, {.id = id,
                   .numero = u(entry[1]),
                   .produto = 201,
                   .almoxarifado = 105,
                   .producao = u("2026-02-08 05:10:00"),
                   .abate = QString(QString::fromLatin1(entry[4]) + QStringLiteral(" 00:00:00")),
                   .etiqueta = u("2026-02-08 05:10:00"),
                   .impressa = u("2026-02-08 05:10:00"),
                   .quantidade = 1,
                   .peso = QString::fromLatin1(entry[3]).toDouble(),
                   .tara = 1,
                   .segundaVia = 0,
                   .cancelado = 0,
                   .saida = id == 4 ? QVariant(u("2026-02-10 07:20:00")) : null,
                   .itemRecepcao = QString::fromLatin1(entry[2]).toInt(),
                   .usuario = u("RECEPCAO01")});
        // The box id doubles as the weighing id, giving 4 to 7, which leaves id 1 free for the row
        // after the loop. The weight differs from the box's own, 54 against 55.5 for box 4.
        r.add("KORVA_PEC.PESAGEM_DESOSSA",
              "ID_PESAGEM_DESOSSA ID_LOTE_ENTRADA ID_ORDEM_PRODUCAO PESO DATA_MOVIMENTO USUARIO",
              {id, id, 11, QString::fromLatin1(entry[5]).toDouble(), u("2026-02-10 07:20:00"),
               u("DESOSSA01")});
    }
    // Box 3 was made under production table 14 but is weighed into order 11, which belongs to
    // table 11. The table reached through the order is therefore not the one stored on the box.
    r.add("KORVA_PEC.PESAGEM_DESOSSA",
          "ID_PESAGEM_DESOSSA ID_LOTE_ENTRADA ID_ORDEM_PRODUCAO PESO DATA_MOVIMENTO USUARIO",
          {1, 3, 11, 58.25, u("2026-02-10 07:15:00"), u("DESOSSA01")});
    // This box has neither a production table nor a receipt item, so its origin cannot be found
    // through either link. It was printed five days after its production and label dates.
    addBox(r, {.id = 8,
               .numero = u("000000108"),
               .produto = 101,
               .almoxarifado = 105,
               .producao = u("2026-02-05 12:00:00"),
               .etiqueta = u("2026-02-05 12:00:00"),
               .impressa = u("2026-02-10 08:00:00"),
               .quantidade = 1,
               .peso = 0.5,
               .tara = 0.1,
               .segundaVia = 0,
               .cancelado = 0,
               .usuario = u("INTEGRACAO")});
    // Its production table 13 has no family, item or order, so lookups through the table must cope
    // with missing rows.
    addBox(r, {.id = 9,
               .numero = u("000000109"),
               .produto = 301,
               .almoxarifado = 101,
               .producao = u("2026-02-10 09:30:00"),
               .etiqueta = u("2026-02-10 09:30:00"),
               .impressa = u("2026-02-10 09:30:00"),
               .quantidade = 4,
               .peso = 12.5,
               .tara = 0.5,
               .segundaVia = 0,
               .tabelaPcp = 13,
               .cancelado = 0,
               .usuario = u("PRODUCAO01")});
    // An ordinary box of table 11 that carries the block history written by the events group.
    addBox(r, {.id = 10,
               .numero = u("000000110"),
               .produto = 101,
               .almoxarifado = 101,
               .producao = u("2026-02-10 09:00:00"),
               .etiqueta = u("2026-02-10 09:00:00"),
               .impressa = u("2026-02-10 09:00:00"),
               .quantidade = 3,
               .peso = 10,
               .tara = 0.5,
               .segundaVia = 0,
               .tabelaPcp = 11,
               .parametroLote = 1,
               .cancelado = 0,
               .usuario = u("PRODUCAO01")});
}

// Writes the histories of boxes 1, 3 and 10. These rows need the boxes and reasons from the
// earlier groups to have something to join to.
void events(Rows &r)
{
    const char *anomaly = "KORVA_PCP.HISTORICO_ANOMALIA_QUARTOS";
    const char *anomalyColumns =
        "ID_HISTORICO_ANOMALIA_QUARTOS ID_LOTE_ENTRADA DATA_DESCLASSIFICACAO "
        "MOTIVO_DESCLASSIFICACAO";
    // Box 3 has two downgrades with different reasons, matched by the text code and not by a
    // numeric id. A join without picking one row returns the box twice.
    r.add(anomaly, anomalyColumns, {1, 3, u("2026-02-11 08:30:00"), u("HEM")});
    r.add(anomaly, anomalyColumns, {2, 3, u("2026-02-12 15:45:00"), u("CON")});
    const char *block = "KORVA_PCP.HIST_BLOQUEIO_LOTE_ENTRADA";
    const char *blockColumns = "ID_HIST_BLOQUEIO_LOTE_ENTRADA ID_LOTE_ENTRADA BLOQUEADO "
                               "DATA_OPERACAO USUARIO ID_SETOR_INDUSTRIA ID_MOTIVO_BLOQUEIO";
    r.add(block, blockColumns, {1, 10, 1, u("2026-02-10 10:00:00"), u("QUALIDADE01"), 1, 1});
    // The later entry has null, not 0, in the blocked column. In SQL a comparison with 0 does not
    // match null, so a test for "= 0" would miss this row.
    r.add(block, blockColumns, {2, 10, null, u("2026-02-11 10:00:00"), u("SIF02"), 1, 2});
    // The entries are all for box 1 and their keys run against time: by date the order is 7, 2, 5,
    // by key it is 2, 5, 7. The one dated 12 February has no exit date, and entry 7 alone names a
    // room itself.
    const char *address = "KORVA_PCP.ENDERECAMENTO_CAIXA";
    const char *addressColumns =
        "ID_ENDERECAMENTO_CAIXA ID_LOTE_ENTRADA DATA DATA_SAIDA ID_CAMARA USUARIO";
    // Entry 2 shares its key with address 2 (room 2); entry 7 with address 7 (no room); the
    // key of entry 5 is no address at all.
    r.add(address, addressColumns,
          {7, 1, u("2026-02-10 09:00:00"), u("2026-02-11 09:00:00"), 1, u("CAMARA01")});
    r.add(address, addressColumns,
          {2, 1, u("2026-02-11 09:05:00"), u("2026-02-12 09:00:00"), null, u("CAMARA02")});
    r.add(address, addressColumns, {5, 1, u("2026-02-12 09:10:00"), null, null, u("CAMARA01")});
}

// Writes session values, error translations, pending accounting entries, scale settings and
// barcode layouts. Apart from company codes, these rows do not depend on the other groups.
void screensAndDevices(Rows &r)
{
    const char *session = "KORVA.KORVA_SESSION";
    r.add(session, "NAME N_VALUE C_VALUE", {u("*BDE*LANGUAGE"), 2, u("1")});
    r.add(session, "NAME N_VALUE C_VALUE", {u("*BDE*SERVER NAME"), 1, u("korva.db")});
    // Here the number is null and the text is set; the next row is the other way round, so neither
    // column can be relied on alone.
    r.add(session, "NAME N_VALUE C_VALUE", {u("*BDE*DEFAULT COMPANY"), null, u("2")});
    r.add(session, "NAME N_VALUE C_VALUE", {u("*BDE*PASSWORD"), 3, null});
    // This name differs from the first row in the case of its prefix, and the next has a character
    // before it. Their values 3 and 2 differ from the proper 1, so a match that ignores case or
    // searches inside the name shows up.
    r.add(session, "NAME N_VALUE C_VALUE", {u("*bde*LANGUAGE"), 4, u("3")});
    r.add(session, "NAME N_VALUE C_VALUE", {u("X*BDE*LANGUAGE"), 5, u("2")});
    // Oracle's message for this error contains both this code and the phrase in the next row. The
    // next row has the higher id but the lower order number, 5 against 10, so sorting by id or by
    // order picks a different translation.
    r.add("KORVA.ERRO_TRADUCAO", "ID_ERRO_TRADUCAO ORDEM TRECHO MENSAGEM",
          {1, 10, u("ORA-00942"), u("Tabela inexistente.")});
    r.add("KORVA.ERRO_TRADUCAO", "ID_ERRO_TRADUCAO ORDEM TRECHO MENSAGEM",
          {2, 5, u("table or view"), u("Objeto do banco inexistente.")});
    const char *pending = "KORVA_FIS.CONTABILIZACAO_PENDENTE";
    const char *pendingColumns =
        "ID_CONTABILIZACAO CODIGO_EMPRESA DATA CHAVE ESPECIE DOCUMENTO DESCRICAO_ERRO";
    // Among the entries of company 1, one has a 300-character error text, one no date and one no
    // error text; entry 5 belongs to company 2. Entry 1 is dated after entry 2, so insert order is
    // not date order.
    r.add(pending, pendingColumns,
          {1, 1, u("2026-02-10 00:00:00"), u("NS-2"), u("NFS"), u("2"), u("Conta inexistente")});
    r.add(pending, pendingColumns,
          {2, 1, u("2026-02-09 00:00:00"), u("NE-1"), u("NFE"), u("1"), QString(300, u'x')});
    r.add(pending, pendingColumns, {3, 1, null, u("NS-3"), u("NFS"), u("3"), u("Data em aberto")});
    r.add(pending, pendingColumns,
          {4, 1, u("2026-02-09 00:00:00"), u("NS-4"), u("NFS"), u("4"), null});
    r.add(pending, pendingColumns,
          {5, 2, u("2026-02-09 00:00:00"), u("NS-5"), u("NFS"), u("5"), u("Outra empresa")});
    r.add(pending, pendingColumns,
          {6, 1, u("2026-02-09 00:00:00"), u("NE-6"), u("CTE"), u("6"), u("Frete sem conta")});
    r.add("KORVA_PCP.BALANCA",
          "ID_BALANCA NOME_MODELO_BALANCA ROTINA FORMA_ENVIO_PESO POSICAO_INICIO_SEQ_PESAGEM "
          "TAMANHO_SEQ_PESAGEM",
          {1, u("Toledo 9091"), u("t"), 1, 2, 6});
    const char *header = "KORVA_PCP.PARAMETRO_BALANCA";
    const char *headerColumns = "ID_PARAMETRO_BALANCA ESTACAO CODIGO_EMPRESA BALANCA PORTA "
                                "BITS_SEGUNDOS TIPO_LEITOR PORTA_LEITOR PARIDADE_LEITOR";
    r.add(header, headerColumns,
          {1, u("EXPEDICAO01"), 1, u("generica"), u("com2"), 9600, u("S"), u("COM1"), u("Ímpar")});
    // This station has no reader, hence the null reader port, and no scale items below, so just
    // the header's own port and speed are available.
    r.add(header, headerColumns,
          {2, u("EXPEDICAO02"), 1, u("generica"), u("com2"), 9600, u("N"), null, null});
    r.add(header, headerColumns,
          {3, u("CAMARA01"), 1, u("generica"), u("com2"), 9600, u("S"), u("COM2"), null});
    const char *item = "KORVA_PCP.PARAMETRO_BALANCA_ITEM";
    const char *itemColumns =
        "ID_PARAMETRO_BALANCA_ITEM ID_PARAMETRO_BALANCA ID_BALANCA PADRAO PORTA BITS_SEGUNDOS";
    // Port and speed differ from the header's com2 and 9600, which shows whether a value came from
    // the item or the header. Item 12 has no scale and no speed, and station 3 has an item but
    // none marked as default.
    r.add(item, itemColumns, {11, 1, 1, 1, u("com3"), 4800});
    r.add(item, itemColumns, {12, 1, null, 0, u("com4"), null});
    r.add(item, itemColumns, {31, 3, 1, 0, u("com5"), 2400});
    const char *layout = "KORVA_PCP.PARAMETRO_CODIGO_BARRAS";
    r.add(layout, "ID_PARAMETRO_CODIGO_BARRAS CAMPO_CHAVE", {1, 30});
    r.add(layout, "ID_PARAMETRO_CODIGO_BARRAS CAMPO_CHAVE", {2, 12});
    const char *layoutItem = "KORVA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS";
    const char *layoutColumns = "ID_ITEM_PARAMETRO_CODIGO_BARRAS ID_PARAMETRO_CODIGO_BARRAS "
                                "COLUNA_RELACIONADA POSICAO QTD_DIGITOS";
    // The fields adjoin: the box number starts at 11 and takes 9 digits, so the next field starts
    // at 11 + 9 = 20. Nine is also the length of box numbers such as "000000101".
    r.add(layoutItem, layoutColumns, {1, 1, u("NUMERO_CAIXA"), 11, 9});
    r.add(layoutItem, layoutColumns, {2, 1, u("CODIGO_FABRICA"), 20, 3});
    // A field with a position and length but no related column, so its digits belong to no named
    // value.
    r.add(layoutItem, layoutColumns, {3, 1, null, 1, 5});
    r.add(layoutItem, layoutColumns, {4, 2, u("NUMERO_CAIXA"), 1, 9});
}

} // namespace

// Inserts the groups so that rows referred to from another group are already there: boxes need
// products and receipt items, and events need boxes. Nothing here checks the links or clears
// earlier data, and a second call sends every row again.
void CorpusFixture::write(hostdb::DatabaseWriter &writer)
{
    Rows rows(writer);
    registers(rows);
    slaughter(rows);
    partners(rows);
    boxes(rows);
    events(rows);
    screensAndDevices(rows);
}

} // namespace standin::test
