SELECT * FROM (
select nvl(peso, 0)/24/60 p, trunc(sysdate) + 1 d from korva_pcp.lote --x
)
/* Clausula WHERE */
WHERE Upper("P") LIKE :w
/* Clausula ORDER BY */
ORDER BY "D"