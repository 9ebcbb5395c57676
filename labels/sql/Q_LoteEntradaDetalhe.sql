select t.data_abate
      ,t.id_recepcao_produto lote_recepcao
      ,t.procedencia
      ,sum(peso) peso
  from (
select lq.data_abate
      ,r.id_recepcao_produto
      ,e.codigo_entidade||' - '||e.nome || case when rir.sif is not null then ' - SIF: '||rir.sif else null end  procedencia
      ,pd.peso
  from korva_pcp.lote_entrada l
      ,korva_pcp.tabela_pcp t
      ,korva_pcp.ordem_producao o
      ,korva_pec.pesagem_desossa pd
      ,korva_pcp.lote_entrada lq --quarto recebido de terceiro
      ,korva_ven.item_recepcao_produto ir
      ,korva_pcp.recepcao_item_rastreado rir
      ,korva_ven.recepcao_produto r
      ,korva_ven.entidade e
where l.id_lote_entrada = :id_lote_entrada
  and l.id_tabela_pcp = t.id_tabela_pcp
  and o.id_tabela_pcp = t.id_tabela_pcp
  and pd.id_ordem_producao = o.id_ordem_producao
  and lq.id_lote_entrada = pd.id_lote_entrada
  and ir.id_item_recepcao_produto = lq.id_item_recepcao_produto
  and ir.id_recepcao_produto = r.id_recepcao_produto
  and r.id_entidade = e.id_entidade
  and ir.id_recepcao_item_rastreado = rir.id_recepcao_item_rastreado(+)
 )t group by t.data_abate
      ,t.id_recepcao_produto
      ,t.procedencia
union all
select t.data
      ,t.sequencia lote_recepcao
      ,t.procedencia
      ,sum(peso) peso
  from (
--Carne com Osso
select la.data
      ,la.sequencia
      ,korva_pec.pkg_lote_abate.propriedade_rural_lote_cidade (la.id_lote_abate) procedencia
      ,nvl(pd.peso, q.peso) peso
  from korva_pcp.lote_entrada l
      ,korva_pcp.tabela_pcp t
      ,korva_pcp.quarteio q
      ,korva_pec.pesagem_desossa pd
      ,korva_pec.registro_abate r
      ,korva_pec.lote_abate la
      ,korva_ven.produto p
where l.id_lote_entrada = :id_lote_entrada
  and l.id_tabela_pcp = t.id_tabela_pcp
  and q.id_tabela_pcp = t.id_tabela_pcp
  and l.id_lote_entrada = q.id_lote_entrada
  and l.id_lote_entrada = pd.id_lote_entrada(+)
  and q.id_registro_abate = r.id_registro_abate
  and r.id_lote_abate = la.id_lote_abate
  and l.sequencial_produto = p.sequencial_produto
  and p.tipo_classificacao = 'CCO'

union all

--Carne sem Osso
select la.data
      ,la.sequencia
      ,korva_pec.pkg_lote_abate.propriedade_rural_lote_cidade (la.id_lote_abate) procedencia
      ,nvl(pd.peso, q.peso) peso
  from korva_pcp.lote_entrada l
      ,korva_pcp.tabela_pcp t
      ,korva_pcp.ordem_producao o
      ,korva_pec.pesagem_desossa pd
      ,korva_pec.registro_abate r
      ,korva_pec.lote_abate la
      ,korva_ven.produto p
      ,korva_pcp.quarteio q
where l.data_impressa = :data_abate
  and l.id_tabela_pcp = t.id_tabela_pcp
  and o.id_tabela_pcp = t.id_tabela_pcp
  and o.id_ordem_producao = pd.id_ordem_producao
  and q.id_lote_entrada  = pd.id_lote_entrada
  and q.id_registro_abate = r.id_registro_abate
  and r.id_lote_abate = la.id_lote_abate
  and l.sequencial_produto = p.sequencial_produto
  and not exists (select 1 from korva_pcp.quarteio q where q.id_lote_entrada = l.id_lote_entrada)
  and not exists (--Carne sem Osso
                  select 1
                    from korva_pcp.lote_entrada l
                        ,korva_pcp.tabela_pcp t
                        ,korva_pcp.ordem_producao o
                        ,korva_pec.pesagem_desossa pd
                        ,korva_pec.registro_abate r
                        ,korva_pec.lote_abate la
                        ,korva_ven.produto p
                        ,korva_pcp.quarteio q
                  where l.id_lote_entrada = :id_lote_entrada
                    and l.id_tabela_pcp = t.id_tabela_pcp
                    and o.id_tabela_pcp = t.id_tabela_pcp
                    and o.id_ordem_producao = pd.id_ordem_producao
                    and q.id_lote_entrada  = pd.id_lote_entrada
                    and q.id_registro_abate = r.id_registro_abate
                    and r.id_lote_abate = la.id_lote_abate
                    and l.sequencial_produto = p.sequencial_produto
                    and not exists (select 1 from korva_pcp.quarteio q where q.id_lote_entrada = l.id_lote_entrada))

union all

--Miudos
select distinct la.data
      ,la.sequencia
      ,korva_pec.pkg_lote_abate.propriedade_rural_lote_cidade (la.id_lote_abate) procedencia
      ,l.peso
  from korva_pcp.lote_entrada l
      ,korva_pcp.tabela_pcp t
      ,korva_pec.lote_abate la
      ,korva_ven.produto p
      ,korva_pec.ordem_compra_gado oc
      ,korva_pec.carcaca_pesagem cp
where l.id_lote_entrada = :id_lote_entrada
  and l.id_tabela_pcp = t.id_tabela_pcp
  and t.data_programacao = la.data
  and la.id_ordem_compra_gado = oc.id_ordem_compra_gado
  and oc.codigo_empresa = t.codigo_empresa
  and l.sequencial_produto = p.sequencial_produto
  and cp.id_lote_abate = la.id_lote_abate
  and p.tipo_classificacao = 'MIU'
  ) t
  group by t.data
      ,t.sequencia
      ,t.procedencia
order by 1,2,3