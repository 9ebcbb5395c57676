select /*PRG# 6626*/ imprime_empresa from korva_pcp.parametro_numero_etiqueta 
 where codigo_empresa = :codigo_empresa 