select e.data  data_entrada ,
       e.data_saida data_saida , 
       nvl( c.descricao, ce.descricao ) descricao_camara , 
       nvl(ea.descricao, el.descricao ) descricao_endereco ,
       e.usuario  
  from korva_pcp.enderecamento_caixa e ,
       korva_mat.camara c ,
       korva_mat.endereco_almoxarifado ea ,
       korva_mat.camara ce  ,
       korva_pcp.lote_entrada l ,
       korva_mat.endereco_almoxarifado el
 where e.id_enderecamento_caixa   = ea.id_endereco_almoxarifado(+) 
  and  ce.id_camara(+)            = ea.id_camara
  and  e.id_camara                = c.id_camara(+)
  and l.id_lote_entrada           = e.id_lote_entrada
  and l.id_endereco_almoxarifado  = el.id_endereco_almoxarifado(+)
  and  e.id_lote_entrada          = :id_lote_entrada
order by  e.data