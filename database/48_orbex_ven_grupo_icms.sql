-- ICMS tax groups: the groups, their items (one tax rule each) with the items' dependent
-- rows, and what the group and item screens read: regions, tax situations with their
-- reduction and taxation types, countries, tax types of outgoing notes, fuel ad rem values,
-- the DIEF operations and the configuration columns.
-- Tables other files also add to are created only when missing and widened column by column.

-- Configuration and companies.
ALTER TABLE orbex.config_orbex
  ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric DEFAULT 1058;

CREATE TABLE IF NOT EXISTS orbex_fis.pais (
  id_pais numeric PRIMARY KEY
);
ALTER TABLE orbex_fis.pais
  ADD COLUMN IF NOT EXISTS codigo_pais varchar2(5),
  ADD COLUMN IF NOT EXISTS nome        varchar2(60);

ALTER TABLE orbex_fis.empresa
  ADD COLUMN IF NOT EXISTS id_pais                numeric,
  ADD COLUMN IF NOT EXISTS deduz_icms_pis         numeric(1),
  ADD COLUMN IF NOT EXISTS deduz_icms_cofins      numeric(1),
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_pis    numeric(1),
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_cofins numeric(1);

-- Destination regions of an item: a state ("MS") or a region such as "DE" (inside the state).
CREATE TABLE IF NOT EXISTS orbex_fis.regiao_uf (
  codigo_regiao_uf varchar2(5) PRIMARY KEY
);
ALTER TABLE orbex_fis.regiao_uf
  ADD COLUMN IF NOT EXISTS descricao varchar2(100);

-- CODIGO_TIPO_REDUCAO 0: no base reduction; 2 or 3: exempt ICMS may be discounted.
-- CODIGO_TIPO_TRIBUTACAO 2 forces the item's rate to 0.
ALTER TABLE orbex_fis.situacao_tributaria
  ADD COLUMN IF NOT EXISTS codigo_tipo_reducao    numeric,
  ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao numeric;

ALTER TABLE orbex_fis.tipo_imposto
  ADD COLUMN IF NOT EXISTS saida numeric(1) DEFAULT 0;

-- The tax types a country's companies may use.
CREATE TABLE IF NOT EXISTS orbex_fis.pais_tipo_imposto (
  id_pais             numeric NOT NULL,
  codigo_tipo_imposto numeric NOT NULL,
  PRIMARY KEY (id_pais, codigo_tipo_imposto)
);

-- Ad rem ICMS values of fuels (per taxable unit) and their validity.
CREATE TABLE IF NOT EXISTS orbex_fis.combustiveis_trib_monofasic (
  id_combustivel numeric PRIMARY KEY
);
ALTER TABLE orbex_fis.combustiveis_trib_monofasic
  ADD COLUMN IF NOT EXISTS descricao          varchar2(100),
  ADD COLUMN IF NOT EXISTS adrem_icms         numeric,
  ADD COLUMN IF NOT EXISTS unidade_tributavel varchar2(3),
  ADD COLUMN IF NOT EXISTS inicio_vigencia    date,
  ADD COLUMN IF NOT EXISTS fim_vigencia       date;

-- Outgoing ICMS ST operations of the state declaration DIEF.
CREATE TABLE IF NOT EXISTS orbex_fis.op_st_dief_saida (
  codigo numeric PRIMARY KEY
);
ALTER TABLE orbex_fis.op_st_dief_saida
  ADD COLUMN IF NOT EXISTS descricao varchar2(200);
CREATE OR REPLACE VIEW orbex_fis.v_op_st_dief_saida AS
  SELECT o.codigo, o.descricao FROM orbex_fis.op_st_dief_saida o;

-- Accounts as the presumed-credit checks read them.
ALTER TABLE orbex_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS visivel_financeiro numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS possui_centro_custo numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_objeto_custo numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS orbex_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil numeric NOT NULL,
  codigo_objeto_custo   numeric NOT NULL,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

