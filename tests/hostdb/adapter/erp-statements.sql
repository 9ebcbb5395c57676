select id_lote_entrada, numero_caixa, peso from korva_pcp.lote_entrada where rownum <= 10
/
select e.codigo_empresa, e.razao_social from korva_fis.empresa e order by e.razao_social nulls first
/
select l.numero_caixa, f.descricao from korva_pcp.lote_entrada l, korva_pcp.familia f where f.id_familia(+) = l.procedencia and rownum <= 5
/
select count(*), sum(peso), avg(peso), min(data_producao), max(data_producao) from korva_pcp.lote_entrada
/
select procedencia, count(*) qtd, round(sum(peso), 3) total from korva_pcp.lote_entrada group by procedencia having count(*) > 1 order by 2 desc
/
select to_char(data_producao, 'DD/MM/YYYY HH24:MI') producao, nvl(peso, 0) peso from korva_pcp.lote_entrada where data_producao >= to_date('01/01/2020', 'DD/MM/YYYY') and rownum < 20
/
select decode(cancelado, 1, 'Cancelado', 0, 'Ativo', 'Indefinido') situacao, count(*) from korva_pcp.lote_entrada group by decode(cancelado, 1, 'Cancelado', 0, 'Ativo', 'Indefinido')
/
select case when peso > 20 then 'Pesado' when peso > 10 then 'Medio' else 'Leve' end classe from korva_pcp.lote_entrada where rownum <= 3
/
select * from (select numero_caixa, peso from korva_pcp.lote_entrada order by peso desc) where rownum <= 5
/
select lpad(numero_caixa, 12, '0'), substr(numero_caixa, 1, 3), instr(numero_caixa, '0'), length(numero_caixa) from korva_pcp.lote_entrada where rownum = 1
/
select upper(descricao) || ' - ' || lower(descricao) from korva_pcp.familia where descricao like 'B%' or descricao like '%a%'
/
select id_familia from korva_pcp.familia where id_familia in (select procedencia from korva_pcp.lote_entrada) minus select id_familia from korva_pcp.familia where codigo_familia is null
/
select id_familia from korva_pcp.familia f where exists (select 1 from korva_pcp.lote_entrada l where l.procedencia = f.id_familia)
/
select trunc(sysdate) - trunc(data_producao) dias, add_months(data_producao, 1), last_day(data_producao) from korva_pcp.lote_entrada where rownum <= 2
/
select 0.1 + 0.2, round(1.005, 2), trunc(1.15 * 100), 1.1 * 1.1, 1/3, mod(-11, 4), power(2, 64) from dual
/
select to_number('12,5') from dual
/
select (select razao_social from korva_fis.empresa where codigo_empresa = l.codigo_almoxarifado) from korva_pcp.lote_entrada l where rownum <= 3
/
select razao_social from korva_fis.empresa where codigo_empresa = 'abc'
/
select numero_caixa, count(*) from korva_pcp.lote_entrada
/
select 1 from dual union select 'x' from dual
/
select DATE '2024-02-29', TIMESTAMP '2024-02-29 10:11:12' from dual
/
select to_date('31/02/2024', 'DD/MM/YYYY') from dual
/
with caixas as (select numero_caixa, peso from korva_pcp.lote_entrada where peso > 10) select count(*) from caixas
/
with a as (select 1 x from dual), b as (select x + 1 y from a) select * from a, b
/
select numero_caixa, row_number() over (order by peso desc) pos from korva_pcp.lote_entrada where rownum <= 10
/
select procedencia, peso, rank() over (partition by procedencia order by peso desc) r, dense_rank() over (order by peso) d from korva_pcp.lote_entrada where rownum <= 50
/
select procedencia, sum(peso) over (partition by procedencia order by data_producao) acumulado from korva_pcp.lote_entrada where rownum <= 50
/
select numero_caixa, lag(peso) over (order by id_lote_entrada), lead(peso, 1, 0) over (order by id_lote_entrada) from korva_pcp.lote_entrada where rownum <= 10
/
select listagg(descricao, ', ') within group (order by descricao) from korva_pcp.familia
/
select numero_caixa from korva_pcp.lote_entrada order by id_lote_entrada fetch first 5 rows only
/
select numero_caixa from korva_pcp.lote_entrada order by id_lote_entrada offset 10 rows fetch next 5 rows only
/
select l.numero_caixa from korva_pcp.lote_entrada l join korva_pcp.pallet p using (id_pallet) where rownum <= 5
/
select cast(peso as varchar2(20)), cast('12' as number), cast('2024-01-01' as date) from korva_pcp.lote_entrada where rownum = 1
/
select extract(year from data_producao), extract(month from data_producao), extract(day from data_producao) from korva_pcp.lote_entrada where rownum = 1
/
select to_char(sysdate, 'IW'), to_char(sysdate, 'D'), to_char(sysdate, 'DY'), to_char(sysdate, 'Day') from dual
/
select trim(leading '0' from numero_caixa), trim(trailing ' ' from '  x  '), trim(both 'x' from 'xxaxx'), trim('  y  ') from korva_pcp.lote_entrada where rownum = 1
/
select translate(numero_caixa, '0123456789', 'ABCDEFGHIJ') from korva_pcp.lote_entrada where rownum <= 2
/
select months_between(to_date('31/03/2024', 'DD/MM/YYYY'), to_date('29/02/2024', 'DD/MM/YYYY')), next_day(to_date('01/01/2024', 'DD/MM/YYYY'), 'MONDAY') from dual
/
select numero_caixa from korva_pcp.lote_entrada where regexp_like(numero_caixa, '^0+[1-9]') and rownum <= 3
/
select regexp_substr('AB-123-CD', '[0-9]+'), regexp_replace('a1b2c3', '[0-9]', '#') from dual
/
select user, sys_context('USERENV', 'SESSION_USER'), sys_context('USERENV', 'CURRENT_SCHEMA') from dual
/
create sequence korva_pcp.seq_lote_entrada start with 1000 increment by 1 nocache
/
select korva_pcp.seq_lote_entrada.nextval from dual
/
select korva_pcp.seq_lote_entrada.currval from dual
/
insert into korva_pcp.pallet (id_pallet, situacao) select korva_pcp.seq_lote_entrada.nextval + 900000, 'N' from korva_pcp.familia
/
declare
  v_id number;
