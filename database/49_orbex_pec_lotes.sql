-- Traced lots: purchase orders, cattle receipts, slaughter lots and their pens, transit
-- documents (GTA), animal identification documents (D.I.A.), slaughter registrations and
-- the anomaly history, with the server routines the traced-lots screens call.
-- Tables other modules may also create are created only when missing and completed with
-- the columns used here.

CREATE SCHEMA IF NOT EXISTS pkg_gta;                      -- package ORBEX_PEC.PKG_GTA
CREATE SCHEMA IF NOT EXISTS pkg_item_recebimento_gado;    -- package ORBEX_PEC.PKG_ITEM_RECEBIMENTO_GADO
CREATE SCHEMA IF NOT EXISTS pkg_historico_anomalia_dia;   -- package ORBEX_PEC.PKG_HISTORICO_ANOMALIA_DIA

-- Postal codes and cities.
CREATE TABLE IF NOT EXISTS orbex_fin.cidade (
  id_cidade numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.cidade
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS uf        varchar2(2);
CREATE TABLE IF NOT EXISTS orbex_fin.cep (
  cep varchar2(9) PRIMARY KEY
);
ALTER TABLE orbex_fin.cep
  ADD COLUMN IF NOT EXISTS codigo_cidade numeric;

ALTER TABLE orbex_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS cep varchar2(9);

-- Disqualification motives: CODIGO, and VISIB_CURRAL 1 for motives offered at the pens.
ALTER TABLE orbex_pec.motivo_desclassificacao
  ADD COLUMN IF NOT EXISTS codigo       numeric,
  ADD COLUMN IF NOT EXISTS visib_curral numeric(1) DEFAULT 0;

-- Slaughter destinations and the classification result a motive yields there
-- (DESCLASSIFICA 1).
CREATE TABLE IF NOT EXISTS orbex_pec.destino_abate (
  id_destino_abate numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.destino_abate
  ADD COLUMN IF NOT EXISTS descricao                      varchar2(100),
  ADD COLUMN IF NOT EXISTS forma_classificacao_cronologia varchar2(1);
CREATE TABLE IF NOT EXISTS orbex_pec.destino_abate_motivo (
  id_destino_abate        numeric NOT NULL,
  motivo_desclassificacao varchar2(5) NOT NULL,
  PRIMARY KEY (id_destino_abate, motivo_desclassificacao)
);
ALTER TABLE orbex_pec.destino_abate_motivo
  ADD COLUMN IF NOT EXISTS resultado_classificacao varchar2(3),
  ADD COLUMN IF NOT EXISTS desclassifica           numeric(1) DEFAULT 0;

-- Cattle purchase orders.
CREATE TABLE IF NOT EXISTS orbex_pec.ordem_compra_gado (
  id_ordem_compra_gado numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS codigo_empresa           numeric,
  ADD COLUMN IF NOT EXISTS id_propriedade_rural     numeric,
  ADD COLUMN IF NOT EXISTS id_entidade_proprietario numeric,
  ADD COLUMN IF NOT EXISTS id_linha_producao        numeric,
  ADD COLUMN IF NOT EXISTS id_destino_abate         numeric,
  ADD COLUMN IF NOT EXISTS data_emissao             date;

-- Receipts of an order and their items (head count per species).
CREATE TABLE IF NOT EXISTS orbex_pec.recebimento_gado (
  id_recebimento_gado numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado     numeric,
  ADD COLUMN IF NOT EXISTS id_entidade_proprietario numeric,
  ADD COLUMN IF NOT EXISTS data_emissao             date;
CREATE INDEX IF NOT EXISTS recebimento_gado_ordem ON orbex_pec.recebimento_gado (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS orbex_pec.item_recebimento_gado (
  id_item_recebimento_gado numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.item_recebimento_gado
  ADD COLUMN IF NOT EXISTS id_recebimento_gado numeric,
  ADD COLUMN IF NOT EXISTS id_especie_gado     numeric,
  ADD COLUMN IF NOT EXISTS quantidade          numeric;
CREATE INDEX IF NOT EXISTS item_recebimento_gado_rec ON orbex_pec.item_recebimento_gado (id_recebimento_gado);

-- Slaughter lots of an order on a date (closed when DATA_FECHAMENTO is set) and their pens.
CREATE TABLE IF NOT EXISTS orbex_pec.lote_abate (
  id_lote_abate numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.lote_abate
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric,
  ADD COLUMN IF NOT EXISTS data                 date,
  ADD COLUMN IF NOT EXISTS sequencia            numeric,
  ADD COLUMN IF NOT EXISTS data_fechamento      date,
  ADD COLUMN IF NOT EXISTS id_destino_abate     numeric;
CREATE INDEX IF NOT EXISTS lote_abate_ordem ON orbex_pec.lote_abate (id_ordem_compra_gado, data);

CREATE TABLE IF NOT EXISTS orbex_pec.lote_abate_curral (
  id_lote_abate_curral numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.lote_abate_curral
  ADD COLUMN IF NOT EXISTS id_lote_abate            numeric,
  ADD COLUMN IF NOT EXISTS id_item_recebimento_gado numeric,
  ADD COLUMN IF NOT EXISTS quantidade               numeric,
  ADD COLUMN IF NOT EXISTS quantidade_emergencia    numeric,
  ADD COLUMN IF NOT EXISTS rastreado                numeric(1) DEFAULT 0;

-- Producer invoices of an order and their items.
CREATE TABLE IF NOT EXISTS orbex_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS numero_nota_fiscal_produtor numeric,
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado        numeric,
  ADD COLUMN IF NOT EXISTS id_propriedade_rural        numeric,
  ADD COLUMN IF NOT EXISTS id_entidade                 numeric;
CREATE TABLE IF NOT EXISTS orbex_pec.item_nota_fiscal_produtor (
  id_item_nota_fiscal_produtor numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.item_nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS id_nota_fiscal_produtor numeric,
  ADD COLUMN IF NOT EXISTS quantidade              numeric;

-- Animal transit documents (GTA): one per receipt, or one per slaughter lot of a receipt.
CREATE TABLE IF NOT EXISTS orbex_pec.gta (
  id_gta numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.gta
  ADD COLUMN IF NOT EXISTS codigo_empresa           numeric,
  ADD COLUMN IF NOT EXISTS id_recebimento_gado      numeric,
  ADD COLUMN IF NOT EXISTS id_lote_abate            numeric,
  ADD COLUMN IF NOT EXISTS numero_gta               numeric,
  ADD COLUMN IF NOT EXISTS serie                    varchar2(2),
  ADD COLUMN IF NOT EXISTS uf                       varchar2(2),
  ADD COLUMN IF NOT EXISTS modelo                   varchar2(6) DEFAULT '072006',
  ADD COLUMN IF NOT EXISTS data_emissao             date,
  ADD COLUMN IF NOT EXISTS data_validade            date,
  ADD COLUMN IF NOT EXISTS valor_gta                numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigo_estab_origem      varchar2(30),
  ADD COLUMN IF NOT EXISTS id_nota_fiscal_produtor  numeric,
  ADD COLUMN IF NOT EXISTS especie_animal           varchar2(1) DEFAULT 'B',
  ADD COLUMN IF NOT EXISTS marca_rebanho            varchar2(30),
  ADD COLUMN IF NOT EXISTS faixa1_m                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa2_m                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa3_m                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa4_m                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa5_m                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa1_f                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa2_f                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa3_f                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa4_f                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faixa5_f                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS guia_recolhimento        varchar2(60),
  ADD COLUMN IF NOT EXISTS brucelose                numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tuberculose              numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aie                      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS outro                    numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS outro_descricao          varchar2(60),
  ADD COLUMN IF NOT EXISTS vacina_febre_aftosa      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_febre_aftosa        date,
  ADD COLUMN IF NOT EXISTS vacina_peste_suina       numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_peste_suina         date,
  ADD COLUMN IF NOT EXISTS vacina_marek             numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_marek               date,
  ADD COLUMN IF NOT EXISTS vacina_brucelose         numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_brucelose           date,
  ADD COLUMN IF NOT EXISTS vacina_outra             numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vacina_outra_descricao   varchar2(60),
  ADD COLUMN IF NOT EXISTS data_outra               date,
  ADD COLUMN IF NOT EXISTS desclassificado          numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao  varchar2(5),
  ADD COLUMN IF NOT EXISTS justificativa            varchar2(200),
  ADD COLUMN IF NOT EXISTS data_desclassificacao    date,
  ADD COLUMN IF NOT EXISTS usuario_desclassificacao varchar2(30),
  ADD COLUMN IF NOT EXISTS fechado                  numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_fechamento          date,
  ADD COLUMN IF NOT EXISTS usuario_fechamento       varchar2(30);
CREATE INDEX IF NOT EXISTS gta_recebimento ON orbex_pec.gta (id_recebimento_gado);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_gta START 1000;

-- Age classes and breeds of the animal documents.
CREATE TABLE IF NOT EXISTS orbex_pec.idade (
  id_idade numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.idade
  ADD COLUMN IF NOT EXISTS descricao varchar2(60);
CREATE TABLE IF NOT EXISTS orbex_pec.raca (
  id_raca numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.raca
  ADD COLUMN IF NOT EXISTS descricao varchar2(60);

-- Animal identification documents (D.I.A.) of a GTA; ID_SEM_BRINCO is set by other
-- modules for animals without an ear tag.
CREATE TABLE IF NOT EXISTS orbex_pec.dia (
  id_dia numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.dia
  ADD COLUMN IF NOT EXISTS numero_dia              varchar2(16),
  ADD COLUMN IF NOT EXISTS id_gta                  numeric,
  ADD COLUMN IF NOT EXISTS sexo                    varchar2(1),
  ADD COLUMN IF NOT EXISTS data_nascimento         date,
  ADD COLUMN IF NOT EXISTS idade_meses             numeric,
  ADD COLUMN IF NOT EXISTS id_idade                numeric,
  ADD COLUMN IF NOT EXISTS id_raca                 numeric,
  ADD COLUMN IF NOT EXISTS desclassificado         numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar2(5),
  ADD COLUMN IF NOT EXISTS id_sem_brinco           numeric;
CREATE INDEX IF NOT EXISTS dia_gta ON orbex_pec.dia (id_gta);
CREATE INDEX IF NOT EXISTS dia_numero ON orbex_pec.dia (numero_dia);
-- One animal, one document: a number is unique in its 16-character form, whatever the form
-- it was stored in, so that two sessions can never store the same number twice. The
-- expression is the one the library's look-ups (LPAD(NUMERO_DIA, 16, '0')) resolve to under
-- the stand-in's search path, so they find a number through this index.
CREATE UNIQUE INDEX IF NOT EXISTS dia_numero_canonico ON orbex_pec.dia (oracle.lpad(numero_dia, 16, '0'::text));
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_dia START 1000;

-- Slaughter registration of one animal and its pen classification.
CREATE TABLE IF NOT EXISTS orbex_pec.registro_abate (
  id_registro_abate numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.registro_abate
  ADD COLUMN IF NOT EXISTS id_lote_abate   numeric,
  ADD COLUMN IF NOT EXISTS id_dia          numeric,
  ADD COLUMN IF NOT EXISTS numero_brinco   varchar2(20),
  ADD COLUMN IF NOT EXISTS sequencia_abate numeric;
CREATE TABLE IF NOT EXISTS orbex_pec.registro_curral (
  id_registro_curral numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.registro_curral
  ADD COLUMN IF NOT EXISTS id_dia                  numeric,
  ADD COLUMN IF NOT EXISTS resultado_classificacao varchar2(3);

-- Anomaly history: of a disqualified lot (per GTA), of a carcass and of a document.
CREATE TABLE IF NOT EXISTS orbex_pec.historico_anomalia_gta (
  id_historico_anomalia_gta numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.historico_anomalia_gta
  ADD COLUMN IF NOT EXISTS id_gta                  numeric,
  ADD COLUMN IF NOT EXISTS resultado_classificacao varchar2(3),
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar2(5);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_historico_anomalia_gta START 1000;

CREATE TABLE IF NOT EXISTS orbex_pec.historico_anomalia (
  id_historico_anomalia numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.historico_anomalia
  ADD COLUMN IF NOT EXISTS id_registro_abate       numeric,
  ADD COLUMN IF NOT EXISTS resultado_classificacao varchar2(3),
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar2(5),
  ADD COLUMN IF NOT EXISTS ponto_controle          varchar2(3);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_historico_anomalia START 1000;

CREATE TABLE IF NOT EXISTS orbex_pec.historico_anomalia_dia (
  id_historico_anomalia_dia numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.historico_anomalia_dia
  ADD COLUMN IF NOT EXISTS id_dia                  numeric,
  ADD COLUMN IF NOT EXISTS resultado_classificacao varchar2(3),
  ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar2(5);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_historico_anomalia_dia START 1000;

-- ---------------------------------------------------------------------------------------
-- PKG_GTA

-- The sequences of the slaughter lots of a receipt's items, in order, separated by ", ".
CREATE OR REPLACE FUNCTION pkg_gta.concatena_sequencia_lote(p_id_recebimento_gado numeric) RETURNS varchar2
LANGUAGE sql STABLE AS $$
  SELECT string_agg(s.sequencia::text, ', ' ORDER BY s.sequencia)::varchar2
    FROM (SELECT DISTINCT la.sequencia
            FROM orbex_pec.item_recebimento_gado ir
            JOIN orbex_pec.lote_abate_curral lac ON lac.id_item_recebimento_gado = ir.id_item_recebimento_gado
            JOIN orbex_pec.lote_abate la ON la.id_lote_abate = lac.id_lote_abate
           WHERE ir.id_recebimento_gado = p_id_recebimento_gado) s
$$;

-- A document's disqualification motives as one text: those of its anomaly history, else
-- its own motive.
CREATE OR REPLACE FUNCTION pkg_gta.concatena_motivos_desclas(p_id_dia numeric) RETURNS varchar2
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT string_agg(h.motivo_desclassificacao || ' - ' || coalesce(m.descricao, ''), ', '
                              ORDER BY h.motivo_desclassificacao)
              FROM orbex_pec.historico_anomalia_dia h
              LEFT JOIN orbex_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
             WHERE h.id_dia = p_id_dia),
           (SELECT d.motivo_desclassificacao || ' - ' || coalesce(m.descricao, '')
              FROM orbex_pec.dia d
              LEFT JOIN orbex_pec.motivo_desclassificacao m ON m.sigla = d.motivo_desclassificacao
             WHERE d.id_dia = p_id_dia AND d.motivo_desclassificacao IS NOT NULL))::varchar2
$$;

-- Closes a GTA: marks it closed, with the date and the session's user. Refuses an unknown
-- or an already closed GTA. Commits nothing: the caller's transaction decides.
CREATE OR REPLACE FUNCTION pkg_gta.fechar_gta(p_id_gta numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_fechado numeric;
BEGIN
  SELECT nvl(fechado, 0) INTO v_fechado FROM orbex_pec.gta WHERE id_gta = p_id_gta FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'GTA % não encontrada.', p_id_gta;
  END IF;
  IF v_fechado = 1 THEN
    RAISE EXCEPTION 'A GTA % já está fechada.', p_id_gta;
  END IF;
  UPDATE orbex_pec.gta
     SET fechado = 1, data_fechamento = sysdate(), usuario_fechamento = orbex.usuario_sessao()
   WHERE id_gta = p_id_gta;
END $$;

-- Reopens a closed GTA.
CREATE OR REPLACE FUNCTION pkg_gta.reabrir_gta(p_id_gta numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_fechado numeric;
BEGIN
  SELECT nvl(fechado, 0) INTO v_fechado FROM orbex_pec.gta WHERE id_gta = p_id_gta FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'GTA % não encontrada.', p_id_gta;
  END IF;
  IF v_fechado <> 1 THEN
    RAISE EXCEPTION 'A GTA % não está fechada.', p_id_gta;
  END IF;
  UPDATE orbex_pec.gta
     SET fechado = 0, data_fechamento = NULL, usuario_fechamento = NULL
   WHERE id_gta = p_id_gta;
END $$;

-- ---------------------------------------------------------------------------------------
-- PKG_ITEM_RECEBIMENTO_GADO

-- The species of a receipt's items (only those in the pens of the lot, when one is given).
CREATE OR REPLACE FUNCTION pkg_item_recebimento_gado.especie_gado_recebimento(p_id_recebimento_gado numeric,
                                                                             p_id_lote_abate numeric)
RETURNS varchar2
LANGUAGE sql STABLE AS $$
  SELECT string_agg(s.descricao, ', ' ORDER BY s.descricao)::varchar2
    FROM (SELECT DISTINCT e.descricao
            FROM orbex_pec.item_recebimento_gado ir
            JOIN orbex_pec.especie_gado e ON e.id_especie_gado = ir.id_especie_gado
           WHERE ir.id_recebimento_gado = p_id_recebimento_gado
             AND (p_id_lote_abate IS NULL
                  OR EXISTS (SELECT 1 FROM orbex_pec.lote_abate_curral lac
                              WHERE lac.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                AND lac.id_lote_abate = p_id_lote_abate))) s
$$;

-- ---------------------------------------------------------------------------------------
-- PKG_HISTORICO_ANOMALIA_DIA

-- A document's anomaly motives as one text.
CREATE OR REPLACE FUNCTION pkg_historico_anomalia_dia.concatena_anomalias_dia(p_id_dia numeric) RETURNS varchar2
LANGUAGE sql STABLE AS $$
  SELECT string_agg(h.motivo_desclassificacao || ' - ' || coalesce(m.descricao, ''), ', '
                    ORDER BY h.motivo_desclassificacao)::varchar2
    FROM orbex_pec.historico_anomalia_dia h
    LEFT JOIN orbex_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
   WHERE h.id_dia = p_id_dia
$$;