-- Natures of operation: OPERACAO 'E'/'S', TIPO_NATUREZA 'DE' for those the DIEF covers.
ALTER TABLE orbex_mat.natureza_operacao
  ADD COLUMN IF NOT EXISTS operacao      varchar2(1),
  ADD COLUMN IF NOT EXISTS tipo_natureza varchar2(2);

ALTER TABLE orbex_ven.produto
  ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric;

-- The groups. A new group takes its key from the sequence (the column's default, or the
-- value the group screen takes before its insert); the code users type is required and
-- unique.
CREATE SEQUENCE IF NOT EXISTS orbex_ven.sq_grupo_icms START WITH 1000;
ALTER TABLE orbex_ven.grupo_icms
  ALTER COLUMN sequencial_grupo_icms SET DEFAULT nextval('orbex_ven.sq_grupo_icms'),
  ALTER COLUMN codigo_grupo_icms SET NOT NULL;
-- A group in use cannot be deleted: the purchase parameters and the products refer to it
-- (its items too, below).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'parametros_grupo_icms_fk') THEN
    ALTER TABLE orbex_pec.parametros
      ADD CONSTRAINT parametros_grupo_icms_fk FOREIGN KEY (sequencial_grupo_icms)
        REFERENCES orbex_ven.grupo_icms,
      ADD CONSTRAINT parametros_grupo_icms_novilho_fk FOREIGN KEY (sequencial_grupo_icms_novilho)
        REFERENCES orbex_ven.grupo_icms;
    ALTER TABLE orbex_ven.produto
      ADD CONSTRAINT produto_grupo_icms_fk FOREIGN KEY (sequencial_grupo_icms) REFERENCES orbex_ven.grupo_icms;
  END IF;
END $$;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'grupo_icms_codigo_uk') THEN
    ALTER TABLE orbex_ven.grupo_icms ADD CONSTRAINT grupo_icms_codigo_uk UNIQUE (codigo_grupo_icms);
  END IF;
END $$;

CREATE OR REPLACE VIEW orbex_ven.v_grupo_icms AS
  SELECT g.sequencial_grupo_icms, g.codigo_grupo_icms, g.descricao FROM orbex_ven.grupo_icms g;