begin
  v_id := korva_pcp.seq_lote_entrada.nextval;
  insert into korva_pcp.pallet (id_pallet, situacao) values (v_id + 800000, 'N');
end;
/
select id_pallet, situacao from korva_pcp.pallet where id_pallet = 1 for update
/
select id_pallet from korva_pcp.pallet where id_pallet = 1 for update nowait
/
update korva_pcp.pallet p set (situacao) = (select 'A' from dual) where id_pallet = -1
/
select numero_caixa from korva_pcp.lote_entrada where (procedencia, id_pallet) in (select id_familia, id_familia from korva_pcp.familia) and rownum <= 3
/
select numero_caixa from korva_pcp.lote_entrada where peso > any (select peso from korva_pcp.lote_entrada where rownum <= 3) and rownum <= 3
/
select numero_caixa from korva_pcp.lote_entrada where peso >= all (select peso from korva_pcp.lote_entrada where rownum <= 3) and rownum <= 3
/
merge into korva_pcp.pallet p using (select -5 id from dual) s on (p.id_pallet = s.id) when matched then update set p.situacao = 'M' when not matched then insert (id_pallet, situacao) values (s.id, 'N')
/
merge into korva_pcp.pallet p using korva_pcp.pallet s on (p.id_pallet = s.id_pallet) when matched then update set p.situacao = nvl(s.situacao, 'A') where s.id_pallet = -5 delete where p.situacao = 'X'
/
merge into korva_pcp.pallet p using (select max(id_pallet) + 1 id from korva_pcp.pallet) s on (p.id_pallet = s.id) when not matched then insert (p.id_pallet, p.situacao) values (s.id, 'N')
/
begin
  merge into korva_pcp.pallet p
  using (select -6 id, 'N' situacao from dual) s
  on (p.id_pallet = s.id)
  when matched then update set p.situacao = s.situacao
  when not matched then insert (id_pallet, situacao) values (s.id, s.situacao);
end;
/
merge into korva_pcp.pallet p using (select -5 id from dual union all select -5 from dual) s on (p.id_pallet = s.id) when matched then update set p.situacao = 'D'
/
commit
/
rollback
/
savepoint antes_da_baixa
/
select count(*) from korva_pcp.lote_entrada where rownum > 1
/
select count(*) from korva_pcp.lote_entrada where rownum <= 10
/
select rowid, numero_caixa from korva_pcp.lote_entrada where rownum <= 2
/
select numero_caixa from korva_pcp.lote_entrada connect by prior id_lote_entrada = id_pallet
/
begin korva.pkg_korva.set_empresa(1); end;
/
declare
  v_qtd number;
begin
  select count(*) into v_qtd from korva_pcp.lote_entrada;
end;
/
declare
  v_peso korva_pcp.lote_entrada.peso%type;
  v_caixa varchar2(20) := 'x';
