#include "hostdb/generator/BoxHistories.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/DeterministicRandom.h"
#include "hostdb/generator/PlantCalendar.h"
#include "hostdb/generator/ReferenceData.h"
#include "hostdb/generator/TableWriter.h"

namespace hostdb {

namespace {

constexpr int hour = 3600;
constexpr int boxesPerOrder = 20;
constexpr int boxesPerReception = 10;
constexpr int boxesPerPallet = 40;
constexpr int expiryDays = 90;

QStringList columns(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

struct BoxHistories::Box
{
    qint64 index = 0;
    qint64 round = 0; // how many boxes of the same story came before
    Story story = Story::Produced;
    qint64 id = 0;
    QString numero;
    ReferenceData::Product product;
    qint64 almoxarifado = 0;
    int day = 0;
    int second = 0; // of the production day
    QVariant dataAbate;
    QVariant dataEtiqueta;
    double peso = 0;
    double tara = 0;
    int quantidade = 1;
    int segundaVia = 0;
    QVariant pallet;
    QVariant endereco;
    QVariant camara;
    QVariant tabela;
    QVariant parametroLote;
    QVariant codigoSif;
    QVariant procedencia;
    int cancelado = 0;
    QVariant usuarioCancelamento;
    QVariant dataCancelamento;
    QVariant dataMovimentacaoSaida;
    QVariant itemRecepcao;
    QVariant itemLoteDevolucao;
    QVariant itemPedidoLote;
    QVariant itemPedidoLoteArmazenagem;
    QVariant requisicaoItem;
    QString usuarioCriacao = QStringLiteral("PRODUCAO01");

    QString producedAt(const PlantCalendar &calendar) const { return calendar.at(day, second); }
};

// An order being filled with boxes; a new one starts every twenty boxes and every day.
struct BoxHistories::Order
{
    int category = 1;
    bool invoiced = true;
    bool electronic = true;
    qint64 pedido = 0;
    qint64 itemPedido = 0;
    int day = -1;
    int used = boxesPerOrder;
};

// A product reception being filled with boxes.
struct BoxHistories::Reception
{
    enum class Kind
    {
        EnteredInvoice,
        NoInvoice,
        CancelledOutgoingInvoice
    } kind;
    qint64 id = 0;
    int day = -1;
    int used = boxesPerReception;
};

struct BoxHistories::Writers
{
    explicit Writers(sqlite3 *db)
        : loteEntrada(db, QStringLiteral("KORVA_PCP.LOTE_ENTRADA"),
                      columns("ID_LOTE_ENTRADA NUMERO_CAIXA SEQUENCIAL_PRODUTO CODIGO_ALMOXARIFADO "
                              "DATA_PRODUCAO DATA_ABATE DATA_ETIQUETA DATA_IMPRESSA DATA_VALIDADE "
                              "QUANTIDADE PESO TARA_TOTAL SEGUNDA_VIA ID_PALLET "
                              "ID_ENDERECO_ALMOXARIFADO ID_CAMARA ID_TABELA_PCP "
                              "ID_PARAMETRO_LOTE CODIGO_SIF PROCEDENCIA CANCELADO "
                              "USUARIO_CANCELAMENTO DATA_CANCELAMENTO DATA_MOVIMENTACAO_SAIDA "
                              "ID_ITEM_RECEPCAO_PRODUTO ID_ITEM_LOTE_DEVOLUCAO "
                              "ID_ITEM_PEDIDO_LOTE ITEM_PEDIDO_LOTE_ARMAZENAGEM "
                              "ID_REQUISICAO_PRODUTO_ITEM USUARIO_CRIACAO ID_ITEM_TABELA_PCP")),
          estorno(db, QStringLiteral("KORVA_PCP.LOTE_ENTRADA_ESTORNO"),
                  columns("ID_LOTE_ENTRADA NUMERO_CAIXA SEQUENCIAL_PRODUTO CODIGO_ALMOXARIFADO "
                          "DATA_PRODUCAO DATA_ABATE DATA_ETIQUETA DATA_VALIDADE QUANTIDADE PESO "
                          "TARA_TOTAL SEGUNDA_VIA ID_PALLET ID_ENDERECO_ALMOXARIFADO ID_CAMARA "
                          "ID_TABELA_PCP ID_PARAMETRO_LOTE CODIGO_SIF DATA_ESTORNO "
                          "USUARIO_ESTORNO ID_MOTIVO_ESTORNO ID_BOLETIM_OCORRENCIA_DEV "
                          "ID_RECEPCAO_PRODUTO ID_ITEM_RECEPCAO_PRODUTO "
                          "ID_REQUISICAO_PRODUTO_ITEM USUARIO_CANCELAMENTO DATA_CANCELAMENTO")),
          pallet(db, QStringLiteral("KORVA_PCP.PALLET"), columns("ID_PALLET SITUACAO")),
          enderecamento(db, QStringLiteral("KORVA_PCP.ENDERECAMENTO_CAIXA"),
                        columns("ID_ENDERECAMENTO_CAIXA ID_LOTE_ENTRADA DATA DATA_SAIDA ID_CAMARA "
                                "USUARIO")),
          pedido(db, QStringLiteral("KORVA_VEN.PEDIDO"),
                 columns("SEQUENCIAL_PEDIDO CODIGO_CLIENTE DATA_FATURAMENTO "
                         "SEQUENCIAL_CATEGORIA_PEDIDO")),
          itemPedido(db, QStringLiteral("KORVA_VEN.ITEM_PEDIDO"),
                     columns("SEQUENCIAL_ITEM_PEDIDO SEQUENCIAL_PEDIDO")),
          itemPedidoLote(db, QStringLiteral("KORVA_VEN.ITEM_PEDIDO_LOTE"),
                         columns("ID_ITEM_PEDIDO_LOTE SEQUENCIAL_ITEM_PEDIDO DATA_MOVIMENTACAO "
                                 "PESO USUARIO_CRIACAO")),
          notaSaida(db, QStringLiteral("KORVA_MAT.NOTA_SAIDA"),
                    columns("SEQUENCIAL_NOTA_SAIDA NOTA_SAIDA SERIE ESPECIE CODIGO_CLIENTE "
                            "SEQUENCIAL_PEDIDO SEQUENCIAL_CATEGORIA_PEDIDO ID_NOTA_FISCAL "
                            "DATA_CANCELAMENTO")),
          notaFiscal(db, QStringLiteral("KORVA_NFE.NOTA_FISCAL"),
                     columns("ID_NOTA_FISCAL DATA_CRIACAO")),
          bloqueio(db, QStringLiteral("KORVA_PCP.HIST_BLOQUEIO_LOTE_ENTRADA"),
                   columns("ID_HIST_BLOQUEIO_LOTE_ENTRADA ID_LOTE_ENTRADA BLOQUEADO "
                           "DATA_OPERACAO USUARIO ID_SETOR_INDUSTRIA ID_MOTIVO_BLOQUEIO")),
          recepcao(db, QStringLiteral("KORVA_VEN.RECEPCAO_PRODUTO"),
                   columns("ID_RECEPCAO_PRODUTO ID_ENTIDADE DATA_RECEPCAO NUMERO_NOTA_ENTRADA "
                           "SERIE SEQUENCIAL_NOTA_SAIDA")),
          itemRecepcao(db, QStringLiteral("KORVA_VEN.ITEM_RECEPCAO_PRODUTO"),
                       columns("ID_ITEM_RECEPCAO_PRODUTO ID_RECEPCAO_PRODUTO "
                               "ID_RECEPCAO_ITEM_RASTREADO")),
          rastreado(db, QStringLiteral("KORVA_PCP.RECEPCAO_ITEM_RASTREADO"),
                    columns("ID_RECEPCAO_ITEM_RASTREADO SIF")),
          notaEntrada(db, QStringLiteral("KORVA_MAT.NOTA_ENTRADA"),
                      columns("SEQUENCIAL_NOTA_ENTRADA NOTA_ENTRADA SERIE ESPECIE "
                              "CODIGO_FORNECEDOR CODIGO_CLIENTE SEQUENCIAL_CATEGORIA_ENTRADA")),
          pesagem(db, QStringLiteral("KORVA_PEC.PESAGEM_DESOSSA"),
                  columns("ID_PESAGEM_DESOSSA ID_LOTE_ENTRADA ID_ORDEM_PRODUCAO PESO "
                          "DATA_MOVIMENTO USUARIO")),
          quarteio(db, QStringLiteral("KORVA_PCP.QUARTEIO"),
                   columns("ID_QUARTEIO ID_LOTE_ENTRADA ID_REGISTRO_ABATE ID_TABELA_PCP BANDA "
                           "PESO DATA_ESTORNO")),
          anomalia(db, QStringLiteral("KORVA_PCP.HISTORICO_ANOMALIA_QUARTOS"),
                   columns("ID_HISTORICO_ANOMALIA_QUARTOS ID_LOTE_ENTRADA DATA_DESCLASSIFICACAO "
                           "MOTIVO_DESCLASSIFICACAO")),
          boletim(db, QStringLiteral("KORVA_VEN.BOLETIM_OCORRENCIA_DEV"),
                  columns("ID_BOLETIM_OCORRENCIA_DEV CODIGO_CLIENTE DATA "
                          "SEQUENCIAL_NOTA_ENTRADA")),
          boletimItem(db, QStringLiteral("KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM"),
                      columns("ID_BOLETIM_OCORRENCIA_DEV_ITEM ID_BOLETIM_OCORRENCIA_DEV")),
          devolucao(db, QStringLiteral("KORVA_VEN.ITEM_LOTE_DEVOLUCAO"),
                    columns("ID_ITEM_LOTE_DEVOLUCAO ID_BOLETIM_OCORRENCIA_DEV_ITEM")),
          requisicao(db, QStringLiteral("KORVA_VEN.REQUISICAO_PRODUTO"),
                     columns("ID_REQUISICAO_PRODUTO DATA_MOVIMENTO")),
          requisicaoItem(db, QStringLiteral("KORVA_VEN.REQUISICAO_PRODUTO_ITEM"),
                         columns("ID_REQUISICAO_PRODUTO_ITEM ID_REQUISICAO_PRODUTO USUARIO")),
          inventario(db, QStringLiteral("KORVA_PCP.INVENTARIO"),
                     columns("ID_INVENTARIO CODIGO_ALMOXARIFADO DATA_FIM_CONTAGEM")),
          inventarioProduto(db, QStringLiteral("KORVA_PCP.INVENTARIO_PRODUTO"),
                            columns("ID_INVENTARIO_PRODUTO ID_INVENTARIO")),
          canceladas(db, QStringLiteral("KORVA_PCP.INVENTARIO_CANCELADAS"),
                     columns("ID_INVENTARIO_PRODUTO ID_LOTE_ENTRADA")),
          transformacao(db, QStringLiteral("KORVA_PCP.TRANSFORMACAO_PRODUTO"),
                        columns("ID_TRANSFORMACAO_PRODUTO PRODUTO_ORIGEM ALMOXARIFADO_DESTINO "
                                "DATA DATA_FECHAMENTO")),
          transformacaoItem(db, QStringLiteral("KORVA_PCP.TRANSFORMACAO_PRODUTO_ITEM"),
                            columns("ID_TRANSFORMACAO_PRODUTO_ITEM ID_TRANSFORMACAO_PRODUTO "
                                    "ID_LOTE_ENTRADA QUANTIDADE_CONFERIDA"))
    {
    }

    TableWriter loteEntrada, estorno, pallet, enderecamento, pedido, itemPedido, itemPedidoLote,
        notaSaida, notaFiscal, bloqueio, recepcao, itemRecepcao, rastreado, notaEntrada, pesagem,
        quarteio, anomalia, boletim, boletimItem, devolucao, requisicao, requisicaoItem, inventario,
        inventarioProduto, canceladas, transformacao, transformacaoItem;
};

BoxHistories::BoxHistories(DatabaseWriter &writer, const PlantCalendar &calendar,
                           DeterministicRandom &random, qint64 boxCount)
    : m_calendar(calendar), m_random(random), m_boxCount(boxCount),
      m_tables(std::make_unique<Writers>(writer.handle())),
      m_sale(std::make_unique<Order>(Order{1, true, true})),
      m_saleWithoutElectronicInvoice(std::make_unique<Order>(Order{2, true, false})),
      m_storage(std::make_unique<Order>(Order{3, true, true})),
      m_withInvoice(std::make_unique<Reception>(Reception{Reception::Kind::EnteredInvoice})),
      m_withoutInvoice(std::make_unique<Reception>(Reception{Reception::Kind::NoInvoice})),
      m_cancelledInvoice(
          std::make_unique<Reception>(Reception{Reception::Kind::CancelledOutgoingInvoice}))
{
}

BoxHistories::~BoxHistories() = default;

qint64 BoxHistories::nextId(const QString &table)
{
    return ++m_ids[table];
}

void BoxHistories::write()
{
    for (qint64 index = 0; index < m_boxCount; ++index)
        writeBox(index);
}

std::optional<BoxHistories::Example> BoxHistories::example(Story story) const
{
    const auto found = m_examples.constFind(int(story));
    if (found == m_examples.constEnd())
        return std::nullopt;
    return *found;
}

void BoxHistories::remember(const Box &box, const QString &status)
{
    if (m_examples.contains(int(box.story)) || box.numero.size() != 9)
        return;
    m_examples.insert(
        int(box.story),
        Example{box.numero, box.product.codigo, box.peso, box.producedAt(m_calendar), status,
                box.dataAbate.toString(), m_calendar.at(box.day + expiryDays, box.second),
                box.parametroLote.isNull() ? QString() : ReferenceData::numeroLote(box.day)});
}

BoxHistories::Box BoxHistories::newBox(qint64 index, Story story, const QString &classificacao)
{
    const auto &products = ReferenceData::products(classificacao);
    Box box;
    box.index = index;
    box.round = index / storyCount;
    box.story = story;
    box.id = nextId(QStringLiteral("LOTE_ENTRADA"));
    box.numero = QStringLiteral("%1").arg(1000000 + index, 9, 10, QLatin1Char('0'));
    box.product = products.at(int(m_random.below(products.size())));
    box.almoxarifado = box.product.almoxarifado;
    schedule(box, index);
    const QString produced = box.producedAt(m_calendar);
    // Some labels carry no date of their own and take that of the production table's item.
    box.dataEtiqueta = index % 15 == 7 ? QVariant() : QVariant(produced);
    const bool quarter = classificacao == QLatin1String("CCO");
    box.quantidade = quarter ? 1 : int(m_random.between(1, 12));
    box.peso = quarter                                 ? m_random.weight(40, 80)
               : classificacao == QLatin1String("MIU") ? m_random.weight(5, 20)
                                                       : m_random.weight(8, 32);
    if (index % 13 == 3)
        box.peso = double(qint64(box.peso)); // a whole weight prints as 25.00
    box.tara = m_random.weight(0.6, 1.4);
    box.segundaVia = m_random.chance(5) ? 1 : 0;
    const ReferenceData::Line line =
        quarter ? ReferenceData::Quartering
        : classificacao == QLatin1String("MIU")
            ? ReferenceData::Offal
            : (index % 2 ? ReferenceData::BoningTwo : ReferenceData::BoningOne);
    box.tabela = ReferenceData::tabelaPcp(box.day, line);
    box.parametroLote = ReferenceData::parametroLote(box.day);
    box.codigoSif = QStringLiteral("2345");
    if (!quarter && index % 10 == 1)
        box.procedencia = 2;
    return box;
}

// Boxes are labelled one every few seconds of the shift, in the order of their index.
void BoxHistories::schedule(Box &box, qint64 timingIndex) const
{
    box.day = int(timingIndex * m_calendar.days() / m_boxCount);
    const qint64 firstOfDay =
        (qint64(box.day) * m_boxCount + m_calendar.days() - 1) / m_calendar.days();
    box.second = 6 * hour + int((timingIndex - firstOfDay) * 11 % (12 * qint64(hour)));
}

void BoxHistories::insert(const Box &box)
{
    const QString produced = box.producedAt(m_calendar);
    m_tables->loteEntrada.row(
        {box.id, box.numero, box.product.sequencial, box.almoxarifado, produced, box.dataAbate,
         box.dataEtiqueta,
         // The host keeps the printing date, without its time of day.
         m_calendar.dayStart(box.day), m_calendar.at(box.day + expiryDays, box.second),
         box.quantidade, box.peso, box.tara, box.segundaVia, box.pallet, box.endereco, box.camara,
         box.tabela, box.parametroLote, box.codigoSif, box.procedencia, box.cancelado,
         box.usuarioCancelamento, box.dataCancelamento, box.dataMovimentacaoSaida, box.itemRecepcao,
         box.itemLoteDevolucao, box.itemPedidoLote, box.itemPedidoLoteArmazenagem,
         box.requisicaoItem, box.usuarioCriacao, QVariant()});
}

void BoxHistories::insertReversed(const Box &box, const QVariant &motivo,
                                  const QVariant &estornoDate, const QVariant &boletim,
                                  const QVariant &recepcao)
{
    m_tables->estorno.row({box.id,
                           box.numero,
                           box.product.sequencial,
                           box.almoxarifado,
                           box.producedAt(m_calendar),
                           box.dataAbate,
                           box.dataEtiqueta,
                           m_calendar.at(box.day + expiryDays, box.second),
                           box.quantidade,
                           box.peso,
                           box.tara,
                           box.segundaVia,
                           box.pallet,
                           box.endereco,
                           box.camara,
                           box.tabela,
                           box.parametroLote,
                           box.codigoSif,
                           estornoDate,
                           QStringLiteral("PRODUCAO01"),
                           motivo,
                           boletim,
                           recepcao,
                           box.itemRecepcao,
                           box.requisicaoItem,
                           QVariant(),
                           QVariant()});
}

void BoxHistories::pallet(Box &box)
{
    const qint64 id = box.index / boxesPerPallet + 1;
    if (!m_pallets.contains(id)) {
        static const QVariant situations[] = {QStringLiteral("C"), QStringLiteral("E"),
                                              QStringLiteral("I"), QVariant()};
        m_tables->pallet.row({id, situations[id % 4]});
        m_pallets.insert(id);
    }
    box.pallet = id;
}

void BoxHistories::store(Box &box, int movements)
{
    int at = box.second + hour;
    for (int move = 0; move < movements; ++move) {
        const qint64 address = ReferenceData::address(int(box.index * 7 + qint64(move) * 31));
        const bool last = move == movements - 1;
        const QVariant exit = last ? QVariant() : QVariant(m_calendar.at(box.day, at + 20 * hour));
        const QVariant room = (box.index + move) % 8 == 5
                                  ? QVariant()
                                  : QVariant(ReferenceData::roomOfAddress(address));
        m_tables->enderecamento.row({nextId(QStringLiteral("ENDERECAMENTO")), box.id,
                                     m_calendar.at(box.day, at), exit, room,
                                     QStringLiteral("CAMARA0%1").arg(move + 1)});
        box.endereco = address;
        box.camara = ReferenceData::roomOfAddress(address);
        at += 20 * hour + 600;
    }
}

void BoxHistories::ship(Box &box, Order &order, bool forStorage)
{
    if (order.used >= boxesPerOrder || order.day != box.day) {
        order.pedido = nextId(QStringLiteral("PEDIDO"));
        order.itemPedido = nextId(QStringLiteral("ITEM_PEDIDO"));
        order.day = box.day;
        order.used = 0;
        const qint64 customer = ReferenceData::customer(int(order.pedido));
        m_tables->pedido.row(
            {order.pedido, customer, m_calendar.at(box.day + 3, 14 * hour), order.category});
        m_tables->itemPedido.row({order.itemPedido, order.pedido});
        // One order in three of the second pool is shipped but not invoiced yet.
        const bool invoiced = order.invoiced && (order.electronic || order.pedido % 3 != 0);
        if (invoiced) {
            QVariant nfe;
            if (order.electronic) {
                nfe = nextId(QStringLiteral("NOTA_FISCAL"));
                m_tables->notaFiscal.row({nfe, m_calendar.at(box.day + 3, 14 * hour + 300)});
            }
            // Some orders are billed to the customer's head office.
            const qint64 billed =
                order.pedido % 7 == 0 ? ReferenceData::customer(int(order.pedido) + 1) : customer;
            const qint64 nota = nextId(QStringLiteral("NOTA_SAIDA"));
            m_tables->notaSaida.row({nota, 100000 + nota, QStringLiteral("1"),
                                     QStringLiteral("NFE"), billed, order.pedido, order.category,
                                     nfe, QVariant()});
        }
    }
    ++order.used;
    const qint64 lot = nextId(QStringLiteral("ITEM_PEDIDO_LOTE"));
    m_tables->itemPedidoLote.row({lot, order.itemPedido,
                                  m_calendar.at(box.day + 3, 10 * hour + order.used * 37), box.peso,
                                  QStringLiteral("EXPEDICAO01")});
    box.itemPedidoLote = lot;
    if (forStorage)
        box.itemPedidoLoteArmazenagem = lot;
}

void BoxHistories::block(const Box &box, bool unblock)
{
    m_tables->bloqueio.row({nextId(QStringLiteral("BLOQUEIO")), box.id, 1,
                            m_calendar.at(box.day, box.second + 2 * hour),
                            QStringLiteral("QUALIDADE01"), 1 + box.index % 2, 1 + box.index % 3});
    if (unblock)
        m_tables->bloqueio.row({nextId(QStringLiteral("BLOQUEIO")), box.id, 0,
                                m_calendar.at(box.day + 1, box.second), QStringLiteral("SIF02"), 2,
                                4});
}

void BoxHistories::receive(Box &box, Reception &reception)
{
    const int partner = int(box.index / boxesPerReception);
    const bool cancelled = reception.kind == Reception::Kind::CancelledOutgoingInvoice;
    if (reception.used >= boxesPerReception || reception.day != box.day) {
        reception.id = nextId(QStringLiteral("RECEPCAO"));
        reception.day = box.day;
        reception.used = 0;
        const qint64 numero = 50000 + reception.id;
        QVariant outgoing;
        if (cancelled) {
            outgoing = nextId(QStringLiteral("NOTA_SAIDA"));
            const QVariant when =
                reception.id % 4 == 0 ? QVariant() : QVariant(m_calendar.at(box.day, 5 * hour));
            m_tables->notaSaida.row({outgoing, 100000 + outgoing.toLongLong(), QStringLiteral("1"),
                                     QStringLiteral("NFE"), ReferenceData::customer(partner),
                                     QVariant(), 4, QVariant(), when});
        }
        const qint64 entity = cancelled ? ReferenceData::customerEntity(partner)
                                        : ReferenceData::supplierEntity(partner);
        m_tables->recepcao.row({reception.id, entity, m_calendar.at(box.day, 5 * hour), numero,
                                QStringLiteral("1"), outgoing});
        if (reception.kind == Reception::Kind::EnteredInvoice)
            m_tables->notaEntrada.row({nextId(QStringLiteral("NOTA_ENTRADA")), numero,
                                       QStringLiteral("1"), QStringLiteral("NFE"),
                                       ReferenceData::supplier(partner), QVariant(), 1});
    }
    ++reception.used;
    QVariant traced;
    if (box.round % 2 == 0) {
        traced = nextId(QStringLiteral("RASTREADO"));
        m_tables->rastreado.row({traced, QString::number(1000 + partner % 90)});
    }
    const qint64 item = nextId(QStringLiteral("ITEM_RECEPCAO"));
    m_tables->itemRecepcao.row({item, reception.id, traced});
    box.itemRecepcao = item;
    box.almoxarifado = 105;
    box.tabela = QVariant();
    box.parametroLote = QVariant();
    box.usuarioCriacao = QStringLiteral("RECEPCAO01");
    if (box.product.classificacao == QLatin1String("CCO"))
        box.dataAbate = m_calendar.dayStart(qMax(0, box.day - 2));
}

void BoxHistories::consumeInBoning(Box &box, int day, int line)
{
    const QString when = m_calendar.at(day, 8 * hour + int(box.index % 3600));
    m_tables->pesagem.row({nextId(QStringLiteral("PESAGEM")), box.id,
                           ReferenceData::tabelaPcp(day, ReferenceData::Line(line)),
                           box.peso - 0.35, when, QStringLiteral("DESOSSA0%1").arg(line)});
    box.dataMovimentacaoSaida = when;
}

void BoxHistories::quarter(Box &box)
{
    const int sequence = 1 + int(box.round % ReferenceData::lotsPerDay);
    const int animal = 1 + int(box.index / 2 % ReferenceData::animalsPerLot);
    box.dataAbate = m_calendar.dayStart(box.day);
    // A reversed quartering does not count for the destination of the box.
    const QVariant reversed =
        box.index % 10 == 4 ? QVariant(m_calendar.at(box.day, box.second + hour)) : QVariant();
    m_tables->quarteio.row({nextId(QStringLiteral("QUARTEIO")), box.id,
                            ReferenceData::registroAbate(box.day, sequence, animal), box.tabela,
                            1 + box.index % 2, box.peso, reversed});
}

void BoxHistories::disqualify(const Box &box, int motives)
{
    static const char *const codes[] = {"HEM", "CON", "ABS", "FRA", "CIS", "GOR", "PH"};
    for (int m = 0; m < motives; ++m)
        m_tables->anomalia.row({nextId(QStringLiteral("ANOMALIA")), box.id,
                                m_calendar.at(box.day + 1 + m % 2, 9 * hour + m * 600),
                                QLatin1String(codes[(box.index + m) % 7])});
}

void BoxHistories::returnToPlant(const Box &original)
{
    const qint64 boletim = nextId(QStringLiteral("BOLETIM"));
    QVariant notaEntrada;
    const qint64 customer = ReferenceData::customer(int(original.index));
    if (boletim % 3 != 0) {
        notaEntrada = nextId(QStringLiteral("NOTA_ENTRADA"));
        m_tables->notaEntrada.row({notaEntrada, 70000 + notaEntrada.toLongLong(),
                                   QStringLiteral("2"), QStringLiteral("NFD"), QVariant(), customer,
                                   2});
    }
    m_tables->boletim.row(
        {boletim, customer, m_calendar.at(original.day + 10, 8 * hour), notaEntrada});
    const qint64 item = nextId(QStringLiteral("BOLETIM_ITEM"));
    m_tables->boletimItem.row({item, boletim});
    const qint64 devolucao = nextId(QStringLiteral("DEVOLUCAO"));
    m_tables->devolucao.row({devolucao, item});
    Box returned = original;
    returned.id = nextId(QStringLiteral("LOTE_ENTRADA"));
    returned.itemPedidoLote = QVariant();
    returned.itemLoteDevolucao = devolucao;
    returned.dataEtiqueta = m_calendar.at(original.day + 10, 9 * hour);
    returned.almoxarifado = 103;
    returned.pallet = QVariant();
    returned.usuarioCriacao = QStringLiteral("DEVOLUCAO01");
    insert(returned);
}

void BoxHistories::requisition(Box &box)
{
    const qint64 requisicao = box.index / boxesPerReception + 1;
    if (!m_ids.contains(QStringLiteral("REQ%1").arg(requisicao))) {
        m_ids.insert(QStringLiteral("REQ%1").arg(requisicao), 0);
        m_tables->requisicao.row({requisicao, m_calendar.at(box.day + 2, 11 * hour)});
    }
    const qint64 item = nextId(QStringLiteral("REQUISICAO_ITEM"));
    m_tables->requisicaoItem.row({item, requisicao, QStringLiteral("ALMOX01")});
    box.requisicaoItem = item;
}

void BoxHistories::cancelByInventory(Box &box)
{
    const qint64 inventory = box.day / 10 + 1;
    const QString end = m_calendar.at(int(inventory) * 10 + 2, 18 * hour);
    if (!m_inventories.contains(inventory)) {
        m_tables->inventario.row({inventory, box.almoxarifado, end});
        m_inventories.insert(inventory);
    }
    const qint64 product = inventory * 1000 + box.product.sequencial;
    if (!m_inventoryProducts.contains(product)) {
        m_tables->inventarioProduto.row({product, inventory});
        m_inventoryProducts.insert(product);
    }
    m_tables->canceladas.row({product, box.id});
    box.cancelado = 1;
    box.dataMovimentacaoSaida = end;
    box.usuarioCancelamento = QStringLiteral("INVENTARIO");
}

void BoxHistories::reclassify(const Box &box)
{
    const qint64 transformacao = box.index / 100 * 100 + box.product.sequencial;
    if (!m_ids.contains(QStringLiteral("TP%1").arg(transformacao))) {
        m_ids.insert(QStringLiteral("TP%1").arg(transformacao), 0);
        const QVariant closed =
            transformacao % 3 == 0 ? QVariant() : QVariant(m_calendar.at(box.day + 4, 17 * hour));
        m_tables->transformacao.row({transformacao, box.product.sequencial, 106,
                                     m_calendar.at(box.day + 4, 10 * hour), closed});
    }
    m_tables->transformacaoItem.row(
        {nextId(QStringLiteral("TRANSFORMACAO_ITEM")), transformacao, box.id, box.quantidade});
}

void BoxHistories::reverse(Box &box)
{
    static const QVariant motives[] = {1, 2, 3, 4, 1, 2, QVariant(), 9};
    Box reversed = box;
    if (box.round % 6 == 3)
        reversed.tabela = QVariant();
    if (box.round % 10 == 8)
        reversed.almoxarifado = 999; // a warehouse since removed
    insertReversed(reversed, motives[box.round % 8], m_calendar.at(box.day, box.second + 1800),
                   QVariant(), QVariant());
    // Half of the reversed boxes were labelled again under the same number.
    if (box.round % 2 == 0) {
        box.id = nextId(QStringLiteral("LOTE_ENTRADA"));
        box.second += hour;
        box.dataEtiqueta = box.producedAt(m_calendar);
        insert(box);
        remember(box, QStringLiteral("Produzida"));
    } else {
        remember(box, QStringLiteral("Estornada"));
    }
}

void BoxHistories::exclude(const Box &box)
{
    const QString when = m_calendar.at(box.day + 1, box.second);
    if (box.round % 2 == 0) {
        const qint64 boletim = nextId(QStringLiteral("BOLETIM"));
        if (box.round % 4 != 2)
            m_tables->boletim.row({boletim, ReferenceData::customer(int(box.index)),
                                   m_calendar.at(box.day, 8 * hour), QVariant()});
        insertReversed(box, QVariant(), when, boletim, QVariant());
        return;
    }
    Box received = box;
    receive(received, *m_withoutInvoice);
    insertReversed(received, QVariant(), when, QVariant(), m_withoutInvoice->id);
}

void BoxHistories::writeBox(qint64 index)
{
    const auto story = Story(index % storyCount);
    const bool quarterStory = story == Story::QuarterConsumed ||
                              story == Story::QuarterDisqualified ||
                              (story == Story::ReceivedWithInvoice && index % 40 < 20);
    const bool offal = story == Story::Produced && index % 60 == 0;
    Box box = newBox(index, story,
                     quarterStory ? QStringLiteral("CCO")
                     : offal      ? QStringLiteral("MIU")
                                  : QStringLiteral("CSO"));
    switch (story) {
    case Story::Produced:
        if (index % 100 == 20)
            box.numero += QStringLiteral("002"); // company 2 prints its factory code
        pallet(box);
        store(box, 1);
        insert(box);
        remember(box, QStringLiteral("Produzida"));
        return;
    case Story::Stored:
        pallet(box);
        store(box, 3);
        insert(box);
        remember(box, QStringLiteral("Produzida"));
        return;
    case Story::Sold:
        store(box, 1);
        ship(box, *m_sale, false);
        insert(box);
        remember(box, QStringLiteral("Vendida"));
        return;
    case Story::SoldWithoutElectronicInvoice:
        ship(box, *m_saleWithoutElectronicInvoice, false);
        insert(box);
        return;
    case Story::SentToStorage:
        store(box, 1);
        ship(box, *m_storage, true);
        insert(box);
        remember(box, QStringLiteral("Armazenada"));
        return;
    case Story::Unblocked:
    case Story::Blocked:
        pallet(box);
        store(box, 1);
        insert(box);
        block(box, story == Story::Unblocked);
        remember(box, story == Story::Unblocked ? QStringLiteral("Desbloqueada")
                                                : QStringLiteral("Bloqueada"));
        return;
    case Story::ReceivedWithInvoice:
        receive(box, *m_withInvoice);
        if (quarterStory)
            consumeInBoning(box, box.day + 1, ReferenceData::BoningTwo);
        insert(box);
        remember(box, quarterStory ? text("Consumida Produção") : QStringLiteral("Recepcionada"));
        return;
    case Story::ReceivedWithoutInvoice:
        receive(box, *m_withoutInvoice);
        insert(box);
        remember(box, QStringLiteral("Recepcionada"));
        return;
    case Story::ReceivedCancelledInvoice:
        receive(box, *m_cancelledInvoice);
        insert(box);
        remember(box, QStringLiteral("Recepcionada"));
        return;
    case Story::Returned:
        ship(box, *m_sale, false);
        insert(box);
        returnToPlant(box);
        remember(box, QStringLiteral("Devolvida"));
        return;
    case Story::Requisitioned:
        requisition(box);
        insert(box);
        remember(box, QStringLiteral("Requisitada"));
        return;
    case Story::CancelledByInventory:
        cancelByInventory(box);
        insert(box);
        remember(box, QStringLiteral("Cancelada"));
        return;
    case Story::Cancelled:
        box.cancelado = 1;
        box.dataMovimentacaoSaida = m_calendar.at(box.day + 1, 9 * hour);
        box.dataCancelamento = box.dataMovimentacaoSaida;
        box.usuarioCancelamento = QStringLiteral("SUPERVISOR01");
        insert(box);
        remember(box, QStringLiteral("Cancelada"));
        return;
    case Story::QuarterConsumed:
        quarter(box);
        consumeInBoning(box, box.day + 1, ReferenceData::BoningOne);
        insert(box);
        remember(box, text("Consumida Produção"));
        return;
    case Story::QuarterDisqualified:
        quarter(box);
        insert(box);
        disqualify(box, index % 200 == 15 ? 7 : 2);
        remember(box, QStringLiteral("Quarto Desclassificado"));
        return;
    case Story::Integrated:
        // Imported with the production instant of a boning box: the boneless meat printed on
        // that day becomes its traceability.
        schedule(box, index - 16);
        box.dataEtiqueta = box.producedAt(m_calendar);
        box.tabela = QVariant();
        box.parametroLote = QVariant();
        box.almoxarifado = 105;
        box.usuarioCriacao = QStringLiteral("INTEGRACAO");
        insert(box);
        remember(box, QStringLiteral("Integrada"));
        return;
    case Story::Reclassified:
        insert(box);
        reclassify(box);
        remember(box, QStringLiteral("Reclassificado"));
        return;
    case Story::Reversed:
        reverse(box);
        return;
    case Story::Excluded:
        exclude(box);
        remember(box, text("Excluída"));
        return;
    }
}

} // namespace hostdb