-- The items: one tax rule per destination, order category, nature of operation and tax
-- situation of a group. A group with items cannot be deleted.
CREATE SEQUENCE IF NOT EXISTS orbex_ven.sq_item_grupo_icms START WITH 1000;
CREATE TABLE IF NOT EXISTS orbex_ven.item_grupo_icms (
  sequencial_item_grupo_icms     numeric PRIMARY KEY,
  sequencial_grupo_icms          numeric NOT NULL REFERENCES orbex_ven.grupo_icms,
  destino                        varchar2(5),
  sequencial_categoria_pedido    numeric,
  codigo_natureza_operacao       numeric,
  codigo_situacao_tributaria     varchar2(3),
  aliquota                       numeric,
  reducao                        numeric,
  observacao                     varchar2(4000),
  gera_comissao                  numeric(1),
  gera_contas_receber            numeric(1),
  gera_saida_estoque             numeric(1),
  margem_lucro                   numeric,
  reducao_substituicao           numeric,
  icms_interno                   numeric,
  anulacao_proporcional          numeric,
  regime_ricms_decreto_49113     numeric(1),
  desconto_suframa               numeric,
  empresa_local_retencao         numeric,
  especie_retencao               numeric,
  gerar_titulo_pagar_retencao    numeric(1),
  fornecedor_retencao            numeric,
  objeto_custo_retencao          numeric,
  aliquota_credito_presumido     numeric,
  aliquota_retencao              numeric,
  conta_contabil_retencao        numeric,
  iva                            numeric,
  icms_interno_destino           numeric,
  icms_operacao                  numeric,
  gerar_titulo_pagar_icmsst_ant  numeric(1),
  desconta_icms_isento           numeric(1),
  aliquota_desconto_icms_isento  numeric,
  agregar_ipi_icms               numeric(1),
  reducao_st_antecipado          numeric,
  iva_inciso                     varchar2(60),
  aliquota_credito_presumido_mt  numeric,
  aliquota_interna_dest_difal    numeric,
  aliq_int_reducao_dest_difal    numeric,
  tipo_fundo_pobreza_difal       varchar2(1),
  aliquota_fundo_pobreza_difal   numeric,
  aliquota_consumidor_final      numeric,
  reducao_consumidor_final       numeric,
  observacao_consumidor_final    varchar2(350),
  aliquota_desoneracao_beneficio numeric,
  aliquota_fundersul             numeric,
  gerar_titulo_pagar_fundersul   numeric(1),
  empresa_local_fundersul        numeric,
  especie_fundersul              numeric,
  fornecedor_fundersul           numeric,
  conta_contabil_fundersul       numeric,
  objeto_custo_fundersul         numeric,
  calcula_icmsst_retido_ant      numeric(1),
  possui_excec_simples_nacional  numeric(1),
  cst_simples_nacional           varchar2(3),
  aliquota_simples_nacional      numeric,
  reducao_simples_nacional       numeric,
  observacao_simples_nacional    varchar2(350),
  cst_consumidor_final           varchar2(3),
  retencao_simples_nacional      numeric,
  presumido_simples_nacional     numeric,
  margem_lucro_ssn               numeric,
  reducao_substituicao_ssn       numeric,
  anulacao_proporcional_ssn      numeric,
  icms_interno_ssn               numeric,
  calcula_icmsst_retido_ssn      numeric(1),
  margem_lucro_ssc               numeric,
  reducao_substituicao_ssc       numeric,
  anulacao_proporcional_ssc      numeric,
  icms_interno_ssc               numeric,
  calcula_icmsst_retido_ssc      numeric(1),
  icms_diferido                  numeric,
  icms_diferido_simples_nacional numeric,
  icms_diferido_consumidor_final numeric,
  tipo_documento_icmsst_antec    varchar2(1),
  codigo_dae                     varchar2(20),
  operacao_st_dief               numeric,
  operacao_st_dief_sem           numeric,
  possui_excecao_base_pis_cofins numeric(1),
  deduz_icms_base_pis            numeric(1),
  deduz_icms_base_cofins         numeric(1),
  deduz_fecp_base_pis            numeric(1),
  deduz_fecp_base_cofins         numeric(1),
  forma_difal_nao_contribuinte   varchar2(1),
  forma_difal_consumidor_final   varchar2(1),
  aliquota_fundeinfra            numeric,
  nao_utilizar_pauta_icms        numeric(1),
  nao_utilizar_pauta_icms_st     numeric(1),
  motredadrem                    numeric,
  adremicmsreten                 numeric,
  adremicmsret                   numeric,
  aliquota_destino               numeric
);
-- Two items with the same destination, category, nature and tax situation would make the
-- group's rule ambiguous (empty values count as equal; no category is category 0).
CREATE UNIQUE INDEX IF NOT EXISTS item_grupo_icms_regra_uk ON orbex_ven.item_grupo_icms
  (sequencial_grupo_icms, destino, coalesce(sequencial_categoria_pedido, 0), codigo_natureza_operacao,
   codigo_situacao_tributaria) NULLS NOT DISTINCT;

-- An item's dependent rows go with it: deleting the item deletes its aggregated taxes,
-- tax benefits and guideline-price exclusions in the same statement.
CREATE SEQUENCE IF NOT EXISTS orbex_ven.sq_item_grupo_icms_imposto START WITH 1000;
CREATE TABLE IF NOT EXISTS orbex_ven.item_grupo_icms_imposto (
  id_item_grupo_icms_imposto numeric PRIMARY KEY,
  sequencial_item_grupo_icms numeric NOT NULL
    REFERENCES orbex_ven.item_grupo_icms ON DELETE CASCADE,
  codigo_tipo_imposto        numeric,
  aliquota                   numeric,
  ordem                      numeric,
  formula                    varchar2(4000),
  formula_devolucao          varchar2(4000)
);