begin
  v_peso := 10;
  if v_peso > 5 then
    v_caixa := 'grande';
  elsif v_peso > 2 then
    v_caixa := 'media';
  else
    v_caixa := 'pequena';
  end if;
end;
/
declare
  v_total number := 0;
begin
  for i in 1 .. 10 loop
    v_total := v_total + i;
  end loop;
end;
/
declare
  v_caixa varchar2(20);
begin
  select numero_caixa into v_caixa from korva_pcp.lote_entrada where id_lote_entrada = -1;
exception
  when no_data_found then
    v_caixa := null;
  when too_many_rows then
    raise_application_error(-20001, 'mais de uma caixa');
  when others then
    raise_application_error(-20002, sqlerrm);
end;
/
begin
  raise_application_error(-20010, 'Lote bloqueado');
end;
/
declare
  v varchar2(2);
begin
  v := 'abc';
end;
/
begin
  korva.pkg_korva.set_empresa(p_empresa => 1);
end;
/
begin
  :empresa := korva.pkg_korva.get_empresa();
end;
/
declare
  v_codigo korva_fis.empresa.codigo_empresa%type;
  v_razao  korva_fis.empresa.razao_social%type;
begin
  select codigo_empresa, razao_social into v_codigo, v_razao
    from korva_fis.empresa where codigo_empresa = :empresa;
  if v_razao is null then
    raise_application_error(-20003, 'Empresa ' || v_codigo || ' sem razao social');
  end if;
end;
/
declare
  v_qtd integer := 0;
begin
  for i in reverse 1 .. 3 loop
    begin
      select count(*) into v_qtd from korva_pcp.lote_entrada where procedencia = i;
    exception
      when others then
        v_qtd := -1;
    end;
  end loop;
end;
/
declare
  v_msg varchar2(200);
begin
  select numero_caixa into v_msg from korva_pcp.lote_entrada;
exception
  when too_many_rows then
    v_msg := sqlcode || ' ' || sqlerrm;
end;
/
declare
  v_id number := -70;
begin
  for i in 1 .. 2 loop
    insert into korva_pcp.pallet (id_pallet, situacao) values (v_id - i, 'A');
  end loop;
  delete from korva_pcp.pallet where id_pallet < v_id;
end;
/
begin
  select 1 into :empresa from dual where 1 = 0;
exception
  when no_data_found then
    null;
end;
/
declare
  v_data date := sysdate;
  v_texto varchar2(10);
begin
  v_texto := to_char(v_data, 'DD/MM/YYYY');
  v_data := trunc(v_data) - 1;
end;
/
declare
  n number;
begin
  n := 'doze';
end;
/
declare
  v number := 0;
begin
  while v < 3 loop
    v := v + 1;
  end loop;
end;
/
begin
  for r in (select numero_caixa from korva_pcp.lote_entrada) loop
    null;
  end loop;
end;
/
declare
  r korva_pcp.lote_entrada%rowtype;
begin
  null;
end;
/
declare
  b boolean := true;
begin
  null;
end;
/
insert into korva_pcp.pallet (id_pallet, situacao) values (-7, 'AB')
/
insert into korva_pcp.pallet (id_pallet, situacao) values (null, 'A')
/
select 1 from dual where 1 in (1,2,3) and 'a' = 'a ' 
/
select nvl2(peso, 'com peso', 'sem peso'), nullif(peso, 0), greatest(peso, 1), least(peso, 100), coalesce(peso, tara_total, 0) from korva_pcp.lote_entrada where rownum <= 2
/
select initcap('JOÃO DA SILVA'), replace('a-b-c', '-'), rpad('x', 5, '.'), ltrim('000123', '0'), rtrim('abc   '), chr(65), ascii('A') from dual
/
select abs(-1.5), sign(-3), floor(2.7), ceil(2.1), round(to_date('15/06/2024 13:00', 'DD/MM/YYYY HH24:MI'), 'MM') from dual
/
select to_char(1234567.891, 'FM9G999G990D00'), to_char(0.5, '0.00'), to_char(-12, '999PR'), to_char(5, 'S9') from dual
/
select numero_caixa from korva_pcp.lote_entrada l where not exists (select 1 from korva_pcp.pallet p where p.id_pallet = l.id_pallet) and rownum <= 2
/
select count(distinct procedencia) from korva_pcp.lote_entrada
/
select l.numero_caixa, f.descricao from korva_pcp.lote_entrada l left join korva_pcp.familia f on f.id_familia = l.procedencia where rownum <= 3
/
select l.numero_caixa from korva_pcp.lote_entrada l inner join korva_pcp.pallet p on p.id_pallet = l.id_pallet where l.peso between 10 and 20 and rownum <= 3
/
delete from korva_pcp.pallet where id_pallet = -99
/
update korva_pcp.lote_entrada set peso = peso * 1 where id_lote_entrada = -1
/
select sysdate, systimestamp, current_date from dual
/
select numero_caixa || chr(10) || to_char(peso) from korva_pcp.lote_entrada where rownum = 1
/
select decode(cancelado, 1, 'Cancelado', 0, peso, data_producao) from korva_pcp.lote_entrada where rownum <= 2
/
select decode(numero_caixa, 'X', 0, numero_caixa) + 1 from korva_pcp.lote_entrada where rownum <= 2
/
select case cancelado when '1' then 'Cancelado' else 'Ativo' end from korva_pcp.lote_entrada where rownum = 1
/
select to_char(data_producao, 'Dy, DD "de" Month "de" YYYY', 'NLS_DATE_LANGUAGE = ''BRAZILIAN PORTUGUESE''') from korva_pcp.lote_entrada where rownum <= 2
/
select numero_caixa from korva_pcp.lote_entrada where to_char(data_producao, 'DY', 'NLS_DATE_LANGUAGE = PORTUGUESE') in ('SÁB', 'DOM') and rownum <= 2
/
select to_date('15 mar 2024', 'DD MON YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE') from dual
/
select numero_caixa from korva_pcp.lote_entrada where (procedencia, cancelado) in ((1, 0), (2, 0), (3, 1)) and rownum <= 3
/
select count(*) from korva_pcp.lote_entrada where (procedencia, cancelado) not in ((1, 0), (2, null))
/
insert into korva_pcp.pallet (id_pallet, situacao) select -8, 'AB' from dual
/
insert into korva_pcp.pallet (id_pallet, situacao) with p as (select -9 id, 'A' s from dual) select id, s from p
/
select numero_caixa, peso, sum(peso) over (order by id_lote_entrada rows between unbounded preceding and current row) acumulado from korva_pcp.lote_entrada where rownum <= 5
/
select numero_caixa, avg(peso) over (partition by procedencia order by id_lote_entrada rows between 2 preceding and 2 following) media_movel from korva_pcp.lote_entrada where rownum <= 5
/
select id_lote_entrada, count(*) over (order by id_lote_entrada range unbounded preceding) from korva_pcp.lote_entrada where rownum <= 5
/
select procedencia, listagg(numero_caixa, ', ') within group (order by numero_caixa) over (partition by procedencia) caixas from korva_pcp.lote_entrada where rownum <= 5
/
select listagg(distinct procedencia, ',') within group (order by procedencia) from korva_pcp.lote_entrada
/
select id_familia, f.descricao, p.id_pallet from korva_pcp.familia f full join (select id_pallet, id_pallet id_familia from korva_pcp.pallet) p using (id_familia) where rownum <= 5
/
select numero_caixa from korva_pcp.lote_entrada where peso > 1/3 and peso between 0.1 and 100/3 and rownum <= 3
/
update korva_pcp.lote_entrada set peso = peso / 3 where id_lote_entrada = -1
/
select procedencia, avg(peso) media from korva_pcp.lote_entrada group by procedencia order by media desc
/
rollback to savepoint antes_da_baixa
/
rollback work
/
commit work
/
begin
  savepoint antes_da_baixa;
  update korva_pcp.pallet set situacao = 'B' where id_pallet = -70;
  if sql%rowcount = 0 then
    rollback to antes_da_baixa;
  end if;
end;
/
declare
  v_id number := -80;
begin
  savepoint antes_da_baixa;
  insert into korva_pcp.pallet (id_pallet, situacao) values (v_id, 'A');
  insert into korva_pcp.pallet (id_pallet, situacao) values (v_id, 'A');
exception
  when others then
    rollback to savepoint antes_da_baixa;
end;
/
begin
  update korva_pcp.pallet set situacao = situacao where id_pallet = -6;
  commit;
end;
/
begin
  delete from korva_pcp.pallet where id_pallet = -81;
  rollback;
end;
/
declare
  v_qtd number;
begin
  update korva_pcp.pallet set situacao = situacao where id_pallet < 0;
  v_qtd := sql%rowcount;
  if sql%notfound then
    raise_application_error(-20011, 'Nenhum pallet');
  end if;
end;
/
declare
  v_id korva_pcp.pallet.id_pallet%type;
begin
  insert into korva_pcp.pallet (id_pallet, situacao) values (-82, 'N') returning id_pallet into v_id;
  delete from korva_pcp.pallet where id_pallet = v_id;
end;
/
declare
  v_situacao korva_pcp.pallet.situacao%type;