CREATE SEQUENCE IF NOT EXISTS orbex_ven.sq_item_grupo_icms_prod_pauta START WITH 1000;
CREATE TABLE IF NOT EXISTS orbex_ven.item_grupo_icms_produto_pauta (
  id_item_grupo_icms_prod_pauta numeric PRIMARY KEY,
  sequencial_item_grupo_icms    numeric NOT NULL
    REFERENCES orbex_ven.item_grupo_icms ON DELETE CASCADE,
  sequencial_produto            numeric
);

CREATE SEQUENCE IF NOT EXISTS orbex_ven.sq_grupo_icms_beneficio_fiscal START WITH 1000;
CREATE TABLE IF NOT EXISTS orbex_ven.grupo_icms_beneficio_fiscal (
  id_grupo_icms_beneficio_fiscal numeric PRIMARY KEY,
  sequencial_item_grupo_icms     numeric NOT NULL
    REFERENCES orbex_ven.item_grupo_icms ON DELETE CASCADE,
  beneficio_fiscal               varchar2(10),
  codigo_empresa                 numeric,
  uf                             varchar2(2),
  aliquota_credito_presumido     numeric,
  aliquota_retencao              numeric,
  decreto                        varchar2(200),
  aliquota_custo_icms            numeric,
  codigo_ajuste                  varchar2(20),
  codigo_ajuste_apuracao         varchar2(20),
  id_historico_icms              numeric,
  observacao                     varchar2(4000),
  gerar_titulo_pagar_retencao    numeric(1),
  empresa_local_retencao         numeric,
  especie_retencao               numeric,
  fornecedor_retencao            numeric,
  conta_contabil_retencao        numeric,
  objeto_custo_retencao          numeric,
  aliquota_beneficio_fiscal      numeric,
  reducao_beneficio_fiscal       numeric,
  possui_resolucao_sefaz_33      numeric(1)
);

-- The items with the descriptions the screens show beside the codes.
CREATE OR REPLACE VIEW orbex_ven.v_item_grupo_icms AS
  SELECT igi.*,
         np.nome,
         ru.descricao                      AS descricao_destino,
         cp.descricao                      AS descricao_categoria,
         st.descricao                      AS descricao_situacao_tributaria,
         st.codigo_tipo_tributacao,
         stsn.descricao                    AS descricao_cst_simples_nacional,
         stcf.descricao                    AS descricao_cst_consumidor_final,
         em.razao_social                   AS nome_empresa,
         fo.razao_social                   AS nome_fornecedor,
         oc.descricao                      AS nome_obj_custo,
         es.codigo_especie,
         es.descricao                      AS nome_especie,
         cc.conta,
         cc.descricao                      AS nome_conta_contabil
    FROM orbex_ven.item_grupo_icms igi
    LEFT JOIN orbex_mat.natureza_operacao np ON np.codigo_natureza_operacao = igi.codigo_natureza_operacao
    LEFT JOIN orbex_fis.regiao_uf ru ON upper(trim(ru.codigo_regiao_uf)) = igi.destino
    LEFT JOIN orbex_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = igi.sequencial_categoria_pedido
    LEFT JOIN orbex_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = igi.codigo_situacao_tributaria
    LEFT JOIN orbex_fis.situacao_tributaria stsn ON stsn.codigo_situacao_tributaria = igi.cst_simples_nacional
    LEFT JOIN orbex_fis.situacao_tributaria stcf ON stcf.codigo_situacao_tributaria = igi.cst_consumidor_final
    LEFT JOIN orbex_fis.empresa em ON em.codigo_empresa = igi.empresa_local_retencao
    LEFT JOIN orbex_mat.fornecedor fo ON fo.codigo_fornecedor = igi.fornecedor_retencao
    LEFT JOIN orbex_ger.objeto_custo oc ON oc.codigo_objeto_custo = igi.objeto_custo_retencao
    LEFT JOIN orbex_fin.especie_titulo es ON es.sequencial_especie_titulo = igi.especie_retencao
    LEFT JOIN orbex_fis.conta_contabil cc ON cc.codigo_conta_contabil = igi.conta_contabil_retencao;