begin
  update korva_pcp.pallet set situacao = situacao where id_pallet < 0 returning situacao into v_situacao;
end;
/
begin
  update korva_pcp.pallet set situacao = situacao where id_pallet = -6 returning situacao into :empresa;
end;
/
declare
  v_id number;
begin
  v_id := 1;
  select id_pallet into v_id from korva_pcp.pallet where id_pallet = -999;
end;
/
declare
  v_texto varchar2(4000);
begin
  v_texto := korva.pkg_erro.mensagem_erro(p_mensagem => 'ORA-00001');
end;
/
insert into korva_fis.empresa (codigo_empresa, razao_social) values ('abc', 'x')
/
insert into korva_fis.empresa (codigo_empresa, razao_social) select 'x' || codigo_empresa, razao_social from korva_fis.empresa
/
update korva_fis.empresa set codigo_empresa = :empresa || 'x' where codigo_empresa = :empresa
/
update korva_fis.empresa set (codigo_empresa, razao_social) = (select 'x', 'y' from dual) where codigo_empresa = 1
/
merge into korva_fis.empresa e using (select 1 codigo from dual) s on (e.codigo_empresa = s.codigo) when matched then update set e.razao_social = sysdate
/
merge into korva_fis.empresa e using (select -7 codigo from dual) s on (e.codigo_empresa = s.codigo) when not matched then insert (codigo_empresa, razao_social) values ('-7x', 'x')
/
update korva_pcp.parametro_balanca set bits_parada = 12345678
/
update korva_pcp.parametro_balanca set bits_parada = bits_parada + 0.0004 where id_parametro_balanca < 0
/
update korva_fis.inconsistencia_contabilizacao set data = 'ab/01/2026'
/
update korva_fis.inconsistencia_contabilizacao set data = '05/01/2026 10:00:00 x'
/
update korva_fis.inconsistencia_contabilizacao set data = 20260105
/
update korva_fis.inconsistencia_contabilizacao set codigo_empresa = sysdate
/
update korva_fis.empresa set razao_social = rpad('x', 101, 'x') where codigo_empresa = 1
/
update korva_fis.empresa set codigo_empresa = null where codigo_empresa = 1
/
begin
  update korva_fis.empresa set codigo_empresa = 'um' where codigo_empresa = 1;
end;
/
select max(count(*)) from korva_pcp.lote_entrada
/
select sysdate * 2 from dual
/
select procedencia, max(count(*)) from korva_pcp.lote_entrada group by procedencia
/
begin
  null
end;
/
begin korva.pkg_korva.set_empresa(1) korva.pkg_korva.set_empresa(2); end;
/
select count(*) from korva_pcp.lote_entrada where data_producao > '2000-01-01'
/
select count(*) from korva_pcp.lote_entrada where data_producao > '01/01/2000'
/
select cast('1999-12-31' as date), to_date('2009-01-02', 'DD/MM/YYYY') from dual
/
select count(*) from korva_pcp.lote_entrada where data_producao > 1
/
select 1 = 1 from dual
/
select sysdate * 2, sysdate / 2 from dual
/
create table korva_pcp.teste (id number primary key, descricao varchar2(30))
/
create or replace package korva.pkg_teste as procedure p; end;
/
alter session set nls_date_format = 'DD/MM/YYYY'
/
grant select on korva_pcp.lote_entrada to public
/
truncate table korva_pcp.pallet
/
select * from korva_pcp.familia natural join korva_pcp.lote_entrada
/
select vsize(numero_caixa) from korva_pcp.lote_entrada where rownum = 1
/
select sessiontimezone from dual
/
select to_char(peso, 'FM9G990D000', 'NLS_NUMERIC_CHARACTERS = '',.''') from korva_pcp.lote_entrada where rownum <= 3
/
select to_number('1.234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS = '',.''') from dual
/
select DATE '2024-01-01 10:00:00' from dual
/
select to_date('01/FEB/2024', 'DD/MM/YYYY'), next_day(DATE '2024-01-01', 'MONxyz'), round(DATE '2024-05-16', 'Q'), round(sysdate, 'DAY') from dual
/
select variance(peso), stddev(peso), var_pop(peso) from korva_pcp.lote_entrada
/
select soundex(descricao) from korva_pcp.familia
/
select sqrt(peso), ln(peso), exp(1), log(10, 100), bitand(cancelado, 1), remainder(id_lote_entrada, 7), width_bucket(peso, 0, 40, 4), lengthb(numero_caixa) from korva_pcp.lote_entrada where rownum <= 3
/
select systimestamp - data_producao from korva_pcp.lote_entrada where rownum = 1
/
